/*
 * Keeps a process-wide list of live windows and a key-window pointer, and turns raw touch, key,
 * text and wheel input into calls on views and gesture recognizers. sendTouches matches each
 * TouchInput to a tracked UITouch by identifier, hit-tests new ones and sorts the changes by
 * phase. deliver then hands each phase to recognizers first and views second, and finishTouches
 * drops ended or cancelled touches from touches_. cancelTouchesInView goes through the same
 * deliver and finishTouches path with a fresh stamp. Keys go to the first responder and then the
 * presentation stack, and wheels climb from the hit view.
 */
#include "platform/uikit/UIWindow.h"

#include <algorithm>
#include <cmath>

#include "platform/uikit/UIClock.h"
#include "platform/uikit/UIGestureRecognizer.h"

namespace {
// A function-local static built on first use; the constructor appends to it and the destructor
// erases from it, so it lists exactly the windows not yet destroyed.
std::vector<UIWindow*>& windows() {
    static std::vector<UIWindow*> w;
    return w;
}
UIWindow* keyWindowPtr = nullptr;

// Hands touches of one phase to a view or a gesture recognizer (both answer the same four calls).
template <class Receiver>
void sendPhase(Receiver* r, UITouchPhase phase, const UITouchSet& set, UIEvent* event) {
    switch (phase) {
        case UITouchPhaseBegan:
            r->touchesBegan(set, event);
            break;
        case UITouchPhaseMoved:
            r->touchesMoved(set, event);
            break;
        case UITouchPhaseEnded:
            r->touchesEnded(set, event);
            break;
        default:
            r->touchesCancelled(set, event);
            break;
    }
}
}  // namespace

UIWindow::UIWindow(const CGRect& frame)
    : UIView(frame), presentations_(std::make_unique<PresentationStack>(this)) {
    windows().push_back(this);
}

// Unregisters the window so allWindows() stops listing it, and clears the key pointer only when
// this window holds it, leaving another window's key status alone.
UIWindow::~UIWindow() {
    presentations_->clear();
    firstResponder_ = nullptr;
    auto& w = windows();
    w.erase(std::remove(w.begin(), w.end(), this), w.end());
    if (keyWindowPtr == this) keyWindowPtr = nullptr;
}

UIWindow* UIWindow::keyWindow() { return keyWindowPtr; }

void UIWindow::makeKeyAndVisible() {
    keyWindowPtr = this;
    setHidden(false);
}

void UIWindow::setRootViewController(const std::shared_ptr<UIViewController>& controller) {
    // Setting the same controller again does nothing, so its view is not pulled out and
    // reinserted; the old root's view is removed only when it has been loaded.
    if (root_ == controller) return;
    if (root_ && root_->isViewLoaded()) root_->view()->removeFromSuperview();
    root_ = controller;
    if (!root_) return;
    UIView* v = root_->view();
    // The new root view is sized to the window's bounds and made flexible, so it follows later
    // resizes.
    v->setFrame(bounds());
    v->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    insertSubviewAtIndex(root_->viewRef(), 0);  // below what is presented over it
}

const std::vector<UIWindow*>& UIWindow::allWindows() { return windows(); }

// True when any non-ignored touch is held by a different view and either that view or the hit view
// has exclusiveTouch. Example: exclusive view A holds a touch, so a new touch on B is blocked; a
// second touch on A is not caught here but by the multiple-touch check.
bool UIWindow::blockedByExclusiveTouch(const UIView* hit) const {
    for (const Tracked& t : touches_) {
        if (t.ignored) continue;
        const UIView* v = t.touch->view();
        if (v && v != hit && (v->isExclusiveTouch() || hit->isExclusiveTouch())) return true;
    }
    return false;
}

// The non-ignored tracked touches, the set each UIEvent carries, so ignored touches never appear
// to receivers.
UITouchSet UIWindow::activeTouches() const {
    UITouchSet s;
    for (const auto& t : touches_)
        if (!t.ignored) s.add(t.touch);
    return s;
}

void UIWindow::sendTouches(const std::vector<TouchInput>& inputs, double timestamp) {
    // Live events read the clock and never share a stamp; scripted events keep the time they were given
    // (so a script can also produce moves with no time between them, which receivers must survive).
    const double stamp = timestamp >= 0 ? timestamp : std::max(CACurrentMediaTime(), lastStamp_ + 1e-6);
    // lastStamp_ never falls, so a scripted stamp earlier than the last one leaves it unchanged.
    // Example: with last 5.0 and the clock reading 5.0, a live stamp is 5.000001.
    lastStamp_ = std::max(lastStamp_, stamp);
    // Changes are gathered per phase and delivered only after every input is read, so one call
    // yields one event and each receiver gets one set per phase.
    std::vector<std::shared_ptr<UITouch>> began, moved, ended, cancelled;
    for (const TouchInput& in : inputs) {
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Tracked& t) { return t.touch->identifier() == in.identifier; });
        if (in.phase == UITouchPhaseBegan) {
            if (it != touches_.end()) {  // a stale touch with this id: end it first
                auto stale = it->touch;
                // The old touch is cancelled at its last location and, unless it was ignored,
                // delivered as a cancel before it is finished, so receivers never see two live
                // touches with one id.
                stale->update(UITouchPhaseCancelled, stale->windowLocation(), stamp);
                UIEvent e(stamp, activeTouches());
                if (!it->ignored) deliver(UITouchPhaseCancelled, {stale}, &e);
                finishTouches({stale});
            }
            auto touch = std::make_shared<UITouch>(in.identifier, this, in.location, stamp);
            Tracked tracked{touch, false};
            // A touch that hits no view is still tracked and not ignored, so its later phases are
            // consumed; having no view and no recognizers, deliver sends it nowhere.
            UIView* hit = hitTest(in.location, nullptr);
            if (hit) {
                const bool busy = std::any_of(touches_.begin(), touches_.end(), [&](const Tracked& t) {
                    return !t.ignored && t.touch->view() == hit;
                });
                // Ignored touches still get their view and recognizer list but are never
                // delivered; finishTouches later calls touchesFinished on those recognizers.
                tracked.ignored = (busy && !hit->isMultipleTouchEnabled()) || blockedByExclusiveTouch(hit);
                touch->setView(hit->weak_from_this().lock());
                // Recognizers are collected from the hit view up to the root, innermost first; a
                // delegate, when present, can refuse the touch.
                for (UIView* v = hit; v; v = v->superview())
                    for (const auto& r : v->gestureRecognizers())
                        if (r->isEnabled() &&
                            (!r->delegate() ||
                             r->delegate()->gestureRecognizerShouldReceiveTouch(r.get(), touch.get())))
                            touch->recognizerList().push_back(r.get());
            }
            // A repeat needs a previous single-touch end less than 0.35 s earlier and under 20
            // points away. Example: the last tap ended at t=1.00 at (100,100) with count 1; a
            // touch beginning at t=1.20 at (105,110) is 11.2 points away, so its tapCount becomes
            // 2.
            const bool repeat =
                lastTapTime_ >= 0 && stamp - lastTapTime_ < 0.35 &&
                std::hypot(in.location.x - lastTapLocation_.x, in.location.y - lastTapLocation_.y) < 20;
            touch->setTapCount(repeat ? lastTapCount_ + 1 : 1);
            touches_.push_back(tracked);
            if (!tracked.ignored) began.push_back(touch);
            continue;
        }
        if (it == touches_.end()) continue;  // a touch we never saw begin
        auto touch = it->touch;
        const bool ignored = it->ignored;
        // Stationary is recorded as a move to the given location.
        if (in.phase == UITouchPhaseMoved || in.phase == UITouchPhaseStationary) {
            touch->update(UITouchPhaseMoved, in.location, stamp);
            if (!ignored) moved.push_back(touch);
        } else if (in.phase == UITouchPhaseEnded) {
            touch->update(UITouchPhaseEnded, in.location, stamp);
            // Ignored touches are finished at once, with no delivery.
            if (ignored)
                finishTouches({touch});
            else
                ended.push_back(touch);
        } else {
            // A cancel keeps the touch's last known location, not the input's.
            touch->update(UITouchPhaseCancelled, touch->windowLocation(), stamp);
            if (ignored)
                finishTouches({touch});
            else
                cancelled.push_back(touch);
        }
    }
    // Built after the loop, the event's set includes touches that just began and those now ending,
    // since finishing happens only after delivery.
    UIEvent event(stamp, activeTouches());
    // Phases are delivered in the order began, moved, ended, cancelled.
    if (!began.empty()) deliver(UITouchPhaseBegan, began, &event);
    if (!moved.empty()) deliver(UITouchPhaseMoved, moved, &event);
    if (!ended.empty()) {
        deliver(UITouchPhaseEnded, ended, &event);
        // The tap memory is taken only when exactly one touch ended in this call; a multi-finger
        // lift leaves the previous tap in place.
        if (ended.size() == 1) {
            lastTapTime_ = stamp;
            lastTapLocation_ = ended.front()->windowLocation();
            lastTapCount_ = ended.front()->tapCount();
        }
        finishTouches(ended);
    }
    if (!cancelled.empty()) {
        deliver(UITouchPhaseCancelled, cancelled, &event);
        finishTouches(cancelled);
    }
}

// Sends one phase to every recognizer listed by any of the touches, then to every view the touches
// began in, calling each receiver once with only its own touches.
void UIWindow::deliver(UITouchPhase phase, const std::vector<std::shared_ptr<UITouch>>& touches,
                       UIEvent* event) {
    // For phases other than cancel, touches that an earlier receiver cancelled meanwhile through
    // cancelTouchesInView are left out of later sets.
    auto stillPhase = [phase](const std::shared_ptr<UITouch>& t) {
        return phase == UITouchPhaseCancelled || t->phase() != UITouchPhaseCancelled;
    };
    // Gesture recognizers first, each with the touches it tracks.
    // Held weakly: an action may remove a view and with it other recognizers.
    std::vector<std::weak_ptr<UIGestureRecognizer>> recognizers;
    // seen removes duplicates when several touches share a recognizer; the order follows the first
    // touch that lists each one.
    std::vector<UIGestureRecognizer*> seen;
    for (const auto& t : touches)
        for (UIGestureRecognizer* r : t->recognizerList())
            if (std::find(seen.begin(), seen.end(), r) == seen.end()) {
                seen.push_back(r);
                recognizers.push_back(r->weak_from_this());
            }
    for (const auto& weak : recognizers) {
        // A recognizer destroyed by an earlier receiver's action fails to lock and is skipped;
        // keep holds it alive through its own call.
        const auto keep = weak.lock();
        UIGestureRecognizer* r = keep.get();
        if (!r) continue;
        UITouchSet set;
        for (const auto& t : touches) {
            const auto& list = t->recognizerList();
            if (stillPhase(t) && std::find(list.begin(), list.end(), r) != list.end()) set.add(t);
        }
        // A recognizer whose touches have all been cancelled meanwhile gets no call.
        if (set.count() > 0) sendPhase(r, phase, set, event);
    }
    // Then the views the touches began in, each with its own touches.
    std::vector<std::shared_ptr<UIView>> views;
    for (const auto& t : touches) {
        UIView* v = t->view();
        // Touches with no view, or whose deliversToView() is false, reach only recognizers.
        if (!v || !t->deliversToView() || !stillPhase(t)) continue;
        // Views are held strongly for the loop below, so a handler can remove its own view without
        // it being destroyed mid-call.
        auto sv = v->weak_from_this().lock();
        if (sv && std::find(views.begin(), views.end(), sv) == views.end()) views.push_back(sv);
    }
    for (const auto& v : views) {
        UITouchSet set;
        for (const auto& t : touches)
            if (t->view() == v.get() && t->deliversToView() && stillPhase(t)) set.add(t);
        if (set.count() > 0) sendPhase(v.get(), phase, set, event);
    }
}

// Tells every recognizer on each touch that the touch is over, empties the list and drops the
// touch from touches_; an untracked touch is only reported to its recognizers.
void UIWindow::finishTouches(const std::vector<std::shared_ptr<UITouch>>& touches) {
    for (const auto& t : touches) {
        // The list is copied first, so the touchesFinished calls run over a fixed list.
        const auto recognizers = t->recognizerList();
        for (UIGestureRecognizer* r : recognizers) r->touchesFinished(UITouchSet({t}));
        t->recognizerList().clear();
        touches_.erase(
            std::remove_if(touches_.begin(), touches_.end(), [&](const Tracked& x) { return x.touch == t; }),
            touches_.end());
    }
}

// Passing the window itself matches every touch, including those with no view; any other view
// matches touches whose view is it or lies beneath it. Touches already cancelled are skipped.
void UIWindow::cancelTouchesInView(const UIView* view) {
    std::vector<std::shared_ptr<UITouch>> doomed;
    std::vector<std::shared_ptr<UITouch>> silent;
    for (const Tracked& t : touches_) {
        UIView* v = t.touch->view();
        if (t.touch->phase() == UITouchPhaseCancelled) continue;
        if (view != this && (!v || !v->isDescendantOfView(view))) continue;
        (t.ignored ? silent : doomed).push_back(t.touch);
    }
    if (doomed.empty() && silent.empty()) return;
    // A fresh stamp strictly after the last one, as for live input.
    const double stamp = std::max(CACurrentMediaTime(), lastStamp_ + 1e-6);
    lastStamp_ = stamp;
    for (auto& t : doomed) t->update(UITouchPhaseCancelled, t->windowLocation(), stamp);
    // Ignored touches are dropped before the event is built, so they appear nowhere; the others
    // stay in the event's set while their cancel is delivered and are finished after.
    finishTouches(silent);
    UIEvent event(stamp, activeTouches());
    deliver(UITouchPhaseCancelled, doomed, &event);
    finishTouches(doomed);
}

void UIWindow::cancelAllTouches() { cancelTouchesInView(this); }

// ---- keyboard and wheel ----

void UIWindow::setFirstResponder(UIView* view) { firstResponder_ = view; }

// True only when the first responder implements UIKeyInput.
bool UIWindow::wantsTextInput() const { return dynamic_cast<UIKeyInput*>(firstResponder_) != nullptr; }

void UIWindow::sendText(const std::string& utf8) {
    if (utf8.empty()) return;
    if (auto* input = dynamic_cast<UIKeyInput*>(firstResponder_)) {
        // A strong reference keeps the responder alive for the whole insertText call.
        const auto keep = firstResponder_->weak_from_this().lock();
        input->insertText(utf8);
    }
}

// The first responder sees the key first; when it declines, or none takes keys, the presentation
// stack is asked and its answer returned.
bool UIWindow::sendKey(UIKeyCode key, unsigned modifiers) {
    if (auto* input = dynamic_cast<UIKeyInput*>(firstResponder_)) {
        const auto keep = firstResponder_->weak_from_this().lock();
        if (input->pressKey(key, modifiers)) return true;
    }
    return presentations_->handleKey(key, modifiers);
}

bool UIWindow::sendWheel(CGPoint location, CGPoint delta, unsigned modifiers) {
    UIView* hit = hitTest(location, nullptr);
    if (!hit) return false;
    const auto keep = hit->weak_from_this().lock();
    // With control held, the wheel becomes a pinch on the first enabled pinch recognizer from the
    // hit view upward; a purely horizontal wheel (delta.y 0) does nothing and returns false.
    if (modifiers & UIKeyModifierControl) {
        if (delta.y == 0) return false;
        // The scale is exp(-delta.y * 0.0025): delta.y -40 gives about 1.105 and +40 about 0.905,
        // so equal opposite scrolls cancel out.
        for (UIView* v = hit; v; v = v->superview())
            for (const auto& r : v->gestureRecognizers())
                if (auto* pinch = dynamic_cast<UIPinchGestureRecognizer*>(r.get());
                    pinch && pinch->isEnabled()) {
                    // Wheel up (negative delta: the content would move down) zooms in.
                    pinch->wheelPinch(std::exp(-delta.y * 0.0025), location);
                    return true;
                }
        return false;
    }
    // Without control, each view from the hit one up is offered the delta until one scrolls.
    for (UIView* v = hit; v; v = v->superview())
        if (v->scrollWheel(delta)) return true;
    return false;
}
