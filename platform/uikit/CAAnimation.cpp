/*
 * Timing math for layer animations. interpolateValue blends two AnimatableValues of the same
 * alternative. CAMediaTimingFunction maps a time fraction to progress, either through a cubic
 * Bézier solved by bisection or through a damped-spring formula. CAAnimation::progressAt folds
 * elapsed time through repeats and autoreverse before asking its timing function for progress.
 */
#include "platform/uikit/CAAnimation.h"

#include <algorithm>
#include <cmath>

const char* const kCAMediaTimingFunctionLinear = "linear";
const char* const kCAMediaTimingFunctionEaseIn = "easeIn";
const char* const kCAMediaTimingFunctionEaseOut = "easeOut";
const char* const kCAMediaTimingFunctionEaseInEaseOut = "easeInEaseOut";
const char* const kCAMediaTimingFunctionDefault = "default";
const char* const kCAFillModeRemoved = "removed";
const char* const kCAFillModeForwards = "forwards";
const char* const kCAFillModeBackwards = "backwards";
const char* const kCAFillModeBoth = "both";

namespace {
double lerp(double a, double b, double t) { return a + (b - a) * t; }
}  // namespace

AnimatableValue interpolateValue(const AnimatableValue& from, const AnimatableValue& to, double t) {
    // Mismatched alternatives, and monostate, cannot blend and jump to the target once t reaches
    // 1.
    if (from.index() != to.index()) return t >= 1 ? to : from;
    if (auto* a = std::get_if<double>(&from)) return lerp(*a, std::get<double>(to), t);
    if (auto* a = std::get_if<CGPoint>(&from)) {
        const CGPoint b = std::get<CGPoint>(to);
        return CGPoint{lerp(a->x, b.x, t), lerp(a->y, b.y, t)};
    }
    if (auto* a = std::get_if<CGSize>(&from)) {
        const CGSize b = std::get<CGSize>(to);
        return CGSize{lerp(a->width, b.width, t), lerp(a->height, b.height, t)};
    }
    if (auto* a = std::get_if<CGRect>(&from)) {
        const CGRect b = std::get<CGRect>(to);
        return CGRectMake(lerp(a->origin.x, b.origin.x, t), lerp(a->origin.y, b.origin.y, t),
                          lerp(a->size.width, b.size.width, t), lerp(a->size.height, b.size.height, t));
    }
    if (auto* a = std::get_if<CGAffineTransform>(&from)) {
        const CGAffineTransform b = std::get<CGAffineTransform>(to);
        return CGAffineTransform{lerp(a->a, b.a, t), lerp(a->b, b.b, t),   lerp(a->c, b.c, t),
                                 lerp(a->d, b.d, t), lerp(a->tx, b.tx, t), lerp(a->ty, b.ty, t)};
    }
    // Colors clamp t so a spring overshoot cannot push a color past its endpoints; the other kinds
    // follow t outside 0..1 and overshoot.
    if (auto* a = std::get_if<UIColor>(&from))
        return a->interpolate(std::get<UIColor>(to), std::clamp(t, 0.0, 1.0));
    if (auto* a = std::get_if<UIBezierPath>(&from)) return a->interpolate(std::get<UIBezierPath>(to), t);
    return t >= 1 ? to : from;
}

// The x controls are clamped to 0..1 so x rises steadily along the curve and bisection finds one
// answer; the y controls stay free, letting a curve overshoot.
CAMediaTimingFunction::CAMediaTimingFunction(double c1x, double c1y, double c2x, double c2y)
    : x1_(std::clamp(c1x, 0.0, 1.0)), y1_(c1y), x2_(std::clamp(c2x, 0.0, 1.0)), y2_(c2y) {}

CAMediaTimingFunction CAMediaTimingFunction::functionWithName(const std::string& name) {
    if (name == kCAMediaTimingFunctionLinear) return {0, 0, 1, 1};
    if (name == kCAMediaTimingFunctionEaseIn) return {0.42, 0, 1, 1};
    if (name == kCAMediaTimingFunctionEaseOut) return {0, 0, 0.58, 1};
    if (name == kCAMediaTimingFunctionEaseInEaseOut) return {0.42, 0, 0.58, 1};
    // Any other name, "default" included, gets the default curve (0.25, 0.1, 0.25, 1).
    return {};
}

CAMediaTimingFunction CAMediaTimingFunction::spring(double dampingRatio, double initialVelocity) {
    CAMediaTimingFunction f;
    f.spring_ = true;
    // Damping above 1 is treated as 1, the critically damped case.
    f.damping_ = std::clamp(dampingRatio, 0.01, 1.0);
    f.velocity_ = initialVelocity;
    return f;
}

double CAMediaTimingFunction::valueAt(double u) const {
    // Written as !(u > 0) so NaN also gives 0.
    if (!(u > 0)) return 0;
    if (u >= 1) return 1;
    if (spring_) {
        // Displacement from the target of a damped spring released at -1 with the initial velocity; the
        // natural frequency makes it settle within the duration.
        const double w = 12.0, z = damping_, x0 = -1, v0 = velocity_;
        double x;
        if (z >= 1) {
            x = (x0 + (v0 + w * x0) * u) * std::exp(-w * u);
        } else {
            const double wd = w * std::sqrt(1 - z * z);
            x = std::exp(-z * w * u) * (x0 * std::cos(wd * u) + (v0 + z * w * x0) / wd * std::sin(wd * u));
        }
        return 1 + x;
    }
    // Cubic bezier from (0,0) to (1,1): find the curve parameter whose x is u, answer its y.
    auto bez = [](double p1, double p2, double s) {
        const double r = 1 - s;
        return 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s;
    };
    // 60 halvings shrink the interval to about 2^-60, below double precision near 1.
    double lo = 0, hi = 1, s = u;
    for (int i = 0; i < 60; ++i) {
        s = (lo + hi) / 2;
        if (bez(x1_, x2_, s) < u)
            lo = s;
        else
            hi = s;
    }
    return bez(y1_, y2_, s);
}

double CAAnimation::activeDuration() const {
    // A repeat count of 0 or less plays once; fractional counts such as 2.5 are kept.
    const double repeats = repeatCount_ > 0 ? repeatCount_ : 1;
    if (std::isinf(repeats)) return INFINITY;
    return duration_ * repeats * (autoreverses_ ? 2 : 1);
}

double CAAnimation::progressAt(double elapsed) const {
    // A zero duration goes straight to the end state.
    if (duration_ <= 0) return autoreverses_ ? 0 : 1;
    const double total = activeDuration();
    // Past the end, progress stays at the final value: 1, or 0 when autoreversing.
    if (elapsed >= total) return timing_.valueAt(autoreverses_ ? 0 : 1);
    if (elapsed <= 0) return timing_.valueAt(0);
    const double period = duration_ * (autoreverses_ ? 2 : 1);
    // With duration 1 and autoreverse the period is 2: elapsed 1.5 gives local 1.5, mirrored to
    // 0.5, and elapsed 2.3 gives 0.3.
    double local = std::fmod(elapsed, period) / duration_;
    if (autoreverses_ && local > 1) local = 2 - local;
    return timing_.valueAt(local);
}

// Returns a new animation with default timing and only the key path set.
std::shared_ptr<CABasicAnimation> CABasicAnimation::animationWithKeyPath(const std::string& keyPath) {
    auto a = std::make_shared<CABasicAnimation>();
    a->setKeyPath(keyPath);
    return a;
}
