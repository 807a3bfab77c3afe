/*
 * Turns a pan gesture on the strip into distances along one axis, measured from the point where
 * the finger first touched, and passes them to the delegate. Both constructors attach one pan
 * recognizer whose action is dragged. The Began state records the start point, and the Changed,
 * Ended and Cancelled states report distanceTo the current location.
 */
#include "ui/kit/VMXScrollBar.h"

namespace vx {

VMXScrollBar::VMXScrollBar() { attachPan(); }

VMXScrollBar::VMXScrollBar(const CGRect& frame) : UIView(frame) { attachPan(); }

void VMXScrollBar::attachPan() {
    auto pan = std::make_shared<UIPanGestureRecognizer>();
    // Routes every state change of the recognizer to dragged.
    pan->addTarget(this, [this](UIGestureRecognizer* g) { dragged(g); });
    addGestureRecognizer(pan);
}

double VMXScrollBar::distanceTo(CGPoint p) const {
    // Direction 0 uses y and any other value uses x. For example, with a start y of 100, a finger
    // at 140 gives 40 and a finger at 70 gives -30.
    return direction_ == 0 ? p.y - startPoint_.y : p.x - startPoint_.x;
}

void VMXScrollBar::dragged(UIGestureRecognizer* recognizer) {
    const CGPoint p = recognizer->locationInView(this);
    switch (recognizer->state()) {
        case UIGestureRecognizerStateBegan: {
            // The pan begins only after the finger has moved a little: start where it went down.
            CGPoint moved{};
            if (auto* pan = dynamic_cast<UIPanGestureRecognizer*>(recognizer))
                moved = pan->translationInView(this);
            // Example: the finger is at y 130 after a translation of 12, so the start is 118.
            startPoint_ = CGPointMake(p.x - moved.x, p.y - moved.y);
            break;
        }
        case UIGestureRecognizerStateChanged:
            // With no delegate the report is dropped, but startPoint_ is still kept.
            if (delegate_) delegate_->vmxScrollBarDragged(this, distanceTo(p));
            break;
        case UIGestureRecognizerStateEnded:
        case UIGestureRecognizerStateCancelled:
            // Ended and Cancelled report the final distance through the same call, so the delegate
            // cannot tell a cancel from a release.
            if (delegate_) delegate_->vmxScrollBarDragEnded(this, distanceTo(p));
            break;
        default:
            break;
    }
}

}  // namespace vx
