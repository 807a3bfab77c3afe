// The first pass of a window's frame: the pixels that changed since the last frame. It walks down only
// where a layer was marked (LayerBacking.h): a layer drawn differently damages the pixels its subtree
// covered and now covers (after transforms, shadows and clipping), and its subtree's extents are measured
// anew; a content change damages that part of the layer's content; a removed sublayer, the pixels it had
// covered. It leaves every extent as the frame will draw it, and the layers' marks cleared.
//
//   DamageCollector damage(CACurrentMediaTime(), scale, PixelRect{0, 0, width, height});
//   damage.collect(window->layer());
//   damage.region();      // what to draw
//   damage.sources();     // each damaged rectangle with the layer it came from (for backdrops)
#pragma once

#include <vector>

#include "platform/graphics/Geometry.h"
#include "platform/uikit/DamageRegion.h"

class CALayer;
struct LayerProps;

class DamageCollector {
  public:
    struct Source {
        CALayer* layer;
        PixelRect pixels;
    };

    DamageCollector(double mediaTime, double scale, const PixelRect& frame);

    void collect(CALayer* root);
    DamageRegion& region() { return region_; }
    const std::vector<Source>& sources() const { return sources_; }

    // Whether `below`'s drawing (or, for an ancestor, its own part of it) comes before `layer`'s in the
    // same tree: its pixels are part of what `layer` is drawn over.
    static bool drawnBefore(const CALayer* below, const CALayer* layer);

  private:
    void visit(CALayer* layer, const CGAffineTransform& parentToDevice, const PixelRect& clip, bool root);
    // Measures the subtree's extents anew (all its marks cleared).
    void refresh(CALayer* layer, const CGAffineTransform& parentToDevice, const PixelRect& clip, bool root);
    // The layer's own transform to device pixels and what it draws (false: it draws nothing now).
    bool place(CALayer* layer, const CGAffineTransform& parentToDevice, bool root, LayerProps& scratch,
               const LayerProps*& shown, CGAffineTransform& toDevice) const;
    PixelRect ownPixels(const CALayer* layer, const LayerProps& shown,
                        const CGAffineTransform& toDevice) const;
    static PixelRect clipForSublayers(const CALayer* layer, const LayerProps& shown,
                                      const CGAffineTransform& toDevice, const PixelRect& clip);
    void add(const PixelRect& pixels, CALayer* source);

    double time_;
    double scale_;
    PixelRect frame_;
    DamageRegion region_;
    std::vector<Source> sources_;
};
