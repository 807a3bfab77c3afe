// VMXWaveSeqStepSlider: the vertical bar slider of the step-sequence screen, one per step. A bar grows
// from the bottom (or from a zero line for signed parameters) to the step's value, with the value text
// at the top, an optional small picture, a play-position highlight and an optional loop overlay.
//
//   auto s = vx::VMXUIFactory::generateWaveSeqSliderAt(CGRectMake(0, 0, 40, 200));
//   s->setMinValue(-24); s->setResolution(49);          // a step's pitch
//   s->valueLabel();
//   s->setValue(12);
//   s->setInterpreter(waveInterpreter);                 // a step's wave: values are WaveCodes
//   int code = s->calculateValue(pointInSlider);        // what a finger at that height picks
//
// The slider shows positions in [minValue, maxValue]; it reports values. With an interpreter the two
// differ (position = its serial index, value = its raw value) and every operation that takes or
// returns a value converts. Touches follow VMXValueControl (drag upwards, divisor 160) on positions.
// setValue stores what it is given (no clamping), also while a finger tracks (the drag's accumulator is
// kept), and sends no event. A slider with fewer than two positions or no height draws the 2-point
// zero line, and calculateValue answers the value of minValue.
#pragma once

#include <memory>
#include <utility>

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "ui/kit/VMXKnobValueFormatter.h"
#include "ui/kit/VMXKnobValueInterpreter.h"
#include "ui/kit/VMXValueControl.h"

namespace vx {

// The slider's track: its background colour with a thin light line along the top.
class VMXStepSliderBackgroundView : public UIView {
  public:
    explicit VMXStepSliderBackgroundView(const CGRect& frame);
    // The track is drawn in the background colour: a new one draws it again.
    void setBackgroundColor(const UIColor& c) override;
    void drawRect(const CGRect& rect) override;
    static UIColor topLineColor();
};

class VMXWaveSeqStepSlider : public VMXValueControl {
  public:
    static constexpr double kDragDivisor = 160;
    static constexpr double kValueAnimationDuration = 0.3;

    using InterpreterRef = std::shared_ptr<VMXKnobValueInterpreter>;

    // initWithFrame:; one from an interface file (initWithCoder:) is made the same way with its frame.
    explicit VMXWaveSeqStepSlider(const CGRect& frame);

    // The value of the current position.
    int value() const { return rawOf(position_); }
    void setValue(int value) { setValue(value, false); }
    void setValue(int value, bool animated);
    // The value of the position one above / below (kept within the range); the position stays.
    int nextValue() const;
    int prevValue() const;
    // The value a finger at that height picks: the top of the bounds is maxValue, the bottom minValue.
    int calculateValue(CGPoint p) const;
    int position() const { return position_; }

    const InterpreterRef& interpreter() const { return interpreter_; }
    // With an interpreter, minValue and resolution become its own.
    void setInterpreter(InterpreterRef interpreter);
    int minValue() const { return minValue_; }
    void setMinValue(int v) { minValue_ = v; }
    int resolution() const { return resolution_; }
    void setResolution(int r) { resolution_ = r; }
    int maxValue() const { return minValue_ + resolution_ - 1; }
    float hintWidth() const { return hintWidth_; }
    void setHintWidth(float w) { hintWidth_ = w; }
    bool isEditing() const { return trackingKnob; }

    // Stores the formatter only.
    void set_formatter(VMXKnobValueFormatterRef f) { formatter_ = std::move(f); }
    const VMXKnobValueFormatterRef& _formatter() const { return formatter_; }
    // Shows the text of a value; nothing while there is no label.
    void updateValueText(int value);
    // The label, made on first call (prepareLabel).
    UILabel* valueLabel();

    UIColor sliderBackgroundColor() const { return backgroundView->backgroundColor(); }
    void setSliderBackgroundColor(const UIColor& c) { backgroundView->setBackgroundColor(c); }
    UIColor sliderColor() const { return lightView->backgroundColor(); }
    void setSliderColor(const UIColor& c) { lightView->setBackgroundColor(c); }
    UIColor sliderTipColor() const { return tipView->backgroundColor(); }
    void setSliderTipColor(const UIColor& c) { tipView->setBackgroundColor(c); }
    // (top, left, bottom, right) of the track in the bounds and, again, of the bar in the track.
    UIEdgeInsets sliderInsets() const { return sliderInsets_; }
    void setSliderInsets(const UIEdgeInsets& insets);
    UIEdgeInsets valueInsets() const { return valueInsets_; }
    void setValueInsets(const UIEdgeInsets& insets) { valueInsets_ = insets; }  // used when the label is made
    void setHighlightViewHidden(bool hidden) { highLightView->setHidden(hidden); }

    // The loop overlay, made on first request over the track and added on top; the caller colours it.
    UIView* overwrapView();
    bool hasOverwrapView() const { return overwrapView_ != nullptr; }
    // nullptr removes and forgets the overlay; a view changes nothing.
    void setOverwrapView(const std::shared_ptr<UIView>& view);
    // The small picture below the label; nullptr removes it.
    void setSupplementaryImage(UIImageRef image);
    UIImageView* supplementaryImageView() const { return supplementaryImageView_.get(); }

    void layoutSubviews() override;

    // Geometry in the slider's coordinates.
    CGRect backgroundFrame() const;
    CGRect valueFrame(int position) const;
    UIView* trackView() const { return backgroundView.get(); }
    UIView* barView() const { return lightView.get(); }
    UIView* highlightView() const { return highLightView.get(); }
    UIView* tipMarker() const { return tipView.get(); }

  protected:
    int rangeMin() const override { return minValue_; }
    int rangeResolution() const override { return resolution_; }
    int currentValue() const override { return position_; }
    void storeTrackedValue(int position) override { setValue(rawOf(position)); }
    double dragDivisor() const override { return kDragDivisor; }
    double linearDelta(CGPoint p) const override { return trackingPosition.y - p.y; }

  private:
    void initializeParameters();
    void prepareLabel();
    int serialOf(int value) const { return interpreter_ ? interpreter_->getSerialValue(value) : value; }
    int rawOf(int position) const { return interpreter_ ? interpreter_->getRawValue(position) : position; }
    CGRect tipFrame(const CGRect& bar) const;
    void placeTrackAndBar();

    int position_ = 127;
    float hintWidth_ = 2;
    int minValue_ = 0, resolution_ = 128;
    std::shared_ptr<UIView> overwrapView_;
    VMXKnobValueFormatterRef formatter_;
    InterpreterRef interpreter_;
    std::shared_ptr<VMXStepSliderBackgroundView> backgroundView;
    std::shared_ptr<UIView> tipView;  // laid out, never shown
    std::shared_ptr<UIView> lightView;
    std::shared_ptr<UIView> highLightView;
    std::shared_ptr<UILabel> label;
    std::shared_ptr<UIImageView> supplementaryImageView_;
    UIEdgeInsets sliderInsets_{}, valueInsets_{};
};

}  // namespace vx
