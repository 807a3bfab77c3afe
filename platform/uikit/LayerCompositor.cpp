/*
 * Walks a layer tree depth first with one cairo context. Each layer's transform and clip sit
 * between cairo_save and cairo_restore, so every sublayer draws inside its superlayer's
 * coordinates and clip. One layer's parts run shadow, backdrop, background, content, sublayers,
 * then border, and that order decides what covers what. Content and clip stacking go through the
 * shared ContentSurfaces object, whose pushClip and popClip must pair with the cairo clip.
 */
#include "platform/uikit/LayerCompositor.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/uikit/CALayer.h"
#include "platform/uikit/LayerBackdrop.h"

namespace {

void setSource(cairo_t* cr, const UIColor& c) {
    cairo_set_source_rgba(cr, c.red(), c.green(), c.blue(), c.alpha());
}

void paintShadow(cairo_t* cr, const LayerProps& p) {
    const UIColor& c = p.shadowColor;
    if (!c || p.shadowOpacity <= 0 || !p.backgroundColor.paints()) return;
    // A zero radius gives one hard-edged fill. With radius 10, the six rings spread by -5, -3, -1,
    // 1, 3 and 5 points, each at a sixth of the alpha. The core, where all rings overlap, gets the
    // full shadow alpha and the edge fades out.
    const int passes = p.shadowRadius > 0 ? 6 : 1;
    const CGRect base = CGRectOffset(p.bounds, p.shadowOffset.width, p.shadowOffset.height);
    for (int i = 0; i < passes; ++i) {
        // Rings of growing size and falling weight approximate a blur of the shadow radius.
        const double spread = passes > 1 ? p.shadowRadius * (static_cast<double>(i) / (passes - 1) - 0.5) : 0;
        const CGRect r = CGRectInset(base, -spread, -spread);
        if (CGRectIsNull(r)) continue;
        setRoundedRectPath(cr, r, std::max(0.0, p.cornerRadius + spread));
        cairo_set_source_rgba(cr, c.red(), c.green(), c.blue(), c.alpha() * p.shadowOpacity / passes);
        cairo_fill(cr);
    }
}

void paintBorder(cairo_t* cr, const LayerProps& p) {
    if (p.borderWidth <= 0 || !p.borderColor.paints()) return;
    const double w = p.borderWidth;
    // The stroke is centred on the path, so insetting by half the width keeps it inside the
    // bounds. Bounds 100 wide with width 4 give a path 96 wide whose stroke spans 0 to 100.
    const CGRect inner = CGRectInset(p.bounds, w / 2, w / 2);
    if (CGRectIsNull(inner)) return;
    setRoundedRectPath(cr, inner, std::max(0.0, p.cornerRadius - w / 2));
    setSource(cr, p.borderColor);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

}  // namespace

LayerCompositor::LayerCompositor(cairo_t* cr, double mediaTime, const PixelRect& target)
    : cr_(cr), time_(mediaTime), target_(target), content_(cr, target) {}

bool LayerCompositor::culled(const CALayer* layer) const {
    // Without cullTo, nothing is culled.
    return cull_ && !cull_->intersects(layer->backing().drawnExtent);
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
    // The layer counts as soon as it gets here, whether or not any of its parts paints.
    ++composed_;
    // The glass reads what lies behind before this layer's own group starts.
    std::unique_ptr<LayerBackdrop> backdrop;
    // The blur is kept between frames only when culling a window frame and not drawing straight.
    // The cull area tells it which rectangle is composed now.
    if (layer->backdropBlurRadius() > 0)
        backdrop = std::make_unique<LayerBackdrop>(cr, layer, p, target_, cull_ && !straight_,
                                                   cull_.value_or(PixelRect{}));
    // Below full opacity the whole subtree draws into a group first, so overlapping parts fade
    // once together rather than each blending on its own.
    const bool group = p.opacity < 1;
    if (group) cairo_push_group(cr);
    paintShadow(cr, p);
    if (backdrop) backdrop->paint(cr, p);
    if (p.backgroundColor.paints()) {
        setRoundedRectPath(cr, p.bounds, p.cornerRadius);
        setSource(cr, p.backgroundColor);
        cairo_fill(cr);
    }
    // This save limits the masksToBounds clip to content and sublayers, so the border painted
    // after the restore is not cut by it.
    cairo_save(cr);
    const bool masks = layer->masksToBounds();
    if (masks) {
        setRoundedRectPath(cr, p.bounds, p.cornerRadius);
        cairo_clip(cr);
        content_.pushClip(p);
    }
    if (straight_)
        content_.drawStraight(layer, p);
    else
        content_.draw(layer, p);
    composeSublayers(layer);
    if (masks) content_.popClip();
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
    // Any non-zero zPosition sends the whole list through sublayersInDrawingOrder; otherwise the
    // stored order is the drawing order.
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
