// VMXValueSlider: a horizontal bar slider for integer parameters. A track, a value bar from the zero
// point (the left end, or the middle of a range that holds negative values) to the value, a round handle
// at the bar's end and a value text.
//
//   auto s = std::make_shared<vx::VMXValueSlider>(CGRectMake(0, 0, 200, 20));
//   s->setMinValue(-24); s->setResolution(49);            // transpose
//   s->setSliderColor(vx::VMXUIFactory::activeColor());
//   s->setValue(0);
//
// Touches follow VMXValueControl (drag rightwards, divisor 160). setValue stores what it is given, also
// while a finger tracks (the drag's accumulator is kept); it sends no event.
#pragma once

#include <memory>

#include "platform/uikit/UILabel.h"
#include "ui/kit/VMXKnobValueFormatter.h"
#include "ui/kit/VMXValueControl.h"

namespace vx {

class VMXValueSlider : public VMXValueControl {
  public:
    static constexpr double kDragDivisor = 160;
    static constexpr double kValueAnimationDuration = 0.3;

    // initWithFrame:; one from an interface file (initWithCoder:) is made the same way with its frame.
    explicit VMXValueSlider(const CGRect& frame);

    int value() const { return value_; }
    void setValue(int value) { setValue(value, false); }
    void setValue(int value, bool animated);
    int minValue() const { return minValue_; }
    void setMinValue(int v) { minValue_ = v; }
    int maxValue() const { return minValue_ + resolution_ - 1; }
    int resolution() const { return resolution_; }
    void setResolution(int r) { resolution_ = r; }
    float hintWidth() const { return hintWidth_; }
    void setHintWidth(float w) { hintWidth_ = w; }
    CGSize handleSize() const { return handleSize_; }
    void setHandleSize(CGSize s) { handleSize_ = s; }
    int type() const { return type_; }
    void setType(int type);
    // Stored with half a handle width added to the left and right.
    UIEdgeInsets sliderInsets() const { return sliderInsets_; }
    void setSliderInsets(const UIEdgeInsets& insets);
    UIEdgeInsets valueInsets() const { return valueInsets_; }
    void setValueInsets(const UIEdgeInsets& insets);

    UIColor sliderColor() const;
    void setSliderColor(const UIColor& c);
    UIColor sliderBackgroundColor() const;
    void setSliderBackgroundColor(const UIColor& c);
    UIColor sliderTipColor() const { return UIColor::clearColor(); }
    void setSliderTipColor(const UIColor&) {}

    UILabel* valueLabel();
    void set_formatter(VMXKnobValueFormatterRef f) { formatter_ = std::move(f); }
    const VMXKnobValueFormatterRef& _formatter() const { return formatter_; }

    void setEnabled(bool e) override;
    void layoutSubviews() override;

    UIView* backgroundView() const { return backgroundView_.get(); }
    UIView* lightView() const { return lightView_.get(); }
    UIView* handleView() const { return handleView_.get(); }
    // Frames for the current value.
    CGRect backgroundFrame() const;
    CGRect valueFrame(int value) const;
    CGRect handleFrame(int value) const;

  protected:
    int rangeMin() const override { return minValue_; }
    int rangeResolution() const override { return resolution_; }
    int currentValue() const override { return value_; }
    void storeTrackedValue(int value) override { setValue(value); }
    double dragDivisor() const override { return kDragDivisor; }
    double linearDelta(CGPoint p) const override {
        return type_ == 0 ? p.x - trackingPosition.x : trackingPosition.y - p.y;
    }

  private:
    CGRect valueRect() const;
    void placeBarAndHandle();
    void refreshText();
    void paintBarAndHandle();

    int value_ = 127;
    float hintWidth_ = 2;
    int minValue_ = 0, resolution_ = 128;
    VMXKnobValueFormatterRef formatter_;
    int type_ = 0;
    UIColor valueColor;
    std::shared_ptr<UIView> backgroundView_, lightView_, handleView_;
    std::shared_ptr<UILabel> label_;
    CGSize handleSize_{12, 12};
    UIEdgeInsets sliderInsets_{}, valueInsets_{};
};

}  // namespace vx
