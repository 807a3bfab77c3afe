/*
 * Both entry points lay the view out and size it in pixels through prepare, then clear the surface
 * and compose the view's layer tree into it with a LayerCompositor at the current media time.
 * renderViewToImage makes a fresh ARGB32 surface for the image, while renderViewInto reuses a
 * caller's surface of exactly that size.
 */
#include "platform/uikit/ViewRenderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/uikit/CALayer.h"
#include "platform/uikit/LayerCompositor.h"
#include "platform/uikit/UIClock.h"
#include "platform/uikit/UIView.h"

namespace {
// Lays the view out and answers its pixels at the scale (made at least 1 when it is not positive); false
// without a view.
bool prepare(UIView* view, double& scale, int& w, int& h) {
    if (!view) return false;
    if (scale <= 0) scale = 1;
    view->layoutIfNeeded();
    const CGRect b = view->bounds();
    // The tiny subtraction keeps float error from adding a pixel: a product of 150.0000000001
    // rounds to 150, not 151. Empty bounds still give 1 pixel.
    w = std::max(1, static_cast<int>(std::ceil(b.size.width * scale - 1e-9)));
    h = std::max(1, static_cast<int>(std::ceil(b.size.height * scale - 1e-9)));
    return true;
}

// Clears `target` (w x h pixels) to the background and draws the laid-out view into it, nothing kept.
void drawSnapshot(cairo_surface_t* target, UIView* view, double scale, const UIColor& background, int w,
                  int h) {
    cairo_t* cr = cairo_create(target);
    // SOURCE makes the clear replace the old pixels, alpha included; OVER then blends the layers.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // A background that tests false leaves the surface fully transparent.
    if (background)
        cairo_set_source_rgba(cr, background.red(), background.green(), background.blue(),
                              background.alpha());
    else
        cairo_set_source_rgba(cr, 0, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    const CGRect b = view->bounds();
    // Scaling and then translating maps the bounds origin to pixel (0,0), with one point spanning
    // `scale` pixels.
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -b.origin.x, -b.origin.y);
    LayerCompositor compose(cr, CACurrentMediaTime(), PixelRect{0, 0, w, h});
    compose.drawStraight();
    compose.composeContents(view->layer());
    cairo_destroy(cr);
    cairo_surface_flush(target);
}
}  // namespace

bool renderViewInto(cairo_surface_t* target, UIView* view, double scale, const UIColor& background) {
    int w = 0, h = 0;
    // Layout runs before the size is checked, so a surface of the wrong size still leaves the view
    // laid out.
    if (!target || !prepare(view, scale, w, h) || cairo_image_surface_get_width(target) != w ||
        cairo_image_surface_get_height(target) != h)
        return false;
    drawSnapshot(target, view, scale, background, w, h);
    return true;
}

UIImageRef renderViewToImage(UIView* view, double scale, const UIColor& background) {
    int w = 0, h = 0;
    if (!prepare(view, scale, w, h)) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    drawSnapshot(surface, view, scale, background, w, h);
    // The new surface is handed to the UIImage together with the scale it was drawn at.
    return std::make_shared<UIImage>(surface, scale);
}
