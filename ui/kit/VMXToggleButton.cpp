/*
 * A two-state button that flips on touch-down and mirrors its state in the highlighted look of an
 * image view and an optional label made on demand. Touches send TouchDown and ValueChanged on
 * press, then TouchUpInside or TouchUpOutside on release or cancel; touchDown_ pairs the press
 * with its release. setIsOn sends no events itself, and its animated form pops the image by
 * shrinking it and growing it back.
 */
#include "ui/kit/VMXToggleButton.h"

#include <cmath>

namespace vx {

VMXToggleButton::VMXToggleButton(const CGRect& frame) : UIControl(frame) {
    setBackgroundColor(UIColor::clearColor());
    imageView_ = std::make_shared<UIImageView>(imageArea());
    imageView_->setBackgroundColor(UIColor::clearColor());
    imageView_->setHighlighted(false);
    imageView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    addSubview(imageView_);
    buttonSize_ = imageView_->bounds().size;
}

void VMXToggleButton::showState() {
    // The label may not exist yet; label() applies the current state when it creates it.
    if (textLabel) textLabel->setHighlighted(isButtonOn);
    imageView_->setHighlighted(isButtonOn);
}

void VMXToggleButton::setIsOn(bool on) {
    // Setting the same state returns early, so there is no redraw.
    if (on == isButtonOn) return;
    isButtonOn = on;
    showState();
    setNeedsDisplay();
}

void VMXToggleButton::setIsOn(bool on, bool animated) {
    if (on == isButtonOn) return;
    isButtonOn = on;
    showState();
    const CGRect full = imageArea();
    if (!animated) {
        // Without animation the image goes straight to the full area, replacing any half-run pop.
        imageView_->setFrame(full);
        return;
    }
    // Each side is inset by a tenth of the size, truncated: a 44 by 30 area is inset by 4 and 3 on
    // each side, giving 36 by 24.
    const double dx = std::trunc(full.size.width * 0.1), dy = std::trunc(full.size.height * 0.1);
    std::weak_ptr<UIView> weakSelf = weak_from_this();
    if (weakSelf.expired()) {  // not held by a view tree: nothing could finish the pop, show the end state
        imageView_->setFrame(full);
        return;
    }
    UIView::animateWithDurationAnimationsCompletion(
        kPopDuration, [this, full, dx, dy] { imageView_->setFrame(CGRectInset(full, dx, dy)); },
        [weakSelf, this, full](bool finished) {
            // The weak pointer keeps the completion from touching a freed button; the raw this is
            // used only after this check.
            if (!weakSelf.lock()) return;
            // An interrupted shrink sets the full frame at once instead of animating back.
            if (finished)
                UIView::animateWithDurationAnimations(kPopReturnDuration,
                                                      [this, full] { imageView_->setFrame(full); });
            else
                imageView_->setFrame(full);
        });
}

void VMXToggleButton::setImageEdgeInsets(const UIEdgeInsets& insets) {
    imageEdgeInsets_ = insets;
    imageView_->setFrame(imageArea());
}

void VMXToggleButton::setTextEdgeInsets(const UIEdgeInsets& insets) {
    textEdgeInsets_ = insets;
    // This calls label(), so setting text insets creates the label if it does not exist yet.
    label()->setFrame(UIEdgeInsetsInsetRect(bounds(), textEdgeInsets_));
}

UILabel* VMXToggleButton::label() {
    if (!textLabel) {
        textLabel = std::make_shared<UILabel>(UIEdgeInsetsInsetRect(bounds(), textEdgeInsets_));
        textLabel->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        textLabel->setBackgroundColor(UIColor::clearColor());
        textLabel->setFont(UIFont::fontWithName("Verdana-Bold", 12));
        textLabel->setTextColor(UIColor::whiteColor());
        textLabel->setHighlightedTextColor(UIColor::colorWithWhite(0.6, 1));
        textLabel->setTextAlignment(NSTextAlignmentCenter);
        textLabel->setText("");
        textLabel->setHighlighted(isButtonOn);
        // Takes the current enabled state, so a label made after setEnabled(false) starts
        // disabled.
        textLabel->setEnabled(isEnabled());
        addSubview(textLabel);
    }
    return textLabel.get();
}

void VMXToggleButton::setEnabled(bool e) {
    UIControl::setEnabled(e);
    // Keeps an existing label in step; a label made later copies isEnabled().
    if (textLabel) textLabel->setEnabled(e);
}

void VMXToggleButton::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    (void)event;
    UITouch* touch = touches.anyObject();
    if (!touch || !isEnabled()) return;
    // A touch that starts outside the bounds is ignored, and its end then sends nothing because
    // touchDown_ stays false.
    if (!CGRectContainsPoint(bounds(), touch->locationInView(this))) return;
    touchDown_ = true;
    // The state flips on press, not release, so ValueChanged fires before the finger lifts and
    // releasing outside does not undo it.
    setIsOn(!isButtonOn);
    sendActionsForControlEvents(UIControlEventTouchDown);
    sendActionsForControlEvents(UIControlEventValueChanged);
}

// Movement is ignored; inside or outside is judged only at release.
void VMXToggleButton::touchesMoved(const UITouchSet& touches, UIEvent* event) {
    (void)touches;
    (void)event;
}

void VMXToggleButton::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    (void)event;
    UITouch* touch = touches.anyObject();
    if (!touch || !touchDown_) return;
    touchDown_ = false;
    const bool inside = CGRectContainsPoint(bounds(), touch->locationInView(this));
    // Inside is judged from the release location against the bounds.
    sendActionsForControlEvents(inside ? UIControlEventTouchUpInside : UIControlEventTouchUpOutside);
}

void VMXToggleButton::touchesCancelled(const UITouchSet& touches, UIEvent* event) {
    (void)touches;
    (void)event;
    if (!touchDown_) return;
    touchDown_ = false;
    // A cancelled press is reported as TouchUpOutside, with no separate cancel event.
    sendActionsForControlEvents(UIControlEventTouchUpOutside);
}

}  // namespace vx
