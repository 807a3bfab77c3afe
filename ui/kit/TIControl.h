// TIControl: a minimal control base holding a floating-point value with its range (all 0 at first).
// Each setter stores a new number and asks for a redraw only when it differs from the stored one; none
// sends a control event.
#pragma once

#include "platform/uikit/UIControl.h"

namespace vx {

class TIControl : public UIControl {
  public:
    TIControl() = default;
    explicit TIControl(const CGRect& frame) : UIControl(frame) {}

    float value() const { return value_; }
    void setValue(float v);
    float minimum() const { return minimum_; }
    void setMinimum(float v);
    float maximum() const { return maximum_; }
    void setMaximum(float v);

  private:
    float value_ = 0, minimum_ = 0, maximum_ = 0;
};

}  // namespace vx
