/*
 * Draws an integer slider from three subviews that take no touches: a background track, a lit bar
 * running from zero (or from the minimum) to the value, and a round handle at the bar's end. All
 * three are laid out inside the bounds inset by sliderInsets_. setValue, inset changes and layout
 * all end in placeBarAndHandle, which takes its frames from valueFrame and handleFrame. The value
 * label is created lazily by valueLabel, and refreshText updates it only once it exists.
 */
#include "ui/kit/VMXValueSlider.h"

#include <cmath>

#include "ui/kit/HandleTrack.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

VMXValueSlider::VMXValueSlider(const CGRect& frame) : VMXValueControl(frame) {
    backgroundView_ = std::make_shared<UIView>(backgroundFrame());
    lightView_ = std::make_shared<UIView>(valueFrame(value_));
    setIsAccessibilityElement(true);
    setAccessibilityTraits(UIAccessibilityTraitAllowsDirectInteraction);
    handleView_ = std::make_shared<UIView>(CGRectMake(0, 0, 20, 20));
    // Turning off interaction on the subviews lets touches reach the control's own tracking.
    for (auto* v : {backgroundView_.get(), lightView_.get(), handleView_.get()})
        v->setUserInteractionEnabled(false);
    addSubview(backgroundView_);
    addSubview(lightView_);
    addSubview(handleView_);
    // A corner radius of half the width makes the 20 x 20 handle round.
    handleView_->layer()->setCornerRadius(handleSize_.width / 2);
    placeBarAndHandle();
}

void VMXValueSlider::setValue(int value, bool animated) {
    value_ = value;
    // While a finger is tracking, fValue is left alone so an outside setValue does not reset the
    // drag accumulator.
    if (!trackingKnob) fValue = static_cast<float>(value);
    refreshText();
    if (animated)
        UIView::animateWithDurationAnimations(kValueAnimationDuration, [this] { placeBarAndHandle(); });
    else
        placeBarAndHandle();
}

void VMXValueSlider::setType(int type) {
    if (type == type_) return;
    type_ = type;
    if (label_) label_->setTextAlignment(type == 0 ? NSTextAlignmentRight : NSTextAlignmentCenter);
}

void VMXValueSlider::setSliderInsets(const UIEdgeInsets& insets) {
    sliderInsets_ = sliderInsetsWithHandle(insets, handleSize_.width);
    placeBarAndHandle();
}

void VMXValueSlider::setValueInsets(const UIEdgeInsets& insets) {
    valueInsets_ = insets;
    if (label_) label_->setFrame(UIEdgeInsetsInsetRect(bounds(), valueInsets_));
}

UIColor VMXValueSlider::sliderColor() const { return lightView_->backgroundColor(); }

void VMXValueSlider::setSliderColor(const UIColor& c) {
    // The colour is kept in valueColor, so the disabled colour can be replaced and the real colour
    // restored later. sliderColor() reports what the lit bar currently shows, which may be the
    // disabled colour.
    valueColor = c;
    if (isEnabled()) paintBarAndHandle();
}

UIColor VMXValueSlider::sliderBackgroundColor() const { return backgroundView_->backgroundColor(); }
void VMXValueSlider::setSliderBackgroundColor(const UIColor& c) { backgroundView_->setBackgroundColor(c); }

void VMXValueSlider::setEnabled(bool e) {
    VMXValueControl::setEnabled(e);
    paintBarAndHandle();
}

void VMXValueSlider::paintBarAndHandle() {
    const UIColor c = isEnabled() ? valueColor : VMXUIFactory::disabledColor();
    lightView_->setBackgroundColor(c);
    handleView_->setBackgroundColor(c);
}

UILabel* VMXValueSlider::valueLabel() {
    // The label is created on the first call; every call also refreshes its text.
    if (!label_)
        label_ = addValueLabel(valueInsets_, type_ == 0 ? NSTextAlignmentRight : NSTextAlignmentCenter, "0",
                               UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    refreshText();
    return label_.get();
}

void VMXValueSlider::refreshText() {
    if (label_) label_->setText(valueDisplayText(formatter_.get(), value_, minValue_));
}

CGRect VMXValueSlider::valueRect() const { return UIEdgeInsetsInsetRect(bounds(), sliderInsets_); }

CGRect VMXValueSlider::backgroundFrame() const {
    return trackAroundValueRange(valueRect(), handleSize_.width);
}

CGRect VMXValueSlider::valueFrame(int v) const {
    const CGRect r = valueRect();
    const double hw = handleSize_.width;
    // For a resolution of 1, steps falls back to 1 to avoid dividing by zero.
    const double steps = resolution_ - 1 != 0 ? resolution_ - 1 : 1;
    const double f = v != 0 ? std::trunc(hintWidth_ / 2) : 0;
    double z = 0, l = 0;
    // For a range that crosses zero, u is the offset of zero from the left edge. Take min -64,
    // resolution 128, width 127 and v = -32: u = 64 and t = -32, so the bar starts at 32 and is 32
    // + f wide. For min >= 0, u is 0 and the bar grows from the left.
    if (minValue_ < 0) {
        z = -minValue_ / steps;
        l = v / steps;
    } else {
        l = (v - minValue_) / steps;
    }
    const double t = std::round(l * r.size.width), u = std::round(z * r.size.width);
    CGRect bar = r;
    if (v < 0) {
        bar.origin.x = r.origin.x + u + t;
        bar.size.width = std::fabs(t) + f;
    } else if (v == 0) {
        bar.origin.x = r.origin.x + u;
        bar.size.width = std::max(t, 0.0);  // a range above zero leaves the bar empty
    } else {
        // A positive bar starts half a handle plus f to the left of the zero point.
        bar.origin.x = r.origin.x + u - hw / 2 - f;
        bar.size.width = hw / 2 + t + f;
    }
    return bar;
}

CGRect VMXValueSlider::handleFrame(int v) const {
    const CGRect bar = valueFrame(v);
    // In a range that crosses zero, a value at or below zero puts the handle on the bar's left
    // end, where the value lies; otherwise it sits on the right end.
    const bool leftEdge = minValue_ < 0 && v <= 0;
    const double x = leftEdge ? bar.origin.x : bar.origin.x + bar.size.width;
    const double y = bar.origin.y + bar.size.height / 2;
    return CGRectMake(x - handleSize_.width / 2, y - handleSize_.height / 2, handleSize_.width,
                      handleSize_.height);
}

void VMXValueSlider::placeBarAndHandle() {
    // Does nothing until the subviews exist.
    if (!backgroundView_) return;
    backgroundView_->setFrame(backgroundFrame());
    lightView_->setFrame(valueFrame(value_));
    handleView_->setFrame(handleFrame(value_));
}

void VMXValueSlider::layoutSubviews() {
    VMXValueControl::layoutSubviews();
    // Repositions the bar and handle after every layout, since their frames depend on the bounds.
    placeBarAndHandle();
}

}  // namespace vx
