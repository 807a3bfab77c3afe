/*
 * Draws and tracks the integer knob: the constructor stacks the background, tip and value shape
 * layers; setValue clamps, refreshes the text and rebuilds the value arc; layoutSubviews redraws
 * every arc from the current bounds. Touch tracking from VMXValueControl arrives in trackingStep,
 * which picks linear or rotary tracking by the class-wide gestureMode_; rotary tracking passes its
 * value to applyValue, and tracked values are stored through storeTrackedValue. Angles are kept in
 * degrees and converted to radians only when building paths.
 */
#include "ui/kit/VMXRotaryKnob.h"

#include <algorithm>
#include <cmath>

#include "platform/uikit/CAAnimation.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {

constexpr double kRadiansPerDegree = 0.017453292;
constexpr double kDegreesPerRadian = 57.29578;

}  // namespace

// Shared by every knob, so changing it switches the gesture of all knobs at their next tracking
// step.
int VMXRotaryKnob::gestureMode_ = 0;

int VMXRotaryKnob::knobGestureMode() { return gestureMode_; }
void VMXRotaryKnob::setKnobGestureMode(int mode) { gestureMode_ = mode; }

// The hole is a quarter of the width: a 60-point knob gets 15.
VMXRotaryKnob::VMXRotaryKnob(const CGRect& frame)
    : VMXValueControl(frame),
      knobDisabledColor_(VMXUIFactory::disabledColor()),
      holeRadius_(frame.size.width / 4) {
    setBackgroundColor(UIColor::clearColor());
    backgroundCircle_ = CAShapeLayer::layer();
    // Added in this order, so the value arc draws over the tip, and the tip over the background;
    // clear fills leave only the strokes visible.
    layer()->addSublayer(backgroundCircle_);
    tipCircle_ = CAShapeLayer::layer();
    layer()->addSublayer(tipCircle_);
    valueCircle_ = CAShapeLayer::layer();
    layer()->addSublayer(valueCircle_);
    for (auto* l : {backgroundCircle_.get(), tipCircle_.get(), valueCircle_.get()})
        l->setFillColor(UIColor::clearColor());
}

void VMXRotaryKnob::setValue(int value, bool animated) {
    // Ignored while a finger tracks so an outside update does not fight the drag;
    // setValueWhileTracking lifts this.
    if (trackingKnob) return;
    const int old = value_;
    // The upper bound never falls below the minimum, as std::clamp needs. With min -64 and
    // resolution 128 the range is -64..63, so 100 becomes 63.
    value_ = std::clamp(value, minValue_, std::max(minValue_, maxValue()));
    fValue = static_cast<float>(value_);
    refreshText();
    updateValueArc();
    tipFollows(old);
    // The stroke animates from the old value's fraction to the full arc: old 32, min 0, resolution
    // 128 gives 32/127 ≈ 0.252. Resolution above 1 keeps the divisor non-zero.
    if (animated && knobResolution_ > 1) {
        auto animation = CABasicAnimation::animationWithKeyPath("strokeEnd");
        animation->setDuration(kStrokeAnimationDuration);
        animation->setFromValue(static_cast<double>(old - minValue_) / (knobResolution_ - 1));
        animation->setToValue(1.0);
        valueCircle_->addAnimation(animation, "");
    }
}

// Stores the value as given, without setValue's clamp or its tracking check.
void VMXRotaryKnob::storeTrackedValue(int value) {
    const int old = value_;
    value_ = value;
    refreshText();
    updateValueArc();
    tipFollows(old);
}

// The tip is lit while the value is elsewhere than at the hint: from the next layout on.
void VMXRotaryKnob::tipFollows(int oldValue) {
    // Only entering or leaving the hint changes the tip colour: with hint 0, 0 → 5 relayouts, 5 →
    // 6 does not.
    if ((oldValue == hintValue_) != (value_ == hintValue_)) setNeedsLayout();
}

// The value is not re-clamped here. Min -64 puts the hint at 0; min 12 puts it at 12.
void VMXRotaryKnob::setMinValue(int minValue) {
    changeAndRelayout(*this, minValue_, minValue);
    changeAndRelayout(*this, hintValue_, minValue >= 0 ? minValue : 0);
}

UILabel* VMXRotaryKnob::valueLabel() {
    // Made once; its frame is set again at every layout.
    if (!label_) label_ = addValueLabel(valueInsets_, NSTextAlignmentCenter, "");
    return label_.get();
}

void VMXRotaryKnob::setFormatter(VMXKnobValueFormatterRef f) {
    formatter_ = std::move(f);
    refreshText();
}

std::string VMXRotaryKnob::valueText() const { return valueDisplayText(formatter_.get(), value_, minValue_); }

void VMXRotaryKnob::refreshText() {
    // Without a label there is nothing to refresh.
    if (label_) label_->setText(valueText());
}

void VMXRotaryKnob::setEnabled(bool e) {
    const bool changed = e != isEnabled();
    VMXValueControl::setEnabled(e);
    // Arc colours depend on the enabled state, so only a real change needs a relayout.
    if (changed) setNeedsLayout();
}

int VMXRotaryKnob::fingerPosition(CGPoint p) const {
    const CGPoint c = centerPoint();
    // Screen y grows downward, so this is the upper half. The arc's gap lies in the lower half
    // between its ends, with the minimum end on the left (0) and the maximum end on the right (1).
    if (p.y <= c.y) return 2;
    return p.x < c.x ? 0 : 1;
}

void VMXRotaryKnob::trackingStep(const UITouchSet& touches, UIEvent* event) {
    if (gestureMode_ != 0)
        rotaryTrackingWithTouches(touches, event);
    else
        linearTrackingWithTouches(touches, event);
}

void VMXRotaryKnob::rotaryTrackingWithTouches(const UITouchSet& touches, UIEvent* event) {
    UITouch* touch = touches.anyObject();
    if (!touch || !event) return;
    const CGPoint p = touch->locationInView(this);
    const CGPoint c = centerPoint();
    const double dx = p.x - c.x, dy = p.y - c.y;
    // Within 2 pt of the centre the angle is unstable, so such moves are ignored.
    if (dx * dx + dy * dy < 4) return;
    const int code = fingerPosition(p);
    if (code != previousFingerPosition_) {
        // The position is not updated here, so the knob stays at its limit until the finger
        // returns to the quadrant it left.
        if (previousFingerPosition_ == 0 && code == 1) {  // crossed the gap from the minimum's side
            applyValue(minValue_);
            return;
        }
        if (previousFingerPosition_ == 1 && code == 0) {
            applyValue(maxValue());
            return;
        }
        previousFingerPosition_ = code;
    }
    // The angle is measured clockwise from straight up, shifted to the 0-right convention and then
    // made relative to startAngle. Straight up gives a = 135 and f = 135 × 128 / 270 + min = 64 +
    // min; the lower-right end gives a = 270 and min + 128, clamped below.
    const double a = std::atan2(p.x - c.x, c.y - p.y) * kDegreesPerRadian - 90 - startAngle_;
    double f = a * knobResolution_ / (endAngle_ - startAngle_) + minValue_;
    const double lo = minValue_, hi = std::max(minValue_, maxValue());
    // The negated test also sends NaN to the maximum.
    if (f < lo)
        f = lo;
    else if (!(f <= hi))
        f = hi;
    fValue = static_cast<float>(f);
    applyValue(roundHalfAway(f));
}

double VMXRotaryKnob::angleOfValue(double v) const {
    const int steps = std::max(knobResolution_ - 1, 1);  // a one-value knob draws as if it had two
    // Min 0, resolution 128: 0 is -225°, 127 is 45°. With min -64, a hint at 0 sits at about
    // -88.9°, just right of the top.
    return startAngle_ + (endAngle_ - startAngle_) * (v - minValue_) / steps;
}

VMXRotaryKnob::ArcGeometry VMXRotaryKnob::arcGeometry() const {
    const CGRect r = UIEdgeInsetsInsetRect(bounds(), knobInsets_);
    ArcGeometry g;
    g.centre = {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
    g.radius = r.size.height / 2;
    // A 60 × 60 knob with no insets and hole 15 gets radius 30 and line width 15; the width is
    // never below 1.
    g.lineWidth = std::max(r.size.height / 2 - holeRadius_, 1.0);
    return g;
}

void VMXRotaryKnob::tipSpan(double& start, double& end) const {
    const double h = angleOfValue(hintValue_);
    start = std::max(h - hintAngle_ / 2, static_cast<double>(startAngle_));
    // The tip stays hintAngle wide and is pushed inside the arc: with hint at -225 and width 4 it
    // spans -225..-221, with hint at 45 it spans 41..45.
    end = h - hintAngle_ / 2 < startAngle_ ? startAngle_ + hintAngle_ : h + hintAngle_ / 2;
    if (end > endAngle_) {
        start -= end - endAngle_;
        end = endAngle_;
    }
}

void VMXRotaryKnob::updateValueArc() {
    const ArcGeometry g = arcGeometry();
    const double h = angleOfValue(hintValue_), v = angleOfValue(value_);
    // Drawn from the hint towards the value, clockwise when the value is above the hint and back
    // the other way when it is below.
    valueCircle_->setPath(UIBezierPath::bezierPathWithArcCenter(g.centre, g.radius, h * kRadiansPerDegree,
                                                                v * kRadiansPerDegree, v > h));
    valueCircle_->setLineWidth(g.lineWidth);
    valueCircle_->setStrokeColor(isEnabled() ? knobColor_ : knobDisabledColor_);
}

void VMXRotaryKnob::updateBackgroundAndTip() {
    const ArcGeometry g = arcGeometry();
    backgroundCircle_->setPath(UIBezierPath::bezierPathWithArcCenter(
        g.centre, g.radius, startAngle_ * kRadiansPerDegree, endAngle_ * kRadiansPerDegree, true));
    backgroundCircle_->setLineWidth(g.lineWidth);
    backgroundCircle_->setStrokeColor(isEnabled() ? knobBackgroundColor_ : knobDisabledBackgroundColor_);
    double start = 0, end = 0;
    tipSpan(start, end);
    tipCircle_->setPath(UIBezierPath::bezierPathWithArcCenter(g.centre, g.radius, start * kRadiansPerDegree,
                                                              end * kRadiansPerDegree, true));
    tipCircle_->setLineWidth(g.lineWidth);
    // The tip shows the tip colour only while the value sits at the hint; otherwise it takes the
    // value arc's colour.
    tipCircle_->setStrokeColor(value_ == hintValue_ ? knobTipColor_
                               : isEnabled()        ? knobColor_
                                                    : knobDisabledColor_);
}

void VMXRotaryKnob::layoutSubviews() {
    VMXValueControl::layoutSubviews();
    // The value text stays centred in the ring whatever size the knob was made with.
    if (label_) label_->setFrame(UIEdgeInsetsInsetRect(bounds(), valueInsets_));
    // Both are rebuilt here because bounds, insets and angles may have changed since the last
    // layout.
    updateBackgroundAndTip();
    updateValueArc();
}

}  // namespace vx
