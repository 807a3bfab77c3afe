// The motion of a scroll view along one axis after the finger lets go, as a function of the time since it
// started (so it steps the same on any clock): a deceleration that loses a fixed share of its speed every
// millisecond (the deceleration rate), a critically damped spring back to an edge it ran past, or an
// ease-in-out move to a target. A deceleration that reaches an edge either springs back from beyond it
// (bouncing) or stops there.
#pragma once

class ScrollAxisMotion {
  public:
    ScrollAxisMotion() = default;  // at rest at 0
    static ScrollAxisMotion rest(double position);
    // From `position` at `velocity` (points per second), slowing by `rate` per millisecond, kept within
    // [low, high] (beyond them only while bouncing).
    static ScrollAxisMotion decelerate(double position, double velocity, double rate, double low, double high,
                                       bool bounces);
    // From a position beyond [low, high], at rest, back to the nearer edge.
    static ScrollAxisMotion springBack(double position, double low, double high);
    static ScrollAxisMotion animate(double from, double to, double duration);

    double positionAt(double t) const;
    bool isFinishedAt(double t) const;
    double endPosition() const;  // where it comes to rest

    // Travel of a free deceleration until it stops.
    static double decelerationDistance(double velocity, double rate);
    // How far content goes past an edge when the finger goes `overshoot` past it, in a view `dimension`
    // long: about half as far, never more than the view.
    static double rubberBand(double overshoot, double dimension);

  private:
    enum class Kind { Rest, Decelerate, Animate };
    Kind kind_ = Kind::Rest;
    double x0_ = 0, v0_ = 0, rate_ = 0.998;
    double stopTime_ = 0;   // deceleration: when it stops (free) or reaches the edge
    double edge_ = 0;       // the edge it stops at or springs back to
    bool springs_ = false;  // after stopTime_, a spring from the edge with edgeVelocity_
    double edgeVelocity_ = 0;
    double springOffset0_ = 0;  // springBack: start offset from the edge
    double to_ = 0, duration_ = 0;
};
