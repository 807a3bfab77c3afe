// What a layer keeps between frames (retained drawing): its content (the contents image and what
// drawShown paints) drawn once into a surface of its own, in the device pixels it covers, redrawn only
// when the content changes or the layer lands on the pixel grid differently (a new scale or rotation, a
// move by a fraction of a pixel); and, for the window that composes it, where its subtree was drawn last
// and what has changed since. A layer that draws nothing keeps no surface.
//
// The memory of all content surfaces together is counted (retainedSurfaceBytes); a window releases the
// surfaces of layers that are hidden or have left it once it has drawn its next frame.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/Geometry.h"
#include "platform/uikit/DamageRegion.h"
#include "platform/uikit/PixelRect.h"

typedef struct _cairo_surface cairo_surface_t;
class CALayer;

// A masksToBounds clip above a layer (or its own) that cuts into the layer's content: its rounded bounds
// and their transform to device pixels, the translation taken relative to the layer's whole pixels.
struct ClipPlacement {
    CGRect bounds{};
    double radius = 0;
    CGAffineTransform toDevice{};
    bool sameAs(const ClipPlacement& o) const;
};

// Where a content surface lies on the device pixel grid: the linear part of the layer's transform to
// device pixels, the fraction of a pixel of its translation, the surface's pixels relative to the whole
// pixels of that translation, the bounds drawn (those shown, which the contents image fills, and the
// layer's own, which a view's drawing is made in: they differ while a bounds animation runs), and the clips
// that cut into it (drawn into the surface with the content, so that every pixel comes out as if drawn
// straight into the frame through them). Two drawings with equal placements are the same pixels.
struct ContentPlacement {
    double a = 0, b = 0, c = 0, d = 0;
    double fractionX = 0, fractionY = 0;
    PixelRect relative;
    CGRect bounds{};
    CGRect modelBounds{};
    std::vector<ClipPlacement> clips;
    bool sameAs(const ContentPlacement& o) const;
};

// A cairo image surface of premultiplied ARGB pixels whose bytes are counted while it lives.
class CountedSurface {
  public:
    CountedSurface() = default;
    ~CountedSurface() { release(); }
    CountedSurface(const CountedSurface&) = delete;
    CountedSurface& operator=(const CountedSurface&) = delete;

    cairo_surface_t* get() const { return surface_; }
    explicit operator bool() const { return surface_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    // A cleared surface of the size (the present one, cleared, when the size is the same).
    cairo_surface_t* make(int width, int height);
    // Takes a surface made elsewhere (one reference).
    void adopt(cairo_surface_t* surface);
    void release();

  private:
    cairo_surface_t* surface_ = nullptr;
    int width_ = 0, height_ = 0;
};

struct LayerBacking {
    // ---- The content ----
    CountedSurface content;
    PixelRect contentAt;  // its pixels, in the device pixels of the drawing it was made for
    ContentPlacement placement;
    // It draws text, or paints straight over what lies beneath (CGContext::wantsStraightDrawing): drawn
    // straight into the frame whenever its pixels are drawn, keeping no surface, so that every pixel comes
    // out as a fresh drawing makes it.
    bool drawnStraight = false;
    // Drawn as into a backing of its own (CGContext::shownThroughBounds): shown through its bounds too.
    bool shownThroughBounds = false;
    // What of the content must be drawn again (bounds coordinates; null: nothing). A whole redraw is an
    // infinite rectangle.
    CGRect contentStale = CGRectNull;

    // ---- For the window that composes the layer ----
    bool damaged = true;              // drawn differently: its old and new subtree pixels change
    bool descendantsDamaged = false;  // something below changed
    // Own content changed there (bounds coordinates, whole points): places asked for apart stay apart, so
    // that the frame draws them and not all that lies between them.
    DamageRegion contentDamage;
    PixelRect drawnExtent;    // the pixels its subtree covered in the last frame (clipped as drawn)
    PixelRect pendingDamage;  // pixels that sublayers removed since then had covered
    PixelRect ownRect;        // its bounds' pixels in the last frame (a backdrop's area)
    // A blurred backdrop, and whether what lies behind it changed since it was made.
    CountedSurface backdrop;
    PixelRect backdropAt;
    bool backdropStale = true;

    void releaseSurfaces();
};

// The bytes of every content and backdrop surface that exists.
int64_t retainedSurfaceBytes();
