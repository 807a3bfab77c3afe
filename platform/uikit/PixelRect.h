// A rectangle of whole device pixels (a frame's or a cached drawing's), and the smallest one that holds
// a rectangle of fractional pixels. Empty when its width or height is not positive; unions ignore empty
// ones.
#pragma once

#include <cstdint>

#include "platform/graphics/Geometry.h"

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    int maxX() const { return x + width; }
    int maxY() const { return y + height; }
    int64_t area() const { return isEmpty() ? 0 : int64_t(width) * height; }
    bool operator==(const PixelRect&) const = default;

    PixelRect united(const PixelRect& o) const;
    PixelRect intersected(const PixelRect& o) const;  // empty when they do not meet
    bool intersects(const PixelRect& o) const { return !intersected(o).isEmpty(); }
    bool contains(const PixelRect& o) const;
    PixelRect outset(int pixels) const;
    PixelRect offset(int dx, int dy) const { return {x + dx, y + dy, width, height}; }
    CGRect cgRect() const { return CGRectMake(x, y, width, height); }

    // The pixels a rectangle touches (empty for a null or empty one, or one beyond int range).
    static PixelRect enclosing(const CGRect& r);
    // The pixels `r` (in a space mapped to pixels by `t`) touches.
    static PixelRect enclosing(const CGRect& r, const CGAffineTransform& t);
};
