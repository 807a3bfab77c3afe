/*
 * Turns a circular arc into a start point and cubic segments of at most a quarter turn each. First
 * it forces the sweep into the requested on-screen direction and within one full turn.
 */
#include "platform/graphics/ArcDirection.h"

#include <cmath>

#include "platform/graphics/UIBezierPath.h"

void appendArcElements(std::vector<PathElement>& out, CGPoint center, CGFloat radius, CGFloat startAngle,
                       CGFloat endAngle, bool clockwiseOnScreen, bool lineToStart) {
    constexpr double twoPi = 2 * M_PI;
    double sweep = endAngle - startAngle;
    // Angles grow clockwise on a y-down screen: a clockwise arc has a positive sweep.
    if (clockwiseOnScreen) {
        // E.g. clockwise from 0 to -pi/2: the sweep -pi/2 becomes 3pi/2, the long way round.
        if (sweep < 0) sweep = std::fmod(sweep, twoPi) + twoPi;
        if (sweep > twoPi) sweep = twoPi;
    } else {
        if (sweep > 0) sweep = std::fmod(sweep, twoPi) - twoPi;
        if (sweep < -twoPi) sweep = -twoPi;
    }
    const CGPoint start{center.x + radius * std::cos(startAngle), center.y + radius * std::sin(startAngle)};
    out.push_back({lineToStart ? PathElement::LineTo : PathElement::MoveTo, {start, {}, {}}});
    // The epsilon keeps an exact quarter turn at one piece rather than two; a zero sweep still
    // gives one piece.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (M_PI / 2) - 1e-9)));
    const double step = sweep / pieces;
    // Standard cubic handle length for a circular arc; it takes step's sign, so the handles point
    // the way the arc travels.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    double a = startAngle;
    for (int i = 0; i < pieces; ++i) {
        const double b = a + step;
        const CGPoint p0{center.x + radius * std::cos(a), center.y + radius * std::sin(a)};
        const CGPoint p3{center.x + radius * std::cos(b), center.y + radius * std::sin(b)};
        const CGPoint c1{p0.x - k * radius * std::sin(a), p0.y + k * radius * std::cos(a)};
        const CGPoint c2{p3.x + k * radius * std::sin(b), p3.y - k * radius * std::cos(b)};
        out.push_back({PathElement::CurveTo, {c1, c2, p3}});
        a = b;
    }
}
