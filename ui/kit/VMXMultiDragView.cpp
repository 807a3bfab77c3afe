/*
 * Gives multi-point editors their touch handling: setup stores each point's location and a
 * priority order, hitTest decides whether this view claims a touch, touchBegan takes a point
 * through prepareDragPoint and reads its pair with getPointValue, each move goes through track2D,
 * and end or cancel calls endPointDrag. track2D keeps a fractional pair (fValue_) between moves
 * and a rounded pair (iValue_) that decides when setPointValue is called. targetIndex_,
 * lastTrackTime_ and lastTrackPoint_ carry the state from one touch callback to the next.
 */
#include "ui/kit/VMXMultiDragView.h"

#include <algorithm>
#include <cmath>

#include "ui/kit/VMXValueControl.h"

namespace vx {

VMXMultiDragView::VMXMultiDragView() : UIView() { initialize(); }

VMXMultiDragView::VMXMultiDragView(const CGRect& frame) : UIView(frame) { initialize(); }

VMXMultiDragView::~VMXMultiDragView() = default;

// Leaves no targets and an empty priority order; setTargetCount must follow before any point can
// be taken.
void VMXMultiDragView::initialize() {
    targetCount_ = 0;
    targetIndex_ = -1;
    priorityRadius_ = kPriorityRadius;
    hitRadius_ = kHitRadius;
    iValue_ = {};
    fValue_ = {};
    locations_.clear();
    orders_.clear();
    friendView_.reset();
}

// A negative count becomes 0; locations already set are kept, new ones start at (0, 0), and the
// order becomes 0, 1, ..., n - 1 (n = 3 gives 0, 1, 2).
void VMXMultiDragView::setTargetCount(int n) {
    n = std::max(n, 0);
    targetCount_ = n;
    locations_.resize(static_cast<size_t>(n), CGPoint{0, 0});
    orders_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) orders_[static_cast<size_t>(i)] = i;
}

void VMXMultiDragView::setLocation(int index, CGPoint location) {
    if (index >= 0 && index < static_cast<int>(locations_.size()))
        locations_[static_cast<size_t>(index)] = location;
}

CGPoint VMXMultiDragView::getLocation(int index) const {
    if (index < 0 || index >= static_cast<int>(locations_.size())) return {0, 0};
    return locations_[static_cast<size_t>(index)];
}

// Only the first min(order.size(), orders_.size()) places are overwritten: {2, 0} on 0, 1, 2 gives
// 2, 0, 2.
void VMXMultiDragView::setPriorityOrder(const std::vector<int>& order) {
    std::copy_n(order.begin(), std::min(order.size(), orders_.size()), orders_.begin());
}

// With targetCount 4, first 2 gives 2, 0, 1, 3; first -1 or 7 gives 0, 1, 2, 3. The resize first
// makes room for exactly targetCount_ writes in either case.
void VMXMultiDragView::setPriorityFirst(int first) {
    const bool target = first >= 0 && first < targetCount_;
    orders_.resize(static_cast<size_t>(targetCount_));
    size_t k = 0;
    if (target) orders_[k++] = first;
    for (int i = 0; i < targetCount_; ++i)
        if (i != first) orders_[k++] = i;
}

// Neither setter checks sizes against targetCount_; prepareDragPoint skips order entries that are
// not valid location indices.
void VMXMultiDragView::setLocations(const std::vector<CGPoint>& locations) { locations_ = locations; }

void VMXMultiDragView::setOrders(const std::vector<int>& orders) { orders_ = orders; }

// ---- hit testing ----

bool VMXMultiDragView::within(CGPoint touch, CGPoint location, float radius) {
    const float dx = static_cast<float>(location.x - touch.x);
    const float dy = static_cast<float>(location.y - touch.y);
    return dx * dx + dy * dy < radius * radius;
}

// Checks every location, whatever the priority order.
bool VMXMultiDragView::hitTestWithRadius(CGPoint point, float radius) const {
    return std::any_of(locations_.begin(), locations_.end(),
                       [&](CGPoint q) { return within(point, q, radius); });
}

bool VMXMultiDragView::subHitTest(CGPoint point) const { return hitTestWithRadius(point, priorityRadius_); }

// A subview or nothing hit is returned as is; only a hit on this view itself is decided here.
// Example: 10 pt from one of this view's points gives this; 30 pt from it and 10 pt from a
// friend's point gives nullptr so the touch reaches the friend; 30 pt from it with no friend point
// near gives this.
UIView* VMXMultiDragView::hitTest(CGPoint point, UIEvent* event) {
    UIView* hit = UIView::hitTest(point, event);
    if (hit != this) return hit;
    if (subHitTest(point)) return this;
    // The friend lies at the same frame: the point means the same place in both.
    if (VMXMultiDragView* other = friendView(); other && other->subHitTest(point)) return nullptr;
    return hitTestWithRadius(point, hitRadius_) ? this : nullptr;
}

// ---- touches ----

void VMXMultiDragView::handleTouchList(const UITouchSet& touches, const TouchOperation& operation) {
    // Each touch of a multi-touch set is run through the operation in turn, so a later touch's
    // begin can retake the target.
    for (const auto& touch : touches) operation(touch.get());
}

void VMXMultiDragView::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    handleTouchList(touches, [this, event](UITouch* t) { touchBegan(t, event); });
}

void VMXMultiDragView::touchesMoved(const UITouchSet& touches, UIEvent* event) {
    handleTouchList(touches, [this, event](UITouch* t) { touchMoved(t, event); });
}

void VMXMultiDragView::touchesEnded(const UITouchSet& touches, UIEvent*) {
    handleTouchList(touches, [this](UITouch* t) { touchEnded(t); });
}

void VMXMultiDragView::touchesCancelled(const UITouchSet& touches, UIEvent*) {
    handleTouchList(touches, [this](UITouch* t) { touchEnded(t); });
}

// Two full passes: a later-ordered point within 16 pt beats an earlier one only within 64 pt. When
// no point is within either radius, targetIndex_ keeps its previous value.
void VMXMultiDragView::prepareDragPoint(CGPoint p) {
    for (float radius : {priorityRadius_, hitRadius_}) {
        for (int i : orders_) {
            if (i < 0 || i >= static_cast<int>(locations_.size())) continue;
            if (within(p, locations_[static_cast<size_t>(i)], radius)) {
                setTargetIndex(i);
                startPointDrag(i);
                return;
            }
        }
    }
}

void VMXMultiDragView::touchBegan(UITouch* touch, UIEvent* event) {
    if (!touch || locations_.empty()) return;
    const CGPoint p = touch->locationInView(this);
    prepareDragPoint(p);
    // The time and point are recorded even when no point is taken, so the first move measures
    // speed from the touch-down.
    lastTrackTime_ = event ? event->timestamp() : touch->timestamp();
    lastTrackPoint_ = p;
    if (targetIndex_ < 0) return;
    iValue_ = getPointValue(targetIndex_);
    // Starting the fractional pair at the integer pair drops any fraction left from an earlier
    // drag.
    fValue_ = {static_cast<float>(iValue_.first), static_cast<float>(iValue_.second)};
}

void VMXMultiDragView::touchMoved(UITouch* touch, UIEvent* event) {
    if (!touch || targetIndex_ < 0) return;
    track2D(touch->locationInView(this), event);
}

void VMXMultiDragView::track2D(CGPoint p, UIEvent* event) {
    // Without an event the time stays at the last one, so the check below returns and the move is
    // ignored.
    const double now = event ? event->timestamp() : lastTrackTime_;
    if (!(now > lastTrackTime_)) return;  // no time between the events: no speed to measure
    const float sx = getHorizontalTouchSensitivity();
    const float sy = getVerticalTouchSensitivity();
    // Elapsed time in 1/140 s units: 10 ms gives d = 1.4.
    const float d = static_cast<float>((now - lastTrackTime_) * kSpeedUnitsPerSecond);
    const float dx = static_cast<float>(p.x - lastTrackPoint_.x);
    // Reversed because screen y grows downward, so moving up gives a positive dy.
    const float dy = static_cast<float>(lastTrackPoint_.y - p.y);
    const float ux = sx * dx / d;
    const float uy = sy * dy / d;
    lastTrackTime_ = now;
    lastTrackPoint_ = p;
    // Squaring keeps the sign and makes the step grow with speed: 7 pt right in 10 ms at
    // sensitivity 0.8839 gives u = 4.42 and a step of 19.5, while 7 pt in 20 ms gives u = 2.21 and
    // a step of 4.9.
    const FloatPair proposed{fValue_.first + std::fabs(ux) * ux, fValue_.second + std::fabs(uy) * uy};
    // The clamped pair becomes the new fractional state, so pushing past a limit builds up no
    // overshoot to undo.
    fValue_ = clipPointValue(targetIndex_, proposed);
    const IntPair rounded{roundHalfAway(fValue_.first), roundHalfAway(fValue_.second)};
    // Moves too small to change the rounded pair call no setter.
    if (rounded == iValue_) return;
    iValue_ = rounded;
    setPointValue(targetIndex_, rounded);
}

// targetIndex_ is not cleared here, so the index passed is that of the last point taken, or -1 if
// none was.
void VMXMultiDragView::touchEnded(UITouch*) { endPointDrag(targetIndex_); }

}  // namespace vx
