/*
 * A control that tracks one touch at a time, keeps its highlighted, selected and enabled state,
 * and turns each touch phase into control events for its registered actions. The touch handlers
 * call the begin, continue, end and cancel tracking hooks. A false answer from a hook stops drag
 * events and the touch-up events for that touch. Each registration pairs an opaque target with an
 * action and an event mask.
 */
#include "platform/uikit/UIControl.h"

#include <algorithm>

#include "platform/uikit/StoreChanged.h"

UIControl::UIControl() : UIControl(CGRectZero) {}
UIControl::UIControl(const CGRect& frame) : UIView(frame) {}

void UIControl::addTarget(const void* target, Action action, unsigned controlEvents) {
    // An empty action or an empty mask registers nothing; the same target may register more than
    // once, and each registration fires.
    if (!action || controlEvents == 0) return;
    targets_.push_back({target, std::move(action), controlEvents});
}

void UIControl::removeTarget(const void* target, unsigned controlEvents) {
    for (auto& r : targets_)
        if (!target || r.target == target) r.events &= ~controlEvents;
    targets_.erase(
        std::remove_if(targets_.begin(), targets_.end(), [](const Registration& r) { return r.events == 0; }),
        targets_.end());
}

unsigned UIControl::allControlEvents() const {
    unsigned all = 0;
    for (const auto& r : targets_) all |= r.events;
    return all;
}

void UIControl::sendActionsForControlEvents(unsigned controlEvents) {
    const auto keepAlive = weak_from_this().lock();  // an action may remove this control from its superview
    // Iterates over a copy, so actions may add or remove targets during dispatch.
    const auto targets = targets_;
    for (const auto& r : targets)
        if (r.events & controlEvents) r.action(this);
}

void UIControl::setEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    // Disabling during a touch cancels the tracking and drops the touch, so no touch-up event
    // follows.
    if (!e && tracking_) {
        cancelTrackingWithEvent(nullptr);
        tracking_ = false;
        trackedTouch_ = nullptr;
        setHighlighted(false);
    }
    setNeedsDisplay();
}

void UIControl::setSelected(bool s) {
    if (storeChanged(selected_, s)) setNeedsDisplay();
}

void UIControl::setHighlighted(bool h) {
    if (storeChanged(highlighted_, h)) setNeedsDisplay();
}

unsigned UIControl::state() const {
    return (highlighted_ ? UIControlStateHighlighted : 0u) | (enabled_ ? 0u : UIControlStateDisabled) |
           (selected_ ? UIControlStateSelected : 0u);
}

void UIControl::setContentHorizontalAlignment(UIControlContentHorizontalAlignment a) {
    hAlign_ = a;
    setNeedsLayout();
}

void UIControl::setContentVerticalAlignment(UIControlContentVerticalAlignment a) {
    vAlign_ = a;
    setNeedsLayout();
}

bool UIControl::beginTrackingWithTouch(UITouch*, UIEvent*) { return true; }
bool UIControl::continueTrackingWithTouch(UITouch*, UIEvent*) { return true; }
void UIControl::endTrackingWithTouch(UITouch*, UIEvent*) {}
void UIControl::cancelTrackingWithEvent(UIEvent*) {}

bool UIControl::isInsideTrackingArea(CGPoint p) const {
    // The tracking area is the bounds grown by kControlTrackingSlop on each side, so a finger
    // slightly outside still counts as inside.
    return CGRectContainsPoint(CGRectInset(bounds(), -kControlTrackingSlop, -kControlTrackingSlop), p);
}

void UIControl::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    if (!enabled_ || trackedTouch_) return;  // disabled: swallowed; one touch at a time
    UITouch* t = touches.anyObject();
    if (!t) return;
    trackedTouch_ = t;
    touchInside_ = true;
    setHighlighted(true);
    tracking_ = beginTrackingWithTouch(t, event);
    unsigned events = UIControlEventTouchDown;
    // A tap count above 1 adds TouchDownRepeat to the same send.
    if (t->tapCount() > 1) events |= UIControlEventTouchDownRepeat;
    sendActionsForControlEvents(events);
}

void UIControl::touchesMoved(const UITouchSet& touches, UIEvent* event) {
    if (!trackedTouch_ || !touches.containsObject(trackedTouch_)) return;
    // If beginTrackingWithTouch or an earlier continue returned false, moves send nothing.
    if (!tracking_) return;
    const bool inside = isInsideTrackingArea(trackedTouch_->locationInView(this));
    const bool wasInside = touchInside_;
    touchInside_ = inside;
    if (isHighlighted() != inside) setHighlighted(inside);
    UITouch* t = trackedTouch_;
    tracking_ = continueTrackingWithTouch(t, event);
    unsigned events = inside ? UIControlEventTouchDragInside : UIControlEventTouchDragOutside;
    if (inside != wasInside) events |= inside ? UIControlEventTouchDragEnter : UIControlEventTouchDragExit;
    sendActionsForControlEvents(events);
}

void UIControl::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    if (!trackedTouch_ || !touches.containsObject(trackedTouch_)) return;
    UITouch* t = trackedTouch_;
    const bool wasTracking = tracking_;
    const bool inside = isInsideTrackingArea(t->locationInView(this));
    // State is reset before the end hook and the actions run, so they see a control that is no
    // longer tracking.
    trackedTouch_ = nullptr;
    tracking_ = false;
    touchInside_ = inside;
    if (wasTracking) endTrackingWithTouch(t, event);
    setHighlighted(false);
    if (wasTracking)
        sendActionsForControlEvents(inside
                                        ? UIControlEventTouchUpInside | UIControlEventPrimaryActionTriggered
                                        : UIControlEventTouchUpOutside);
}

void UIControl::touchesCancelled(const UITouchSet& touches, UIEvent* event) {
    if (!trackedTouch_ || !touches.containsObject(trackedTouch_)) return;
    trackedTouch_ = nullptr;
    const bool wasTracking = tracking_;
    tracking_ = false;
    touchInside_ = false;
    if (wasTracking) cancelTrackingWithEvent(event);
    setHighlighted(false);
    // TouchCancel is sent whether or not tracking was still on.
    sendActionsForControlEvents(UIControlEventTouchCancel);
}
