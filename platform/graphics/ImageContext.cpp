/*
 * Keeps one process-wide stack of drawing contexts. Each Begin call pushes an offscreen ARGB32
 * surface whose cairo context is scaled to points, and each Push call pushes a borrowed context
 * that has no surface. The current context is always the top entry, but reading an image skips
 * pushed entries and End refuses them, so Begin/End and Push/Pop must nest in matching pairs.
 */
#include "platform/graphics/ImageContext.h"

#include <cairo.h>

#include <cmath>
#include <vector>

namespace {
// One stack entry: an owned entry sets surface, cr and context, while a pushed entry sets only
// pushed.
struct ImageContextEntry {
    cairo_surface_t* surface = nullptr;  // null for a pushed (foreign) context
    cairo_t* cr = nullptr;
    std::unique_ptr<CGContext> context;
    CGContextRef pushed = nullptr;
    double scale = 1;
};

std::vector<ImageContextEntry>& stack() {
    static std::vector<ImageContextEntry> s;
    return s;
}

double& screenScale() {
    static double s = 1;
    return s;
}
}  // namespace

double mainScreenScale() { return screenScale(); }
// A zero or negative scale falls back to 1, so later pixel sizes stay positive.
void setMainScreenScale(double scale) { screenScale() = scale > 0 ? scale : 1; }

void UIGraphicsBeginImageContextWithOptions(CGSize size, bool opaque, double scale) {
    if (scale <= 0) scale = mainScreenScale();
    // The tiny subtraction stops a product just above a whole number from adding a pixel, so 100.5
    // pt at scale 2 gives 201. The max with 1 turns an empty size into a 1x1 surface.
    const int w = std::max(1, static_cast<int>(std::ceil(size.width * scale - 1e-9)));
    const int h = std::max(1, static_cast<int>(std::ceil(size.height * scale - 1e-9)));
    ImageContextEntry e;
    e.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    e.cr = cairo_create(e.surface);
    // Painted before cairo_scale, in device pixels, so the whole surface starts black.
    if (opaque) {
        cairo_set_source_rgb(e.cr, 0, 0, 0);
        cairo_paint(e.cr);
    }
    cairo_scale(e.cr, scale, scale);
    e.context = std::make_unique<CGContext>(e.cr);
    e.scale = scale;
    stack().push_back(std::move(e));
}

void UIGraphicsBeginImageContext(CGSize size) { UIGraphicsBeginImageContextWithOptions(size, false, 1); }

CGContextRef UIGraphicsGetCurrentContext() {
    if (stack().empty()) return nullptr;
    auto& e = stack().back();
    return e.pushed ? e.pushed : e.context.get();
}

std::shared_ptr<UIImage> UIGraphicsGetImageFromCurrentImageContext() {
    // The innermost image context (a pushed drawing context is not an image context).
    for (auto it = stack().rbegin(); it != stack().rend(); ++it) {
        if (!it->surface) continue;
        cairo_surface_flush(it->surface);
        const int w = cairo_image_surface_get_width(it->surface),
                  h = cairo_image_surface_get_height(it->surface);
        // Copies the pixels so that drawing after this call does not change the returned image.
        // SOURCE replaces the blank copy's pixels instead of blending onto them.
        cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(copy);
        cairo_set_source_surface(cr, it->surface, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        return std::make_shared<UIImage>(copy, it->scale);
    }
    return nullptr;
}

void UIGraphicsEndImageContext() {
    if (stack().empty() || !stack().back().surface) return;  // nothing open, or a pushed context on top
    auto& e = stack().back();
    // The CGContext built on e.cr is released before e.cr and its surface are destroyed.
    e.context.reset();
    cairo_destroy(e.cr);
    cairo_surface_destroy(e.surface);
    stack().pop_back();
}

void UIGraphicsPushContext(CGContextRef c) {
    ImageContextEntry e;
    e.pushed = c;
    stack().push_back(std::move(e));
}

void UIGraphicsPopContext() {
    // Only a pushed entry is popped, so a Pop with an image context on top does nothing.
    if (!stack().empty() && stack().back().pushed) stack().pop_back();
}
