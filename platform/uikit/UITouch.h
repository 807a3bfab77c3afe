// Touches: UITouch (one finger or the mouse) with an identity, a phase, its location and previous
// location (convert with locationInView), a time stamp in CACurrentMediaTime() seconds (live events
// never share a stamp; scripted ones carry their script's time), and the view it began in, which keeps it
// until it ends. UIEvent is one delivery: its time stamp and every touch that is down. UITouchSet is the set
// of touches handed to touchesBegan/Moved/Ended/Cancelled (anyObject() picks one).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/Geometry.h"

class UIView;
class UIWindow;
class UIGestureRecognizer;

enum UITouchPhase {
    UITouchPhaseBegan = 0,
    UITouchPhaseMoved = 1,
    UITouchPhaseStationary = 2,
    UITouchPhaseEnded = 3,
    UITouchPhaseCancelled = 4,
};

class UITouch {
  public:
    UITouch(int64_t identifier, UIWindow* window, CGPoint windowLocation, double timestamp);

    int64_t identifier() const { return id_; }  // the finger's id (0 for the mouse)
    UITouchPhase phase() const { return phase_; }
    double timestamp() const { return timestamp_; }
    int tapCount() const { return tapCount_; }
    UIView* view() const;  // the view it began in (nullptr when it began on nothing or the view is gone)
    UIWindow* window() const { return window_; }
    // Location in a view's coordinates (nullptr: the window's).
    CGPoint locationInView(const UIView* view) const;
    CGPoint previousLocationInView(const UIView* view) const;
    const std::vector<UIGestureRecognizer*>& gestureRecognizers() const { return recognizers_; }

    // Used by the window's touch dispatch.
    void update(UITouchPhase phase, CGPoint windowLocation, double timestamp);
    void setView(const std::shared_ptr<UIView>& view);
    void setTapCount(int n) { tapCount_ = n; }
    CGPoint windowLocation() const { return location_; }
    bool deliversToView() const { return deliversToView_; }
    void setDeliversToView(bool d) { deliversToView_ = d; }
    std::vector<UIGestureRecognizer*>& recognizerList() { return recognizers_; }

  private:
    int64_t id_;
    UIWindow* window_;
    UITouchPhase phase_ = UITouchPhaseBegan;
    CGPoint location_, previous_;
    double timestamp_;
    int tapCount_ = 1;
    std::weak_ptr<UIView> view_;
    bool deliversToView_ = true;
    std::vector<UIGestureRecognizer*> recognizers_;
};

class UITouchSet {
  public:
    UITouchSet() = default;
    UITouchSet(std::vector<std::shared_ptr<UITouch>> touches) : touches_(std::move(touches)) {}
    UITouch* anyObject() const { return touches_.empty() ? nullptr : touches_.front().get(); }
    size_t count() const { return touches_.size(); }
    bool containsObject(const UITouch* t) const;
    std::vector<std::shared_ptr<UITouch>>::const_iterator begin() const { return touches_.begin(); }
    std::vector<std::shared_ptr<UITouch>>::const_iterator end() const { return touches_.end(); }
    void add(const std::shared_ptr<UITouch>& t) { touches_.push_back(t); }
    const std::vector<std::shared_ptr<UITouch>>& allObjects() const { return touches_; }

  private:
    std::vector<std::shared_ptr<UITouch>> touches_;
};

class UIEvent {
  public:
    UIEvent(double timestamp, UITouchSet allTouches) : timestamp_(timestamp), all_(std::move(allTouches)) {}
    double timestamp() const { return timestamp_; }
    const UITouchSet& allTouches() const { return all_; }
    UITouchSet touchesForView(const UIView* view) const;

  private:
    double timestamp_;
    UITouchSet all_;
};
