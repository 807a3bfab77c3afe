/*
 * Holds the per-layer retained surfaces and a process-wide byte count of them. CountedSurface adds
 * stride times height to the counter when it takes a surface and subtracts the same amount when it
 * lets go, so the total matches the surfaces held. The placement comparisons decide whether a kept
 * content surface still lands where the layer now lands.
 */
#include "platform/uikit/LayerBacking.h"

#include <cairo.h>

#include <atomic>
#include <cmath>

namespace {
std::atomic<int64_t> surfaceBytes{0};

// This tolerance is used for translations and pixel fractions; the linear parts, bounds and radii
// are compared exactly.
bool near(double a, double b) { return std::fabs(a - b) < 1e-6; }
}  // namespace

bool ClipPlacement::sameAs(const ClipPlacement& o) const {
    const CGAffineTransform& t = toDevice;
    const CGAffineTransform& u = o.toDevice;
    return bounds == o.bounds && radius == o.radius && t.a == u.a && t.b == u.b && t.c == u.c && t.d == u.d &&
           near(t.tx, u.tx) && near(t.ty, u.ty);
}

bool ContentPlacement::sameAs(const ContentPlacement& o) const {
    if (!(a == o.a && b == o.b && c == o.c && d == o.d && near(fractionX, o.fractionX) &&
          near(fractionY, o.fractionY) && relative == o.relative && bounds == o.bounds &&
          modelBounds == o.modelBounds && clips.size() == o.clips.size()))
        return false;
    // Clips are compared in order, so the same clips in another order count as a different
    // placement.
    for (size_t i = 0; i < clips.size(); ++i)
        if (!clips[i].sameAs(o.clips[i])) return false;
    return true;
}

cairo_surface_t* CountedSurface::make(int width, int height) {
    // At the same size the surface is reused: its pixels are cleared to transparent and the byte
    // count is left unchanged.
    if (surface_ && width == width_ && height == height_) {
        cairo_t* cr = cairo_create(surface_);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_destroy(cr);
        return surface_;
    }
    release();
    adopt(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    return surface_;
}

void CountedSurface::adopt(cairo_surface_t* surface) {
    release();
    if (!surface) return;
    // A surface in an error state is destroyed and the holder stays empty, so get() returns null.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return;
    }
    surface_ = surface;
    width_ = cairo_image_surface_get_width(surface);
    height_ = cairo_image_surface_get_height(surface);
    surfaceBytes.fetch_add(int64_t(cairo_image_surface_get_stride(surface)) * height_);
}

void CountedSurface::release() {
    if (!surface_) return;
    surfaceBytes.fetch_sub(int64_t(cairo_image_surface_get_stride(surface_)) * height_);
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    width_ = height_ = 0;
}

void LayerBacking::releaseSurfaces() {
    content.release();
    contentAt = {};
    drawnStraight = false;
    shownThroughBounds = false;
    contentStale = CGRectNull;
    backdrop.release();
    backdropAt = {};
    // The backing returns to the state a fresh one starts in, with the backdrop stale by default.
    backdropStale = true;
}

int64_t retainedSurfaceBytes() { return surfaceBytes.load(); }
