// paddleControl: a ball-game paddle that a player drags up and down. A touch that lands on it moves its
// centre to the touch's height in its superview (the field; no limit, x unchanged) and sends touch-down;
// moving the finger keeps the centre under it and sends nothing. It has no state of its own.
#pragma once

#include "platform/uikit/UIControl.h"

namespace vx {

class paddleControl : public UIControl {
  public:
    explicit paddleControl(const CGRect& frame);

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

  private:
    void follow(const UITouchSet& touches);
};

}  // namespace vx
