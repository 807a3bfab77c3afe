/*
 * Builds three small views for the wave sequence strip: a white footer with a 76-pt "+" button, a
 * row of three colored mode buttons with their labels, and layout attributes that carry a
 * transform animation. Each button's touch-up goes through a member method to the view's delegate
 * and is dropped when no delegate is set. The destructors remove the targets these views
 * registered. The attributes copy themselves whole and compare equal to themselves or to another
 * of their type with an equal animation.
 */
#include "ui/waveseq/editor/VMXWaveSeqReusableView.h"

namespace vx {

// ---- the add footer ----

VMXWaveSeqReusableView::VMXWaveSeqReusableView(const CGRect& frame) : UICollectionReusableView(frame) {
    setBackgroundColor(UIColor::whiteColor());
    // The button is centered on half the width and half of origin.y plus height; with a frame 60
    // wide, x is 30 - 38 = -8, so the button overhangs both edges by 8 pt.
    plusButton_ = std::make_shared<UIButton>(
        CGRectMake(frame.size.width / 2 - 38, (frame.origin.y + frame.size.height) / 2 - 38, 76, 76));
    plusButton_->setImage(UIImage::imageNamed("PlusButton"), UIControlStateNormal);
    plusButton_->setBackgroundColor(UIColor::clearColor());
    plusButton_->addTarget(
        this, [this](UIControl* c) { addButtonPushed(c); }, UIControlEventTouchUpInside);
    addSubview(plusButton_);
}

VMXWaveSeqReusableView::~VMXWaveSeqReusableView() {
    // The registered lambdas capture this, so they are removed while the view still exists.
    plusButton_->removeTarget(this, UIControlEventAllEvents);
}

void VMXWaveSeqReusableView::addButtonPushed(UIControl*) {
    if (delegate_) delegate_->addButtonPushed();
}

// ---- the mode buttons ----

namespace {

std::shared_ptr<UIButton> modeButton(double x, const UIColor& color) {
    // A y of -10 lifts each 50-pt button 10 pt above the footer's top edge.
    auto b = std::make_shared<UIButton>(CGRectMake(x, -10, 50, 50));
    b->setBackgroundColor(color);
    return b;
}

std::shared_ptr<UILabel> modeLabel(double x, const char* text) {
    auto l = std::make_shared<UILabel>(CGRectMake(x, 5, 100, 20));
    l->setTextColor(UIColor::whiteColor());
    l->setFont(UIFont::systemFontOfSize(20));
    l->setText(text);
    return l;
}

}  // namespace

WavSeqFooterView::WavSeqFooterView(const CGRect& frame) : UIView(frame) {
    // The buttons sit 150 pt apart, and each label starts 60 or 70 pt to the right of its button.
    levelButton_ = modeButton(0, UIColor::colorWithRed(134 / 255.0, 219 / 255.0, 1, 1));
    coarseButton_ = modeButton(150, UIColor::redColor());
    fineButton_ = modeButton(300, UIColor::greenColor());
    levelLabel_ = modeLabel(70, "LEVEL");
    coarseLabel_ = modeLabel(210, "COARSE");
    fineLabel_ = modeLabel(360, "FINE");
    levelButton_->addTarget(
        this, [this](UIControl* c) { levelButtonPushed(c); }, UIControlEventTouchUpInside);
    coarseButton_->addTarget(
        this, [this](UIControl* c) { coarseButtonPushed(c); }, UIControlEventTouchUpInside);
    fineButton_->addTarget(
        this, [this](UIControl* c) { fineButtonPushed(c); }, UIControlEventTouchUpInside);
    for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{
             levelButton_, coarseButton_, fineButton_, levelLabel_, coarseLabel_, fineLabel_})
        addSubview(v);
}

WavSeqFooterView::~WavSeqFooterView() {
    for (UIButton* b : {levelButton_.get(), coarseButton_.get(), fineButton_.get()})
        b->removeTarget(this, UIControlEventAllEvents);
}

void WavSeqFooterView::levelButtonPushed(UIControl*) {
    if (delegate_) delegate_->levelButtonPushed();
}

void WavSeqFooterView::coarseButtonPushed(UIControl*) {
    if (delegate_) delegate_->coarseButtonPushed();
}

void WavSeqFooterView::fineButtonPushed(UIControl*) {
    if (delegate_) delegate_->fineButtonPushed();
}

// ---- attributes with an animation ----

std::shared_ptr<UICollectionViewLayoutAttributes> VMXWaveSeqAnimationLayoutAttributes::copyWithZone() const {
    return std::make_shared<VMXWaveSeqAnimationLayoutAttributes>(*this);
}

bool VMXWaveSeqAnimationLayoutAttributes::isEqual(const UICollectionViewLayoutAttributes& other) const {
    if (&other == this) return true;
    // Attributes of any other type fail the cast and compare unequal; base fields are not
    // compared.
    const auto* same = dynamic_cast<const VMXWaveSeqAnimationLayoutAttributes*>(&other);
    return same != nullptr && same->transformAnimation_ == transformAnimation_;
}

}  // namespace vx
