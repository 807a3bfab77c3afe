/*
 * Manages tooltip bubbles on a weakly held target view. It owns the bubbles it makes and tracks
 * the current one weakly. `setFrame` chooses or creates the bubble for a control, and
 * `setValueDisplay` forwards to it. Each style setter stores its value and pushes it to all
 * existing bubbles, so bubbles created later copy the same settings.
 */
#include "ui/kit/VMXTooltipView.h"

#include <algorithm>

#include "platform/uikit/UIWindow.h"

namespace vx {

VMXTooltipView::VMXTooltipView(UIView* targetView) {
    // A null argument falls back to the key window. If neither exists, `targetView_` stays empty
    // and `setFrame` never makes a bubble.
    UIView* target = targetView ? targetView : UIWindow::keyWindow();
    if (target) targetView_ = target->weak_from_this();
    views_.reserve(2);
}

VMXTooltipView::~VMXTooltipView() {
    // The target view holds the bubbles as subviews, so they are removed here together with this
    // manager.
    for (const auto& v : views_) v->removeFromSuperview();
}

// Example: (0.2, 0.4, 0.6) gives m = 0.8, so the result is (0.6, 0.4, 0.2).
UIColor VMXTooltipView::calcComplementaryColor(const UIColor& c) {
    const double r = c.red(), g = c.green(), b = c.blue();
    const double m = std::max({r, g, b}) + std::min({r, g, b});
    return UIColor::colorWithRed(m - r, m - g, m - b, c.alpha());
}

CGRect VMXTooltipView::convertFrame(const UIView* view) const {
    if (!view) return CGRectZero;
    return view->convertRectToView(view->bounds(), targetView());
}

void VMXTooltipView::applyColors(VMXTooltipSubView* view) const {
    view->setTextColor(shown(textColor_));
    view->setTextBackgroundColor(shown(textBackgroundColor_));
    view->setBorderColor(shown(borderColor_));
}

// A free bubble gets its rectangle emptied so the next display places it at once instead of
// springing from its old control. It is also brought above its siblings.
void VMXTooltipView::makeCurrent(const std::shared_ptr<VMXTooltipSubView>& view, const CGRect& frame) {
    currentView_ = view;
    view->setFrame(frame);
    if (view->hiddenFlag()) view->resetBubbleFrame();
    if (UIView* parent = view->superview()) parent->bringSubviewToFront(view.get());
}

// The frame is made integral before comparing. A bubble already on that exact frame wins first,
// then any free bubble; a new one is made only when neither exists.
void VMXTooltipView::setFrame(const CGRect& frameIn) {
    const CGRect frame = CGRectIntegral(frameIn);
    for (const auto& v : views_)
        if (v->frame() == frame) return makeCurrent(v, frame);
    for (const auto& v : views_)
        if (v->hiddenFlag()) return makeCurrent(v, frame);
    UIView* target = targetView();
    if (!target) return;  // nowhere to show a bubble
    auto view = std::make_shared<VMXTooltipSubView>(frame);
    view->setTextEdgeInsets(textEdgeInsets_);
    view->setTextHeightMargin(textHeightMargin_);
    applyColors(view.get());
    view->setDescriptionFont(descriptionFont_);
    view->setTextFont(textFont_);
    target->addSubview(view);
    views_.push_back(view);
    currentView_ = view;
}

void VMXTooltipView::setValueDisplay(const std::string& value, const std::string& description,
                                     UIView* sender) {
    // Texts sent before any `setFrame` are dropped.
    if (VMXTooltipSubView* v = currentView()) v->setValueDisplay(value, description, sender);
}

void VMXTooltipView::hide() {
    for (const auto& v : views_) v->hideForce();
}

void VMXTooltipView::setColorInverted(bool inverted) {
    if (inverted == colorInverted_) return;
    colorInverted_ = inverted;
    // `applyColors` sends the stored colours through `shown`, so toggling inversion twice restores
    // the originals.
    for (const auto& v : views_) applyColors(v.get());
}

void VMXTooltipView::setTextColor(const UIColor& c) {
    textColor_ = c;
    for (const auto& v : views_) v->setTextColor(shown(c));
}

void VMXTooltipView::setTextBackgroundColor(const UIColor& c) {
    textBackgroundColor_ = c;
    for (const auto& v : views_) v->setTextBackgroundColor(shown(c));
}

void VMXTooltipView::setBorderColor(const UIColor& c) {
    borderColor_ = c;
    for (const auto& v : views_) v->setBorderColor(shown(c));
}

void VMXTooltipView::setTextFont(const UIFont& font) {
    textFont_ = font;
    // Fonts are never inverted; only the three colours go through `shown`.
    for (const auto& v : views_) v->setTextFont(font);
}

void VMXTooltipView::setDescriptionFont(const UIFont& font) {
    descriptionFont_ = font;
    for (const auto& v : views_) v->setDescriptionFont(font);
}

void VMXTooltipView::setTextHeightMargin(double margin) {
    textHeightMargin_ = margin;
    for (const auto& v : views_) v->setTextHeightMargin(margin);
}

void VMXTooltipView::setTextEdgeInsets(const UIEdgeInsets& insets) {
    textEdgeInsets_ = insets;
    for (const auto& v : views_) v->setTextEdgeInsets(insets);
}

}  // namespace vx
