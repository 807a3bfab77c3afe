/*
 * Tracks touches: a UITouch stores its points in window coordinates and converts them on request,
 * and holds its view only weakly; UIEvent selects its touches by view ancestry.
 */
#include "platform/uikit/UITouch.h"

#include <algorithm>

#include "platform/uikit/UIView.h"

UITouch::UITouch(int64_t identifier, UIWindow* window, CGPoint windowLocation, double timestamp)
    : id_(identifier),
      window_(window),
      location_(windowLocation),
      previous_(windowLocation),
      timestamp_(timestamp) {}

UIView* UITouch::view() const { return view_.lock().get(); }

void UITouch::setView(const std::shared_ptr<UIView>& view) { view_ = view; }

void UITouch::update(UITouchPhase phase, CGPoint windowLocation, double timestamp) {
    phase_ = phase;
    // Only moved and ended updates shift location into previous; the other phases change just the
    // phase and time.
    if (phase == UITouchPhaseMoved || phase == UITouchPhaseEnded) {
        previous_ = location_;
        location_ = windowLocation;
    }
    timestamp_ = timestamp;
}

CGPoint UITouch::locationInView(const UIView* view) const {
    return view ? view->convertPointFromView(location_, nullptr) : location_;
}

CGPoint UITouch::previousLocationInView(const UIView* view) const {
    return view ? view->convertPointFromView(previous_, nullptr) : previous_;
}

bool UITouchSet::containsObject(const UITouch* t) const {
    return std::any_of(touches_.begin(), touches_.end(), [&](auto& x) { return x.get() == t; });
}

UITouchSet UIEvent::touchesForView(const UIView* view) const {
    UITouchSet out;
    // Keeps touches whose view is the given view or lies inside it; touches with no live view are
    // skipped.
    for (const auto& t : all_)
        if (t->view() && t->view()->isDescendantOfView(view)) out.add(t);
    return out;
}
