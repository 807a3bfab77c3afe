/*
 * Maps a finger's path over a row or column of equally spaced slots to per-slot start, enter,
 * move, exit and end calls on the delegate. setupHorizontalSlots or setupVerticalSlots must run
 * first. They fix the orientation, the interval, the count and the strip rectangle slotArea_, all
 * in ownerView's coordinates. The touches… methods track whether a sweep is running
 * (startTrackingInContent_) and hand each touch to touchBegan or transit. transit turns the step
 * from the previous to the current location into slot indices and offsets through
 * slotIndexAndOffset, then emits calls for every slot crossed.
 */
#include "ui/kit/VMXSwipeSliderMediator.h"

#include <cmath>
#include <limits>

namespace vx {

namespace {
int wholePoints(double v) {
    // v == v is false only for NaN.
    if (!(v == v)) return 0;
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(v < lo ? lo : v > hi ? hi : v));
}
}  // namespace

VMXSwipeSliderMediator::VMXSwipeSliderMediator() : UIView() { initialize(); }

VMXSwipeSliderMediator::VMXSwipeSliderMediator(const CGRect& frame) : UIView(frame) { initialize(); }

void VMXSwipeSliderMediator::initialize() {
    forbidEntering_ = false;
    isHorizontal_ = false;
    isVertical_ = false;
    setUserInteractionEnabled(true);
    setBackgroundColor(UIColor::clearColor());
}

void VMXSwipeSliderMediator::setOwnerView(UIView* view) {
    ownerView_ = view ? view->weak_from_this() : std::weak_ptr<UIView>();
}

void VMXSwipeSliderMediator::setupHorizontalSlots(const CGRect& firstSlot, double interval, int count) {
    isHorizontal_ = isVertical_ = false;
    // Both flags are cleared first, so a refused layout leaves no orientation: an interval of 0.6
    // truncates to 0 and nothing is sent.
    if (!(wholePoints(interval) >= 1)) return;  // slots less than a point apart cannot be told apart
    isHorizontal_ = true;
    slotSize_ = firstSlot.size;
    slotInterval_ = interval;
    numberOfSlot_ = count;
    // The strip spans count intervals along the axis: a first slot of (0,0,40,200) with interval
    // 40 and 16 slots gives a 640 by 200 strip.
    slotArea_ = CGRectMake(firstSlot.origin.x, firstSlot.origin.y, interval * count, firstSlot.size.height);
    // range_ is the slot's own extent along the axis; an offset at or past it lies in the gap
    // after the slot's body.
    range_ = firstSlot.size.width;
}

void VMXSwipeSliderMediator::setupVerticalSlots(const CGRect& firstSlot, double interval, int count) {
    isHorizontal_ = isVertical_ = false;
    if (!(wholePoints(interval) >= 1)) return;
    isVertical_ = true;
    slotSize_ = firstSlot.size;
    slotInterval_ = interval;
    numberOfSlot_ = count;
    slotArea_ = CGRectMake(firstSlot.origin.x, firstSlot.origin.y, firstSlot.size.width, interval * count);
    range_ = firstSlot.size.height;
}

bool VMXSwipeSliderMediator::hasOrientation() const {
    // This is checked again here because setIsHorizontal and setSlotInterval can change these
    // fields after setup.
    return (isHorizontal_ || isVertical_) && wholePoints(slotInterval_) >= 1;
}

void VMXSwipeSliderMediator::slotIndexAndOffset(CGPoint p, int& index, int& offset) const {
    if (!hasOrientation()) {
        index = 0;
        offset = 0;
        return;
    }
    const int d = wholePoints(isHorizontal_ ? p.x - slotArea_.origin.x : p.y - slotArea_.origin.y);
    const int k = wholePoints(slotInterval_);
    if (d < 0) {
        index = -1;
        // Before the strip, the offset is a full interval, so with a range no wider than the
        // interval the point counts as off any slot.
        offset = k;
        return;
    }
    // With origin x 0 and interval 40, x 95.3 gives d 95, index 2 and offset 15. With 16 slots, x
    // 700 is held at index 15 with offset 40.
    index = d / k;
    if (index >= numberOfSlot_) {
        index = numberOfSlot_ - 1;
        offset = k;
    } else {
        offset = d - index * k;
    }
}

CGPoint VMXSwipeSliderMediator::pointInTheIndex(CGPoint p, int offset) const {
    if (!hasOrientation()) return {0, 0};
    // Along the axis the offset replaces the position; across it, the distance from the strip's
    // edge is kept.
    if (isHorizontal_) return {static_cast<double>(offset), p.y - slotArea_.origin.y};
    return {p.x - slotArea_.origin.x, static_cast<double>(offset)};
}

// ---- touches ----

void VMXSwipeSliderMediator::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    // Cleared for each new set of touches; touchBegan sets it again when a touch lands on the
    // strip.
    startTrackingInContent_ = false;
    for (const auto& t : touches) touchBegan(t.get(), event);
}

void VMXSwipeSliderMediator::touchBegan(UITouch* touch, UIEvent*) {
    const CGPoint p = touch->locationInView(ownerView());
    if (!CGRectContainsPoint(slotArea_, p) || !hasOrientation()) return;
    startTrackingInContent_ = true;
    int i = 0, o = 0;
    slotIndexAndOffset(p, i, o);
    // A touch in a gap starts nothing, yet the flag set above already marks a sweep, so later
    // moves still go through transit.
    if (i < 0 || i >= numberOfSlot_ || !(o < range_)) return;
    const CGPoint at = pointInTheIndex(p, o);
    if (!delegate_) return;
    delegate_->swipeDidStart(this, i, at);
    delegate_->swipeDidEnter(this, i, at);
}

void VMXSwipeSliderMediator::touchesMoved(const UITouchSet& touches, UIEvent* event) {
    if (!startTrackingInContent_) {
        // A finger from outside starts the sweep where it comes onto a slot, unless forbidden.
        if (!forbidEntering_)
            for (const auto& t : touches) touchBegan(t.get(), event);
        return;
    }
    for (const auto& t : touches) {
        // One touch leaving the strip cancels the whole set. Without forbidEntering this clears
        // the flag, so the next move goes back to touchBegan and a re-entry starts a new sweep.
        if (!touchMoved(t.get(), event)) {
            touchesCancelled(touches, event);
            return;
        }
    }
}

void VMXSwipeSliderMediator::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    // End events are skipped only when entering is forbidden and no sweep began on the strip; both
    // flags are then reset for the next touch.
    if (!(forbidEntering_ && !startTrackingInContent_))
        for (const auto& t : touches) touchEnded(t.get(), event);
    forbidEntering_ = false;
    startTrackingInContent_ = false;
}

void VMXSwipeSliderMediator::touchesCancelled(const UITouchSet& touches, UIEvent* event) {
    // Nothing is sent while entering is forbidden or no sweep is running.
    if (forbidEntering_ || !startTrackingInContent_) return;
    for (const auto& t : touches) touchCancelled(t.get(), event);
    startTrackingInContent_ = false;
}

bool VMXSwipeSliderMediator::touchMoved(UITouch* touch, UIEvent*) { return transit(touch, Step::Move); }

void VMXSwipeSliderMediator::touchEnded(UITouch* touch, UIEvent*) { transit(touch, Step::End); }

void VMXSwipeSliderMediator::touchCancelled(UITouch* touch, UIEvent*) { transit(touch, Step::Cancel); }

bool VMXSwipeSliderMediator::transit(UITouch* touch, Step step) {
    UIView* owner = ownerView();
    const CGPoint q = touch->previousLocationInView(owner), p = touch->locationInView(owner);
    const bool qInside = CGRectContainsPoint(slotArea_, q), pInside = CGRectContainsPoint(slotArea_, p);
    // A cancel goes on even when both points are off the strip, so the current slot still gets its
    // exit and end.
    if (step != Step::Cancel && !qInside && !pInside) return false;  // the finger is off the strip
    // Returns true because a layout with no orientation is not treated as leaving the strip; the
    // sweep stays, but nothing is sent.
    if (!hasOrientation()) return true;
    int pi = 0, po = 0, ci = 0, co = 0;
    slotIndexAndOffset(q, pi, po);
    slotIndexAndOffset(p, ci, co);
    const CGPoint at = pointInTheIndex(p, co);
    VMXSwipeSliderMediatorDelegate* d = delegate_;
    auto enter = [&](int i) {
        if (d) d->swipeDidEnter(this, i, at);
    };
    auto exit = [&](int i) {
        if (d) d->swipeDidExit(this, i, at);
    };
    const bool ending = step != Step::Move;
    const bool pOnSlot = co < range_;
    // Example with range 30 and interval 40: from slot 5 at offset 10 back to slot 2 at offset 10,
    // the order is exit 5, enter and exit 4, enter and exit 3, enter 2. Slot 2 is also exited only
    // when ending or off the strip.
    if (ci < pi) {  // backwards: leave the old slot, pass the ones between, come onto the new one
        bool stopped = false;
        if (po < range_) {
            exit(pi);
            // Leaving slot 0 backwards stops the walk. A previous point in a gap keeps pi, so the
            // loop still passes over that slot's body.
            stopped = --pi < 0;
        }
        if (!stopped) {
            for (int i = pi; i > ci; --i) {
                enter(i);
                exit(i);
            }
            if (pOnSlot && ci >= 0) {
                enter(ci);
                if (ending || !pInside) exit(ci);
            }
        }
    } else if (ci > pi) {  // forwards
        // A negative pi means the finger came from before the strip, so there is no slot to leave.
        if (po < range_ && pi >= 0) exit(pi);
        for (int i = pi + 1; i < ci; ++i) {
            enter(i);
            exit(i);
        }
        enter(ci);
        // ci is always entered; if the finger sits in its gap or off the strip, it is exited at
        // once so the crossed body still gets a pair.
        if (ending || !(pOnSlot && pInside)) exit(ci);
    } else if (pi >= 0) {  // within one slot's interval
        const bool qOn = qInside && po < range_, pOn = pInside && pOnSlot;
        if (ending) {
            // An end that lands on the body from off it gets an enter first, so the exit that
            // follows is paired.
            if (pOn && !qOn) enter(pi);
            exit(pi);
        } else if (qOn && !pOn) {
            exit(pi);
        } else if (pOn && !qOn) {
            enter(pi);
        } else if (d) {
            // A move is reported only when both points are on the same slot's body.
            d->swipeDidMoved(this, pi, at);
        }
    }
    // pi is the previous slot here, one lower after a backward step left it.
    if (ending && d) d->swipeDidEnd(this, pi, at);
    return true;
}

}  // namespace vx
