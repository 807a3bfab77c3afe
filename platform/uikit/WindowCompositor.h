// A window's frames, drawn where something changed: the damage pass (DamageCollector) finds the pixels
// that changed, backdrops whose background changed add their whole glass, and only those pixels are
// composed again, a rectangle at a time (LayerCompositor, every unchanged layer from its kept surface), into
// the target the host keeps between frames. A frame in which nothing changed draws nothing. After a frame,
// layers hidden or taken out of the window since keep no surfaces.
//
//   WindowCompositor compositor;
//   window->layoutIfNeeded();
//   const DamageRegion& drawn = compositor.drawFrame(window, frameSurface, scale);
//   for (const PixelRect& r : drawn.rects()) ...   // show these pixels of frameSurface
//   compositor.counts();                            // what that frame cost: layers composed, pixels drawn
#pragma once

#include <cstdint>

#include "platform/uikit/DamageRegion.h"

typedef struct _cairo_surface cairo_surface_t;
class UIWindow;

class WindowCompositor {
  public:
    // Draws what changed since the last frame into `target` (an image surface of the window's pixels at
    // `scale`, kept by the caller); the whole window on the first frame, after invalidate() and when the
    // scale or the target's size changed. Answers the pixels drawn (none: nothing changed).
    const DamageRegion& drawFrame(UIWindow* window, cairo_surface_t* target, double scale);
    // The next frame draws the whole window (the target's pixels were lost or replaced).
    void invalidate() { whole_ = true; }

    // What the last frame did: the layers it composed (once for each of its rectangles a layer meets),
    // and the pixels of its rectangles (what a host shows again; counted once per rectangle).
    struct Counts {
        int layersComposed = 0;
        int64_t pixelsDrawn = 0;
    };
    const Counts& counts() const { return counts_; }

  private:
    bool whole_ = true;
    double scale_ = 0;
    PixelRect frame_;
    DamageRegion drawn_;
    Counts counts_;
};
