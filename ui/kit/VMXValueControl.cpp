/*
 * Implements the shared touch tracking. touchesBegan records the origin, and touchesMoved hands
 * each accepted move to trackingStep, whose default linear step builds up fValue. applyValue
 * clamps the result through the subclass limits, stores it through storeTrackedValue, and reports
 * ValueChanged. On release, deltaFlickAction may step the value by one, and changeValueByFlick
 * applies that step through the same path.
 */
#include "ui/kit/VMXValueControl.h"

#include <algorithm>
#include <cmath>

namespace vx {

int roundHalfAway(double v) {
    // NaN gives 0, and clamping keeps lround within int. For example, 2.5 rounds to 3 and -2.5 to
    // -3.
    if (!(v == v)) return 0;
    v = std::clamp(v, -2147483647.0, 2147483647.0);
    return static_cast<int>(std::lround(v));
}

VMXValueControl::VMXValueControl(const CGRect& frame) : UIControl(frame) {}

CGPoint VMXValueControl::centerPoint() const {
    const CGRect r = hitRect();
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

float VMXValueControl::calcLinearSens() const {
    // A resolution of 128 gives 1 and 512 gives 2.
    return std::sqrt(static_cast<float>(rangeResolution()) * 0.0078125f);
}

bool VMXValueControl::applyValue(int n) {
    int lo = 0, hi = 0;
    trackedValueLimits(lo, hi);
    n = std::min(std::max(n, lo), hi);
    // When the clamped value equals the current one, nothing is stored and no event is sent, so
    // dragging further past the maximum stays silent.
    if (n == currentValue()) return false;
    storeTrackedValue(n);
    sendActionsForControlEvents(UIControlEventValueChanged);
    return true;
}

std::shared_ptr<UILabel> VMXValueControl::addValueLabel(const UIEdgeInsets& insets, NSTextAlignment alignment,
                                                        const std::string& text, unsigned autoresizingMask,
                                                        const UIFont& font) {
    auto label = std::make_shared<UILabel>(UIEdgeInsetsInsetRect(bounds(), insets));
    label->setBackgroundColor(UIColor::clearColor());
    label->setAutoresizingMask(autoresizingMask);
    // A font that tests false gets the Verdana-Bold 12 default.
    label->setFont(font ? font : UIFont::fontWithName("Verdana-Bold", 12));
    label->setTextColor(UIColor::whiteColor());
    label->setTextAlignment(alignment);
    label->setText(text);
    addSubview(label);
    return label;
}

void VMXValueControl::changeValueByFlick(int target) { applyValue(target); }

void VMXValueControl::linearTrackingWithTouches(const UITouchSet& touches, UIEvent* event) {
    UITouch* touch = touches.anyObject();
    if (!touch || !event) return;
    const CGPoint p = touch->locationInView(this);
    const double t = event->timestamp();
    const double dt = t - trackingTime;
    // trackingTime advances only for accepted moves, so the next dt is measured from the last
    // accepted one.
    if (!(dt > 0)) return;  // same or earlier time stamp: no speed to measure
    trackingTime = t;
    const double delta = linearDelta(p);
    const float v = static_cast<float>(calcLinearSens() * delta / (dt * dragDivisor()));
    // |v| x v squares the speed but keeps its sign. With sens 1, delta 4, dt 0.02 and divisor 100,
    // v = 4 / 2 = 2, so fValue grows by 4 steps.
    fValue = fValue + std::fabs(v) * v * knobStepSize();
    float lo = 0, hi = 0;
    fractionalValueLimits(lo, hi);
    // The negated comparison also sends NaN to hi.
    if (fValue < lo)
        fValue = lo;
    else if (!(fValue <= hi))
        fValue = hi;
    applyValue(roundHalfAway(fValue));
    // linearDelta measures the next move from this point.
    trackingPosition = p;
}

int VMXValueControl::deltaFlickAction(UITouch* touch, UIEvent* event) const {
    const int value = currentValue();
    if (!touch || !event) return value;
    // A flick counts only when released within the dead time after touch-down.
    if (!(event->timestamp() < initialTime + kDeadTime)) return value;
    const CGPoint p = touch->locationInView(this);
    const float dx = static_cast<float>(p.x - initialPosition.x);
    const float dy = static_cast<float>(initialPosition.y - p.y);
    // dy is measured as origin minus position, so moving up is positive. For example, dx 8 and dy
    // -7 gives 113 > 100; |8| > |7| picks dx, so the step is +1.
    if (!(dx * dx + dy * dy > static_cast<float>(kFlickDistance * kFlickDistance))) return value;
    const float dominant = std::fabs(dx) > std::fabs(dy) ? dx : dy;
    return dominant > 0 ? value + 1 : value - 1;
}

void VMXValueControl::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    UITouch* touch = touches.anyObject();
    // A second touch arriving while one is already tracked is ignored.
    if (!touch || !event || !isEnabled() || trackingKnob) return;
    const CGPoint p = touch->locationInView(this);
    initialTime = event->timestamp();
    initialPosition = trackingPosition = p;
    // touchDownAt runs for any touch in an enabled control, before the hit test decides whether
    // tracking starts.
    touchDownAt(p);
    isFirstMoveTracking = true;
    trackingKnob = CGRectContainsPoint(hitRect(), p);
    if (trackingKnob) sendActionsForControlEvents(UIControlEventTouchDown);
    setNeedsDisplay();
}

void VMXValueControl::touchesMoved(const UITouchSet& touches, UIEvent* event) {
    UITouch* touch = touches.anyObject();
    if (!touch || !event || !trackingKnob) return;
    // A move exactly at the dead time is ignored as well.
    if (!(event->timestamp() > initialTime + kDeadTime)) return;
    if (isFirstMoveTracking) {
        trackingTime = event->timestamp();
        trackingPosition = touch->locationInView(this);
        isFirstMoveTracking = false;
        return;
    }
    trackingStep(touches, event);
}

void VMXValueControl::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    if (!trackingKnob) return;
    // When there is no flick, deltaFlickAction returns the current value, which makes applyValue a
    // no-op.
    changeValueByFlick(deltaFlickAction(touches.anyObject(), event));
    sendActionsForControlEvents(UIControlEventTouchUpInside);
    trackingKnob = false;
    setNeedsDisplay();
}

void VMXValueControl::touchesCancelled(const UITouchSet& touches, UIEvent* event) {
    (void)touches;
    (void)event;
    if (!trackingKnob) return;
    sendActionsForControlEvents(UIControlEventTouchCancel);
    trackingKnob = false;
    setNeedsDisplay();
}

}  // namespace vx
