/*
 * Draws the mini keyboard's key and footer images in code and registers them by name in the shared
 * image registry. One gradient helper with explicit colour stops backs both painters. paintKey
 * draws every key image from top, bottom and rim colours. registerMiniKeyboardImages registers all
 * five images once, through a function-local static. The lit keys take their colours from the
 * theme's active colour.
 */
#include "ui/keyboard/MiniKeyboardImages.h"

#include <vector>

#include "platform/graphics/ImageRegistry.h"
#include "platform/graphics/UIBezierPath.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {

// Keys are drawn 40 x 100 points and stretched later, and the footer at 512 x 103.
constexpr CGSize kKeyImageSize{40, 100};
constexpr CGSize kFooterImageSize{512, 103};
constexpr double kKeyCorner = 4;

void fillVertical(CGContextRef c, const CGRect& r, const std::vector<UIColor>& colours,
                  const std::vector<CGFloat>& stops) {
    CGContextSaveGState(c);
    CGContextClipToRect(c, r);
    // The gradient runs from the rectangle's top to its bottom with the given stops; the clip
    // confines it to r.
    CGContextDrawLinearGradient(c, CGGradientCreateWithColors(colours, stops), {0, CGRectGetMinY(r)},
                                {0, CGRectGetMaxY(r)}, 0);
    CGContextRestoreGState(c);
}

// A key of the pads: a rounded body one point in from each side (so neighbouring keys show a gap), a
// gradient from `top` to `bottom`, a rim, and a light edge along its top. The colour changes only within
// the top and bottom 30 pt, so a key lower than the two caps, which loses the image's middle, shows no step.
void paintKey(CGContextRef c, CGSize size, const UIColor& top, const UIColor& bottom, const UIColor& rim) {
    const CGRect body = CGRectInset(CGRectMake(0, 0, size.width, size.height), 1, 1);
    const UIBezierPath shape = UIBezierPath::bezierPathWithRoundedRect(body, kKeyCorner);
    CGContextSaveGState(c);
    CGContextAddPath(c, shape);
    CGContextClip(c);
    // The stops 0, 0.3, 0.7 and 1 hold this halfway colour flat over the middle 40 percent, which
    // gives the caps the existing comment describes.
    const UIColor middle = top.interpolate(bottom, 0.5);
    fillVertical(c, body, {top, middle, middle, bottom}, {0, 0.3, 0.7, 1});
    // The 2-point highlight is drawn while the rounded clip is still active, so its ends follow
    // the corners.
    CGContextSetFillColorWithColor(c, UIColor::colorWithWhite(1, 0.18));
    CGContextFillRect(c, CGRectMake(body.origin.x, body.origin.y, body.size.width, 2));
    CGContextRestoreGState(c);
    // The rim is stroked after the clip is restored, so the whole line width shows.
    CGContextAddPath(c, shape);
    CGContextSetStrokeColorWithColor(c, rim);
    CGContextSetLineWidth(c, 1);
    CGContextStrokePath(c);
}

void paintFooter(CGContextRef c, CGSize size) {
    const CGRect r = CGRectMake(0, 0, size.width, size.height);
    fillVertical(c, r, {UIColor::colorWithWhite(0.16, 1), UIColor::colorWithWhite(0.05, 1)}, {0, 1});
    // A light one-point line on top and a black one beneath it form the band's top edge.
    CGContextSetFillColorWithColor(c, UIColor::colorWithWhite(1, 0.12));
    CGContextFillRect(c, CGRectMake(0, 0, size.width, 1));
    CGContextSetFillColorWithColor(c, UIColor::colorWithWhite(0, 1));
    CGContextFillRect(c, CGRectMake(0, 1, size.width, 1));
}

}  // namespace

void registerMiniKeyboardImages() {
    static const bool registered = [] {
        ImageRegistry& images = ImageRegistry::sharedInstance();
        images.registerImage("rO5_Key_White_Off", kKeyImageSize, [](CGContextRef c, CGSize s) {
            paintKey(c, s, UIColor::colorWithWhite(0.95, 1), UIColor::colorWithWhite(0.76, 1),
                     UIColor::colorWithWhite(0.35, 1));
        });
        images.registerImage("rO5_Key_Black_Off", kKeyImageSize, [](CGContextRef c, CGSize s) {
            paintKey(c, s, UIColor::colorWithWhite(0.30, 1), UIColor::colorWithWhite(0.12, 1),
                     UIColor::colorWithWhite(0.02, 1));
        });
        // The lit white key runs from the theme colour moved 55 percent toward white at the top
        // down to the plain theme colour.
        images.registerImage("rO5_Key_White_On", kKeyImageSize, [](CGContextRef c, CGSize s) {
            const UIColor lit = VMXUIFactory::activeColor();
            paintKey(c, s, lit.interpolate(UIColor::colorWithWhite(1, 1), 0.55), lit,
                     UIColor::colorWithWhite(0.35, 1));
        });
        // The lit black key runs from the plain theme colour down to it moved 55 percent toward
        // black.
        images.registerImage("rO5_Key_Black_On", kKeyImageSize, [](CGContextRef c, CGSize s) {
            const UIColor lit = VMXUIFactory::activeColor();
            paintKey(c, s, lit, lit.interpolate(UIColor::colorWithWhite(0, 1), 0.55),
                     UIColor::colorWithWhite(0.02, 1));
        });
        images.registerImage("FooterBackground", kFooterImageSize, paintFooter);
        return true;
    }();
    (void)registered;
}

}  // namespace vx
