/*
 * Drives the step range knob: a track for every step and a knob whose width is kWindowSteps out of
 * resolution_ steps, placed at value_ steps from the left. The knob's frame is recomputed from
 * value_, resolution_ and the bounds whenever any of them changes. VMXValueControl runs the drag:
 * it reads the range, limits and step size from the overrides, and stores results through
 * setValue. A touch starts a drag only when it lands inside the knob's frame.
 */
#include "ui/waveseq/step/stepRangeSlider.h"

#include <algorithm>
#include <cmath>

#include "ui/kit/VMXUIFactory.h"

namespace vx {

stepRangeSlider::stepRangeSlider(const CGRect& frame) : VMXValueControl(frame) {
    sliderView_ = std::make_shared<UIView>(CGRectZero);
    sliderView_->setBackgroundColor(VMXUIFactory::activeColor());
    sliderView_->setUserInteractionEnabled(false);
    addSubview(sliderView_);
    setClipsToBounds(true);
    updateUI();
}

void stepRangeSlider::setValue(int value) {
    value_ = value;
    // During a drag the tracked integer values come back through here; leaving fValue alone then
    // keeps the fractional position the drag builds up instead of snapping it to each stored step.
    if (!trackingKnob) fValue = static_cast<float>(value);
    updateUI();
}

void stepRangeSlider::setResolution(int resolution) {
    // Example: 64 stays 64, while 16 or 10 become 1, so the knob then fills the whole track and
    // cannot move.
    resolution_ = resolution > kWindowSteps ? resolution : 1;
    updateUI();
}

int stepRangeSlider::maxValue() const {
    const int end = minValue_ + resolution_;
    // Example: minimum 0 and 64 steps give end 64 and a last first step of 48; with resolution 1,
    // end 1 gives 0.
    return end > kWindowSteps ? end - kWindowSteps : end - 1;
}

float stepRangeSlider::stepSize() const {
    return static_cast<float>(bounds().size.width) / static_cast<float>(resolution_);
}

void stepRangeSlider::updateUI() {
    const CGRect b = bounds();
    // Example: a 210 pt track with 64 steps gives about 3.28 pt per step and a knob 52.5 pt wide;
    // at value 8 its left edge sits about 26 pt in.
    const double share = std::min(double(kWindowSteps) / resolution_, 1.0);
    sliderView_->setFrame(
        CGRectMake(b.origin.x + stepSize() * value_, b.origin.y, b.size.width * share, b.size.height));
}

void stepRangeSlider::layoutSubviews() {
    VMXValueControl::layoutSubviews();
    updateUI();
}

void stepRangeSlider::trackedValueLimits(int& lo, int& hi) const {
    lo = minValue_;
    // The upper limit is raised to the minimum if it would fall below it, so the drag never gets
    // an empty range.
    hi = std::max(minValue_, maxValue());
}

void stepRangeSlider::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    UITouch* touch = touches.anyObject();
    // A second touch while a drag is running is ignored, as is any touch on a disabled control.
    if (!touch || !event || !isEnabled() || trackingKnob) return;
    const CGPoint p = touch->locationInView(this);
    // The start time and point feed the base class's delay, speed and flick rules.
    initialTime = event->timestamp();
    initialPosition = trackingPosition = p;
    isFirstMoveTracking = true;
    // Only the knob takes a touch: a touch beside it does not make the knob jump there.
    trackingKnob = CGRectContainsPoint(sliderView_->frame(), p);
    if (trackingKnob) sendActionsForControlEvents(UIControlEventTouchDown);
}

void stepRangeSlider::fractionalValueLimits(float& lo, float& hi) const {
    lo = static_cast<float>(minValue_);
    hi = static_cast<float>(std::max(minValue_, maxValue()));
}

}  // namespace vx
