#include "platform/uikit/LayerBackdrop.h"

#include <cairo.h>

#include <cmath>

#include "platform/graphics/SurfaceBlur.h"
#include "platform/uikit/CALayer.h"

LayerBackdrop::LayerBackdrop(cairo_t* cr, CALayer* layer, const LayerProps& shown, const PixelRect& target,
                             bool keep, const PixelRect& composed) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const CGAffineTransform toDevice{m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
    at_ = PixelRect::enclosing(shown.bounds, toDevice).intersected(target);
    if (at_.isEmpty()) return;
    LayerBacking& backing = layer->backing();
    if (keep && backing.backdrop && !backing.backdropStale && backing.backdropAt == at_) {
        surface_ = backing.backdrop.get();
        return;
    }
    // Part of the glass only: what lies behind the rest may still be last frame's. The old blur serves
    // here until the rectangle that holds the glass is composed (and composes these pixels again).
    if (keep && !composed.contains(at_)) {
        if (backing.backdrop && backing.backdropAt == at_) surface_ = backing.backdrop.get();
        return;
    }
    // What is drawn so far in this group, at the layer's pixels (a group's surface starts elsewhere).
    cairo_surface_t* drawn = cairo_get_group_target(cr);
    double dx = 0, dy = 0;
    cairo_surface_get_device_offset(drawn, &dx, &dy);
    const double radius = layer->backdropBlurRadius() * std::hypot(m.xx, m.yx);
    cairo_surface_t* blurred = blurredCopy(drawn, at_.x + int(std::lround(dx)), at_.y + int(std::lround(dy)),
                                           at_.width, at_.height, radius);
    if (!blurred) return;
    if (keep) {
        backing.backdrop.adopt(blurred);
        backing.backdropAt = at_;
        backing.backdropStale = false;
        surface_ = backing.backdrop.get();
    } else {
        surface_ = blurred;
        owned_ = true;
    }
}

LayerBackdrop::~LayerBackdrop() {
    if (owned_) cairo_surface_destroy(surface_);
}

void LayerBackdrop::paint(cairo_t* cr, const LayerProps& shown) const {
    if (!surface_) return;
    cairo_save(cr);
    cairo_new_path(cr);
    appendPathToCairo(cr, UIBezierPath::bezierPathWithRoundedRect(shown.bounds, shown.cornerRadius));
    cairo_clip(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, surface_, at_.x, at_.y);
    cairo_paint(cr);
    cairo_restore(cr);
}
