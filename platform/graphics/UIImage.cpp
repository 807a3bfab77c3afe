/*
 * Wraps a cairo image surface with a scale, so size() in points is pixels divided by scale, and
 * draws it into a drawing context either stretched whole or as nine parts. Each UIImage holds one
 * surface reference, released in its destructor; resizable copies take their own reference to the
 * same pixels and differ only in cap insets. Every draw overload goes through draw(), which sets
 * the blend mode and alpha between save and restore; pixelAt reads one pixel back, undoing cairo's
 * premultiplied alpha.
 */
#include "platform/graphics/UIImage.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/graphics/ImageContext.h"
#include "platform/graphics/ImageRegistry.h"

// A zero or negative scale becomes 1.
UIImage::UIImage(cairo_surface_t* surface, double scale) : surface_(surface), scale_(scale > 0 ? scale : 1) {}

UIImage::~UIImage() { cairo_surface_destroy(surface_); }

std::shared_ptr<UIImage> UIImage::imageNamed(const std::string& name) {
    return ImageRegistry::sharedInstance().imageNamed(name);
}

std::shared_ptr<UIImage> UIImage::imageWithContentsOfFile(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    // cairo returns an error surface rather than null when loading fails, so the status decides
    // and that surface is destroyed.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    // "name@2x.png" holds pixels for scale 2.
    double scale = 1;
    if (path.find("@2x.") != std::string::npos) scale = 2;
    if (path.find("@3x.") != std::string::npos) scale = 3;
    return std::make_shared<UIImage>(s, scale);
}

int UIImage::pixelWidth() const { return cairo_image_surface_get_width(surface_); }
int UIImage::pixelHeight() const { return cairo_image_surface_get_height(surface_); }
CGSize UIImage::size() const { return {pixelWidth() / scale_, pixelHeight() / scale_}; }

std::shared_ptr<UIImage> UIImage::resizableImageWithCapInsets(const UIEdgeInsets& capInsets) const {
    // The copy shares the pixels through an added reference, so each image's destructor releases
    // only its own.
    auto copy = std::make_shared<UIImage>(cairo_surface_reference(surface_), scale_);
    copy->capInsets_ = capInsets;
    return copy;
}

void UIImage::drawInRect(const CGRect& rect) const { draw(UIGraphicsGetCurrentContext(), rect); }
void UIImage::drawInRect(const CGRect& rect, CGBlendMode mode, CGFloat alpha) const {
    draw(UIGraphicsGetCurrentContext(), rect, alpha, mode);
}
void UIImage::drawAtPoint(CGPoint p) const {
    draw(UIGraphicsGetCurrentContext(), CGRectMake(p.x, p.y, size().width, size().height));
}

namespace {
// Paints the source rect (pixels) of the surface into the destination rect (points).
void paintPart(cairo_t* cr, cairo_surface_t* s, double sx, double sy, double sw, double sh, const CGRect& d,
               double alpha) {
    // Empty source or destination parts paint nothing.
    if (sw <= 0 || sh <= 0 || d.size.width <= 0 || d.size.height <= 0) return;
    cairo_save(cr);
    cairo_rectangle(cr, d.origin.x, d.origin.y, d.size.width, d.size.height);
    cairo_clip(cr);
    // Translating then scaling puts source pixel (sx, sy) at the destination origin and stretches
    // sw pixels over its width: 10 pixels into 20 points scales by 2.
    cairo_translate(cr, d.origin.x, d.origin.y);
    cairo_scale(cr, d.size.width / sw, d.size.height / sh);
    cairo_set_source_surface(cr, s, -sx, -sy);
    // At the surface's outer edges the filter samples repeated edge pixels, not transparency, so
    // edges do not fade.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}
}  // namespace

void UIImage::draw(CGContextRef c, const CGRect& rect, CGFloat alpha, CGBlendMode mode) const {
    if (!c || rect.size.width <= 0 || rect.size.height <= 0) return;
    c->noteDraw();
    cairo_t* cr = c->cairo();
    c->save();
    CGContextSetBlendMode(c, mode);
    // The draw's alpha multiplies the context's alpha.
    const double a = alpha * c->state().alpha;
    const double pw = pixelWidth(), ph = pixelHeight();
    if (capInsets_ == UIEdgeInsetsZero) {
        paintPart(cr, surface_, 0, 0, pw, ph, rect, a);
    } else {
        // Nine parts: corners keep their size, edges stretch along one axis, the middle along both.
        const double l = std::min(capInsets_.left, rect.size.width / 2),
                     r = std::min(capInsets_.right, rect.size.width / 2);
        const double t = std::min(capInsets_.top, rect.size.height / 2),
                     b = std::min(capInsets_.bottom, rect.size.height / 2);
        // Source cuts use the full insets in pixels (10 points at scale 2 is 20 pixels), so caps
        // shrunk above are squeezed, not cropped.
        const double sl = capInsets_.left * scale_, sr = capInsets_.right * scale_,
                     st = capInsets_.top * scale_, sb = capInsets_.bottom * scale_;
        const double xs[4] = {0, sl, pw - sr, pw}, ys[4] = {0, st, ph - sb, ph};
        double xd[4] = {rect.origin.x, rect.origin.x + l, CGRectGetMaxX(rect) - r, CGRectGetMaxX(rect)};
        double yd[4] = {rect.origin.y, rect.origin.y + t, CGRectGetMaxY(rect) - b, CGRectGetMaxY(rect)};
        // The inner edges fall on whole device pixels: two parts that share an edge inside a pixel would
        // each cover it partly and leave a faint seam of what lies behind.
        for (int k = 1; k <= 2; ++k) {
            double x = xd[k], y = yd[k];
            cairo_user_to_device(cr, &x, &y);
            x = std::round(x), y = std::round(y);
            cairo_device_to_user(cr, &x, &y);
            // Rounded in device space, mapped back, then held inside the rect so rounding cannot
            // push an edge out of it.
            xd[k] = std::clamp(x, xd[0], xd[3]);
            yd[k] = std::clamp(y, yd[0], yd[3]);
        }
        // Rows i and columns j map each source cell onto its destination cell.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                paintPart(cr, surface_, xs[j], ys[i], xs[j + 1] - xs[j], ys[i + 1] - ys[i],
                          CGRectMake(xd[j], yd[i], xd[j + 1] - xd[j], yd[i + 1] - yd[i]), a);
    }
    c->restore();
}

unsigned UIImage::pixelAt(int x, int y) const {
    // Outside the image the result is 0.
    if (x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight()) return 0;
    // Flush so pending drawing on the surface is in the data read below.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // The pixel is read as one 32-bit ARGB word, the layout of cairo's ARGB32 format.
    const unsigned p = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
    const unsigned a = p >> 24;
    // A fully transparent pixel has no recoverable colour and reads as 0.
    if (a == 0) return 0;
    // Undoes premultiplication with rounding, held to 255: stored 64 at alpha 128 gives (64 x 255
    // + 64) / 128 = 128.
    auto un = [a](unsigned v) { return std::min(255u, (v * 255 + a / 2) / a); };
    return a << 24 | un((p >> 16) & 255) << 16 | un((p >> 8) & 255) << 8 | un(p & 255);
}

bool UIImage::writePNG(const std::string& path) const {
    // True only when cairo reports success.
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}
