/*
 * Gathers, for one frame, the device pixels that must be redrawn, walking the layer tree from the
 * root at a given media time and scale. visit descends only where backing flags mark damage. A
 * layer damaged whole adds its old drawn extent, refresh recomputes extents for it and its whole
 * subtree, and the new extent is added as well. Otherwise the layer's pending and content damage
 * are added, and only flagged subtrees are entered. Every added rect is cut to the frame and kept
 * with its source layer; drawnBefore orders two layers by drawing order.
 */
#include "platform/uikit/DamageCollector.h"

#include <algorithm>

#include "platform/uikit/CALayer.h"

DamageCollector::DamageCollector(double mediaTime, double scale, const PixelRect& frame)
    : time_(mediaTime), scale_(scale), frame_(frame) {}

void DamageCollector::collect(CALayer* root) {
    // The root is placed by the scale alone; place skips its transform to a superlayer.
    if (root) visit(root, CGAffineTransformMakeScale(scale_, scale_), frame_, true);
}

void DamageCollector::add(const PixelRect& pixels, CALayer* source) {
    // Only the part inside the frame is recorded; sources_ keeps that cut rect, not the one passed
    // in.
    const PixelRect r = pixels.intersected(frame_);
    if (r.isEmpty()) return;
    region_.add(r);
    sources_.push_back({source, r});
}

bool DamageCollector::place(CALayer* layer, const CGAffineTransform& parentToDevice, bool root,
                            LayerProps& scratch, const LayerProps*& shown,
                            CGAffineTransform& toDevice) const {
    // A hidden layer, or one shown at opacity 0 or less, draws nothing and is not placed. shown
    // may point into scratch, so the caller keeps scratch alive while it uses shown.
    if (layer->isHidden()) return false;
    shown = &layer->shownAt(time_, scratch);
    if (shown->opacity <= 0) return false;
    if (root) {
        toDevice = parentToDevice;
        return true;
    }
    const CGAffineTransform t = CALayer::transformToSuperlayer(*shown);
    // A determinant of 0 means the bounds collapse to a line or point: a horizontal scale of 0
    // makes a = 0 and so a·d − b·c = 0.
    if (t.a * t.d - t.b * t.c == 0) return false;  // scaled to nothing
    toDevice = CGAffineTransformConcat(t, parentToDevice);
    return true;
}

PixelRect DamageCollector::ownPixels(const CALayer* layer, const LayerProps& p,
                                     const CGAffineTransform& toDevice) const {
    CGRect r = p.bounds;
    // A shadow is counted only under a painting background. With shadowRadius 6 and offset (0, 3),
    // the bounds are moved down 3 and grown by 6/2 + 1 = 4 on every side.
    if (p.shadowColor && p.shadowOpacity > 0 && p.backgroundColor && p.backgroundColor.alpha() > 0) {
        // The shadow's outermost ring spreads half its radius beyond the offset bounds.
        const CGRect shadow = CGRectOffset(p.bounds, p.shadowOffset.width, p.shadowOffset.height);
        r = CGRectUnion(r, CGRectInset(shadow, -p.shadowRadius / 2 - 1, -p.shadowRadius / 2 - 1));
    }
    // Under masksToBounds, content beyond the bounds is cut off, so only the bounds count.
    if (!layer->masksToBounds() && (layer->contents() || layer->drawsContent()))
        r = CGRectUnion(r, layer->contentExtent(p));
    // Antialiased edges reach into the pixels around.
    return PixelRect::enclosing(r, toDevice).outset(1);
}

PixelRect DamageCollector::clipForSublayers(const CALayer* layer, const LayerProps& p,
                                            const CGAffineTransform& toDevice, const PixelRect& clip) {
    if (!layer->masksToBounds()) return clip;
    // Sublayers of a masking layer are limited to the pixels its bounds touch, which narrows their
    // extents.
    return clip.intersected(PixelRect::enclosing(p.bounds, toDevice));
}

void DamageCollector::refresh(CALayer* layer, const CGAffineTransform& parentToDevice, const PixelRect& clip,
                              bool root) {
    LayerBacking& b = layer->backing();
    // Clears every flag for this layer and, through the recursion, for its whole subtree, since
    // all of it is recomputed.
    b.damaged = b.descendantsDamaged = false;
    b.contentDamage.clear();
    b.pendingDamage = {};
    LayerProps scratch;
    const LayerProps* p = nullptr;
    CGAffineTransform toDevice;
    if (!place(layer, parentToDevice, root, scratch, p, toDevice)) {
        // Not drawn: empty extents, so a later change adds nothing for this layer.
        b.drawnExtent = {};
        b.ownRect = {};
        return;
    }
    b.ownRect = PixelRect::enclosing(p->bounds, toDevice);
    PixelRect extent = ownPixels(layer, *p, toDevice).intersected(clip);
    const PixelRect inner = clipForSublayers(layer, *p, toDevice, clip);
    const auto& sublayers = layer->sublayers();  // no drawing code runs in this pass: the tree holds still
    for (const auto& s : sublayers) {
        refresh(s.get(), toDevice, inner, false);
        // A layer's drawn extent covers its own pixels and all its sublayers' extents.
        extent = extent.united(s->backing().drawnExtent);
    }
    b.drawnExtent = extent;
}

void DamageCollector::visit(CALayer* layer, const CGAffineTransform& parentToDevice, const PixelRect& clip,
                            bool root) {
    LayerBacking& b = layer->backing();
    // The old extent is added before refresh and the new one after, so both the vacated pixels and
    // the newly covered ones are redrawn.
    if (b.damaged) {
        add(b.drawnExtent, layer);
        refresh(layer, parentToDevice, clip, root);
        add(b.drawnExtent, layer);
        return;
    }
    // Nothing marked here or below: the stored drawnExtent is still valid.
    if (!b.descendantsDamaged && b.contentDamage.isEmpty() && b.pendingDamage.isEmpty()) return;
    // Read before clearing: it decides whether sublayers are visited below.
    const bool below = b.descendantsDamaged;
    b.descendantsDamaged = false;
    add(b.pendingDamage, layer);
    b.pendingDamage = {};
    // The damage is moved out and the member cleared, so the layer starts the next frame with
    // none.
    const DamageRegion contentDamage = std::move(b.contentDamage);
    b.contentDamage.clear();
    LayerProps scratch;
    const LayerProps* p = nullptr;
    CGAffineTransform toDevice;
    if (!place(layer, parentToDevice, root, scratch, p, toDevice)) {
        b.drawnExtent = {};  // not drawn: marks below wait until it is shown (then it is damaged whole)
        return;
    }
    b.ownRect = PixelRect::enclosing(p->bounds, toDevice);
    if (!contentDamage.isEmpty()) {
        // Content damage counts only where something is drawn: a damaged rect outside the drawn
        // area adds no pixels.
        const CGRect drawn = layer->masksToBounds() ? p->bounds : layer->contentExtent(*p);
        for (const PixelRect& r : contentDamage.rects())
            add(PixelRect::enclosing(CGRectIntersection(r.cgRect(), drawn), toDevice)
                    .outset(1)
                    .intersected(clip),
                layer);
    }
    PixelRect extent = ownPixels(layer, *p, toDevice).intersected(clip);
    const PixelRect inner = clipForSublayers(layer, *p, toDevice, clip);
    const auto& sublayers = layer->sublayers();  // no drawing code runs in this pass: the tree holds still
    for (const auto& s : sublayers) {
        // Without damage below, sublayers are not visited and their stored extents are reused as
        // they are.
        if (below) visit(s.get(), toDevice, inner, false);
        extent = extent.united(s->backing().drawnExtent);
    }
    b.drawnExtent = extent;
}

namespace {
// The layer's place among its siblings in drawing order.
size_t drawingIndex(const CALayer* layer) {
    // Needs a superlayer; drawnBefore passes only layers whose parent it has just walked through.
    const auto order = layer->superlayer()->sublayersInDrawingOrder();
    return size_t(std::find_if(order.begin(), order.end(), [&](const auto& l) { return l.get() == layer; }) -
                  order.begin());
}
}  // namespace

// True when below is drawn before layer in the tree's drawing order. Equal layers, and layers in
// different trees, give false.
bool DamageCollector::drawnBefore(const CALayer* below, const CALayer* layer) {
    if (below == layer) return false;
    std::vector<const CALayer*> chain;  // layer and its ancestors
    for (const CALayer* l = layer; l; l = l->superlayer()) chain.push_back(l);
    const CALayer* previous = nullptr;
    for (const CALayer* l = below; l; previous = l, l = l->superlayer()) {
        const auto at = std::find(chain.begin(), chain.end(), l);
        if (at == chain.end()) continue;
        if (l == layer) return false;  // below lies inside the layer: drawn over it
        if (l == below) return true;   // an ancestor: its own drawing comes first
        // The two branches part at l: the one drawn first lies below.
        return drawingIndex(previous) < drawingIndex(*(at - 1));
    }
    return false;  // other trees
}
