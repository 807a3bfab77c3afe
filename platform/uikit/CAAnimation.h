// Layer animations: CABasicAnimation from a value to a value over a duration with a timing curve
// (CAMediaTimingFunction: linear, ease in/out, or a spring), a delegate and/or completion told whether
// it finished (true) or was removed or replaced first (false). Key paths: "position", "bounds",
// "bounds.size", "opacity", "backgroundColor", "transform", "transform.scale", "cornerRadius",
// "borderWidth", "shadowOpacity", "strokeStart", "strokeEnd", "lineWidth", "path", "fillColor",
// "strokeColor". A missing fromValue starts from the presentation value, a missing toValue ends at the
// model value. Times are CACurrentMediaTime() seconds.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "platform/graphics/Geometry.h"
#include "platform/graphics/UIBezierPath.h"
#include "platform/graphics/UIColor.h"

using AnimatableValue =
    std::variant<std::monostate, double, CGPoint, CGSize, CGRect, CGAffineTransform, UIColor, UIBezierPath>;

// Blends two values of the same kind (t may leave 0..1 for springs); mismatched kinds jump at t >= 1.
AnimatableValue interpolateValue(const AnimatableValue& from, const AnimatableValue& to, double t);

extern const char* const kCAMediaTimingFunctionLinear;
extern const char* const kCAMediaTimingFunctionEaseIn;
extern const char* const kCAMediaTimingFunctionEaseOut;
extern const char* const kCAMediaTimingFunctionEaseInEaseOut;
extern const char* const kCAMediaTimingFunctionDefault;

class CAMediaTimingFunction {
  public:
    CAMediaTimingFunction() : CAMediaTimingFunction(0.25, 0.1, 0.25, 1.0) {}  // the default curve
    CAMediaTimingFunction(double c1x, double c1y, double c2x, double c2y);
    static CAMediaTimingFunction functionWithName(const std::string& name);
    // A damped spring settling at the end of the duration: dampingRatio 1 = no overshoot; initialVelocity
    // in distances per duration (the system's spring-animation meaning).
    static CAMediaTimingFunction spring(double dampingRatio, double initialVelocity);
    // Progress (0 at the start, 1 at the end) for a time fraction in 0..1.
    double valueAt(double fraction) const;

  private:
    bool spring_ = false;
    double x1_ = 0, y1_ = 0, x2_ = 1, y2_ = 1;
    double damping_ = 1, velocity_ = 0;
};

extern const char* const kCAFillModeRemoved;
extern const char* const kCAFillModeForwards;
extern const char* const kCAFillModeBackwards;
extern const char* const kCAFillModeBoth;

class CAAnimation;

class CAAnimationDelegate {
  public:
    virtual ~CAAnimationDelegate() = default;
    virtual void animationDidStart(CAAnimation*) {}
    virtual void animationDidStop(CAAnimation*, bool /*finished*/) {}
};

class CAAnimation {
  public:
    virtual ~CAAnimation() = default;
    double duration() const { return duration_; }
    void setDuration(double d) { duration_ = d > 0 ? d : 0; }
    // Absolute start time in CACurrentMediaTime(); 0 = when added to a layer.
    double beginTime() const { return beginTime_; }
    void setBeginTime(double t) { beginTime_ = t; }
    const CAMediaTimingFunction& timingFunction() const { return timing_; }
    void setTimingFunction(const CAMediaTimingFunction& f) { timing_ = f; }
    bool isRemovedOnCompletion() const { return removedOnCompletion_; }
    void setRemovedOnCompletion(bool r) { removedOnCompletion_ = r; }
    const std::string& fillMode() const { return fillMode_; }
    void setFillMode(const std::string& m) { fillMode_ = m; }
    double repeatCount() const { return repeatCount_; }  // HUGE_VAL repeats for ever
    void setRepeatCount(double n) { repeatCount_ = n; }
    bool autoreverses() const { return autoreverses_; }
    void setAutoreverses(bool a) { autoreverses_ = a; }
    // The animation holds its delegate (as the system does).
    const std::shared_ptr<CAAnimationDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<CAAnimationDelegate> d) { delegate_ = std::move(d); }
    // Our shorthand for a delegate that only wants animationDidStop:finished:.
    void setCompletion(std::function<void(bool finished)> c) { completion_ = std::move(c); }
    const std::function<void(bool)>& completion() const { return completion_; }

    // Total active time (duration x repeats, doubled when autoreversing); infinite for endless repeats.
    double activeDuration() const;
    // Progress 0..1 along the curve for a time since the start (handles repeats and autoreverse).
    double progressAt(double elapsed) const;

  private:
    double duration_ = 0.25;
    double beginTime_ = 0;
    CAMediaTimingFunction timing_;
    bool removedOnCompletion_ = true;
    std::string fillMode_ = kCAFillModeRemoved;
    double repeatCount_ = 0;
    bool autoreverses_ = false;
    std::shared_ptr<CAAnimationDelegate> delegate_;
    std::function<void(bool)> completion_;
};

class CABasicAnimation : public CAAnimation {
  public:
    static std::shared_ptr<CABasicAnimation> animationWithKeyPath(const std::string& keyPath);
    const std::string& keyPath() const { return keyPath_; }
    void setKeyPath(const std::string& k) { keyPath_ = k; }
    const AnimatableValue& fromValue() const { return from_; }
    void setFromValue(const AnimatableValue& v) { from_ = v; }
    const AnimatableValue& toValue() const { return to_; }
    void setToValue(const AnimatableValue& v) { to_ = v; }

  private:
    std::string keyPath_;
    AnimatableValue from_, to_;
};
