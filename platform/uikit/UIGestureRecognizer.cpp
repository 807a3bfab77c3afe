/*
 * Runs the gesture recognizer state machine and the tap, long press, pan and pinch recognizers
 * built on it. The window's touch dispatch feeds the touchesBegan/Moved/Ended/Cancelled calls; the
 * base class keeps the tracked touches, and each subclass works out its gesture from their
 * centroid and calls setState. setState asks the delegate and the view before recognizing, then
 * didRecognize makes competing recognizers on the same touches fail and can take those touches
 * from their views. touchesFinished drops lifted touches and resets once none remain. Long press
 * and wheel pinch timers run on the main queue, and each subclass's reset drops them.
 */
#include "platform/uikit/UIGestureRecognizer.h"

#include <algorithm>
#include <cmath>

#include "platform/uikit/UIClock.h"
#include "platform/uikit/UIView.h"

namespace {
// Averages the window locations of the touches; no touches gives the zero point. Touches at (0,0)
// and (10,20) give (5,10).
CGPoint centroid(const std::vector<std::shared_ptr<UITouch>>& touches) {
    if (touches.empty()) return {};
    CGPoint c{};
    for (const auto& t : touches) {
        c.x += t->windowLocation().x;
        c.y += t->windowLocation().y;
    }
    return {c.x / static_cast<double>(touches.size()), c.y / static_cast<double>(touches.size())};
}

double distance(CGPoint a, CGPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Only Began and Changed count as a running gesture; Recognized equals Ended, so a finished tap is
// not active.
bool active(UIGestureRecognizerState s) {
    return s == UIGestureRecognizerStateBegan || s == UIGestureRecognizerStateChanged;
}
}  // namespace

// Takes this recognizer out of each tracked touch's recognizer list, so another recognizer's
// didRecognize cannot reach it through those touches after it is destroyed.
UIGestureRecognizer::~UIGestureRecognizer() {
    for (auto& t : touches_) {
        auto& list = t->recognizerList();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

void UIGestureRecognizer::addTarget(const void* target, Action action) {
    targets_.push_back({target, std::move(action)});
}

// A null target matches every registration.
void UIGestureRecognizer::removeTarget(const void* target) {
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                  [&](const Registration& r) { return !target || r.target == target; }),
                   targets_.end());
}

// Cancelled is set while enabled_ is still true, because setState ignores every call on a disabled
// recognizer. Disabling then resets to Possible; enabling changes nothing else.
void UIGestureRecognizer::setEnabled(bool e) {
    if (e == enabled_) return;
    if (!e && active(state_)) setState(UIGestureRecognizerStateCancelled);
    enabled_ = e;
    if (!e) reset();
}

// The centroid is in window coordinates and is converted from the window (null) into the view; a
// null view gets window coordinates.
CGPoint UIGestureRecognizer::locationInView(const UIView* view) const {
    const CGPoint c = centroid(touches_);
    return view ? view->convertPointFromView(c, nullptr) : c;
}

// An index past the tracked touches gives the zero point.
CGPoint UIGestureRecognizer::locationOfTouchInView(size_t index, const UIView* view) const {
    if (index >= touches_.size()) return {};
    return touches_[index]->locationInView(view);
}

// Adds only touches not yet tracked, so a repeated begin for one touch cannot count it twice or
// skew the centroid.
void UIGestureRecognizer::touchesBegan(const UITouchSet& touches, UIEvent*) {
    for (const auto& t : touches)
        if (std::find(touches_.begin(), touches_.end(), t) == touches_.end()) touches_.push_back(t);
}
void UIGestureRecognizer::touchesMoved(const UITouchSet&, UIEvent*) {}
void UIGestureRecognizer::touchesEnded(const UITouchSet&, UIEvent*) {}
// A running gesture becomes Cancelled and one still Possible becomes Failed; Ended or Failed
// states stay as they are.
void UIGestureRecognizer::touchesCancelled(const UITouchSet&, UIEvent*) {
    if (active(state_))
        setState(UIGestureRecognizerStateCancelled);
    else if (state_ == UIGestureRecognizerStatePossible)
        setState(UIGestureRecognizerStateFailed);
}

void UIGestureRecognizer::reset() { state_ = UIGestureRecognizerStatePossible; }

// Reset runs whenever the last tracked touch is removed, whatever the state.
void UIGestureRecognizer::touchesFinished(const UITouchSet& touches) {
    for (const auto& t : touches)
        touches_.erase(std::remove(touches_.begin(), touches_.end(), t), touches_.end());
    if (touches_.empty()) reset();
}

// Allowed moves are Possible to Began or Recognized (after consent), Began or Changed to Changed,
// Ended or Cancelled, and Possible to Failed. Every other request, such as Changed from Possible
// or anything after Failed, is ignored.
void UIGestureRecognizer::setState(UIGestureRecognizerState s) {
    if (!enabled_) return;
    const UIGestureRecognizerState old = state_;
    const bool recognizing = old == UIGestureRecognizerStatePossible &&
                             (s == UIGestureRecognizerStateBegan || s == UIGestureRecognizerStateRecognized);
    if (recognizing) {
        // Both the delegate and the view must agree; a refusal turns the recognizer to Failed and
        // no action runs.
        const bool allowed = (!delegate_ || delegate_->gestureRecognizerShouldBegin(this)) &&
                             (!view_ || view_->gestureRecognizerShouldBegin(this));
        if (!allowed) {
            state_ = UIGestureRecognizerStateFailed;
            return;
        }
        // The state is stored before the actions run, so they see Began or Recognized.
        state_ = s;
        didRecognize();
        sendActions();
        return;
    }
    if (active(old) && (s == UIGestureRecognizerStateChanged || s == UIGestureRecognizerStateEnded ||
                        s == UIGestureRecognizerStateCancelled)) {
        state_ = s;
        sendActions();
        return;
    }
    if (s == UIGestureRecognizerStateFailed && old == UIGestureRecognizerStatePossible) state_ = s;
}

void UIGestureRecognizer::didRecognize() {
    // Other recognizers on the same touches give way unless one of the delegates lets both run.
    for (const auto& t : touches_) {
        // The list is copied, so a change to the touch's own list during the loop cannot
        // invalidate this iteration.
        const auto others = t->recognizerList();
        for (UIGestureRecognizer* r : others) {
            // Only recognizers still Possible are made to fail; ones that already began keep
            // running.
            if (r == this || r->state_ != UIGestureRecognizerStatePossible) continue;
            // Either side's delegate can allow both to run.
            const bool together =
                (delegate_ &&
                 delegate_->gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(this, r)) ||
                (r->delegate_ &&
                 r->delegate_->gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(r, this));
            if (!together) r->setState(UIGestureRecognizerStateFailed);
        }
    }
    if (!cancelsTouchesInView_) return;
    std::vector<std::shared_ptr<UITouch>> taken;
    // Only touches still going to their view are taken, and they stop going there, so a touch is
    // cancelled in its view once.
    for (const auto& t : touches_)
        if (t->deliversToView()) {
            t->setDeliversToView(false);
            taken.push_back(t);
        }
    if (taken.empty()) return;
    // One event stamped with the current time carries all taken touches.
    UIEvent event(CACurrentMediaTime(), UITouchSet(taken));
    // Views are held through weak_from_this while cancelled, each appears once, and each gets only
    // its own touches; a view the lock cannot reach is skipped.
    std::vector<std::shared_ptr<UIView>> views;
    for (const auto& t : taken)
        if (UIView* v = t->view())
            if (auto sv = v->weak_from_this().lock();
                sv && std::find(views.begin(), views.end(), sv) == views.end())
                views.push_back(sv);
    for (const auto& v : views) {
        UITouchSet set;
        for (const auto& t : taken)
            if (t->view() == v.get()) set.add(t);
        v->touchesCancelled(set, &event);
    }
}

void UIGestureRecognizer::sendActions() {
    // The targets are copied, so an action that adds or removes targets does not disturb the loop.
    const auto targets = targets_;
    for (const auto& r : targets) r.action(this);
}

// ---- tap ----

void UITapGestureRecognizer::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    const bool first = trackedTouches().empty();
    UIGestureRecognizer::touchesBegan(touches, event);
    // The start point is taken only when the first touch lands.
    if (first) start_ = centroid(trackedTouches());
    // maxTouches_ keeps the peak finger count; with one touch required, a second finger makes it 2
    // and the tap fails.
    maxTouches_ = std::max(maxTouches_, static_cast<int>(trackedTouches().size()));
    if (maxTouches_ > touchesRequired_) setState(UIGestureRecognizerStateFailed);
}

void UITapGestureRecognizer::touchesMoved(const UITouchSet&, UIEvent*) {
    // Fails once the centroid drifts more than 10 points from the start.
    if (state() == UIGestureRecognizerStatePossible && distance(centroid(trackedTouches()), start_) > 10)
        setState(UIGestureRecognizerStateFailed);
}

void UITapGestureRecognizer::touchesEnded(const UITouchSet& touches, UIEvent*) {
    if (state() != UIGestureRecognizerStatePossible) return;
    UITouch* t = touches.anyObject();
    // Recognizes on a lift when the peak matched the required count and the lifted touch's
    // tapCount reached taps_; with two taps required, the first lift (tapCount 1) leaves it
    // Possible.
    if (maxTouches_ == touchesRequired_ && t && t->tapCount() >= taps_)
        setState(UIGestureRecognizerStateRecognized);
}

void UITapGestureRecognizer::touchesCancelled(const UITouchSet& touches, UIEvent* event) {
    UIGestureRecognizer::touchesCancelled(touches, event);
}

void UITapGestureRecognizer::reset() {
    UIGestureRecognizer::reset();
    // Clears the peak so the next gesture counts from zero.
    maxTouches_ = 0;
}

// ---- long press ----

void UILongPressGestureRecognizer::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    const bool first = trackedTouches().empty();
    UIGestureRecognizer::touchesBegan(touches, event);
    // Only the first touch, while Possible, starts the timer; later fingers do not restart it.
    if (!first || state() != UIGestureRecognizerStatePossible) return;
    start_ = centroid(trackedTouches());
    timer_ = vx::MainQueue::main().afterCancellable(duration_, [this] {
        timer_.reset();
        // The timer begins the gesture only if it is still Possible and a touch is still down.
        if (state() == UIGestureRecognizerStatePossible && numberOfTouches() > 0)
            setState(UIGestureRecognizerStateBegan);
    });
}

void UILongPressGestureRecognizer::touchesMoved(const UITouchSet&, UIEvent*) {
    if (state() == UIGestureRecognizerStatePossible) {
        // Before the press begins, moving past allowableMovement drops the timer and fails; after
        // it begins every move is Changed with no distance check.
        if (distance(centroid(trackedTouches()), start_) > movement_) {
            timer_.reset();
            setState(UIGestureRecognizerStateFailed);
        }
    } else if (active(state())) {
        setState(UIGestureRecognizerStateChanged);
    }
}

void UILongPressGestureRecognizer::touchesEnded(const UITouchSet&, UIEvent*) {
    // A lift before the timer fires fails the press; after it, the press ends.
    timer_.reset();
    if (active(state()))
        setState(UIGestureRecognizerStateEnded);
    else
        setState(UIGestureRecognizerStateFailed);
}

void UILongPressGestureRecognizer::touchesCancelled(const UITouchSet& touches, UIEvent* event) {
    timer_.reset();
    UIGestureRecognizer::touchesCancelled(touches, event);
}

void UILongPressGestureRecognizer::reset() {
    UIGestureRecognizer::reset();
    timer_.reset();
}

// ---- pan ----

void UIPanGestureRecognizer::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    const bool first = trackedTouches().empty();
    UIGestureRecognizer::touchesBegan(touches, event);
    if (first) {
        // The first touch sets start and last to the centroid and zeroes the velocity.
        start_ = last_ = centroid(trackedTouches());
        velocity_ = {};
        lastTime_ = event ? event->timestamp() : CACurrentMediaTime();
    }
    // Too many fingers fail the pan only before it begins.
    if (trackedTouches().size() > maxTouches_ && state() == UIGestureRecognizerStatePossible)
        setState(UIGestureRecognizerStateFailed);
}

void UIPanGestureRecognizer::touchesMoved(const UITouchSet&, UIEvent* event) {
    const CGPoint c = centroid(trackedTouches());
    const double t = event ? event->timestamp() : CACurrentMediaTime();
    const double dt = t - lastTime_;
    if (dt > 0) {  // a move with no time since the last one cannot give a speed
        // A centroid moving from (0,0) to (6,0) in 0.02 s gives (300,0) points per second.
        velocity_ = {(c.x - last_.x) / dt, (c.y - last_.y) / dt};
        lastTime_ = t;
    }
    // last_ follows every move even when dt is zero, so translation stays current.
    last_ = c;
    const size_t n = trackedTouches().size();
    if (state() == UIGestureRecognizerStatePossible) {
        // Begins when the finger count is in range and the centroid is at least 10 points from the
        // start.
        if (n >= minTouches_ && n <= maxTouches_ && distance(c, start_) >= 10)
            setState(UIGestureRecognizerStateBegan);
    } else if (active(state())) {
        setState(UIGestureRecognizerStateChanged);
    }
}

void UIPanGestureRecognizer::touchesEnded(const UITouchSet& touches, UIEvent*) {
    // The lifting touches are still tracked here, so they are subtracted; min keeps the size_t
    // from wrapping. Two tracked, one lifting, minimum 1: remaining is 1 and the pan goes on.
    const size_t remaining = trackedTouches().size() - std::min(trackedTouches().size(), touches.count());
    if (active(state())) {
        if (remaining < minTouches_) setState(UIGestureRecognizerStateEnded);
    } else if (remaining == 0) {
        setState(UIGestureRecognizerStateFailed);
    }
}

void UIPanGestureRecognizer::touchesCancelled(const UITouchSet& touches, UIEvent* event) {
    UIGestureRecognizer::touchesCancelled(touches, event);
}

void UIPanGestureRecognizer::reset() {
    UIGestureRecognizer::reset();
    // start_ and last_ are kept, so translation can still be read after the gesture.
    velocity_ = {};
}

CGPoint UIPanGestureRecognizer::translationInView(const UIView* view) const {
    if (!view) return {last_.x - start_.x, last_.y - start_.y};
    // Both ends are converted into the view before subtracting, so the view's scale and rotation
    // apply to the translation.
    const CGPoint a = view->convertPointFromView(start_, nullptr),
                  b = view->convertPointFromView(last_, nullptr);
    return {b.x - a.x, b.y - a.y};
}

void UIPanGestureRecognizer::setTranslationInView(CGPoint translation, const UIView* view) {
    if (!view) {
        // start_ moves so that translationInView returns the given value; passing (0,0) makes
        // start equal last.
        start_ = {last_.x - translation.x, last_.y - translation.y};
        return;
    }
    const CGPoint lastInView = view->convertPointFromView(last_, nullptr);
    start_ = view->convertPointToView({lastInView.x - translation.x, lastInView.y - translation.y}, nullptr);
}

CGPoint UIPanGestureRecognizer::velocityInView(const UIView* view) const {
    if (!view) return velocity_;
    // The velocity is converted as a vector: the converted origin is subtracted, so only the
    // view's scale and rotation remain.
    const CGPoint o = view->convertPointFromView({0, 0}, nullptr),
                  v = view->convertPointFromView(velocity_, nullptr);
    return {v.x - o.x, v.y - o.y};
}

// ---- pinch ----

double UIPinchGestureRecognizer::spread() const {
    const auto& t = trackedTouches();
    // Fewer than two touches give 0, which touchesMoved treats as no baseline.
    if (t.size() < 2) return 0;
    return distance(t[0]->windowLocation(), t[1]->windowLocation());
}

void UIPinchGestureRecognizer::setScale(double scale) {
    scale_ = scale;
    baseScale_ = scale;
    // Later moves multiply from this scale and the current spread: setScale(1) at spread 200, then
    // spread 300, gives 1.5.
    baseSpread_ = spread();
}

CGPoint UIPinchGestureRecognizer::locationInView(const UIView* view) const {
    if (!wheel_) return UIGestureRecognizer::locationInView(view);
    return view ? view->convertPointFromView(wheelLocation_, nullptr) : wheelLocation_;
}

void UIPinchGestureRecognizer::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    UIGestureRecognizer::touchesBegan(touches, event);
    // The baseline is taken only when the second touch lands while Possible; a third finger does
    // not rebase it.
    if (trackedTouches().size() == 2 && state() == UIGestureRecognizerStatePossible) {
        baseSpread_ = spread();
        baseScale_ = scale_ = 1;
        velocity_ = 0;
        lastTime_ = event ? event->timestamp() : CACurrentMediaTime();
    }
}

void UIPinchGestureRecognizer::touchesMoved(const UITouchSet&, UIEvent* event) {
    if (trackedTouches().size() < 2 || baseSpread_ <= 0) return;
    const double d = spread();
    // Base scale 1, base spread 100, spread now 150 gives scale 1.5.
    const double next = baseScale_ * d / baseSpread_;
    const double now = event ? event->timestamp() : CACurrentMediaTime();
    if (now > lastTime_) {
        velocity_ = (next - scale_) / (now - lastTime_);
        lastTime_ = now;
    }
    scale_ = next;
    if (state() == UIGestureRecognizerStatePossible) {
        // Begins once the spread differs from the baseline by at least 4 points.
        if (std::fabs(d - baseSpread_) >= 4) setState(UIGestureRecognizerStateBegan);
    } else if (active(state())) {
        setState(UIGestureRecognizerStateChanged);
    }
}

void UIPinchGestureRecognizer::touchesEnded(const UITouchSet&, UIEvent*) {
    // Any lift ends a running pinch; one never begun fails.
    if (active(state()))
        setState(UIGestureRecognizerStateEnded);
    else if (state() == UIGestureRecognizerStatePossible)
        setState(UIGestureRecognizerStateFailed);
}

void UIPinchGestureRecognizer::touchesCancelled(const UITouchSet& touches, UIEvent* event) {
    UIGestureRecognizer::touchesCancelled(touches, event);
}

void UIPinchGestureRecognizer::reset() {
    UIGestureRecognizer::reset();
    velocity_ = 0;
    // Also leaves wheel mode and drops a pending wheel end.
    wheel_ = false;
    wheelEnd_.reset();
}

void UIPinchGestureRecognizer::wheelPinch(double factor, CGPoint windowLocation) {
    // Ignored while touches are down or when the factor is not positive, which also covers NaN.
    if (!isEnabled() || !trackedTouches().empty() || !(factor > 0)) return;
    const double now = CACurrentMediaTime();
    wheelLocation_ = windowLocation;
    if (!wheel_) {
        if (state() != UIGestureRecognizerStatePossible) return;
        wheel_ = true;
        scale_ = baseScale_ = 1;
        lastTime_ = now;
        // The first step is the factor itself; steps of 1.1 then 1.1 give 1.1, then 1.21.
        scale_ *= factor;
        setState(UIGestureRecognizerStateBegan);
        // A refusal leaves the state Failed, so reset returns it to Possible and out of wheel
        // mode.
        if (state() != UIGestureRecognizerStateBegan) {  // refused by its delegate or view
            reset();
            return;
        }
    } else {
        const double next = scale_ * factor;
        if (now > lastTime_) velocity_ = (next - scale_) / (now - lastTime_);
        lastTime_ = now;
        scale_ = next;
        setState(UIGestureRecognizerStateChanged);
    }
    // Each step stores a new 0.3 s end in wheelEnd_, so the gesture ends and resets 0.3 s after
    // the last step.
    wheelEnd_ = vx::MainQueue::main().afterCancellable(0.3, [this] {
        wheelEnd_.reset();
        if (active(state())) setState(UIGestureRecognizerStateEnded);
        reset();
    });
}
