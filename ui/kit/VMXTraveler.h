// VMXTraveler: edits a range of integers with two round handles on one horizontal bar (a part's key or
// velocity zone). The value text shows both ends; behind the bar a VMXTravelerIndicatorView lights the
// cells of the values the page marks (the notes that are playing).
//
//   auto t = vx::VMXUIFactory::generateTravelerAt(CGRectMake(0, 0, 240, 46));
//   t->setFormatter(std::make_shared<vx::KeyKnobValueFormatter>());   // "G#1 - C 7"
//   t->setLowerValue(zoneLow); t->setUpperValue(zoneHigh);
//   t->addTarget(this, [](UIControl* c) { ...lowerValue(), upperValue()... }, UIControlEventValueChanged);
//   t->addInput(note);  t->removeInput(note);           // from the engine's note events
//
// Touches follow VMXValueControl (drag rightwards, divisor 160) on the handle on the touch's side of the
// middle of the range, chosen at touch-down; a handle stops at the other one but the drag keeps
// accumulating. The setters store what they are given (no clamping, no order kept, also while a finger
// tracks) and send no event. Each value owns a cell of width / resolution points; a range narrower than
// 2 points is drawn 2 points wide on the same middle.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/uikit/UILabel.h"
#include "ui/kit/VMXKnobValueFormatter.h"
#include "ui/kit/VMXTravelerIndicatorView.h"
#include "ui/kit/VMXValueControl.h"

namespace vx {

class VMXTraveler : public VMXValueControl, public VMXTravelerIndicatorViewDataSource {
  public:
    static constexpr double kDragDivisor = 160;
    static constexpr double kValueAnimationDuration = 0.3;

    // initWithFrame:; one from an interface file (initWithCoder:) is made the same way with its frame.
    explicit VMXTraveler(const CGRect& frame);
    ~VMXTraveler() override;

    int lowerValue() const { return lowerValue_; }
    void setLowerValue(int v) { setLowerValue(v, false); }
    void setLowerValue(int v, bool animated);
    int upperValue() const { return upperValue_; }
    void setUpperValue(int v) { setUpperValue(v, false); }
    void setUpperValue(int v, bool animated);
    int minValue() const { return minValue_; }
    void setMinValue(int v);
    int maxValue() const { return minValue_ + resolution_ - 1; }
    int resolution() const { return resolution_; }
    // Also gives the indicator resolution + 1 flags (clearing every mark when that count changes).
    void setResolution(int r);
    // The current or last touch moves the lower handle.
    bool isLowerEdit() const { return isLowerEdit_; }

    CGSize handleSize() const { return handleSize_; }
    void setHandleSize(CGSize s) { handleSize_ = s; }
    // Stored with half a handle width added to the left and right.
    UIEdgeInsets sliderInsets() const { return sliderInsets_; }
    void setSliderInsets(const UIEdgeInsets& insets);
    UIEdgeInsets valueInsets() const { return valueInsets_; }
    void setValueInsets(const UIEdgeInsets& insets) { valueInsets_ = insets; }

    UIColor sliderColor() const { return lightView->backgroundColor(); }
    void setSliderColor(const UIColor& c);  // the bar and both handles, enabled or not
    UIColor sliderBackgroundColor() const { return backgroundView->backgroundColor(); }
    void setSliderBackgroundColor(const UIColor& c) { backgroundView->setBackgroundColor(c); }

    // The value label, made on first call over the bounds inset by valueInsets.
    UILabel* valueLabel();
    // Stores the formatter only; setFormatter also refreshes the text.
    void set_formatter(VMXKnobValueFormatterRef f) { formatter_ = std::move(f); }
    const VMXKnobValueFormatterRef& _formatter() const { return formatter_; }
    void setFormatter(VMXKnobValueFormatterRef f);
    // "lower - upper", each through the formatter when there is one.
    std::string valueText() const;

    // Marks and unmarks a value's cell on the indicator.
    void addInput(int value) { indicatorView->addInput(value); }
    void removeInput(int value) { indicatorView->removeInput(value); }
    // The cell of a value in the indicator's coordinates.
    CGRect rectForValue(int value) override;

    // Geometry, in the traveler's coordinates.
    CGRect backgroundFrame() const;
    // The frame of the cells a to b inclusive (at least 2 points wide).
    CGRect valueFrame(int a, int b) const;
    // The left and right edges of the cells a to b, before the 2-point minimum.
    std::pair<float, float> valuePoints(int a, int b) const;
    // The x that divides the touches between the handles for a middle value m.
    float valuePoint(int m) const;

    VMXTravelerIndicatorView* indicator() const { return indicatorView.get(); }
    UIView* trackView() const { return backgroundView.get(); }
    UIView* barView() const { return lightView.get(); }
    UIView* lowerHandleView() const { return lowerHandle.get(); }
    UIView* upperHandleView() const { return upperHandle.get(); }

  protected:
    int rangeMin() const override { return minValue_; }
    int rangeResolution() const override { return resolution_; }
    int currentValue() const override { return isLowerEdit_ ? lowerValue_ : upperValue_; }
    void storeTrackedValue(int value) override;
    void trackedValueLimits(int& lo, int& hi) const override;
    double dragDivisor() const override { return kDragDivisor; }
    double linearDelta(CGPoint p) const override { return p.x - trackingPosition.x; }
    void touchDownAt(CGPoint p) override;

  private:
    CGRect valueRect() const;
    CGRect handleFrame(double centreX, const CGRect& bar) const;
    void storeEnd(int& end, int v, bool animated);
    void placeTrack();
    void placeRange();  // bar, indicator and handles
    void refreshText();

    bool isLowerEdit_ = false;
    int minValue_ = 0, resolution_ = 128, lowerValue_ = 32, upperValue_ = 96;
    VMXKnobValueFormatterRef formatter_;
    std::shared_ptr<VMXTravelerIndicatorView> indicatorView;
    std::shared_ptr<UIView> backgroundView, lightView;
    std::shared_ptr<UIView> upperHandle, lowerHandle;
    std::shared_ptr<UILabel> upperLabel;
    CGSize handleSize_{12, 12};
    UIEdgeInsets sliderInsets_{}, valueInsets_{};
};

}  // namespace vx
