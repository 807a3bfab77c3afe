// ModWheelControl: the on-screen wheel of a hardware keyboard, dragged up and down. It shows one frame of
// the "Wheel" image strip (128 frames: the maximum value shows the top frame, the minimum the bottom one),
// follows a vertical drag relative to where the touch began (a drag over the image's full height sweeps
// the whole range) and can spring back to 0 when the finger lifts (the pitch-bend wheel).
//
//   auto bend = std::make_shared<vx::ModWheelControl>(CGRectMake(0, 0, 40, 150));
//   bend->setMinimum(-63); bend->setMaximum(63);
//   bend->setRevertValueWhenTouchEnded(true);
//   bend->addTarget(this, [](UIControl* c) { ...static_cast<ModWheelControl*>(c)->value()... },
//                   UIControlEventValueChanged);
//
// Events: TouchDown when a drag begins inside the bounds, ValueChanged whenever the whole-number value
// changes, TouchUpInside when a tracked drag ends (wherever), TouchCancel when it is cancelled; never
// TouchUpOutside. Moves more than 200 pt to either side of the image, or more than the image's height
// above or below it, are ignored until the finger comes back. Fewer than 1 image frames draw nothing.
#pragma once

#include "ui/kit/TIControl.h"

namespace vx {

class ModWheelControl : public TIControl {
  public:
    static constexpr int kDefaultImageResolution = 128;
    static constexpr double kSideSlop = 200;  // points either side of the image in which moves count
    static constexpr const char* kImageName = "Wheel";

    explicit ModWheelControl(const CGRect& frame);  // initWithFrame:

    CGRect imageRect() const;  // the bounds inside imageEdgeInsets
    // Clamps into the range and truncates; a changed whole number is stored with ValueChanged.
    void changeValue(int v);
    int calcImageValue() const;  // the strip's frame for the value
    void drawWheel();
    void drawRect(const CGRect& rect) override;

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

    bool tracking() const { return tracking_; }
    void setTracking(bool t) { tracking_ = t; }
    bool revertValueWhenTouchEnded() const { return revertValueWhenTouchEnded_; }
    void setRevertValueWhenTouchEnded(bool r) { revertValueWhenTouchEnded_ = r; }
    int imageResolution() const { return imageResolution_; }
    void setImageResolution(int n);
    int initialValue() const { return initialValue_; }
    void setInitialValue(int v) { initialValue_ = v; }
    CGPoint initialPosition() const { return initialPosition_; }
    void setInitialPosition(CGPoint p) { initialPosition_ = p; }
    UIEdgeInsets imageEdgeInsets() const { return imageEdgeInsets_; }
    void setImageEdgeInsets(const UIEdgeInsets& insets);

  private:
    void finishTracking(unsigned event);

    bool tracking_ = false;
    bool revertValueWhenTouchEnded_ = false;
    int imageResolution_ = kDefaultImageResolution;
    int initialValue_ = 0;
    CGPoint initialPosition_{};
    UIEdgeInsets imageEdgeInsets_{};
};

}  // namespace vx
