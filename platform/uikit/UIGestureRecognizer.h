// Gesture recognizers: attached to a view (view->addGestureRecognizer), they see the touches that
// begin in that view or its subviews before the view does. When one recognizes (a tap ends, a press is
// held long enough, a pan moves far enough) it calls its actions and, with cancelsTouchesInView (the
// default), the view under the touch gets touchesCancelled and no more of those touches; the other
// recognizers on those touches fail unless the delegate lets them recognize together.
//
//   auto press = std::make_shared<UILongPressGestureRecognizer>();
//   press->setMinimumPressDuration(0.15);
//   press->addTarget(this, [this](UIGestureRecognizer* g) { if (g->state() == UIGestureRecognizerStateBegan)
//   ...; }); button->addGestureRecognizer(press);
//
// Timers (the long press) run on MainQueue::main() and so on the fake clock in tests.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/MainQueue.h"
#include "platform/graphics/Geometry.h"
#include "platform/uikit/UITouch.h"

class UIView;

enum UIGestureRecognizerState {
    UIGestureRecognizerStatePossible = 0,
    UIGestureRecognizerStateBegan = 1,
    UIGestureRecognizerStateChanged = 2,
    UIGestureRecognizerStateEnded = 3,
    UIGestureRecognizerStateCancelled = 4,
    UIGestureRecognizerStateFailed = 5,
    UIGestureRecognizerStateRecognized = UIGestureRecognizerStateEnded,
};

class UIGestureRecognizer;

class UIGestureRecognizerDelegate {
  public:
    virtual ~UIGestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(UIGestureRecognizer*) { return true; }
    virtual bool gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(UIGestureRecognizer*,
                                                                                     UIGestureRecognizer*) {
        return false;
    }
    virtual bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer*, UITouch*) { return true; }
};

class UIGestureRecognizer : public std::enable_shared_from_this<UIGestureRecognizer> {
  public:
    using Action = std::function<void(UIGestureRecognizer* recognizer)>;

    UIGestureRecognizer() = default;
    virtual ~UIGestureRecognizer();
    UIGestureRecognizer(const UIGestureRecognizer&) = delete;
    UIGestureRecognizer& operator=(const UIGestureRecognizer&) = delete;

    void addTarget(const void* target, Action action);
    void removeTarget(const void* target);  // nullptr: every target

    UIGestureRecognizerState state() const { return state_; }
    UIView* view() const { return view_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e);
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool c) { cancelsTouchesInView_ = c; }
    UIGestureRecognizerDelegate* delegate() const { return delegate_; }
    void setDelegate(UIGestureRecognizerDelegate* d) { delegate_ = d; }  // not owned; clear before it dies
    virtual CGPoint locationInView(const UIView* view) const;            // centroid of the tracked touches
    size_t numberOfTouches() const { return touches_.size(); }
    CGPoint locationOfTouchInView(size_t index, const UIView* view) const;

    // Called by the window's touch dispatch.
    virtual void touchesBegan(const UITouchSet& touches, UIEvent* event);
    virtual void touchesMoved(const UITouchSet& touches, UIEvent* event);
    virtual void touchesEnded(const UITouchSet& touches, UIEvent* event);
    virtual void touchesCancelled(const UITouchSet& touches, UIEvent* event);
    virtual void reset();
    void attachToView(UIView* view) { view_ = view; }
    // Removes ended touches; resets once none is left and the recognizer has finished or failed.
    void touchesFinished(const UITouchSet& touches);

  protected:
    // Moves the state machine; recognition runs the cancellations and the actions.
    void setState(UIGestureRecognizerState s);
    const std::vector<std::shared_ptr<UITouch>>& trackedTouches() const { return touches_; }

  private:
    void didRecognize();
    void sendActions();

    struct Registration {
        const void* target;
        Action action;
    };
    std::vector<Registration> targets_;
    std::vector<std::shared_ptr<UITouch>> touches_;
    UIGestureRecognizerState state_ = UIGestureRecognizerStatePossible;
    UIView* view_ = nullptr;
    UIGestureRecognizerDelegate* delegate_ = nullptr;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
};

// Recognized when a touch lifts (numberOfTapsRequired-th tap) without moving more than 10 points.
class UITapGestureRecognizer : public UIGestureRecognizer {
  public:
    int numberOfTapsRequired() const { return taps_; }
    void setNumberOfTapsRequired(int n) { taps_ = n < 1 ? 1 : n; }
    int numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(int n) { touchesRequired_ = n < 1 ? 1 : n; }
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;
    void reset() override;

  private:
    int taps_ = 1, touchesRequired_ = 1;
    CGPoint start_{};
    int maxTouches_ = 0;
};

// Began once a touch has been held minimumPressDuration (default 0.5 s) without moving more than
// allowableMovement (10 points); Changed on moves after that; Ended when it lifts.
class UILongPressGestureRecognizer : public UIGestureRecognizer {
  public:
    double minimumPressDuration() const { return duration_; }
    void setMinimumPressDuration(double d) { duration_ = d < 0 ? 0 : d; }
    double allowableMovement() const { return movement_; }
    void setAllowableMovement(double m) { movement_ = m; }
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;
    void reset() override;

  private:
    double duration_ = 0.5, movement_ = 10;
    CGPoint start_{};
    vx::TimerRef timer_;
};

// Began once the touches move 10 points; Changed on every later move; translation and velocity in a
// view's coordinates (velocity from the last two moves; moves with no time between them are skipped).
class UIPanGestureRecognizer : public UIGestureRecognizer {
  public:
    size_t minimumNumberOfTouches() const { return minTouches_; }
    void setMinimumNumberOfTouches(size_t n) { minTouches_ = n; }
    size_t maximumNumberOfTouches() const { return maxTouches_; }
    void setMaximumNumberOfTouches(size_t n) { maxTouches_ = n; }
    CGPoint translationInView(const UIView* view) const;
    void setTranslationInView(CGPoint translation, const UIView* view);
    CGPoint velocityInView(const UIView* view) const;
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;
    void reset() override;

  private:
    size_t minTouches_ = 1, maxTouches_ = SIZE_MAX;
    CGPoint start_{}, last_{};  // window coordinates
    CGPoint velocity_{};        // points per second, window coordinates
    double lastTime_ = 0;
};

// Two touches moving apart or together: scale is their distance over the distance when the second touch
// landed (times the scale last set); Began once the distance changed by 4 points, Changed on every later
// move, Ended when a touch lifts. velocity in scale per second. On the desktop the window turns
// ctrl + wheel into a pinch (wheelPinch): each step multiplies the scale; a pause of 0.3 s ends it.
class UIPinchGestureRecognizer : public UIGestureRecognizer {
  public:
    double scale() const { return scale_; }
    void setScale(double scale);
    double velocity() const { return velocity_; }
    CGPoint locationInView(const UIView* view) const override;
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;
    void reset() override;
    // One wheel step of a desktop pinch at a window point.
    void wheelPinch(double factor, CGPoint windowLocation);

  private:
    double spread() const;  // distance between the first two tracked touches
    double scale_ = 1, velocity_ = 0;
    double baseScale_ = 1, baseSpread_ = 0;
    double lastTime_ = 0;
    bool wheel_ = false;
    CGPoint wheelLocation_{};
    vx::TimerRef wheelEnd_;
};
