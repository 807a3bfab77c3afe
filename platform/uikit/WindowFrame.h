// A window's frames in the pixels of the desktop window that shows them. The layout keeps its points
// whatever the desktop window's size: it is drawn at the largest scale at which it fits the pixels, centred,
// and the rest is black (a window dragged wider gets bars left and right, a taller one above and below).
// Only what changed is drawn (WindowCompositor.h); after attach, the whole window.
//
//   WindowFrame frame;
//   frame.attach(pixels, width, height, stride, window->bounds().size);   // again after every resize
//   for (const PixelRect& r : frame.draw(window)) ...                      // show these pixels
//   window->sendTouches({{0, UITouchPhaseBegan, frame.pointAt({mouseX, mouseY})}});
#pragma once

#include <vector>

#include "platform/graphics/Geometry.h"
#include "platform/uikit/PixelRect.h"
#include "platform/uikit/WindowCompositor.h"

typedef struct _cairo_surface cairo_surface_t;
class UIWindow;

// Where a layout of `points` lies in a window of width x height pixels: device pixels per point, and the
// pixels it covers (whole ones, centred; empty when the window has no pixels).
struct WindowFit {
    double scale = 0;
    PixelRect drawing;

    static WindowFit of(CGSize points, int width, int height);
    // The layout's point under a pixel position of the window (outside the drawing: beyond its bounds).
    CGPoint pointAt(CGPoint pixel) const;
};

class WindowFrame {
  public:
    WindowFrame() = default;
    ~WindowFrame();
    WindowFrame(const WindowFrame&) = delete;
    WindowFrame& operator=(const WindowFrame&) = delete;

    // Draws from now on into these pixels (32-bit with cairo's ARGB layout, kept by the caller until the
    // next attach, detach or the end), a layout of `points`; the next frame draws the whole window.
    // False when the pixels cannot be drawn into (then nothing is drawn until the next attach).
    bool attach(unsigned char* pixels, int width, int height, int stride, CGSize points);
    void detach();

    const WindowFit& fit() const { return fit_; }
    CGPoint pointAt(CGPoint pixel) const { return fit_.pointAt(pixel); }

    // Draws what changed since the last frame; answers the window's pixels drawn (none: nothing changed).
    const std::vector<PixelRect>& draw(UIWindow* window);
    const WindowCompositor& compositor() const { return compositor_; }

  private:
    WindowCompositor compositor_;
    WindowFit fit_;
    unsigned char* pixels_ = nullptr;
    int width_ = 0, height_ = 0, stride_ = 0;
    cairo_surface_t* drawing_ = nullptr;  // the layout's part of the pixels
    bool bars_ = false;                   // the black around the layout is still to be painted
    std::vector<PixelRect> shown_;
};
