#include "platform/uikit/ViewRenderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/uikit/CALayer.h"
#include "platform/uikit/LayerCompositor.h"
#include "platform/uikit/UIClock.h"
#include "platform/uikit/UIView.h"

UIImageRef renderViewToImage(UIView* view, double scale, const UIColor& background) {
    if (!view) return nullptr;
    view->layoutIfNeeded();
    const CGRect b = view->bounds();
    if (scale <= 0) scale = 1;
    const int w = std::max(1, static_cast<int>(std::ceil(b.size.width * scale - 1e-9)));
    const int h = std::max(1, static_cast<int>(std::ceil(b.size.height * scale - 1e-9)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    if (background) {
        cairo_set_source_rgba(cr, background.red(), background.green(), background.blue(),
                              background.alpha());
        cairo_paint(cr);
    }
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -b.origin.x, -b.origin.y);
    LayerCompositor compose(cr, CACurrentMediaTime(), PixelRect{0, 0, w, h});
    compose.drawStraight();
    compose.composeContents(view->layer());
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return std::make_shared<UIImage>(surface, scale);
}
