/*
 * Moves the paddle to the finger's height when a touch begins and on every move. On touch-down the
 * move happens before the action goes out, so a target already sees the paddle under the finger.
 */
#include "ui/extras/game/paddleControl.h"

namespace vx {

paddleControl::paddleControl(const CGRect& frame) : UIControl(frame) {}

void paddleControl::follow(const UITouchSet& touches) {
    const UITouch* touch = touches.anyObject();
    if (!touch || !superview()) return;
    const CGPoint c = center();
    setCenter({c.x, touch->locationInView(superview()).y});
}

void paddleControl::touchesBegan(const UITouchSet& touches, UIEvent*) {
    follow(touches);
    sendActionsForControlEvents(UIControlEventTouchDown);
}

void paddleControl::touchesMoved(const UITouchSet& touches, UIEvent*) { follow(touches); }

void paddleControl::touchesEnded(const UITouchSet&, UIEvent*) {}

void paddleControl::touchesCancelled(const UITouchSet&, UIEvent*) {}

}  // namespace vx
