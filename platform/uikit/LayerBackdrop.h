// The frosted glass of a layer with a backdrop blur: what the target holds under the layer's bounds
// (everything drawn before it in its compositing group), blurred, painted under its tint. A window keeps
// the blur in the layer's backing until what lies behind changes (the damage pass says so); other
// drawings make it anew. A window composes its frame a rectangle at a time: a stale blur is made anew
// only while the rectangle composed holds all the glass (the damage pass adds the whole glass of a stale
// one), so that it reads nothing left from the last frame.
#pragma once

#include "platform/uikit/PixelRect.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
class CALayer;
struct LayerProps;

class LayerBackdrop {
  public:
    // Read from `cr`'s target now, in the layer's bounds coordinates (its transform applied);
    // `keep`: the window's frame (the layer's kept blur serves while it is not stale), of which `composed`
    // is the rectangle composed now.
    LayerBackdrop(cairo_t* cr, CALayer* layer, const LayerProps& shown, const PixelRect& target, bool keep,
                  const PixelRect& composed = {});
    ~LayerBackdrop();
    LayerBackdrop(const LayerBackdrop&) = delete;
    LayerBackdrop& operator=(const LayerBackdrop&) = delete;

    // Paints the blur inside the layer's rounded bounds.
    void paint(cairo_t* cr, const LayerProps& shown) const;

  private:
    cairo_surface_t* surface_ = nullptr;
    bool owned_ = false;
    PixelRect at_;
};
