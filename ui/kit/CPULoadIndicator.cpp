/*
 * A clipping view whose single bar subview is resized from its left edge to the value times the
 * indicator's width. For example, 0.25 on a 200 pt indicator gives a 50 pt bar.
 */
#include "ui/kit/CPULoadIndicator.h"

namespace vx {

CPULoadIndicator::CPULoadIndicator(const CGRect& frame) : UIView(frame) {
    bar_ = std::make_shared<UIView>(bounds());
    bar_->setUserInteractionEnabled(false);
    addSubview(bar_);
    setClipsToBounds(true);
    setUserInteractionEnabled(false);
    setBackgroundColor(UIColor::clearColor());
    setColor(UIColor::blackColor());
    updateFrame();  // empty until the first value arrives
}

void CPULoadIndicator::setValue(double value) {
    if (value == value_) return;
    value_ = value;
    updateFrame();
}

void CPULoadIndicator::updateFrame() {
    const CGRect b = bounds();
    bar_->setFrame(CGRectMake(b.origin.x, b.origin.y, value_ * b.size.width, b.size.height));
}

}  // namespace vx
