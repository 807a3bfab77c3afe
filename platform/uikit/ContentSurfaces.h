// The content of layers (the contents image and what drawShown paints) drawn into a frame from their
// kept surfaces (LayerBacking.h), each drawn again only when stale, so that the frame's pixels are those a
// fresh drawing straight into it would give:
// - a surface takes the device's coordinates (a device offset) and lies on whole device pixels, and is
//   drawn again when the layer lands on the pixel grid otherwise (a fraction of a pixel, a scale);
// - a masksToBounds clip in force that cuts into the content, and any rounded one (cairo fills through the
//   polygons of a rounded clip: edge pixels come out a little differently than without it), is drawn into
//   the surface with the content, which is then shown through the caller's clip alone;
// - a view that would draw into a backing of its own draws straight into its surface, which is shown
//   through the view's bounds and the clips in force, as a backing is painted;
// - a contents image alone is drawn as it is (a surface would only copy it, and round the filtered pixels
//   of an image placed between pixels once more);
// - text is drawn straight into the frame (glyphs are placed by the whole transform, so a kept drawing
//   moved by whole pixels may differ from one made there), and so is a view that paints straight over what
//   lies beneath (no backing of its own: its translucent strokes over the pixels its clip cuts in part
//   would round differently composed in a surface first); such a layer keeps no surface; so is the
//   drawing of a layer that retains none (CALayer::retainsDrawing).
#pragma once

#include <vector>

#include "platform/graphics/Geometry.h"
#include "platform/uikit/PixelRect.h"

typedef struct _cairo cairo_t;
class CALayer;
struct LayerProps;

class ContentSurfaces {
  public:
    // Into `cr` (its clip now is the caller's), within the device pixels `target`.
    ContentSurfaces(cairo_t* cr, const PixelRect& target);

    // A masksToBounds clip of the layer shown (its bounds at `cr`'s transform now) is in force until popped.
    void pushClip(const LayerProps& shown);
    void popClip();

    // The layer's content at `cr`'s transform now, from its kept surface.
    void draw(CALayer* layer, const LayerProps& shown);
    // The same drawn straight into the frame, keeping nothing; true when it wants to be drawn so (it drew
    // text, or paints over what lies beneath).
    bool drawStraight(CALayer* layer, const LayerProps& shown);

  private:
    // A masksToBounds clip in force: a layer's rounded bounds, their transform to device pixels, the
    // pixels they touch and the pixels wholly inside them.
    struct ClipInForce {
        CGRect bounds;
        double radius;
        bool rounded;
        CGAffineTransform toDevice;
        PixelRect touched, inside;
    };

    bool drawIntoSurface(CALayer* layer, const LayerProps& shown, const CGAffineTransform& toDevice,
                         const PixelRect& at, const PixelRect* part,
                         const std::vector<const ClipInForce*>& cuts);
    void showSurface(CALayer* layer, const PixelRect& at, bool throughCallersClipOnly);

    cairo_t* cr_;
    PixelRect target_;
    std::vector<ClipInForce> clips_;
    bool callerClipKnown_ = false;
    std::vector<PixelRect> callerClip_;  // device pixels
};
