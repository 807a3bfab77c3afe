// UIWindow: the root of a view tree and the place touches enter it. A host (HeadlessHost, WindowHost)
// owns the window and feeds it TouchInputs (window coordinates); the window hit-tests each new touch,
// keeps it with the view it began in, hands it to the gesture recognizers of that view and its
// ancestors and then to the view, and cancels touches whose view is hidden or removed.
// A view that does not take several touches (multipleTouchEnabled off) gets only its first one; others
// that land on it while it holds one are ignored for their whole life.
#pragma once

#include <memory>
#include <vector>

#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"

struct TouchInput {
    int64_t identifier = 0;
    UITouchPhase phase = UITouchPhaseBegan;
    CGPoint location;  // window coordinates
};

class UIWindow : public UIView {
  public:
    explicit UIWindow(const CGRect& frame);
    ~UIWindow() override;

    static UIWindow* keyWindow();  // the window made key last (nullptr when none lives)
    // Shows the controller's view filling the window (replacing the previous root's view).
    void setRootViewController(const std::shared_ptr<UIViewController>& controller);
    UIViewController* rootViewController() const { return root_.get(); }
    void makeKeyAndVisible();

    // One event: the given touches change (Began/Moved/Ended/Cancelled). `timestamp` < 0 (live input)
    // stamps now, always later than the window's previous stamp; a given timestamp (scripted input) is
    // used as it is, equal or earlier ones included.
    void sendTouches(const std::vector<TouchInput>& inputs, double timestamp = -1);
    // Cancels every touch whose view is `view` or one of its subviews (hidden or removed views).
    void cancelTouchesInView(const UIView* view);
    // Cancels every touch (the window closes or loses focus).
    void cancelAllTouches();
    size_t activeTouchCount() const { return touches_.size(); }
    // Every live window (touch cancellation reaches them all).
    static const std::vector<UIWindow*>& allWindows();

  private:
    struct Tracked {
        std::shared_ptr<UITouch> touch;
        bool ignored = false;  // landed on a single-touch view that already had a touch
    };
    void deliver(UITouchPhase phase, const std::vector<std::shared_ptr<UITouch>>& touches, UIEvent* event);
    UITouchSet activeTouches() const;
    void finishTouches(const std::vector<std::shared_ptr<UITouch>>& touches);

    std::vector<Tracked> touches_;
    std::shared_ptr<UIViewController> root_;
    double lastStamp_ = -1;  // event stamps only grow: max(now, last + 1 us)
    double lastTapTime_ = -1;
    CGPoint lastTapLocation_{};
    int lastTapCount_ = 0;
};
