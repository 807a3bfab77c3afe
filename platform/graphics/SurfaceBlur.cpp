#include "platform/graphics/SurfaceBlur.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kPasses = 3;
constexpr int kMaxShrink = 8;

// One box pass of `radius` along a line of `count` pixels `stride` words apart (in place), the line's
// ends repeated beyond it. Premultiplied channels stay premultiplied: each is averaged alike.
void boxLine(uint32_t* line, int count, int stride, int radius, std::vector<uint32_t>& copy) {
    copy.resize(size_t(count));
    for (int i = 0; i < count; ++i) copy[size_t(i)] = line[i * stride];
    const int window = 2 * radius + 1;
    auto at = [&](int i) { return copy[size_t(std::clamp(i, 0, count - 1))]; };
    uint32_t sum[4] = {};
    for (int i = -radius; i <= radius; ++i)
        for (int c = 0; c < 4; ++c) sum[c] += (at(i) >> (8 * c)) & 0xff;
    for (int i = 0; i < count; ++i) {
        uint32_t out = 0;
        for (int c = 0; c < 4; ++c) out |= ((sum[c] + uint32_t(window / 2)) / uint32_t(window)) << (8 * c);
        line[i * stride] = out;
        const uint32_t leaving = at(i - radius), entering = at(i + radius + 1);
        for (int c = 0; c < 4; ++c) sum[c] += ((entering >> (8 * c)) & 0xff) - ((leaving >> (8 * c)) & 0xff);
    }
}

void boxBlur(cairo_surface_t* s, int radius) {
    if (radius < 1) return;
    cairo_surface_flush(s);
    auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s) / 4;
    std::vector<uint32_t> copy;
    for (int pass = 0; pass < kPasses; ++pass) {
        for (int y = 0; y < h; ++y) boxLine(data + y * stride, w, 1, radius, copy);
        for (int x = 0; x < w; ++x) boxLine(data + x, h, stride, radius, copy);
    }
    cairo_surface_mark_dirty(s);
}

// Draws `from` scaled to fill a new surface of w x h, its edges repeated.
cairo_surface_t* scaledCopy(cairo_surface_t* from, int w, int h, cairo_filter_t filter) {
    cairo_surface_t* to = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(to);
    cairo_scale(cr, double(w) / cairo_image_surface_get_width(from),
                double(h) / cairo_image_surface_get_height(from));
    cairo_set_source_surface(cr, from, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), filter);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return to;
}

}  // namespace

cairo_surface_t* blurredCopy(cairo_surface_t* source, int x, int y, int width, int height, double radius) {
    if (!source || cairo_surface_get_type(source) != CAIRO_SURFACE_TYPE_IMAGE) return nullptr;
    const int sw = cairo_image_surface_get_width(source), sh = cairo_image_surface_get_height(source);
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(sw, x + width), y1 = std::min(sh, y + height);
    if (x1 <= x0 || y1 <= y0) return nullptr;
    // The part, where it lies in the result (the rest of the result repeats its edges).
    cairo_surface_t* part = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0, y1 - y0);
    cairo_t* cr = cairo_create(part);
    cairo_set_source_surface(cr, source, -x0, -y0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);

    // Shrunk so that the box is about three pixels: the same look for a fraction of the work.
    const int shrink = std::clamp(int(radius / 3), 1, kMaxShrink);
    const int smallW = std::max(1, (x1 - x0 + shrink - 1) / shrink);
    const int smallH = std::max(1, (y1 - y0 + shrink - 1) / shrink);
    cairo_surface_t* small = shrink > 1 ? scaledCopy(part, smallW, smallH, CAIRO_FILTER_GOOD) : part;
    // Three passes of a box of radius r spread like a Gaussian of deviation sqrt(r (r + 1)), about r.
    boxBlur(small, std::max(1, int(std::lround(radius / shrink))));
    cairo_surface_t* blurred = small;
    if (shrink > 1) {
        cairo_surface_destroy(part);
        blurred = scaledCopy(small, x1 - x0, y1 - y0, CAIRO_FILTER_BILINEAR);
        cairo_surface_destroy(small);
    }
    if (x0 == x && y0 == y && x1 - x0 == width && y1 - y0 == height) return blurred;
    cairo_surface_t* result = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr = cairo_create(result);
    cairo_set_source_surface(cr, blurred, x0 - x, y0 - y);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(blurred);
    return result;
}
