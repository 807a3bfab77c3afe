// controlHandle: one draggable square of a wave-sequence step control. Only its 16 x 16 pt colour square
// (colorView, kept centred) is seen; the handle itself is a clear 40 x 40 pt touch area. Its touches go
// to its delegate with the handle's tag (0 top, 1 right, 2 cross) and no further up the responder chain.
//
//   auto h = std::make_shared<vx::controlHandle>(CGRectMake(0, 0, 40, 40));
//   h->setTag(1);
//   h->setDelegate(stepControl);            // not owned
//   h->setBackgroundColor(UIColor::whiteColor());   // colours the square; the handle stays clear
#pragma once

#include <memory>

#include "platform/uikit/UIView.h"

namespace vx {

class controlHandleDelegate {
  public:
    virtual ~controlHandleDelegate() = default;
    virtual void controlTouchesBegan(const UITouchSet& touches, UIEvent* event, int tag) = 0;
    virtual void controlTouchesMoved(const UITouchSet& touches, UIEvent* event, int tag) = 0;
    virtual void controlTouchesEnded(const UITouchSet& touches, UIEvent* event, int tag) = 0;
};

class controlHandle : public UIView {
  public:
    static constexpr double kColorSide = 16;

    explicit controlHandle(const CGRect& frame);

    controlHandleDelegate* delegate() const { return delegate_; }
    void setDelegate(controlHandleDelegate* d) { delegate_ = d; }
    UIView* colorView() const { return colorView_.get(); }

    void setFrame(const CGRect& frame) override;
    void setBackgroundColor(const UIColor& color) override;

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    // A cancelled touch ends the drag as a release would, so no drag is left half open.
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

  private:
    void centreColorView();
    std::shared_ptr<UIView> colorView_;
    controlHandleDelegate* delegate_ = nullptr;
};

}  // namespace vx
