// VMXMultiDragView: the base of the editors in which one finger drags one of several points of a graph
// (the envelope editor, the mix-envelope editor). It decides which touches the view claims and which
// point a touch takes, and turns finger movement into changes of an integer pair (first = horizontal,
// second = vertical); what the pair means is the subclass's.
//
//   class MyEditor : public vx::VMXMultiDragView {
//       void layout() { setTargetCount(3); for (int i = 0; i < 3; ++i) setLocation(i, handleCentre(i)); }
//       IntPair getPointValue(int point) override;                        // the pair at drag start
//       FloatPair clipPointValue(int point, FloatPair proposed) override; // clamp to the limits
//       void setPointValue(int point, IntPair value) override;            // store an accepted pair
//   };
//
// Taking a point: the first point in the priority order within 16 pt of the touch, else the first within
// 64 pt; a touch near none falls through to the views behind, and near a friend editor's point (one lying
// over the same area) the friend wins unless one of this view's points is within 16 pt. Dragging is
// relative and speed-dependent: each move adds v x |v| per axis to a fractional pair, v being the
// finger's speed in points per 1/140 s times the sensitivity; the pair is clamped by the subclass and
// rounded half away from zero, and a changed rounded pair is stored. Moving up raises `second`. A move
// whose time stamp is not after the last used one changes nothing. Nothing is allocated while dragging.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/uikit/UIView.h"

namespace vx {

struct IntPair {
    int first = 0, second = 0;
    bool operator==(const IntPair&) const = default;
};

struct FloatPair {
    float first = 0, second = 0;
    bool operator==(const FloatPair&) const = default;
};

class VMXMultiDragView : public UIView {
  public:
    static constexpr float kPriorityRadius = 16.0f;
    static constexpr float kHitRadius = 64.0f;
    static constexpr double kSpeedUnitsPerSecond = 140;  // finger speed is measured per 1/140 s
    // The single-precision square root of 100/128.
    static constexpr float kDefaultTouchSensitivity = 0.8838835f;

    VMXMultiDragView();                              // init
    explicit VMXMultiDragView(const CGRect& frame);  // initWithFrame: (and initWithCoder:, with its frame)
    ~VMXMultiDragView() override;

    // Set-up, by the subclass.
    int targetCount() const { return targetCount_; }
    // Sizes the locations (new ones at (0, 0)) and resets the priority order to 0, 1, ..., n - 1.
    void setTargetCount(int n);
    void setLocation(int index, CGPoint location);  // out-of-range indices are ignored
    CGPoint getLocation(int index) const;           // (0, 0) out of range
    // Copies targetCount entries (missing ones keep their place in the old order).
    void setPriorityOrder(const std::vector<int>& order);
    // The order of a selection: `first` (when it is a target) before the other targets in ascending order.
    void setPriorityFirst(int first);
    const std::vector<CGPoint>& locations() const { return locations_; }
    void setLocations(const std::vector<CGPoint>& locations);
    const std::vector<int>& orders() const { return orders_; }
    void setOrders(const std::vector<int>& orders);
    VMXMultiDragView* friendView() const { return friendView_.lock().get(); }
    void setFriendView(const std::shared_ptr<VMXMultiDragView>& view) { friendView_ = view; }
    float priorityRadius() const { return priorityRadius_; }
    void setPriorityRadius(float r) { priorityRadius_ = r; }
    float hitRadius() const { return hitRadius_; }
    void setHitRadius(float r) { hitRadius_ = r; }
    int targetIndex() const { return targetIndex_; }
    CGPoint lastTrackPoint() const { return lastTrackPoint_; }
    double lastTrackTime() const { return lastTrackTime_; }
    IntPair iValue() const { return iValue_; }
    FloatPair fValue() const { return fValue_; }

    // Hooks the base sends to itself.
    virtual void setTargetIndex(int point) { targetIndex_ = point; }  // a touch takes hold of a point
    virtual void startPointDrag(int point) { (void)point; }           // right after setTargetIndex
    virtual IntPair getPointValue(int point) {                        // at the start of a drag
        (void)point;
        return {};
    }
    virtual FloatPair clipPointValue(int point, FloatPair proposed) {  // on every movement
        (void)point;
        return proposed;
    }
    virtual void setPointValue(int point, IntPair value) {  // when the rounded pair changed
        (void)point;
        (void)value;
    }
    virtual void endPointDrag(int point) { (void)point; }  // the touch ended or was cancelled
    virtual float getHorizontalTouchSensitivity() { return kDefaultTouchSensitivity; }
    virtual float getVerticalTouchSensitivity() { return kDefaultTouchSensitivity; }

    // Hit testing.
    UIView* hitTest(CGPoint point, UIEvent* event) override;
    bool subHitTest(CGPoint point) const;  // within priorityRadius of one of this view's points
    bool hitTestWithRadius(CGPoint point, float radius) const;

    // Touches: every touch of a set goes through one per-touch operation; cancelled is handled as ended.
    // Touches are never passed on.
    using TouchOperation = std::function<void(UITouch* touch)>;
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;
    void handleTouchList(const UITouchSet& touches, const TouchOperation& operation);
    void touchBegan(UITouch* touch, UIEvent* event);
    void touchMoved(UITouch* touch, UIEvent* event);
    void touchEnded(UITouch* touch);

  protected:
    void prepareDragPoint(CGPoint p);
    void track2D(CGPoint p, UIEvent* event);

  private:
    void initialize();
    static bool within(CGPoint touch, CGPoint location, float radius);

    int targetCount_ = 0;
    int targetIndex_ = -1;
    float priorityRadius_ = kPriorityRadius;
    float hitRadius_ = kHitRadius;
    std::weak_ptr<VMXMultiDragView> friendView_;
    double lastTrackTime_ = 0;
    IntPair iValue_;
    FloatPair fValue_;
    CGPoint lastTrackPoint_{};
    std::vector<CGPoint> locations_;
    std::vector<int> orders_;
};

}  // namespace vx
