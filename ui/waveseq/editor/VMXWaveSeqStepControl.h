// VMXWaveSeqStepControl: one step of a wave sequence drawn as a filled four-cornered shape on the step
// strip, edited on the shape itself: its height is the vertical value (level, or coarse or fine tuning),
// its width the duration, the slope at its right end the crossfade into the next step. Three handles sit
// on the shape (top: vertical value, right: duration, cross: crossfade); labels show the wave's name, the
// duration (or the tuning) and the step number.
//
//   auto step = std::make_shared<vx::VMXWaveSeqStepControl>();
//   step->setVerticalResolution(100);                 // level 0..99
//   step->setHorizontalMinValue(1); step->setHorizontalResolution(500);
//   step->setSliderMode(6);                           // level mode: all three handles
//   step->setVerticalValue(99); step->setHorizontalValue(24);
//   step->addTarget(this, [](UIControl* c) { ... }, UIControlEventValueChanged);
//   step->setDelegate(this);                          // longPressFired after a 0.5 s hold on the body
//
// The control knows nothing of the engine: plain integers with a range. Setters store what they are
// given (no clamping) and redraw; only a drag clamps. Events: value changed on a touch-down inside a
// handle and on every value a drag applies; touch cancel when a handle is released; touch up inside then
// touch up outside for a single tap on the body. A drag ignores moves in the first 0.12 s after the
// touch-down, re-anchors on the first move after that, and changes nothing on a move whose time stamp is
// not after the last one. Main thread only; the scheduled long press dies with the control.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/MainQueue.h"
#include "platform/uikit/CAShapeLayer.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UILabel.h"
#include "ui/waveseq/editor/controlHandle.h"

namespace vx {

class VMXWaveSeqStepControl;

class VMXWaveSeqStepControlDelegate {
  public:
    virtual ~VMXWaveSeqStepControlDelegate() = default;
    virtual void longPressFired(VMXWaveSeqStepControl* control) = 0;
};

class VMXWaveSeqStepControl : public UIControl, public controlHandleDelegate {
  public:
    // Which handle a value belongs to (also the handles' tags and applyValue's channel).
    enum Handle : int { kTopHandle = 0, kRightHandle = 1, kCrossHandle = 2 };
    static constexpr int kLevelMode = 6;       // three handles; the duration label shows the duration
    static constexpr int kPitchMode = 0;       // top handle only; the duration label shows the vertical value
    static constexpr double kMargin = 25;      // above and below the drawing height
    static constexpr double kDeadTime = 0.12;  // seconds after a handle's touch-down
    static constexpr double kLongPressTime = 0.5;   // seconds a finger holds the body
    static constexpr double kStrokeDuration = 0.5;  // the outline being drawn
    static constexpr double kFillDuration = 0.5;    // the fill fading in after it
    static constexpr double kHandleFadeDuration = 0.3;

    VMXWaveSeqStepControl();  // init
    ~VMXWaveSeqStepControl() override;

    // Values and ranges (min .. min + resolution - 1).
    int verticalValue() const { return verticalValue_; }
    void setVerticalValue(int v);
    int verticalResolution() const { return verticalResolution_; }
    void setVerticalResolution(int r) { verticalResolution_ = r; }
    int verticalMinValue() const { return verticalMinValue_; }
    void setVerticalMinValue(int m) { verticalMinValue_ = m; }
    int horizontalValue() const { return horizontalValue_; }
    void setHorizontalValue(int v);
    int horizontalResolution() const { return horizontalResolution_; }
    void setHorizontalResolution(int r) { horizontalResolution_ = r; }
    int horizontalMinValue() const { return horizontalMinValue_; }
    void setHorizontalMinValue(int m) { horizontalMinValue_ = m; }
    int crossValue() const { return crossValue_; }
    void setCrossValue(int v);
    int crossResolution() const { return crossResolution_; }
    void setCrossResolution(int r) { crossResolution_ = r; }
    int crossMinValue() const { return crossMinValue_; }
    void setCrossMinValue(int m) { crossMinValue_ = m; }
    // The running values of a drag (they follow the integers outside a drag).
    float fVerticalValue() const { return fVerticalValue_; }
    float fHorizontalValue() const { return fHorizontalValue_; }
    float fCrossValue() const { return fCrossValue_; }

    int sliderMode() const { return sliderMode_; }
    void setSliderMode(int mode);
    // Widths (points at the editor's zoom) of this step's crossfade and of the previous step's.
    double crossOffset() const { return crossOffset_; }
    void setCrossOffset(double offset);
    double prevCrossOffset() const { return prevCrossOffset_; }
    void setPrevCrossOffset(double offset);

    int stepNumber() const { return stepNumber_; }
    void setStepNumber(int n);
    bool shouldShowStepNum() const { return shouldShowStepNum_; }
    void setShouldShowStepNum(bool s) { shouldShowStepNum_ = s; }
    const std::string& waveStepName() const { return waveStepName_; }
    void setWaveStepName(const std::string& name, double alpha);  // setWaveStepName:withAlpha:

    int controlBoxSize() const { return 40; }
    double defaultCellAlpha() const { return 0.85; }
    double currentCellAlpha() const { return currentCellAlpha_; }
    void setCurrentCellAlpha(double a) { currentCellAlpha_ = a; }
    const UIColor& controlColor() const { return controlColor_; }
    void setControlColor(const UIColor& c) { controlColor_ = c; }
    const UIColor& tempColor() const { return tempColor_; }
    void setTempColor(const UIColor& c) { tempColor_ = c; }
    UIView* containerView() const { return containerView_.lock().get(); }
    void setContainerView(UIView* v) { containerView_ = v ? v->weak_from_this() : std::weak_ptr<UIView>(); }
    bool rotaryModeFirstValueChangeInterpolationFlag() const { return rotaryInterpolationFlag_; }
    void setRotaryModeFirstValueChangeInterpolationFlag(bool f) { rotaryInterpolationFlag_ = f; }

    // The shape's outline and fill, its corners (bottom-left, top-left, top-right, bottom-right) and
    // the area of the body below the top handle and left of the right handle.
    CAShapeLayer* shapeLayer() const { return shapeLayer_.get(); }
    const std::array<CGPoint, 4>& points() const { return points_; }
    CGRect hitRect() const { return hitRect_; }
    controlHandle* topHandle() const { return topHandle_.get(); }
    controlHandle* rightHandle() const { return rightHandle_.get(); }
    controlHandle* crossHandle() const { return crossHandle_.get(); }
    controlHandle* activeHandle() const { return activeHandle_; }
    UILabel* nameLabel() const { return nameLabel_.get(); }
    UILabel* durationLabel() const { return durationLabel_.get(); }
    UILabel* stepNumberLabel() const { return stepNumberLabel_.get(); }

    bool trackingKnob() const { return trackingKnob_; }
    bool isFirstMoveTracking() const { return isFirstMoveTracking_; }
    bool isViewBeingTouched() const { return isViewBeingTouched_; }
    double touchDuration() const { return touchDuration_; }
    bool longPressScheduled() const { return longPress_ != nullptr && longPress_->isValid(); }

    VMXWaveSeqStepControlDelegate* delegate() const { return delegate_; }
    void setDelegate(VMXWaveSeqStepControlDelegate* d) { delegate_ = d; }

    // Drawing.
    void setContentsAlpha(double alpha);
    void setFrame(const CGRect& frame) override;
    void layoutSubviews() override;
    void pathFromValues();
    void updateUIWithAnimation(bool animated);
    void animateUI();
    bool shouldShowName() const;
    CGRect shapeLayerRect() const;
    // The bounds and the whole of every shown handle (the right and cross handles reach past the edge).
    bool pointInside(CGPoint point, UIEvent* event) override;
    // Whether a point (own coordinates) lies inside the drawn shape (even-odd rule).
    bool shapeContainsPoint(CGPoint p) const;

    // [title, value text] of the handle touched last; empty before any handle was touched.
    std::vector<std::string> getDescription() const;

    // Dragging.
    bool applyValue(int value, int minValue, int resolution, int whichControl);
    static float calcLinearSens(int resolution);
    float knobStepSize() const { return 1.0f; }
    void linearTrackingWithTouches(const UITouchSet& touches, UIEvent* event, int tag);
    void controlTouchesBegan(const UITouchSet& touches, UIEvent* event, int tag) override;
    void controlTouchesMoved(const UITouchSet& touches, UIEvent* event, int tag) override;
    void controlTouchesEnded(const UITouchSet& touches, UIEvent* event, int tag) override;

    // Body touches: a tap, and a long press after 0.5 s.
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;
    void fireLongPress();
    // Back to the resting look; no long press will fire.
    void cancelTouches();

    // Value texts; durations count 24 units to a quarter note.
    static std::string cookDurationValue(int value);
    static std::string cookXFadeValue(int value);
    static std::string getResourceForDuration(int index);

  private:
    struct DragRecord {
        double& initialTime;
        double& trackingTime;
        CGPoint& initialPosition;
        CGPoint& trackingPosition;
    };
    DragRecord dragOf(int tag);
    controlHandle* handleOf(int tag) const;
    bool pointOnHandle(CGPoint p) const;  // own coordinates
    void showLabels(double nameAlpha, double duration);
    void cancelLongPress();
    void redrawFill();

    int verticalValue_ = 0, verticalResolution_ = 0, verticalMinValue_ = 0;
    int horizontalValue_ = 0, horizontalResolution_ = 0, horizontalMinValue_ = 0;
    int crossValue_ = 0, crossResolution_ = 0, crossMinValue_ = 0;
    float fVerticalValue_ = 0, fHorizontalValue_ = 0, fCrossValue_ = 0;
    int sliderMode_ = kPitchMode;
    double crossOffset_ = 0, prevCrossOffset_ = 0;
    int stepNumber_ = 0;
    bool shouldShowStepNum_ = true;
    std::string waveStepName_;
    double currentCellAlpha_ = 0.85;
    UIColor controlColor_;
    UIColor tempColor_;
    std::weak_ptr<UIView> containerView_;
    bool rotaryInterpolationFlag_ = false;

    std::shared_ptr<CAShapeLayer> shapeLayer_;
    std::array<CGPoint, 4> points_{};
    CGRect hitRect_{};
    std::shared_ptr<controlHandle> topHandle_, rightHandle_, crossHandle_;
    controlHandle* activeHandle_ = nullptr;
    std::shared_ptr<UILabel> nameLabel_, durationLabel_, stepNumberLabel_;

    bool trackingKnob_ = false;
    bool isFirstMoveTracking_ = false;
    double initialTopTime = 0, initialRightTime = 0, initialCrossTime = 0;
    CGPoint initialTopPosition{}, initialRightPosition{}, initialCrossPosition{};
    double trackingTopTime = 0, trackingRightTime = 0, trackingCrossTime = 0;
    CGPoint trackingTopPosition{}, trackingRightPosition{}, trackingCrossPosition{};
    bool isViewBeingTouched_ = false;
    bool secondFinger_ = false;  // a second finger joined the body touch
    double touchDuration_ = 0;
    TimerRef longPress_;
    VMXWaveSeqStepControlDelegate* delegate_ = nullptr;
};

}  // namespace vx
