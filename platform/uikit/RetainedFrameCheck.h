// The proof of a kept frame: the window drawn anew with nothing kept, compared with the frame the window's
// retained drawing left, and each place where they differ named with the layer that drew there (and the
// class of its view). A view that changed what it draws without asking to be drawn again shows here.
//
//   HeadlessHost host;
//   ...
//   const RetainedFrameCheck check = host.checkRetainedFrame();
//   if (!check.same()) ADD_FAILURE() << check.describe();
//   // "2 pixels (up to 40 steps) differ from a fresh drawing: 435,107 1x1 in VMXRotaryKnob; ..."
#pragma once

#include <string>
#include <vector>

#include "platform/uikit/ImageDifference.h"

typedef struct _cairo_surface cairo_surface_t;
class CALayer;
class UIView;

struct RetainedFrameCheck {
    struct Part {
        PixelRect pixels;   // device pixels of the window
        std::string layer;  // the layer that drew there: "VMXRotaryKnob", "CAShapeLayer in VMXRotaryKnob"
    };
    ImageDifference difference;
    std::vector<Part> parts;  // one per rectangle of the difference

    bool same() const { return difference.same(); }
    std::string describe() const;  // "" when the same
};

// Compares `kept` (the window's frame at `scale`, as its compositor left it) with a fresh drawing of the
// window now: more than one step of a channel is a difference (a drawing made in pieces may round once
// more than one made whole), on an antialiased edge more than eight (cairo's outline of a curve drawn
// again in part lands a few steps from the one drawn whole). `scratch`, of the kept frame's size, holds
// the fresh drawing (one is made when it is missing or of another size).
RetainedFrameCheck checkRetainedFrame(UIView* window, cairo_surface_t* kept, double scale,
                                      cairo_surface_t* scratch = nullptr);

// The layer most likely to have drawn `pixels` (device pixels at `scale` of the tree under `root`): of
// those that paint there and hold them all, the one of fewest pixels (a full-window backdrop or overlay
// says little), the topmost of equals; else the topmost that paints some of them. nullptr: none paints
// there.
CALayer* topLayerPaintingAt(CALayer* root, double scale, const PixelRect& pixels);
// "VMXRotaryKnob" for a view's own layer; "CAShapeLayer in VMXRotaryKnob" for a layer a view added.
std::string describeLayer(const CALayer* layer);
