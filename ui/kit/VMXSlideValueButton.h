// VMXSlideValueButton: a button-shaped value field changed by vertical drags and flicks (the tempo
// field, the user-scale selector). A rounded background and a centred value text.
//
//   auto b = std::make_shared<vx::VMXSlideValueButton>(CGRectMake(0, 0, 100, 30));
//   b->setMinValue(2000); b->setResolution(38001);
//   b->set_formatter(std::make_shared<vx::VMXTempoFormatter>());
//   b->valueLabel(); b->setValue(12000);
//
// Touches follow VMXValueControl (drag upwards, divisor 340). setValue clamps, sends no event, and is
// ignored while a finger is on the button.
#pragma once

#include <memory>

#include "platform/uikit/UILabel.h"
#include "ui/kit/VMXKnobValueFormatter.h"
#include "ui/kit/VMXValueControl.h"

namespace vx {

class VMXSlideValueButton : public VMXValueControl {
  public:
    static constexpr double kDragDivisor = 340;

    explicit VMXSlideValueButton(const CGRect& frame);

    int value() const { return value_; }
    void setValue(int value);
    int minValue() const { return minValue_; }
    void setMinValue(int v);
    int maxValue() const { return minValue_ + resolution_ - 1; }
    int resolution() const { return resolution_; }
    void setResolution(int r) { resolution_ = r; }
    int hintValue() const { return hintValue_; }
    void setHintValue(int v) { hintValue_ = v; }
    UIEdgeInsets buttonInsets() const { return buttonInsets_; }
    void setButtonInsets(const UIEdgeInsets& i) { buttonInsets_ = i; }
    UIEdgeInsets valueInsets() const { return valueInsets_; }
    void setValueInsets(const UIEdgeInsets& i) { valueInsets_ = i; }
    UIColor buttonBackgroundColor() const { return backgroundView_->backgroundColor(); }
    void setButtonBackgroundColor(const UIColor& c) { backgroundView_->setBackgroundColor(c); }
    bool isEditing() const { return trackingKnob; }

    UILabel* valueLabel();
    void set_formatter(VMXKnobValueFormatterRef f) { formatter_ = std::move(f); }
    const VMXKnobValueFormatterRef& _formatter() const { return formatter_; }
    UIView* backgroundView() const { return backgroundView_.get(); }

  protected:
    int rangeMin() const override { return minValue_; }
    int rangeResolution() const override { return resolution_; }
    int currentValue() const override { return value_; }
    void storeTrackedValue(int value) override;
    double dragDivisor() const override { return kDragDivisor; }
    double linearDelta(CGPoint p) const override { return trackingPosition.y - p.y; }

  private:
    void refreshText();

    int hintValue_ = 0, resolution_ = 128, value_ = 64, minValue_ = 0;
    VMXKnobValueFormatterRef formatter_;
    std::shared_ptr<UIView> backgroundView_;
    std::shared_ptr<UILabel> label_;
    UIEdgeInsets buttonInsets_{}, valueInsets_{};
};

}  // namespace vx
