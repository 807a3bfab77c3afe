/*
 * Builds a clear touch area with a 16 pt coloured square kept at its centre. setFrame re-centres
 * the square. setBackgroundColor paints the square and keeps the handle itself clear. Each touch
 * phase goes only to the delegate, together with the handle's tag, and a cancel is reported as an
 * end.
 */
#include "ui/waveseq/editor/controlHandle.h"

namespace vx {

controlHandle::controlHandle(const CGRect& frame) : UIView(frame) {
    colorView_ = std::make_shared<UIView>(CGRectMake(0, 0, kColorSide, kColorSide));
    // The square takes no touches, so a touch on it hits the handle and still reaches the
    // delegate.
    colorView_->setUserInteractionEnabled(false);
    addSubview(colorView_);
    // The base setter is called directly because this class's override would colour the square
    // instead of the handle.
    UIView::setBackgroundColor(UIColor::clearColor());
    setOpaque(false);
    centreColorView();
}

void controlHandle::centreColorView() {
    const CGRect b = bounds();
    colorView_->setCenter({CGRectGetMidX(b), CGRectGetMidY(b)});
}

void controlHandle::setFrame(const CGRect& frame) {
    UIView::setFrame(frame);
    // The check skips centring while no square exists.
    if (colorView_) centreColorView();
}

void controlHandle::setBackgroundColor(const UIColor& color) {
    UIView::setBackgroundColor(UIColor::clearColor());
    if (colorView_) colorView_->setBackgroundColor(color);
}

void controlHandle::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    // With no delegate set, the touch is simply dropped; the base class never sees it.
    if (delegate_) delegate_->controlTouchesBegan(touches, event, tag());
}

void controlHandle::touchesMoved(const UITouchSet& touches, UIEvent* event) {
    if (delegate_) delegate_->controlTouchesMoved(touches, event, tag());
}

void controlHandle::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    if (delegate_) delegate_->controlTouchesEnded(touches, event, tag());
}

void controlHandle::touchesCancelled(const UITouchSet& touches, UIEvent* event) {
    if (delegate_) delegate_->controlTouchesEnded(touches, event, tag());
}

}  // namespace vx
