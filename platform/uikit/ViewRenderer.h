// A snapshot of a view: its layer tree drawn with cairo from the values shown now (shadow, background
// rounded by cornerRadius, the layer's own drawing, the sublayers clipped to the rounded bounds when
// masksToBounds, then the border; opacity over the whole subtree: LayerCompositor.h), every layer's
// content drawn anew and nothing kept. A window's own frames are drawn by WindowCompositor, only where
// something changed; a snapshot of the window is what those frames are checked against.
#pragma once

#include <memory>

#include "platform/graphics/UIImage.h"

class UIView;
typedef struct _cairo_surface cairo_surface_t;

// Lays out and draws a view (its bounds) into a new image, every layer's content drawn anew (a snapshot
// of what the view's state says now; nothing kept, nothing of a window's drawing used or changed);
// background transparent unless given.
UIImageRef renderViewToImage(UIView* view, double scale, const UIColor& background = UIColor());
// The same into an image surface of the view's pixels at the scale, which is cleared first (a caller that
// draws many snapshots keeps one surface); false when the surface has another size.
bool renderViewInto(cairo_surface_t* target, UIView* view, double scale,
                    const UIColor& background = UIColor());
