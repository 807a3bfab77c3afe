// stepRangeSlider: the range knob of the step range popover. A track stands for every step of the longest
// wave sequence; a knob in the theme's colour covers 16 of them, and its left edge is the window's first
// step (`value`). The knob follows the kit's value-control touch model: a touch must begin on the knob,
// moves in the first 0.12 s are ignored, then the distance covered grows with the square of the speed,
// and a release within 0.12 s after moving more than 10 pt steps the window by one. A touch beside the
// knob moves nothing.
//
//   auto knob = std::make_shared<vx::stepRangeSlider>(CGRectMake(20, 50, 210, 30));
//   knob->setMinValue(0);
//   knob->setResolution(64);          // 64 steps: the knob covers a quarter of the track
//   knob->setValue(8);                // no event
//   knob->addTarget(this, [this](UIControl* c) { moved(c); }, UIControlEventValueChanged);
#pragma once

#include <memory>

#include "ui/kit/VMXValueControl.h"

namespace vx {

class stepRangeSlider : public VMXValueControl {
  public:
    static constexpr int kWindowSteps = 16;
    static constexpr double kDragDivisor = 350;

    explicit stepRangeSlider(const CGRect& frame);

    int value() const { return value_; }
    void setValue(int value);  // sends no event
    int minValue() const { return minValue_; }
    void setMinValue(int value) { minValue_ = value; }
    int resolution() const { return resolution_; }
    void setResolution(int resolution);  // 16 or fewer steps are stored as 1
    // The last first step the knob can reach (0 for a track of 16 steps or fewer).
    int maxValue() const;
    float stepSize() const;  // points per step
    float fractionalValue() const { return fValue; }
    UIView* sliderView() const { return sliderView_.get(); }

    void updateUI();
    void layoutSubviews() override;
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;

  protected:
    int rangeMin() const override { return minValue_; }
    int rangeResolution() const override { return resolution_; }
    int currentValue() const override { return value_; }
    void trackedValueLimits(int& lo, int& hi) const override;
    void storeTrackedValue(int value) override { setValue(value); }
    double dragDivisor() const override { return kDragDivisor; }
    double linearDelta(CGPoint p) const override { return p.x - trackingPosition.x; }
    // A drag counts in points per step and stays within the knob's reach.
    float knobStepSize() const override { return stepSize(); }
    void fractionalValueLimits(float& lo, float& hi) const override;

  private:
    int value_ = 0;
    int minValue_ = 0;
    int resolution_ = 1;
    std::shared_ptr<UIView> sliderView_;
};

}  // namespace vx
