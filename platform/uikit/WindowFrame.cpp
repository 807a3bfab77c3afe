/*
 * Fits a layout given in points into a pixel buffer that the caller owns, and draws frames there.
 * attach keeps the buffer and makes a cairo surface over only the centred drawing rectangle, then
 * invalidates the compositor so the next draw repaints the whole layout. draw paints the black
 * bars once after each attach, lets the compositor redraw what changed inside the drawing, and
 * answers the rectangles to show in whole-window pixels. detach destroys only that surface; the
 * pixels stay the caller's.
 */
#include "platform/uikit/WindowFrame.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

WindowFit WindowFit::of(CGSize points, int width, int height) {
    // Written as !(x > 0) so that NaN sizes are rejected too; the empty fit has scale 0 and an
    // empty drawing.
    if (width <= 0 || height <= 0 || !(points.width > 0) || !(points.height > 0)) return {};
    // The smaller ratio makes the layout fit both ways: 400x800 points in 1000x1000 pixels gives
    // min(2.5, 1.25) = 1.25, so w = 500, h = 1000 and the drawing is {250, 0, 500, 1000}.
    const double scale = std::min(width / points.width, height / points.height);
    // Rounding could pass the window's edge by a pixel or reach 0, so the clamp keeps each side
    // between 1 and the window's size.
    const int w = std::clamp(int(std::lround(points.width * scale)), 1, width);
    const int h = std::clamp(int(std::lround(points.height * scale)), 1, height);
    return {scale, {(width - w) / 2, (height - h) / 2, w, h}};
}

CGPoint WindowFit::pointAt(CGPoint pixel) const {
    // With no fit there is no scale to divide by, so every pixel maps to the origin.
    if (scale <= 0) return {};
    return {(pixel.x - drawing.x) / scale, (pixel.y - drawing.y) / scale};
}

WindowFrame::~WindowFrame() { detach(); }

void WindowFrame::detach() {
    if (drawing_) cairo_surface_destroy(drawing_);
    drawing_ = nullptr;
    pixels_ = nullptr;
    width_ = height_ = stride_ = 0;
    fit_ = {};
    bars_ = false;
}

bool WindowFrame::attach(unsigned char* pixels, int width, int height, int stride, CGSize points) {
    detach();
    // Each row must hold width 32-bit pixels, which is 4 bytes each.
    if (!pixels || width <= 0 || height <= 0 || stride < width * 4) return false;
    pixels_ = pixels;
    width_ = width;
    height_ = height;
    stride_ = stride;
    fit_ = WindowFit::of(points, width, height);
    const PixelRect& d = fit_.drawing;
    if (!d.isEmpty()) {
        // The surface begins at the drawing's top-left corner and shares the whole buffer's
        // stride, so the compositor works in drawing-relative pixels.
        drawing_ = cairo_image_surface_create_for_data(pixels + ptrdiff_t(d.y) * stride + ptrdiff_t(d.x) * 4,
                                                       CAIRO_FORMAT_ARGB32, d.width, d.height, stride);
        if (cairo_surface_status(drawing_) != CAIRO_STATUS_SUCCESS) {
            detach();
            return false;
        }
    }
    bars_ = true;
    compositor_.invalidate();
    return true;
}

const std::vector<PixelRect>& WindowFrame::draw(UIWindow* window) {
    shown_.clear();
    if (!pixels_) return shown_;
    const PixelRect& d = fit_.drawing;
    if (bars_) {
        // Black around the layout, once: the layout's own pixels are drawn whole below.
        cairo_surface_t* all =
            cairo_image_surface_create_for_data(pixels_, CAIRO_FORMAT_ARGB32, width_, height_, stride_);
        cairo_t* cr = cairo_create(all);
        cairo_rectangle(cr, 0, 0, width_, height_);
        // Under the even-odd rule the inner rectangle cuts a hole, so only the bars outside the
        // drawing are filled.
        if (!d.isEmpty()) cairo_rectangle(cr, d.x, d.y, d.width, d.height);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_fill(cr);
        cairo_destroy(cr);
        cairo_surface_flush(all);
        cairo_surface_destroy(all);
    }
    if (drawing_) {
        const DamageRegion& drawn = compositor_.drawFrame(window, drawing_, fit_.scale);
        // When the bars were just painted, the whole-window rectangle added below already covers
        // these pixels.
        if (!bars_)
            for (const PixelRect& r : drawn.rects()) shown_.push_back(r.offset(d.x, d.y));
    }
    if (bars_) shown_.push_back({0, 0, width_, height_});
    bars_ = false;
    return shown_;
}
