#include "platform/uikit/ContentSurfaces.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/uikit/CALayer.h"

namespace {

CGAffineTransform deviceTransform(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}

// Where a content surface made under `toDevice` lands: the same placement, the same pixels.
ContentPlacement placementFor(const CGAffineTransform& toDevice, const PixelRect& at, const CGRect& bounds,
                              const CGRect& modelBounds) {
    const double wholeX = std::floor(toDevice.tx), wholeY = std::floor(toDevice.ty);
    ContentPlacement p;
    p.a = toDevice.a;
    p.b = toDevice.b;
    p.c = toDevice.c;
    p.d = toDevice.d;
    p.fractionX = toDevice.tx - wholeX;
    p.fractionY = toDevice.ty - wholeY;
    p.relative = at.offset(-int(wholeX), -int(wholeY));
    p.bounds = bounds;
    p.modelBounds = modelBounds;
    return p;
}

// The pixels wholly inside a rounded rectangle on the pixel grid (none when it is turned): the larger of
// the two crosses it is made of.
PixelRect pixelsInside(const CGRect& bounds, double radius, const CGAffineTransform& t) {
    if (t.b != 0 || t.c != 0) return {};
    auto inside = [&](const CGRect& part) -> PixelRect {
        if (CGRectIsNull(part) || CGRectIsEmpty(part)) return {};
        const CGRect c = CGRectApplyAffineTransform(part, t);
        const int x0 = int(std::ceil(c.origin.x)), y0 = int(std::ceil(c.origin.y));
        const int x1 = int(std::floor(CGRectGetMaxX(c))), y1 = int(std::floor(CGRectGetMaxY(c)));
        return x1 > x0 && y1 > y0 ? PixelRect{x0, y0, x1 - x0, y1 - y0} : PixelRect{};
    };
    const PixelRect wide = inside(CGRectInset(bounds, radius, 0)),
                    high = inside(CGRectInset(bounds, 0, radius));
    return wide.area() >= high.area() ? wide : high;
}

}  // namespace

ContentSurfaces::ContentSurfaces(cairo_t* cr, const PixelRect& target) : cr_(cr), target_(target) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
    cairo_restore(cr);
    callerClipKnown_ = clip->status == CAIRO_STATUS_SUCCESS;
    for (int i = 0; callerClipKnown_ && i < clip->num_rectangles; ++i) {
        const cairo_rectangle_t& r = clip->rectangles[i];
        callerClip_.push_back(PixelRect::enclosing(CGRectMake(r.x, r.y, r.width, r.height)));
    }
    cairo_rectangle_list_destroy(clip);
}

void ContentSurfaces::pushClip(const LayerProps& p) {
    const CGAffineTransform toDevice = deviceTransform(cr_);
    const double radius =
        std::clamp(p.cornerRadius, 0.0, std::min(p.bounds.size.width, p.bounds.size.height) / 2);
    clips_.push_back({p.bounds, p.cornerRadius, radius > 0, toDevice,
                      PixelRect::enclosing(p.bounds, toDevice), pixelsInside(p.bounds, radius, toDevice)});
}

void ContentSurfaces::popClip() { clips_.pop_back(); }

bool ContentSurfaces::drawStraight(CALayer* layer, const LayerProps& p) {
    CGContext context(cr_);
    if (const UIImageRef& image = layer->contents()) image->draw(&context, p.bounds);
    cairo_save(cr_);
    layer->drawShown(&context, p);
    cairo_restore(cr_);
    return context.wantsStraightDrawing();
}

void ContentSurfaces::draw(CALayer* layer, const LayerProps& p) {
    LayerBacking& backing = layer->backing();
    if (!layer->drawsContent()) {
        // Nothing to keep: an image alone is what a surface would hold, drawn as it is (composed once, as a
        // fresh drawing composes it).
        backing.content.release();
        backing.contentStale = CGRectNull;
        if (layer->contents()) drawStraight(layer, p);
        return;
    }
    if (backing.drawnStraight) {
        backing.contentStale = CGRectNull;
        // Until it draws what a surface may keep.
        backing.drawnStraight = drawStraight(layer, p);
        return;
    }
    if (!layer->retainsDrawing()) {
        backing.contentStale = CGRectNull;
        drawStraight(layer, p);
        return;
    }
    const CGAffineTransform toDevice = deviceTransform(cr_);
    const CGRect extent =
        layer->contents() ? CGRectUnion(p.bounds, layer->contentExtent(p)) : layer->contentExtent(p);
    // One pixel more all round: antialiased edges reach into the pixels around a shape's exact extent.
    PixelRect at = PixelRect::enclosing(extent, toDevice).outset(1).intersected(target_);
    // The clips in force that cut into it go into the surface, and so does every rounded one (cairo fills
    // through the polygons of a rounded clip: the edge pixels of what it holds come out a little
    // differently than without it). A rectangle that holds it whole changes none of its pixels.
    std::vector<const ClipInForce*> cuts;
    for (const ClipInForce& m : clips_) {
        if (!m.rounded && m.inside.contains(at)) continue;
        cuts.push_back(&m);
        at = at.intersected(m.touched);
    }
    if (at.isEmpty()) return;
    ContentPlacement placement = placementFor(toDevice, at, p.bounds, layer->bounds());
    const double wholeX = std::floor(toDevice.tx), wholeY = std::floor(toDevice.ty);
    for (const ClipInForce* m : cuts) {
        CGAffineTransform t = m->toDevice;
        t.tx -= wholeX;
        t.ty -= wholeY;
        placement.clips.push_back({m->bounds, m->radius, t});
    }
    const bool whole = !backing.content || !backing.placement.sameAs(placement) || layer->animatesContent();
    const bool stale = whole || !CGRectIsNull(backing.contentStale);
    bool straight = false;
    if (whole) {
        straight = drawIntoSurface(layer, p, toDevice, at, nullptr, cuts);
    } else if (stale) {
        const PixelRect part =
            PixelRect::enclosing(CGRectIntersection(backing.contentStale, extent), toDevice)
                .outset(1)
                .intersected(at);
        if (!part.isEmpty()) straight = drawIntoSurface(layer, p, toDevice, at, &part, cuts);
    }
    if (stale) {
        backing.placement = std::move(placement);
        backing.contentAt = at;
        backing.contentStale = CGRectNull;
        // It drew nothing after all (a view with the empty drawRect): nothing to keep, an image alone drawn
        // as it is.
        if (!layer->drawsContent()) {
            backing.content.release();
            if (layer->contents()) drawStraight(layer, p);
            return;
        }
    }
    if (straight) {
        // Text, or paint over what lies beneath: drawn straight from now on.
        backing.content.release();
        backing.drawnStraight = true;
        drawStraight(layer, p);
        return;
    }
    showSurface(layer, at, !cuts.empty());
}

// Draws the layer's contents image and drawShown into its surface at `at` (device pixels) through the
// clips that cut into it; only inside `part` (device pixels) when given, the rest of the surface kept.
// The surface takes the device's coordinates (a device offset), so that everything is drawn with the
// very transforms it would have drawing straight into the frame. Answers whether the drawing wants to
// go straight into the frame (CGContext::wantsStraightDrawing).
bool ContentSurfaces::drawIntoSurface(CALayer* layer, const LayerProps& shown,
                                      const CGAffineTransform& toDevice, const PixelRect& at,
                                      const PixelRect* part, const std::vector<const ClipInForce*>& cuts) {
    LayerBacking& backing = layer->backing();
    cairo_surface_t* surface = part ? backing.content.get() : backing.content.make(at.width, at.height);
    if (!surface) return false;
    cairo_surface_set_device_offset(surface, -at.x, -at.y);
    cairo_t* cr = cairo_create(surface);
    if (part) {
        cairo_rectangle(cr, part->x, part->y, part->width, part->height);
        cairo_clip(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    for (const ClipInForce* m : cuts) {
        cairo_matrix_t clipMatrix;
        cairo_matrix_init(&clipMatrix, m->toDevice.a, m->toDevice.b, m->toDevice.c, m->toDevice.d,
                          m->toDevice.tx, m->toDevice.ty);
        cairo_set_matrix(cr, &clipMatrix);
        setRoundedRectPath(cr, m->bounds, m->radius);
        cairo_clip(cr);
    }
    cairo_matrix_t m;
    cairo_matrix_init(&m, toDevice.a, toDevice.b, toDevice.c, toDevice.d, toDevice.tx, toDevice.ty);
    cairo_set_matrix(cr, &m);
    CGContext context(cr);
    const UIImageRef& image = layer->contents();
    if (image) image->draw(&context, shown.bounds);
    context.setDrawsIntoOwnLayer(!image);  // nothing else on the surface: it is the drawing's own backing
    cairo_save(cr);
    layer->drawShown(&context, shown);
    cairo_restore(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_set_device_offset(surface, 0, 0);
    if (!part) backing.shownThroughBounds = false;
    backing.shownThroughBounds = backing.shownThroughBounds || context.shownThroughBounds();
    return context.wantsStraightDrawing();
}

// Paints the surface at its pixels as the drawing would have reached the frame: a view's backing through
// its bounds and every clip in force (a second time: a backing is drawn through them and then painted
// through them); another drawing with clips of its own through the caller's clip alone (the clips in force
// would cut its edges a second time).
void ContentSurfaces::showSurface(CALayer* layer, const PixelRect& at, bool throughCallersClipOnly) {
    const LayerBacking& backing = layer->backing();
    cairo_surface_t* surface = backing.content.get();
    if (!surface) return;
    cairo_save(cr_);
    if (backing.shownThroughBounds) {
        // The bounds the view drew in and was clipped to (its own, also while a bounds animation runs).
        const CGRect b = layer->bounds();
        cairo_rectangle(cr_, b.origin.x, b.origin.y, b.size.width, b.size.height);
        cairo_clip(cr_);
        throughCallersClipOnly = false;
    }
    cairo_identity_matrix(cr_);
    if (throughCallersClipOnly && callerClipKnown_) {
        cairo_reset_clip(cr_);
        for (const PixelRect& r : callerClip_) cairo_rectangle(cr_, r.x, r.y, r.width, r.height);
        cairo_clip(cr_);
    }
    cairo_set_source_surface(cr_, surface, at.x, at.y);
    cairo_paint(cr_);
    cairo_restore(cr_);
}
