// VMXSwipeSliderMediator: lets one finger set a row (or column) of sliders in one sweep. A transparent
// view laid over equally spaced slots takes the touches and turns the finger's path into per-slot events
// for its delegate: the sweep starts on a slot, enters and exits every slot the finger passes (also those
// jumped over between two touch events), moves within a slot and ends. Each event carries the finger's
// position relative to the slot (along the axis: the offset into the slot; across it: the distance from
// the strip's edge), from which the delegate sets its slider. It knows nothing of sliders or values.
//
//   auto swipe = std::make_shared<vx::VMXSwipeSliderMediator>();
//   swipe->setFrame(stepsArea);
//   swipe->setOwnerView(page);                      // slots and touches in the page's coordinates
//   swipe->setupHorizontalSlots(CGRectMake(0, 0, 40, 200), 40, 16);
//   swipe->setDelegate(this);                       // swipeDidEnter(m, 3, at) -> slider 3 at at.y
//
// A finger that starts off the strip starts a sweep where it first comes onto a slot; one that leaves the
// strip ends the sweep, and coming back starts a new one. With forbidEntering a touch must start on the
// strip, and leaving it neither ends the sweep nor lets a new one start until the finger lifts.
// Positions along the axis are taken in whole points (an interval of 40.7 indexes as 40); a layout whose
// interval is below one point is refused (no orientation: nothing is sent).
#pragma once

#include <memory>

#include "platform/uikit/UIView.h"

namespace vx {

class VMXSwipeSliderMediator;

class VMXSwipeSliderMediatorDelegate {
  public:
    virtual ~VMXSwipeSliderMediatorDelegate() = default;
    virtual void swipeDidStart(VMXSwipeSliderMediator* mediator, int index, CGPoint at) = 0;
    virtual void swipeDidEnter(VMXSwipeSliderMediator* mediator, int index, CGPoint at) = 0;
    virtual void swipeDidMoved(VMXSwipeSliderMediator* mediator, int index, CGPoint at) = 0;
    virtual void swipeDidExit(VMXSwipeSliderMediator* mediator, int index, CGPoint at) = 0;
    virtual void swipeDidEnd(VMXSwipeSliderMediator* mediator, int index, CGPoint at) = 0;
};

class VMXSwipeSliderMediator : public UIView {
  public:
    VMXSwipeSliderMediator();  // init: user interaction on, clear background
    explicit VMXSwipeSliderMediator(const CGRect& frame);

    void setupHorizontalSlots(const CGRect& firstSlot, double interval, int numberOfSlot);
    void setupVerticalSlots(const CGRect& firstSlot, double interval, int numberOfSlot);

    // The slot of a point (-1 before the strip, the last slot with a full interval's offset after it) and
    // the offset into it along the axis, in whole points.
    void slotIndexAndOffset(CGPoint p, int& index, int& offset) const;
    // The position passed to the delegate for a location and its offset.
    CGPoint pointInTheIndex(CGPoint p, int offset) const;

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;
    void touchBegan(UITouch* touch, UIEvent* event);
    bool touchMoved(UITouch* touch, UIEvent* event);  // false: the finger has left the strip
    void touchEnded(UITouch* touch, UIEvent* event);
    void touchCancelled(UITouch* touch, UIEvent* event);

    bool forbidEntering() const { return forbidEntering_; }
    void setForbidEntering(bool f) { forbidEntering_ = f; }
    bool isHorizontal() const { return isHorizontal_; }
    void setIsHorizontal(bool h) { isHorizontal_ = h; }
    bool isVertical() const { return isVertical_; }
    void setIsVertical(bool v) { isVertical_ = v; }
    bool startTrackingInContent() const { return startTrackingInContent_; }
    void setStartTrackingInContent(bool s) { startTrackingInContent_ = s; }
    int numberOfSlot() const { return numberOfSlot_; }
    void setNumberOfSlot(int n) { numberOfSlot_ = n; }
    UIView* ownerView() const { return ownerView_.lock().get(); }
    void setOwnerView(UIView* view);
    VMXSwipeSliderMediatorDelegate* delegate() const { return delegate_; }
    void setDelegate(VMXSwipeSliderMediatorDelegate* d) { delegate_ = d; }
    double range() const { return range_; }
    void setRange(double r) { range_ = r; }
    double slotInterval() const { return slotInterval_; }
    void setSlotInterval(double i) { slotInterval_ = i; }
    CGSize slotSize() const { return slotSize_; }
    void setSlotSize(CGSize s) { slotSize_ = s; }
    CGRect slotArea() const { return slotArea_; }
    void setSlotArea(const CGRect& r) { slotArea_ = r; }

  private:
    void initialize();
    bool hasOrientation() const;  // an orientation and an interval of a point or more
    // The transitions of a movement or an end from the previous to the current location.
    enum class Step { Move, End, Cancel };
    bool transit(UITouch* touch, Step step);

    bool forbidEntering_ = false;
    bool isHorizontal_ = false, isVertical_ = false;
    bool startTrackingInContent_ = false;
    int numberOfSlot_ = 0;
    std::weak_ptr<UIView> ownerView_;
    VMXSwipeSliderMediatorDelegate* delegate_ = nullptr;
    double range_ = 0;
    double slotInterval_ = 0;
    CGSize slotSize_{};
    CGRect slotArea_{};
};

}  // namespace vx
