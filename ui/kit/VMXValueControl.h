// VMXValueControl: the touch model that the kit's integer value controls share (knob, value slider,
// slide value button). A finger that goes down inside the bounds is tracked; moves in the first 0.12 s
// are ignored, the first move after that only sets the origin, and each later move adds
// (sens x delta / (dt x divisor))^2 with delta's sign to a fractional accumulator, which is clamped,
// rounded half away from zero and applied. A release within 0.12 s after moving more than 10 points
// steps the value by one towards the swipe (right or up is +1). Events: TouchDown, ValueChanged on every
// change a finger makes, TouchUpInside on release (wherever it ends), TouchCancel.
//
// Subclasses give the range, the axis and divisor, and how a tracked value is stored; the knob replaces
// the linear step with its rotary gesture when that mode is on. A move whose time stamp is not after the
// last accepted one changes nothing (it would divide by zero).
#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UIControl.h"
#include "platform/uikit/UILabel.h"

namespace vx {

class VMXValueControl : public UIControl {
  public:
    static constexpr double kDeadTime = 0.12;     // seconds after touch-down in which moves are ignored
    static constexpr double kFlickDistance = 10;  // points a quick release must travel to step by one

    explicit VMXValueControl(const CGRect& frame);

    CGRect hitRect() const { return bounds(); }
    CGPoint centerPoint() const;
    float calcLinearSens() const;  // sqrt(resolution / 128)
    // Value units one tracked move adds per unit of speed squared (a control may count in points per step).
    virtual float knobStepSize() const { return 1.0f; }
    // Clamps and stores a value made by a finger; ValueChanged when it changed. Answers whether it did.
    bool applyValue(int n);
    void changeValueByFlick(int target);
    void linearTrackingWithTouches(const UITouchSet& touches, UIEvent* event);
    int deltaFlickAction(UITouch* touch, UIEvent* event) const;
    bool isTrackingFinger() const { return trackingKnob; }
    float fractionalValue() const { return fValue; }

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

  protected:
    virtual int rangeMin() const = 0;
    virtual int rangeResolution() const = 0;
    int rangeMax() const { return rangeMin() + rangeResolution() - 1; }
    virtual int currentValue() const = 0;
    // The bounds a value made by a finger is clamped to (raised to lo, then limited to hi): the range
    // unless a control narrows it (the traveler's handle stops at the other handle).
    virtual void trackedValueLimits(int& lo, int& hi) const {
        lo = rangeMin();
        hi = rangeMax() < lo ? lo : rangeMax();
    }
    // The bounds the fractional value of a drag stays within: the range unless a control narrows it.
    virtual void fractionalValueLimits(float& lo, float& hi) const {
        lo = static_cast<float>(rangeMin());
        hi = static_cast<float>(rangeMax() < rangeMin() ? rangeMin() : rangeMax());
    }
    // Stores a value made by a finger (already clamped); must leave fValue alone.
    virtual void storeTrackedValue(int value) = 0;
    virtual double dragDivisor() const = 0;
    // Movement from the last accepted location towards larger values.
    virtual double linearDelta(CGPoint p) const = 0;
    // One accepted move after the origin; the linear step unless overridden.
    virtual void trackingStep(const UITouchSet& touches, UIEvent* event) {
        linearTrackingWithTouches(touches, event);
    }
    virtual void touchDownAt(CGPoint p) { (void)p; }

    // The value label of the kit's controls: over the bounds inset by `insets`, clear, white text in
    // "Verdana-Bold" 12 unless another font is given; added on top.
    std::shared_ptr<UILabel> addValueLabel(const UIEdgeInsets& insets, NSTextAlignment alignment,
                                           const std::string& text, unsigned autoresizingMask = 0,
                                           const UIFont& font = UIFont());

    bool isFirstMoveTracking = false;
    bool trackingKnob = false;
    float fValue = 0;
    double initialTime = 0, trackingTime = 0;
    CGPoint initialPosition{}, trackingPosition{};
};

// Rounds half away from zero, as the controls do.
int roundHalfAway(double v);

}  // namespace vx
