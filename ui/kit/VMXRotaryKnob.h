// VMXRotaryKnob: the integer knob of the editing pages. A 270-degree arc (from startAngle -225 to
// endAngle 45 degrees, 0 pointing right, clockwise on screen) drawn by three shape layers: the
// background arc, a hintAngle-wide tip arc at hintValue, and the value arc from hintValue to value
// (so bipolar knobs grow both ways from zero). The value text sits in the middle.
//
//   auto knob = std::make_shared<vx::VMXRotaryKnob>(CGRectMake(0, 0, 60, 60));
//   knob->valueLabel();                       // make the label (the factories do)
//   knob->setMinValue(-64);                   // also moves hintValue to 0
//   knob->set_formatter(std::make_shared<vx::PanKnobValueFormatter>());
//   knob->setValue(10);
//   knob->addTarget(this, [](UIControl* c) { ... }, UIControlEventValueChanged);
//
// Touches follow VMXValueControl (drag upwards, divisor 140). With the class-wide knobGestureMode
// non-zero the value follows the finger's angle around the centre instead. Setters send no events and
// are ignored while a finger tracks.
#pragma once

#include <memory>
#include <string>

#include "platform/uikit/CAShapeLayer.h"
#include "platform/uikit/UILabel.h"
#include "ui/kit/ChangeMarksView.h"
#include "ui/kit/VMXKnobValueFormatter.h"
#include "ui/kit/VMXValueControl.h"

namespace vx {

class VMXRotaryKnob : public VMXValueControl {
  public:
    static constexpr double kDragDivisor = 140;
    static constexpr double kStrokeAnimationDuration = 0.3;

    // initWithFrame:; a knob from an interface file (initWithCoder:) is made the same way with its frame.
    explicit VMXRotaryKnob(const CGRect& frame);

    static int knobGestureMode();
    static void setKnobGestureMode(int mode);

    int value() const { return value_; }
    void setValue(int value) { setValue(value, false); }
    void setValue(int value, bool animated);
    // The same while a finger tracks too: the knob takes the value and the drag goes on from it (a page
    // that keeps two knobs in order stops the moved one at the other).
    void setValueWhileTracking(int value) {
        const bool tracking = trackingKnob;
        trackingKnob = false;
        setValue(value, false);
        trackingKnob = tracking;
    }
    // The arcs follow every setter below at the next layout (one given the value it has changes nothing).
    int minValue() const { return minValue_; }
    void setMinValue(int minValue);  // also moves hintValue to minValue, or to 0 for a signed range
    int maxValue() const { return minValue_ + knobResolution_ - 1; }
    int knobResolution() const { return knobResolution_; }
    void setKnobResolution(int r) { changeAndRelayout(*this, knobResolution_, r); }
    int hintValue() const { return hintValue_; }
    void setHintValue(int v) { changeAndRelayout(*this, hintValue_, v); }
    float hintAngle() const { return hintAngle_; }
    void setHintAngle(float a) { changeAndRelayout(*this, hintAngle_, a); }
    float startAngle() const { return startAngle_; }
    void setStartAngle(float a) { changeAndRelayout(*this, startAngle_, a); }
    float endAngle() const { return endAngle_; }
    void setEndAngle(float a) { changeAndRelayout(*this, endAngle_, a); }
    double holeRadius() const { return holeRadius_; }
    void setHoleRadius(double r) { changeAndRelayout(*this, holeRadius_, r); }
    UIEdgeInsets knobInsets() const { return knobInsets_; }
    void setKnobInsets(const UIEdgeInsets& i) { changeAndRelayout(*this, knobInsets_, i); }
    UIEdgeInsets valueInsets() const { return valueInsets_; }
    void setValueInsets(const UIEdgeInsets& i) {  // the label's place from the next layout on
        valueInsets_ = i;
        setNeedsLayout();
    }
    int previousFingerPosition() const { return previousFingerPosition_; }

    const UIColor& knobBackgroundColor() const { return knobBackgroundColor_; }
    void setKnobBackgroundColor(const UIColor& c) { changeAndRelayout(*this, knobBackgroundColor_, c); }
    const UIColor& knobTipColor() const { return knobTipColor_; }
    void setKnobTipColor(const UIColor& c) { changeAndRelayout(*this, knobTipColor_, c); }
    const UIColor& knobColor() const { return knobColor_; }
    void setKnobColor(const UIColor& c) { changeAndRelayout(*this, knobColor_, c); }
    const UIColor& knobDisabledColor() const { return knobDisabledColor_; }
    void setKnobDisabledColor(const UIColor& c) { changeAndRelayout(*this, knobDisabledColor_, c); }
    const UIColor& knobDisabledBackgroundColor() const { return knobDisabledBackgroundColor_; }
    void setKnobDisabledBackgroundColor(const UIColor& c) {
        changeAndRelayout(*this, knobDisabledBackgroundColor_, c);
    }

    // The value label, made on first call over the bounds inset by valueInsets.
    UILabel* valueLabel();
    // Stores the formatter only (pages set it before the value).
    void set_formatter(VMXKnobValueFormatterRef f) { formatter_ = std::move(f); }
    const VMXKnobValueFormatterRef& _formatter() const { return formatter_; }
    // Stores the formatter and refreshes the text.
    void setFormatter(VMXKnobValueFormatterRef f);
    std::string valueText() const;

    void setEnabled(bool e) override;
    void layoutSubviews() override;

    // Quadrant of a point: 2 upper half (centre line included), 0 lower left, 1 lower right.
    int fingerPosition(CGPoint p) const;
    void rotaryTrackingWithTouches(const UITouchSet& touches, UIEvent* event);
    // Angle in degrees of a value on the arc.
    double angleOfValue(double v) const;

    CAShapeLayer* valueCircle() const { return valueCircle_.get(); }
    CAShapeLayer* backgroundCircle() const { return backgroundCircle_.get(); }
    CAShapeLayer* tipCircle() const { return tipCircle_.get(); }
    // The tip arc's span in degrees, as drawn.
    void tipSpan(double& start, double& end) const;

  protected:
    int rangeMin() const override { return minValue_; }
    int rangeResolution() const override { return knobResolution_; }
    int currentValue() const override { return value_; }
    void storeTrackedValue(int value) override;
    double dragDivisor() const override { return kDragDivisor; }
    double linearDelta(CGPoint p) const override { return trackingPosition.y - p.y; }
    void trackingStep(const UITouchSet& touches, UIEvent* event) override;
    void touchDownAt(CGPoint p) override { previousFingerPosition_ = fingerPosition(p); }

  private:
    struct ArcGeometry {
        CGPoint centre;
        double radius, lineWidth;
    };
    ArcGeometry arcGeometry() const;
    void updateValueArc();
    void updateBackgroundAndTip();
    void tipFollows(int oldValue);
    void refreshText();

    static int gestureMode_;

    float startAngle_ = -225, endAngle_ = 45, hintAngle_ = 4;
    int hintValue_ = 0, knobResolution_ = 128, value_ = 0, minValue_ = 0;
    int previousFingerPosition_ = 0;
    VMXKnobValueFormatterRef formatter_;
    UIColor knobBackgroundColor_ = UIColor::blackColor();
    UIColor knobTipColor_ = UIColor::grayColor();
    UIColor knobColor_ = UIColor::whiteColor();
    UIColor knobDisabledColor_;
    UIColor knobDisabledBackgroundColor_;
    double holeRadius_;
    std::shared_ptr<UILabel> label_;
    std::shared_ptr<CAShapeLayer> valueCircle_, backgroundCircle_, tipCircle_;
    UIEdgeInsets knobInsets_{}, valueInsets_{};
};

}  // namespace vx
