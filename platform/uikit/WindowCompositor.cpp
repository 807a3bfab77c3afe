#include "platform/uikit/WindowCompositor.h"

#include <cairo.h>

#include "platform/uikit/DamageCollector.h"
#include "platform/uikit/LayerCompositor.h"
#include "platform/uikit/LayerRegistry.h"
#include "platform/uikit/UIClock.h"
#include "platform/uikit/UIWindow.h"

namespace {

// Drawn and reaching `root`: nothing hides it.
bool shownIn(const CALayer* layer, const CALayer* root) {
    for (const CALayer* l = layer; l; l = l->superlayer()) {
        if (l->isHidden()) return false;
        if (l == root) return true;
    }
    return false;
}

void releaseSubtree(CALayer* layer) {
    layer->backing().releaseSurfaces();
    for (const auto& s : layer->sublayers()) releaseSubtree(s.get());
}

// A running animation changes its layer every frame.
void damageAnimatingLayers() {
    for (CALayer* layer : LayerRegistry::animatingLayers()) {
        layer->backing().damaged = true;
        for (CALayer* l = layer->superlayer(); l; l = l->superlayer()) l->backing().descendantsDamaged = true;
    }
}

// A backdrop whose background changed is blurred again: all its glass is drawn.
void damageStaleBackdrops(DamageCollector& damage, const CALayer* root, const PixelRect& frame) {
    for (CALayer* layer : LayerRegistry::backdropLayers()) {
        if (!shownIn(layer, root)) continue;
        LayerBacking& b = layer->backing();
        const PixelRect glass = b.ownRect.intersected(frame);
        bool stale = b.backdropStale || !(b.backdropAt == glass);
        for (const DamageCollector::Source& s : damage.sources())
            if (!stale && s.pixels.intersects(glass) && DamageCollector::drawnBefore(s.layer, layer))
                stale = true;
        if (!stale) continue;
        b.backdropStale = true;
        damage.region().add(glass);
    }
}

}  // namespace

const DamageRegion& WindowCompositor::drawFrame(UIWindow* window, cairo_surface_t* target, double scale) {
    drawn_.clear();
    counts_ = {};
    if (!window || !target) return drawn_;
    const double time = CACurrentMediaTime();
    const PixelRect frame{0, 0, cairo_image_surface_get_width(target),
                          cairo_image_surface_get_height(target)};
    CALayer* root = window->layer();
    // Another scale or size (the window was resized): every extent is measured anew and all is drawn.
    if (scale != scale_ || !(frame == frame_)) {
        whole_ = true;
        scale_ = scale;
        frame_ = frame;
    }
    if (whole_) root->backing().damaged = true;
    damageAnimatingLayers();
    DamageCollector damage(time, scale, frame);
    damage.collect(root);
    if (whole_) damage.region().add(frame);
    whole_ = false;
    damageStaleBackdrops(damage, root, frame);
    damage.region().clip(frame);
    drawn_ = damage.region();

    // Each rectangle is composed on its own, through a clip of that one rectangle: cairo fills a shape's
    // edges through a clip of several rectangles a few steps differently than through one (or none), and
    // the frame's pixels must not depend on how a frame's damage was cut up. Only layers that meet the
    // rectangle are composed: two small changes far apart cost two small areas, not all between them.
    // Black where the window itself leaves pixels uncovered; a window of an opaque colour that covers the
    // whole target (not a fraction of its last pixels) paints every pixel itself, whatever lay there.
    const UIColor bg = window->backgroundColor();
    const CGRect bounds = window->bounds();
    const bool covered = bg && bg.alpha() >= 1 && !window->isHidden() && window->alpha() >= 1 &&
                         bounds.origin.x == 0 && bounds.origin.y == 0 &&
                         bounds.size.width * scale >= frame.width &&
                         bounds.size.height * scale >= frame.height;
    for (const PixelRect& r : drawn_.rects()) {
        cairo_t* cr = cairo_create(target);
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        cairo_clip(cr);
        if (!covered) {
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_paint(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        }
        cairo_scale(cr, scale, scale);
        LayerCompositor compose(cr, time, frame);
        compose.cullTo(r);
        compose.composeContents(root);
        cairo_destroy(cr);
        counts_.layersComposed += compose.layersComposed();
        counts_.pixelsDrawn += r.area();
    }
    if (!drawn_.isEmpty()) cairo_surface_flush(target);
    for (const auto& weak : LayerRegistry::takeReleaseCandidates())
        if (const auto layer = weak.lock(); layer && !shownIn(layer.get(), root)) releaseSubtree(layer.get());
    return drawn_;
}
