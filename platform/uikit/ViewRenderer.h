// Draws a layer tree (a view and its subviews) with cairo, using the values shown now: shadow,
// background (rounded by cornerRadius), the layer's own drawing (drawRect, contents, shape), the
// sublayers (clipped to the rounded bounds when masksToBounds), then the border; opacity applies to the
// whole subtree (LayerCompositor.h; renderLayer, renderLayerContents and renderFrame keep each layer's
// drawing between calls until it changes). renderViewToImage lays the view out first and draws it at a
// scale.
#pragma once

#include <memory>

#include "platform/graphics/UIImage.h"

typedef struct _cairo cairo_t;
class CALayer;
class UIView;

// Draws `layer` in its superlayer's coordinates (position and transform applied) into cr.
void renderLayer(cairo_t* cr, CALayer* layer);
// Draws the layer's content and sublayers in its own bounds coordinates (no position or transform).
void renderLayerContents(cairo_t* cr, CALayer* layer);
// One frame of a window: paints it black (unless its own background is opaque), then draws the view's layer
// tree at the scale (the window host draws every frame into its texture this way; benchmarks time it).
void renderFrame(cairo_t* cr, UIView* window, double scale);
// Lays out and draws a view (its bounds) into a new image, every layer's content drawn anew (a snapshot
// of what the view's state says now; nothing kept, nothing of a window's drawing used or changed);
// background transparent unless given.
UIImageRef renderViewToImage(UIView* view, double scale, const UIColor& background = UIColor());
