// The window host's frame, headless: when anything changed or an animation runs, a layout pass and the
// whole window drawn into one surface of the window's pixels.
#pragma once

#include <cairo.h>

#include "platform/uikit/DisplayState.h"
#include "platform/uikit/HeadlessHost.h"
#include "platform/uikit/ViewRenderer.h"

class FrameDrawer {
  public:
    explicit FrameDrawer(HeadlessHost& host)
        : host_(host),
          surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                              int(host.profile().size.width * host.profile().scale),
                                              int(host.profile().size.height * host.profile().scale))) {}
    ~FrameDrawer() { cairo_surface_destroy(surface_); }
    bool drawIfNeeded() {
        if (DisplayState::generation() == drawn_ && DisplayState::runningAnimations() == 0) return false;
        host_.window()->layoutIfNeeded();
        drawn_ = DisplayState::generation();
        cairo_t* cr = cairo_create(surface_);
        renderFrame(cr, host_.window(), host_.profile().scale);
        cairo_destroy(cr);
        return true;
    }

  private:
    HeadlessHost& host_;
    cairo_surface_t* surface_;
    uint64_t drawn_ = ~0ull;
};
