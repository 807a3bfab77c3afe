#include "platform/uikit/LayerCompositor.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/uikit/CALayer.h"
#include "platform/uikit/LayerBackdrop.h"

namespace {

void roundedRect(cairo_t* cr, const CGRect& r, double radius) {
    cairo_new_path(cr);
    appendPathToCairo(cr, UIBezierPath::bezierPathWithRoundedRect(r, radius));
}

void setSource(cairo_t* cr, const UIColor& c) {
    cairo_set_source_rgba(cr, c.red(), c.green(), c.blue(), c.alpha());
}

bool paints(const UIColor& c) { return c && c.alpha() > 0; }

void paintShadow(cairo_t* cr, const LayerProps& p) {
    const UIColor& c = p.shadowColor;
    if (!c || p.shadowOpacity <= 0 || !paints(p.backgroundColor)) return;
    const int passes = p.shadowRadius > 0 ? 6 : 1;
    const CGRect base = CGRectOffset(p.bounds, p.shadowOffset.width, p.shadowOffset.height);
    for (int i = 0; i < passes; ++i) {
        // Rings of growing size and falling weight approximate a blur of the shadow radius.
        const double spread = passes > 1 ? p.shadowRadius * (static_cast<double>(i) / (passes - 1) - 0.5) : 0;
        const CGRect r = CGRectInset(base, -spread, -spread);
        if (CGRectIsNull(r)) continue;
        roundedRect(cr, r, std::max(0.0, p.cornerRadius + spread));
        cairo_set_source_rgba(cr, c.red(), c.green(), c.blue(), c.alpha() * p.shadowOpacity / passes);
        cairo_fill(cr);
    }
}

void paintBorder(cairo_t* cr, const LayerProps& p) {
    if (p.borderWidth <= 0 || !paints(p.borderColor)) return;
    const double w = p.borderWidth;
    const CGRect inner = CGRectInset(p.bounds, w / 2, w / 2);
    if (CGRectIsNull(inner)) return;
    roundedRect(cr, inner, std::max(0.0, p.cornerRadius - w / 2));
    setSource(cr, p.borderColor);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

CGAffineTransform deviceTransform(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}

// Where a content surface made under `toDevice` lands: the same placement, the same pixels.
ContentPlacement placementFor(const CGAffineTransform& toDevice, const PixelRect& at, const CGRect& bounds) {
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

LayerCompositor::LayerCompositor(cairo_t* cr, double mediaTime, const PixelRect& target)
    : cr_(cr), time_(mediaTime), target_(target) {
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

void LayerCompositor::cullTo(const PixelRect& area) {
    culls_ = true;
    cull_ = area;
}

PixelRect LayerCompositor::targetOf(cairo_t* cr) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    cairo_restore(cr);
    return PixelRect::enclosing(CGRectMake(x0, y0, x1 - x0, y1 - y0));
}

bool LayerCompositor::culled(const CALayer* layer) const {
    return culls_ && !layer->backing().drawnExtent.intersects(cull_);
}

void LayerCompositor::composeLayer(CALayer* layer) {
    if (!layer || layer->isHidden() || culled(layer)) return;
    LayerProps scratch;
    const LayerProps& p = layer->shownAt(time_, scratch);
    if (p.opacity <= 0) return;
    const CGAffineTransform t = CALayer::transformToSuperlayer(p);
    if (t.a * t.d - t.b * t.c == 0) return;  // scaled to nothing
    cairo_save(cr_);
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_transform(cr_, &m);
    composeShown(layer, p);
    cairo_restore(cr_);
}

void LayerCompositor::composeContents(CALayer* layer) {
    if (!layer || layer->isHidden() || culled(layer)) return;
    LayerProps scratch;
    const LayerProps& p = layer->shownAt(time_, scratch);
    if (p.opacity <= 0) return;
    composeShown(layer, p);
}

void LayerCompositor::composeShown(CALayer* layer, const LayerProps& p) {
    cairo_t* cr = cr_;
    // The glass reads what lies behind before this layer's own group starts.
    std::unique_ptr<LayerBackdrop> backdrop;
    if (layer->backdropBlurRadius() > 0)
        backdrop = std::make_unique<LayerBackdrop>(cr, layer, p, target_, culls_ && !straight_);
    const bool group = p.opacity < 1;
    if (group) cairo_push_group(cr);
    paintShadow(cr, p);
    if (backdrop) backdrop->paint(cr, p);
    if (paints(p.backgroundColor)) {
        roundedRect(cr, p.bounds, p.cornerRadius);
        setSource(cr, p.backgroundColor);
        cairo_fill(cr);
    }
    cairo_save(cr);
    const bool masks = layer->masksToBounds();
    if (masks) {
        roundedRect(cr, p.bounds, p.cornerRadius);
        cairo_clip(cr);
        const CGAffineTransform toDevice = deviceTransform(cr);
        const double radius =
            std::clamp(p.cornerRadius, 0.0, std::min(p.bounds.size.width, p.bounds.size.height) / 2);
        masks_.push_back({p.bounds, p.cornerRadius, radius > 0, toDevice,
                          PixelRect::enclosing(p.bounds, toDevice),
                          pixelsInside(p.bounds, radius, toDevice)});
    }
    if (straight_)
        drawContentStraight(layer, p);
    else
        drawContent(layer, p);
    composeSublayers(layer);
    if (masks) masks_.pop_back();
    cairo_restore(cr);
    paintBorder(cr, p);
    if (group) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, p.opacity);
    }
}

void LayerCompositor::composeSublayers(CALayer* layer) {
    const auto& sublayers = layer->sublayers();
    bool ordered = true;
    for (const auto& s : sublayers) ordered = ordered && s->zPosition() == 0;
    if (!ordered) {
        for (const auto& s : layer->sublayersInDrawingOrder()) composeLayer(s.get());
        return;
    }
    // By index, each one held while it draws: drawing code that changes the tree cannot pull it away.
    for (size_t i = 0; i < sublayers.size(); ++i) {
        if (culled(sublayers[i].get())) continue;
        const std::shared_ptr<CALayer> keep = sublayers[i];
        composeLayer(keep.get());
    }
}

bool LayerCompositor::drawContentStraight(CALayer* layer, const LayerProps& p) {
    CGContext context(cr_);
    if (const UIImageRef& image = layer->contents()) image->draw(&context, p.bounds);
    cairo_save(cr_);
    layer->drawShown(&context, p);
    cairo_restore(cr_);
    return context.drewText();
}

void LayerCompositor::drawContent(CALayer* layer, const LayerProps& p) {
    LayerBacking& backing = layer->backing();
    if (!layer->contents() && !layer->drawsContent()) {
        backing.content.release();
        return;
    }
    if (backing.drawnStraight) {
        backing.contentStale = CGRectNull;
        // Until it draws no text.
        backing.drawnStraight = drawContentStraight(layer, p);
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
    std::vector<const MaskClip*> cuts;
    for (const MaskClip& m : masks_) {
        if (!m.rounded && m.inside.contains(at)) continue;
        cuts.push_back(&m);
        at = at.intersected(m.touched);
    }
    if (at.isEmpty()) return;
    ContentPlacement placement = placementFor(toDevice, at, p.bounds);
    const double wholeX = std::floor(toDevice.tx), wholeY = std::floor(toDevice.ty);
    for (const MaskClip* m : cuts) {
        CGAffineTransform t = m->toDevice;
        t.tx -= wholeX;
        t.ty -= wholeY;
        placement.clips.push_back({m->bounds, m->radius, t});
    }
    const bool whole = !backing.content || !backing.placement.sameAs(placement) || layer->animatesContent();
    const bool stale = whole || !CGRectIsNull(backing.contentStale);
    bool drewText = false;
    if (whole) {
        drewText = drawIntoSurface(layer, p, toDevice, at, nullptr, cuts);
    } else if (stale) {
        const PixelRect part =
            PixelRect::enclosing(CGRectIntersection(backing.contentStale, extent), toDevice)
                .outset(1)
                .intersected(at);
        if (!part.isEmpty()) drewText = drawIntoSurface(layer, p, toDevice, at, &part, cuts);
    }
    if (stale) {
        backing.placement = std::move(placement);
        backing.contentAt = at;
        backing.contentStale = CGRectNull;
        // It drew nothing after all (a view with the empty drawRect): nothing to keep.
        if (!layer->contents() && !layer->drawsContent()) {
            backing.content.release();
            return;
        }
    }
    if (drewText) {
        // Text: drawn straight from now on.
        backing.content.release();
        backing.drawnStraight = true;
        drawContentStraight(layer, p);
        return;
    }
    showSurface(layer, at, !cuts.empty());
}

// Draws the layer's contents image and drawShown into its surface at `at` (device pixels) through the
// clips that cut into it; only inside `part` (device pixels) when given, the rest of the surface kept.
// The surface takes the device's coordinates (a device offset), so that everything is drawn with the
// very transforms it would have drawing straight into the frame. Answers whether it drew text.
bool LayerCompositor::drawIntoSurface(CALayer* layer, const LayerProps& shown,
                                      const CGAffineTransform& toDevice, const PixelRect& at,
                                      const PixelRect* part, const std::vector<const MaskClip*>& cuts) {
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
    for (const MaskClip* m : cuts) {
        cairo_matrix_t clipMatrix;
        cairo_matrix_init(&clipMatrix, m->toDevice.a, m->toDevice.b, m->toDevice.c, m->toDevice.d,
                          m->toDevice.tx, m->toDevice.ty);
        cairo_set_matrix(cr, &clipMatrix);
        roundedRect(cr, m->bounds, m->radius);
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
    return context.drewText();
}

// Paints the surface at its pixels as the drawing would have reached the frame: a view's backing through
// its bounds and every clip in force (a second time: a backing is drawn through them and then painted
// through them); another drawing with clips of its own through the caller's clip alone (the clips in force
// would cut its edges a second time).
void LayerCompositor::showSurface(CALayer* layer, const PixelRect& at, bool throughCallersClipOnly) {
    const LayerBacking& backing = layer->backing();
    cairo_surface_t* surface = backing.content.get();
    if (!surface) return;
    cairo_save(cr_);
    if (backing.shownThroughBounds) {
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
