#include "platform/uikit/ViewRenderer.h"

#include <cairo.h>

#include <cmath>

#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIView.h"

namespace {
void roundedRect(cairo_t* cr, const CGRect& r, double radius) {
    cairo_new_path(cr);
    appendPathToCairo(cr, UIBezierPath::bezierPathWithRoundedRect(r, radius));
}

void paintShadow(cairo_t* cr, const LayerProps& p) {
    const UIColor& c = p.shadowColor;
    if (!c || p.shadowOpacity <= 0 || !p.backgroundColor || p.backgroundColor.alpha() <= 0) return;
    const int passes = p.shadowRadius > 0 ? 6 : 1;
    const CGRect base = CGRectOffset(p.bounds, p.shadowOffset.width, p.shadowOffset.height);
    for (int i = 0; i < passes; ++i) {
        // Rings of growing size and falling weight approximate a blur of the shadow radius.
        const double spread = passes > 1 ? p.shadowRadius * (static_cast<double>(i) / (passes - 1) - 0.5) : 0;
        const CGRect r = CGRectInset(base, -spread, -spread);
        if (CGRectIsNull(r)) continue;
        roundedRect(cr, r, std::max(0.0, p.cornerRadius + spread));
        cairo_set_source_rgba(cr, c.red(), c.green(), c.blue(), c.alpha() * p.shadowOpacity / passes);
        cairo_fill(cr);
    }
}

void renderContents(cairo_t* cr, CALayer* layer, const LayerProps& p) {
    const bool group = p.opacity < 1;
    if (group) cairo_push_group(cr);
    paintShadow(cr, p);
    const CGRect b = p.bounds;
    if (p.backgroundColor && p.backgroundColor.alpha() > 0) {
        roundedRect(cr, b, p.cornerRadius);
        const UIColor& c = p.backgroundColor;
        cairo_set_source_rgba(cr, c.red(), c.green(), c.blue(), c.alpha());
        cairo_fill(cr);
    }
    cairo_save(cr);
    if (layer->masksToBounds()) {
        roundedRect(cr, b, p.cornerRadius);
        cairo_clip(cr);
    }
    CGContext context(cr);
    if (const UIImageRef& img = layer->contents()) img->draw(&context, b);
    cairo_save(cr);
    layer->drawShown(&context, p);
    cairo_restore(cr);
    for (const auto& s : layer->sublayersInDrawingOrder()) renderLayer(cr, s.get());
    cairo_restore(cr);
    if (p.borderWidth > 0 && p.borderColor && p.borderColor.alpha() > 0) {
        const double w = p.borderWidth;
        const CGRect inner = CGRectInset(b, w / 2, w / 2);
        if (!CGRectIsNull(inner)) {
            roundedRect(cr, inner, std::max(0.0, p.cornerRadius - w / 2));
            const UIColor& c = p.borderColor;
            cairo_set_source_rgba(cr, c.red(), c.green(), c.blue(), c.alpha());
            cairo_set_line_width(cr, w);
            cairo_stroke(cr);
        }
    }
    if (group) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, p.opacity);
    }
}
}  // namespace

void renderLayer(cairo_t* cr, CALayer* layer) {
    if (!layer || layer->isHidden()) return;
    const LayerProps p = layer->presentation();
    if (p.opacity <= 0) return;
    const CGAffineTransform t = CALayer::transformToSuperlayer(p);
    if (t.a * t.d - t.b * t.c == 0) return;  // scaled to nothing
    cairo_save(cr);
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_transform(cr, &m);
    renderContents(cr, layer, p);
    cairo_restore(cr);
}

void renderLayerContents(cairo_t* cr, CALayer* layer) {
    if (!layer || layer->isHidden()) return;
    const LayerProps p = layer->presentation();
    if (p.opacity <= 0) return;
    renderContents(cr, layer, p);
}

void renderFrame(cairo_t* cr, UIView* window, double scale) {
    cairo_save(cr);
    // A window with an opaque background paints every pixel itself.
    const UIColor bg = window->backgroundColor();
    if (!bg || bg.alpha() < 1 || window->isHidden() || window->alpha() < 1) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
    }
    cairo_scale(cr, scale, scale);
    renderLayerContents(cr, window->layer());
    cairo_restore(cr);
}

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
    renderLayerContents(cr, view->layer());
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return std::make_shared<UIImage>(surface, scale);
}
