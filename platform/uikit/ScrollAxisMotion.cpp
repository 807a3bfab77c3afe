/*
 * Works out the motion of one scroll axis in closed form from the time since it began, so no state
 * moves between frames. The factory functions build a value of one kind, and positionAt,
 * isFinishedAt and endPosition switch on that kind. A Decelerate value is an exponential slowdown
 * until stopTime_, optionally followed by a critically damped spring around edge_. That spring
 * starts with edgeVelocity_ and springOffset0_. springBack reuses the Decelerate kind with
 * stopTime_ 0, so it is a spring alone.
 */
#include "platform/uikit/ScrollAxisMotion.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kStopSpeed = 5;        // points per second: below this a deceleration ends
constexpr double kSpringOmega = 13;     // 1/s: settles in about 0.4 s
constexpr double kMaxEdgeSpeed = 1400;  // a bounce never starts faster (an overshoot of about 40 pt)
constexpr double kSettle = 0.5;         // points: a spring this close is at rest

// lambda = -ln(rate) per millisecond, as per second.
double decay(double rate) { return -std::log(std::clamp(rate, 0.5, 0.99999)) * 1000; }

// Critically damped spring: offset from its rest point.
double spring(double x0, double v0, double t) {
    return (x0 + (v0 + kSpringOmega * x0) * t) * std::exp(-kSpringOmega * t);
}
double springVelocity(double x0, double v0, double t) {
    return (v0 - kSpringOmega * (v0 + kSpringOmega * x0) * t) * std::exp(-kSpringOmega * t);
}
// Besides an offset under kSettle and a speed under 20 pt/s, it waits at least 1/kSpringOmega ≈
// 0.077 s.
bool springSettled(double x0, double v0, double t) {
    return t > 1 / kSpringOmega && std::fabs(spring(x0, v0, t)) < kSettle &&
           std::fabs(springVelocity(x0, v0, t)) < 20;
}
}  // namespace

ScrollAxisMotion ScrollAxisMotion::rest(double position) {
    ScrollAxisMotion m;
    m.x0_ = position;
    return m;
}

double ScrollAxisMotion::decelerationDistance(double velocity, double rate) { return velocity / decay(rate); }

double ScrollAxisMotion::rubberBand(double overshoot, double dimension) {
    if (dimension <= 0) return 0;
    const double d = std::fabs(overshoot);
    // Near the edge shown ≈ 0.55 overshoot, and it nears dimension but never reaches it: 400 pt
    // past in a 400 pt view shows (1 - 1/1.55) × 400 ≈ 142 pt.
    const double shown = (1 - 1 / (d * 0.55 / dimension + 1)) * dimension;
    return overshoot < 0 ? -shown : shown;
}

ScrollAxisMotion ScrollAxisMotion::decelerate(double position, double velocity, double rate, double low,
                                              double high, bool bounces) {
    // An inverted range collapses to the single point low.
    high = std::max(low, high);
    if (position < low || position > high) {
        // Already past an edge: a flick outward only adds to the bounce; inward it springs home too.
        ScrollAxisMotion m = springBack(position, low, high);
        if (bounces) m.edgeVelocity_ = std::clamp(velocity, -kMaxEdgeSpeed, kMaxEdgeSpeed);
        return m;
    }
    ScrollAxisMotion m;
    m.kind_ = Kind::Decelerate;
    m.x0_ = position;
    m.v0_ = velocity;
    m.rate_ = rate;
    const double lambda = decay(rate);
    // Slow flicks end at once at the start, discarding the fields set above.
    if (std::fabs(velocity) <= kStopSpeed) return rest(position);
    // Speed v e^-lambda t falls to kStopSpeed here: 1000 pt/s with lambda 2 stops after ln(200)/2
    // ≈ 2.65 s.
    m.stopTime_ = std::log(std::fabs(velocity) / kStopSpeed) / lambda;
    m.edge_ = m.x0_ + velocity / lambda * (1 - std::exp(-lambda * m.stopTime_));
    // Does it reach an edge first? x(t) = x0 + v/lambda (1 - e^-lambda t).
    const double limit = velocity > 0 ? high : low;
    if ((velocity > 0 && m.edge_ > limit) || (velocity < 0 && m.edge_ < limit)) {
        // Solves x(tc) = limit: e^-lambda tc = 1 - (limit - x0) lambda / v, and the speed at the
        // edge is v times that same fraction.
        const double frac = 1 - (limit - position) * lambda / velocity;
        const double tc = frac > 0 ? -std::log(frac) / lambda : 0;
        m.stopTime_ = tc;
        m.edge_ = limit;
        // Without bouncing the motion halts at the edge at tc, whatever speed it still has.
        if (bounces) {
            // springOffset0_ stays 0, so the spring leaves the edge at edgeVelocity_, runs past it
            // and comes back.
            m.springs_ = true;
            m.edgeVelocity_ = std::clamp(velocity * std::exp(-lambda * tc), -kMaxEdgeSpeed, kMaxEdgeSpeed);
        }
    }
    return m;
}

ScrollAxisMotion ScrollAxisMotion::springBack(double position, double low, double high) {
    ScrollAxisMotion m;
    m.kind_ = Kind::Decelerate;
    m.x0_ = position;
    m.edge_ = std::clamp(position, low, std::max(low, high));
    m.stopTime_ = 0;
    m.springs_ = position != m.edge_;
    m.springOffset0_ = position - m.edge_;
    if (!m.springs_) return rest(position);
    return m;
}

ScrollAxisMotion ScrollAxisMotion::animate(double from, double to, double duration) {
    ScrollAxisMotion m;
    m.kind_ = Kind::Animate;
    m.x0_ = from;
    m.to_ = to;
    m.duration_ = std::max(0.0, duration);
    return m;
}

double ScrollAxisMotion::positionAt(double t) const {
    t = std::max(0.0, t);
    switch (kind_) {
        case Kind::Rest:
            return x0_;
        case Kind::Animate: {
            if (t >= duration_ || duration_ <= 0) return to_;
            const double u = t / duration_;
            // Quadratic ease in and out: u = 0.25 gives 0.125, u = 0.5 gives 0.5.
            const double e = u < 0.5 ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
            return x0_ + (to_ - x0_) * e;
        }
        case Kind::Decelerate:
            break;
    }
    if (t < stopTime_) return x0_ + v0_ / decay(rate_) * (1 - std::exp(-decay(rate_) * t));
    if (!springs_) return edge_;
    // Spring time counts from stopTime_, when the edge was reached.
    return edge_ + spring(springOffset0_, edgeVelocity_, t - stopTime_);
}

bool ScrollAxisMotion::isFinishedAt(double t) const {
    switch (kind_) {
        case Kind::Rest:
            return true;
        case Kind::Animate:
            // A zero duration is finished at t = 0.
            return t >= duration_;
        case Kind::Decelerate:
            break;
    }
    if (t < stopTime_) return false;
    return !springs_ || springSettled(springOffset0_, edgeVelocity_, t - stopTime_);
}

double ScrollAxisMotion::endPosition() const {
    switch (kind_) {
        case Kind::Rest:
            return x0_;
        case Kind::Animate:
            return to_;
        case Kind::Decelerate:
            // For a springing motion edge_ is where the spring comes to rest, not the farthest
            // point reached.
            return edge_;
    }
    return x0_;
}
