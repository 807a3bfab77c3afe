// UIWindow: the root of a view tree and the place touches enter it. A host (HeadlessHost, WindowHost)
// owns the window and feeds it TouchInputs (window coordinates); the window hit-tests each new touch,
// keeps it with the view it began in, hands it to the gesture recognizers of that view and its
// ancestors and then to the view, and cancels touches whose view is hidden or removed.
// A view that does not take several touches (multipleTouchEnabled off) gets only its first one; others
// that land on it while it holds one are ignored for their whole life. A view with exclusiveTouch takes
// no touch while another view holds one, and while it holds one no other view takes a new one.
// Typed text and keys go to the first responder; a wheel goes to the view under the pointer and up its
// superviews until one scrolls (with ctrl held: the nearest pinch recognizer, as a pinch). The window
// holds the controllers presented over it (presentations()).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/PresentationStack.h"
#include "platform/uikit/UIKeyInput.h"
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

    // Keyboard and wheel input (window coordinates).
    UIView* firstResponder() const { return firstResponder_; }
    void setFirstResponder(UIView* view);  // used by UIView::becomeFirstResponder/resignFirstResponder
    bool wantsTextInput() const;           // the first responder takes typed text
    void sendText(const std::string& utf8);
    bool sendKey(UIKeyCode key, unsigned modifiers);  // false when nobody used it
    // delta in points (positive y scrolls down); UIKeyModifierControl turns it into a pinch.
    bool sendWheel(CGPoint location, CGPoint delta, unsigned modifiers);

    PresentationStack& presentations() { return *presentations_; }

  private:
    struct Tracked {
        std::shared_ptr<UITouch> touch;
        bool ignored = false;  // landed on a single-touch view that already had a touch
    };
    void deliver(UITouchPhase phase, const std::vector<std::shared_ptr<UITouch>>& touches, UIEvent* event);
    UITouchSet activeTouches() const;
    void finishTouches(const std::vector<std::shared_ptr<UITouch>>& touches);

    bool blockedByExclusiveTouch(const UIView* hit) const;

    std::vector<Tracked> touches_;
    std::shared_ptr<UIViewController> root_;
    std::unique_ptr<PresentationStack> presentations_;
    UIView* firstResponder_ = nullptr;
    double lastStamp_ = -1;  // event stamps only grow: max(now, last + 1 us)
    double lastTapTime_ = -1;
    CGPoint lastTapLocation_{};
    int lastTapCount_ = 0;
};
