// Composes a layer tree with cairo from what each layer retained: for every layer, its shadow, the blur of
// its backdrop (when it has one), its background (rounded by cornerRadius), its content surface (drawn
// again only when stale, LayerBacking.h), its sublayers (clipped to the rounded bounds when
// masksToBounds), then its border; opacity applies to the whole subtree.
//
//   LayerCompositor compose(cr, CACurrentMediaTime(), PixelRect{0, 0, width, height});
//   compose.composeContents(window->layer());            // in the window's own coordinates
//
// Each layer's content comes from its kept surface (ContentSurfaces.h), landing on the pixels a fresh
// drawing would give.
// A window's frame culls: with cullTo(area), only layers whose last drawn extent (as the window's damage
// pass left it) meets the area are drawn, and backdrop blurs are kept between frames.
#pragma once

#include <optional>

#include "platform/uikit/ContentSurfaces.h"
#include "platform/uikit/PixelRect.h"

typedef struct _cairo cairo_t;
class CALayer;
struct LayerProps;

class LayerCompositor {
  public:
    // `target`: the device pixels that can be drawn (content surfaces are made for no more than that).
    // The clip `cr` has now is the caller's: content surfaces are shown through it.
    LayerCompositor(cairo_t* cr, double mediaTime, const PixelRect& target);

    // The window's frame: draws only what meets `area` (device pixels), from the extents of the window's
    // damage pass.
    void cullTo(const PixelRect& area) { cull_ = area; }
    // Draws every layer's content straight into the target, keeping nothing (the drawing retained
    // frames are checked against).
    void drawStraight() { straight_ = true; }

    // A layer in its superlayer's coordinates (its position and transform applied).
    void composeLayer(CALayer* layer);
    // A layer's background, content and sublayers in its own bounds coordinates.
    void composeContents(CALayer* layer);

    // The layers drawn so far (each layer whose shadow, background, content, sublayers or border were
    // composed counts once).
    int layersComposed() const { return composed_; }

  private:
    void composeShown(CALayer* layer, const LayerProps& shown);
    void composeSublayers(CALayer* layer);
    bool culled(const CALayer* layer) const;

    cairo_t* cr_;
    double time_;
    PixelRect target_;
    std::optional<PixelRect> cull_;
    bool straight_ = false;
    int composed_ = 0;
    ContentSurfaces content_;
};
