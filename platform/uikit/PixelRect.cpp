/*
 * Implements the set operations on whole-pixel rectangles and the conversion from fractional
 * CGRects to the pixels they touch. Any rectangle with a non-positive width or height is treated
 * as empty: united skips it, intersected returns the default empty rectangle, and contains accepts
 * it. The transformed overload of enclosing maps the rectangle first and then rounds outward
 * through the plain overload.
 */
#include "platform/uikit/PixelRect.h"

#include <algorithm>
#include <cmath>

PixelRect PixelRect::united(const PixelRect& o) const {
    if (o.isEmpty()) return *this;
    if (isEmpty()) return o;
    // Example: {0,0,10,10} united with {5,20,10,5} gives x0=0 and y0=0, a width of max(10,15)-0=15
    // and a height of max(10,25)-0=25.
    const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    return {x0, y0, std::max(maxX(), o.maxX()) - x0, std::max(maxY(), o.maxY()) - y0};
}

PixelRect PixelRect::intersected(const PixelRect& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(maxX(), o.maxX()), y1 = std::min(maxY(), o.maxY());
    if (isEmpty() || o.isEmpty() || x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

bool PixelRect::contains(const PixelRect& o) const {
    return o.isEmpty() || (!isEmpty() && o.x >= x && o.y >= y && o.maxX() <= maxX() && o.maxY() <= maxY());
}

PixelRect PixelRect::outset(int pixels) const {
    if (isEmpty()) return *this;
    return {x - pixels, y - pixels, width + 2 * pixels, height + 2 * pixels};
}

PixelRect PixelRect::enclosing(const CGRect& r) {
    if (CGRectIsNull(r) || CGRectIsEmpty(r)) return {};
    const CGRect s = CGRectStandardize(r);
    // Far beyond any surface, well inside int: larger values are clamped (a huge layer still covers all).
    static constexpr double kLimit = 1 << 28;
    const auto clamp = [](double v) { return std::clamp(v, -kLimit, kLimit); };
    const double x0 = clamp(std::floor(s.origin.x)), y0 = clamp(std::floor(s.origin.y));
    const double x1 = clamp(std::ceil(s.origin.x + s.size.width)),
                 y1 = clamp(std::ceil(s.origin.y + s.size.height));
    // Rounding is outward. For example, origin 1.5 with width 2 floors to 1 and ceils 3.5 to 4,
    // which gives a width of 3.
    if (!(x1 > x0 && y1 > y0)) return {};  // NaN too
    return {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
}

PixelRect PixelRect::enclosing(const CGRect& r, const CGAffineTransform& t) {
    if (CGRectIsNull(r) || CGRectIsEmpty(r)) return {};
    return enclosing(CGRectApplyAffineTransform(CGRectStandardize(r), t));
}
