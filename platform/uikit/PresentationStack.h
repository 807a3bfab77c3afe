// The controllers a window presents, bottom to top, each in a container view over the window's root view:
// popovers (pointing at their source, dismissed by an outside tap), alerts (centred over a dimmed window,
// one at a time: a second waits until the first is dismissed), sheets (a centred card) and full-screen
// covers. UIViewController::presentViewController and dismissViewControllerAnimated come here; the stack
// holds each presented controller until it is dismissed or its presenter dies.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/uikit/UIKeyInput.h"

class UIView;
class UIViewController;
class UIWindow;

class PresentationStack {
  public:
    explicit PresentationStack(UIWindow* window);
    ~PresentationStack();
    PresentationStack(const PresentationStack&) = delete;
    PresentationStack& operator=(const PresentationStack&) = delete;

    void present(UIViewController* presenter, const std::shared_ptr<UIViewController>& controller,
                 bool animated, std::function<void()> completion);
    // Dismisses what `from` presents, or the presentation `from` belongs to; false when there is none.
    bool dismiss(UIViewController* from, bool animated, const std::function<void()>& completion);
    // Its presentations go at once, without calls into the dying presenter.
    void presenterDied(UIViewController* presenter);
    void preferredSizeChanged(UIViewController* presented);
    // An outside tap on a popover: asks its delegate, dismisses, then tells the delegate.
    void outsideTap(UIViewController* presented);
    // Return and Escape for the topmost alert (its preferred or cancel action).
    bool handleKey(UIKeyCode key, unsigned modifiers);
    // Forgets every presentation without a call to anyone (the window goes; its views go with it).
    void clear();

    size_t count() const { return entries_.size(); }
    size_t waitingCount() const { return waiting_.size(); }
    UIViewController* topmost() const;
    UIView* containerOf(const UIViewController* presented) const;

  private:
    struct Entry;
    struct Waiting {
        std::shared_ptr<UIViewController> controller;
        std::weak_ptr<UIViewController> presenter;
        bool animated;
        std::function<void()> completion;
    };
    void show(UIViewController* presenter, const std::shared_ptr<UIViewController>& controller, bool animated,
              std::function<void()> completion);
    void finishDismissal(UIViewController* presented, const std::function<void()>& completion, bool byTap);
    void removeAt(size_t index);  // at once, with appearance calls, no animation
    void showNextWaitingAlert();
    Entry* find(const UIViewController* presented) const;
    bool alertShowing() const;

    UIWindow* window_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::deque<Waiting> waiting_;
    std::shared_ptr<int> alive_;  // animation completions check it
};
