// The step control's touches: handle drags (value changes) and the body's tap and long press.
#include <algorithm>
#include <cmath>

#include "ui/waveseq/editor/VMXWaveSeqStepControl.h"

namespace vx {

// Returns references into the per-handle fields, so writes through the record update the control.
// Any tag that is neither top nor right gets the cross set.
VMXWaveSeqStepControl::DragRecord VMXWaveSeqStepControl::dragOf(int tag) {
    switch (tag) {
        case kTopHandle:
            return {initialTopTime, trackingTopTime, initialTopPosition, trackingTopPosition};
        case kRightHandle:
            return {initialRightTime, trackingRightTime, initialRightPosition, trackingRightPosition};
        default:
            return {initialCrossTime, trackingCrossTime, initialCrossPosition, trackingCrossPosition};
    }
}

// An unknown tag yields null, and controlTouchesBegan then ignores the touch.
controlHandle* VMXWaveSeqStepControl::handleOf(int tag) const {
    switch (tag) {
        case kTopHandle:
            return topHandle_.get();
        case kRightHandle:
            return rightHandle_.get();
        case kCrossHandle:
            return crossHandle_.get();
        default:
            return nullptr;
    }
}

// Only shown handles count; their frames are in this control's coordinates.
bool VMXWaveSeqStepControl::pointOnHandle(CGPoint p) const {
    for (const controlHandle* h : {topHandle_.get(), rightHandle_.get(), crossHandle_.get()})
        if (!h->isHidden() && CGRectContainsPoint(h->frame(), p)) return true;
    return false;
}

// The cross handle is centred on the bottom-right corner, so part of it lies outside the bounds;
// this lets touches on that part still reach it.
bool VMXWaveSeqStepControl::pointInside(CGPoint point, UIEvent* event) {
    return UIControl::pointInside(point, event) || pointOnHandle(point);
}

// For example, resolution 128 gives 1, 512 gives 2 and 32 gives 0.5, so larger ranges move faster.
float VMXWaveSeqStepControl::calcLinearSens(int resolution) { return std::sqrt(float(resolution) / 128.0f); }

bool VMXWaveSeqStepControl::applyValue(int value, int minValue, int resolution, int whichControl) {
    // Keeps the value in min .. min + resolution − 1; for example, min 1 and resolution 500 give
    // 1..500. With resolution 0 the upper limit is min − 1, and the outer max returns min.
    value = std::max(minValue, std::min(value, minValue + resolution - 1));
    switch (whichControl) {
        case kTopHandle:
            // An unchanged value sends no event, so small drag moves within one integer step stay
            // silent.
            if (value == verticalValue_) return false;
            setVerticalValue(value);
            break;
        case kRightHandle:
            if (value == horizontalValue_) return false;
            setHorizontalValue(value);
            break;
        case kCrossHandle:
            if (value == crossValue_) return false;
            setCrossValue(value);
            break;
        default:
            return false;
    }
    sendActionsForControlEvents(UIControlEventValueChanged);
    return true;
}

void VMXWaveSeqStepControl::linearTrackingWithTouches(const UITouchSet& touches, UIEvent* event, int tag) {
    UITouch* touch = touches.anyObject();
    if (!touch || !event) return;
    DragRecord drag = dragOf(tag);
    // The time is measured since the last move that was applied, not since the touch-down.
    const double dt = event->timestamp() - drag.trackingTime;
    if (dt <= 0) return;  // no time has passed: no speed to measure
    // Window coordinates make the measurement independent of where this control or its handle
    // currently sits.
    const CGPoint p = touch->locationInView(nullptr);
    const double dx = p.x - drag.trackingPosition.x;
    const double dy = drag.trackingPosition.y - p.y;  // upwards positive

    float* running = nullptr;
    int min = 0, resolution = 0;
    switch (tag) {
        case kTopHandle: {
            // The speed is squared with its sign kept, so slow moves are fine and fast ones
            // coarse. For example, at resolution 128, 8 points in 0.05 s gives 8 / 8 = 1 and adds
            // 1, while 16 points in the same time adds 4.
            const float speed = calcLinearSens(verticalResolution_) * float(dy / (dt * 160));
            fVerticalValue_ += std::fabs(speed) * speed * knobStepSize();
            running = &fVerticalValue_;
            min = verticalMinValue_;
            resolution = verticalResolution_;
            break;
        }
        case kRightHandle: {
            float q =
                horizontalResolution_ != 0 ? float(horizontalValue_) / float(horizontalResolution_) : 0.0f;
            // Points per unit is 10 − 9q. For example, at resolution 500: value 50 gives q 0.1 and
            // 9.1 points per unit; value 100 gives q 0.2, doubled to 0.4, and 6.4 points; value
            // 250 and above gives q 1 and 1 point per unit.
            if (q >= 0.2f) q = std::clamp(2 * q, 0.0f, 1.0f);
            fHorizontalValue_ += knobStepSize() * float(dx) / (10 - 9 * q);
            running = &fHorizontalValue_;
            min = horizontalMinValue_;
            resolution = horizontalResolution_;
            break;
        }
        case kCrossHandle: {
            float q = float(crossValue_) / 998.0f;
            // For example, value 100 gives q 0.1 and 9.1 points per unit; value 120 gives q 0.48
            // and about 5.7; value 250 and above gives q 1 and 1 point per unit.
            if (q > 0.11f) q = std::clamp(4 * float(crossValue_) / 998.0f, 0.0f, 1.0f);
            fCrossValue_ += knobStepSize() * float(dx) / (10 - 9 * q);
            running = &fCrossValue_;
            min = crossMinValue_;
            resolution = crossResolution_;
            break;
        }
        default:
            return;
    }
    // The anchor advances even when the rounded value stays the same, so the next speed is
    // measured from this move.
    drag.trackingTime = event->timestamp();
    drag.trackingPosition = p;
    *running = std::min(*running, float(min + resolution - 1));
    *running = std::max(*running, float(min));
    // lround rounds halves away from zero before the value is clamped again and applied.
    applyValue(int(std::lround(*running)), min, resolution, tag);
}

void VMXWaveSeqStepControl::controlTouchesBegan(const UITouchSet& touches, UIEvent* event, int tag) {
    UITouch* touch = touches.anyObject();
    controlHandle* handle = handleOf(tag);
    if (!touch || !handle) return;
    // Only a touch-down inside the handle's frame starts a drag; otherwise later moves are ignored
    // and no value-changed event is sent.
    trackingKnob_ = CGRectContainsPoint(handle->frame(), touch->locationInView(this));
    DragRecord drag = dragOf(tag);
    // Falls back to the touch's own time stamp when there is no event.
    drag.initialTime = event ? event->timestamp() : touch->timestamp();
    drag.initialPosition = drag.trackingPosition = touch->locationInView(nullptr);
    isFirstMoveTracking_ = true;
    // Set even when no drag starts, so getDescription still names this handle.
    activeHandle_ = handle;
    if (trackingKnob_) sendActionsForControlEvents(UIControlEventValueChanged);
}

void VMXWaveSeqStepControl::controlTouchesMoved(const UITouchSet& touches, UIEvent* event, int tag) {
    UITouch* touch = touches.anyObject();
    if (!trackingKnob_ || !touch || !event) return;
    DragRecord drag = dragOf(tag);
    // Moves in the first 0.12 s after the touch-down change nothing.
    if (event->timestamp() - drag.initialTime <= kDeadTime) return;
    // The first move after the dead time only re-anchors, so the travel made during the dead time
    // is not applied as one jump.
    if (isFirstMoveTracking_) {
        drag.trackingTime = event->timestamp();
        drag.trackingPosition = touch->locationInView(nullptr);
        isFirstMoveTracking_ = false;
        return;
    }
    linearTrackingWithTouches(touches, event, tag);
}

// Ending the drag lets the setters sync the running floats to the integers again.
void VMXWaveSeqStepControl::controlTouchesEnded(const UITouchSet&, UIEvent*, int) {
    trackingKnob_ = false;
    sendActionsForControlEvents(UIControlEventTouchCancel);
}

// ---- the body ----

void VMXWaveSeqStepControl::cancelLongPress() {
    // Safe to call when no timer is pending.
    if (longPress_) longPress_->invalidate();
    longPress_.reset();
}

void VMXWaveSeqStepControl::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    // Counts fingers in both the changed touches and the event's full set.
    const size_t fingers = std::max(touches.count(), event ? event->allTouches().count() : 0);
    if (fingers > 1) {  // two fingers are a pinch: never a tap nor a long press
        // The flag stays set, so when the remaining finger lifts it sends no tap.
        secondFinger_ = true;
        cancelTouches();
        return;
    }
    secondFinger_ = false;
    isViewBeingTouched_ = true;
    // A body touch raises the contents to full alpha until the touch ends or is cancelled.
    setContentsAlpha(1);
    currentCellAlpha_ = 1;
    // touchDuration_ is set only by fireLongPress, so it serves as the "long press fired" mark.
    touchDuration_ = 0;
    cancelLongPress();
    std::weak_ptr<UIView> weak = weak_from_this();
    // The callback checks the weak pointer before it touches this.
    longPress_ = MainQueue::main().afterCancellable(kLongPressTime, [weak, this] {
        if (!weak.expired()) fireLongPress();
    });
}

void VMXWaveSeqStepControl::touchesMoved(const UITouchSet& touches, UIEvent*) {
    UITouch* touch = touches.anyObject();
    if (!touch || !isViewBeingTouched_) return;
    // Leaving the bounds restores the resting look, drops the long press and clears
    // isViewBeingTouched_, so later moves are ignored.
    if (!CGRectContainsPoint(bounds(), touch->locationInView(this))) cancelTouches();
}

void VMXWaveSeqStepControl::touchesEnded(const UITouchSet& touches, UIEvent*) {
    isViewBeingTouched_ = false;
    const bool fired = touchDuration_ >= kLongPressTime;
    cancelLongPress();  // any end before it fired cancels it
    if (fired) {
        // A long press that has fired swallows the tap.
        touchDuration_ = 0;
        return;
    }
    UITouch* touch = touches.anyObject();
    // A single tap on the body, not on a handle, sends both events in this order.
    if (touch && touch->tapCount() == 1 && !secondFinger_ && !pointOnHandle(touch->locationInView(this))) {
        sendActionsForControlEvents(UIControlEventTouchUpInside);
        sendActionsForControlEvents(UIControlEventTouchUpOutside);
    }
}

void VMXWaveSeqStepControl::touchesCancelled(const UITouchSet&, UIEvent*) {
    isViewBeingTouched_ = false;
    cancelLongPress();
}

void VMXWaveSeqStepControl::fireLongPress() {
    // The timer has already run; dropping it makes longPressScheduled report false.
    longPress_.reset();
    // Marks the press as fired, so touchesEnded sends no tap.
    touchDuration_ = kLongPressTime;
    if (delegate_) delegate_->longPressFired(this);
}

void VMXWaveSeqStepControl::cancelTouches() {
    // Resets the stored alpha along with the drawn one.
    currentCellAlpha_ = defaultCellAlpha();
    setContentsAlpha(defaultCellAlpha());
    isViewBeingTouched_ = false;
    cancelLongPress();
}

}  // namespace vx
