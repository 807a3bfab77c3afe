// VMXScrollBar: a strip that turns a pan into drag distances along one axis for its delegate (the list
// pickers' fast-scroll strip).
//
//   auto strip = std::make_shared<vx::VMXScrollBar>(CGRectMake(300, 0, 20, 400));
//   strip->setDelegate(this);          // vmxScrollBarDragged / vmxScrollBarDragEnded
//
// Direction 0 measures downwards (y), any other value rightwards (x). Every report is the distance from
// where the finger went down, not from the previous report.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIView.h"

namespace vx {

class VMXScrollBar;

// The delegate's two calls share their first keyword (vmxScrollBar:dragged:, vmxScrollBar:dragEnded:),
// so they take the joined names.
class VMXScrollBarDelegate {
  public:
    virtual ~VMXScrollBarDelegate() = default;
    virtual void vmxScrollBarDragged(VMXScrollBar* scrollBar, double distance) = 0;
    virtual void vmxScrollBarDragEnded(VMXScrollBar* scrollBar, double distance) = 0;
};

class VMXScrollBar : public UIView {
  public:
    VMXScrollBar();
    explicit VMXScrollBar(const CGRect& frame);

    int64_t direction() const { return direction_; }
    void setDirection(int64_t direction) { direction_ = direction; }
    // Not owned; the owner clears it before it dies.
    VMXScrollBarDelegate* delegate() const { return delegate_; }
    void setDelegate(VMXScrollBarDelegate* delegate) { delegate_ = delegate; }
    CGPoint startPoint() const { return startPoint_; }

    // The pan recognizer's action.
    void dragged(UIGestureRecognizer* recognizer);

  private:
    void attachPan();
    double distanceTo(CGPoint p) const;

    int64_t direction_ = 0;
    VMXScrollBarDelegate* delegate_ = nullptr;
    CGPoint startPoint_{};
};

}  // namespace vx
