/*
 * Builds the switch from two non-interactive subviews, a rounded track and a round shadowed thumb.
 * refresh() keeps their colours and the thumb position in step with on_. The size is fixed at 51 x
 * 31 in the constructor and in setFrame; only the origin of a given frame is used. A completed tap
 * inside the control flips the state with animation and sends UIControlEventValueChanged.
 */
#include "platform/uikit/UISwitch.h"

namespace {
constexpr double kWidth = 51, kHeight = 31, kThumb = 27;
const UIColor kGreen(0.298, 0.851, 0.392, 1);
}  // namespace

UISwitch::UISwitch() : UISwitch(CGRectZero) {}

UISwitch::UISwitch(const CGRect& frame)
    : UIControl(CGRectMake(frame.origin.x, frame.origin.y, kWidth, kHeight)) {
    setOpaque(false);
    track_ = std::make_shared<UIView>(CGRectMake(0, 0, kWidth, kHeight));
    track_->layer()->setCornerRadius(kHeight / 2);
    track_->layer()->setBorderWidth(1.5);
    track_->setUserInteractionEnabled(false);
    thumb_ = std::make_shared<UIView>(CGRectMake(2, 2, kThumb, kThumb));
    thumb_->layer()->setCornerRadius(kThumb / 2);
    thumb_->layer()->setShadowOpacity(0.25);
    thumb_->layer()->setShadowOffset({0, 2});
    thumb_->layer()->setShadowRadius(2);
    thumb_->setUserInteractionEnabled(false);
    addSubview(track_);
    addSubview(thumb_);
    refresh();
}

void UISwitch::setFrame(const CGRect& frame) {
    UIControl::setFrame(CGRectMake(frame.origin.x, frame.origin.y, kWidth, kHeight));
}

void UISwitch::setOn(bool on) { setOnAnimated(on, false); }

void UISwitch::setOnAnimated(bool on, bool animated) {
    // Running refresh inside the animation block lets the thumb slide and the colours change over
    // 0.25 s. The unanimated path keeps an enclosing animation from catching the change.
    on_ = on;
    if (animated)
        UIView::animateWithDurationAnimations(0.25, [this] { refresh(); });
    else
        UIView::performWithoutAnimation([this] { refresh(); });
}

void UISwitch::setOnTintColor(const UIColor& c) {
    onTintColor_ = c;
    refresh();
}

void UISwitch::setThumbTintColor(const UIColor& c) {
    thumbTintColor_ = c;
    refresh();
}

void UISwitch::setEnabled(bool e) {
    UIControl::setEnabled(e);
    // A disabled switch is shown at half alpha.
    setAlpha(e ? 1 : 0.5);
}

void UISwitch::refresh() {
    const UIColor on = onTintColor_ ? onTintColor_ : kGreen;
    track_->setBackgroundColor(on_ ? on : UIColor::colorWithWhite(1, 1));
    track_->layer()->setBorderColor(on_ ? on : UIColor::colorWithWhite(0.9, 1));
    thumb_->setBackgroundColor(thumbTintColor_ ? thumbTintColor_ : UIColor::whiteColor());
    // The thumb x is 51 - 27 - 2 = 22 when on and 2 when off, leaving a 2-point margin on either
    // side.
    thumb_->setFrame(CGRectMake(on_ ? kWidth - kThumb - 2 : 2, 2, kThumb, kThumb));
}

void UISwitch::endTrackingWithTouch(UITouch* touch, UIEvent* event) {
    UIControl::endTrackingWithTouch(touch, event);
    // A touch released outside the tracking area, or a missing touch, leaves the switch unchanged.
    if (!touch || !isInsideTrackingArea(touch->locationInView(this))) return;
    setOnAnimated(!on_, true);
    sendActionsForControlEvents(UIControlEventValueChanged);
}
