/*
 * Registers four named button images whose pixels are drawn by closures handed to the image
 * registry. Each closure paints a 32 x 16 key through paintButton and chooses the rim colour and
 * the optional top light. The closures read the theme's active colour when the registry runs them,
 * not when they are registered.
 */
#include "ui/kit/ButtonImages.h"

#include <vector>

#include "platform/graphics/ImageRegistry.h"
#include "platform/graphics/UIBezierPath.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {

constexpr CGSize kButtonImageSize{32, 16};

void fillGradient(CGContextRef c, const CGRect& r, const std::vector<UIColor>& colours, CGPoint from,
                  CGPoint to) {
    std::vector<CGFloat> stops;
    // Stops are spread evenly from 0 to 1: two colours give 0 and 1, and three give 0, 0.5 and 1.
    for (size_t i = 0; i < colours.size(); ++i) stops.push_back(double(i) / double(colours.size() - 1));
    CGContextSaveGState(c);
    // The clip sits between the save and the restore, so it ends with this fill and does not touch
    // the caller's later drawing.
    CGContextClipToRect(c, r);
    CGContextDrawLinearGradient(c, CGGradientCreateWithColors(colours, stops), from, to, 0);
    CGContextRestoreGState(c);
}

// A flat key: a dark rounded body with a lighter rim; lit, a bar of `light` across its top half.
void paintButton(CGContextRef c, CGSize size, const UIColor& rim, const UIColor* light) {
    // The body is inset by 1 so the 1 pt rim stroke, centred on the path, stays inside the image.
    const CGRect body = CGRectInset(CGRectMake(0, 0, size.width, size.height), 1, 1);
    UIBezierPath shape = UIBezierPath::bezierPathWithRoundedRect(body, 3);
    CGContextAddPath(c, shape);
    CGContextSaveGState(c);
    CGContextClip(c);
    fillGradient(c, body, {UIColor::colorWithWhite(0.22, 1), UIColor::colorWithWhite(0.1, 1)}, {0, 0},
                 {0, size.height});
    if (light != nullptr) {
        CGContextSetFillColorWithColor(c, *light);
        // In a 16 pt image the body is 14 pt high, so the light covers its top 6.3 pt.
        CGContextFillRect(c,
                          CGRectMake(body.origin.x, body.origin.y, body.size.width, body.size.height * 0.45));
    }
    CGContextRestoreGState(c);
    // Clipping consumed the current path, so the path is added again for the rim. The rim is
    // stroked after the restore and is therefore not clipped.
    CGContextAddPath(c, shape);
    CGContextSetStrokeColorWithColor(c, rim);
    CGContextSetLineWidth(c, 1);
    CGContextStrokePath(c);
}

}  // namespace

void registerButtonImages() {
    // The function-local static runs the registration only on the first call; later calls return
    // at once.
    static const bool registered = [] {
        ImageRegistry& images = ImageRegistry::sharedInstance();
        images.registerImage("Button_off", kButtonImageSize, [](CGContextRef c, CGSize s) {
            paintButton(c, s, UIColor::colorWithWhite(0.45, 1), nullptr);
        });
        images.registerImage("Button_on", kButtonImageSize, [](CGContextRef c, CGSize s) {
            const UIColor lit = VMXUIFactory::activeColor();
            paintButton(c, s, lit, &lit);
        });
        images.registerImage("ColoredButton_off", kButtonImageSize, [](CGContextRef c, CGSize s) {
            const UIColor glow = VMXUIFactory::activeColor().colorWithAlphaComponent(0.35);
            paintButton(c, s, VMXUIFactory::activeColor(), &glow);
        });
        images.registerImage("ColoredButton_on", kButtonImageSize, [](CGContextRef c, CGSize s) {
            const UIColor lit = VMXUIFactory::activeColor();
            paintButton(c, s, UIColor::colorWithWhite(1, 0.9), &lit);
        });
        return true;
    }();
    (void)registered;
}

}  // namespace vx
