// The small images of the buttons, drawn with the theme's colours.
#include "platform/graphics/ImageContext.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {
constexpr double kCornerRadius = 3;
constexpr double kLineWidth = 2;

// Opens a transparent image context of the size at the screen's scale, draws, reads the image out.
template <class Draw>
UIImageRef drawnImage(CGSize size, Draw draw) {
    // Passing false for opaque keeps the background transparent. A scale of 0 uses the main
    // screen's scale, so a 20 × 10 pt image on a 2× screen is 40 × 20 pixels.
    UIGraphicsBeginImageContextWithOptions(size, false, 0);
    draw(UIGraphicsGetCurrentContext());
    // The image is taken before the context is ended, because ending it discards the drawing.
    UIImageRef image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

// The rounded outline 1 pt inside the size, so the 2-pt line stays within the image.
void strokeRoundedOutline(CGContextRef context, CGSize size, const UIColor& color) {
    // A stroke is centred on its path. Insetting by half of kLineWidth keeps the whole 2-pt line
    // inside: a 30 × 20 size gives a path at (1, 1, 28, 18).
    const CGRect r = CGRectInset(CGRectMake(0, 0, size.width, size.height), 1, 1);
    CGContextSetStrokeColorWithColor(context, color);
    CGContextSetLineWidth(context, kLineWidth);
    CGContextAddPath(context, UIBezierPath::bezierPathWithRoundedRect(r, kCornerRadius));
    CGContextStrokePath(context);
}
}  // namespace

UIImageRef VMXUIFactory::createLineImage(double width, const UIColor& color) {
    const CGSize size = CGSizeMake(width, 2);
    // The lambda captures by reference, which holds because drawnImage calls it before returning.
    return drawnImage(size, [&](CGContextRef c) {
        CGContextSetFillColorWithColor(c, color);
        CGContextFillRect(c, CGRectMake(0, 0, size.width, size.height));
    });
}

void VMXUIFactory::drawToggleButtonStroke(CGContextRef context, CGSize size, const UIColor& color) {
    // Saving and restoring the state keeps the stroke colour and line width from leaking into the
    // caller's context.
    CGContextSaveGState(context);
    strokeRoundedOutline(context, size, color);
    CGContextRestoreGState(context);
}

UIImageRef VMXUIFactory::createToggleButtonImage(CGSize size, const UIColor& color) {
    return drawnImage(size, [&](CGContextRef c) { drawToggleButtonStroke(c, size, color); });
}

void VMXUIFactory::drawToggleButton(CGContextRef context, CGSize size, bool isOn) {
    CGContextSaveGState(context);
    // The "on" state is a filled shape at full size, with no inset because nothing is stroked. The
    // "off" state is only the inset outline in the title-label colour.
    if (isOn) {
        CGContextSetFillColorWithColor(context, activeColor());
        CGContextAddPath(context, UIBezierPath::bezierPathWithRoundedRect(
                                      CGRectMake(0, 0, size.width, size.height), kCornerRadius));
        CGContextFillPath(context);
    } else {
        strokeRoundedOutline(context, size, titleLabelColor());
    }
    CGContextRestoreGState(context);
}

UIImageRef VMXUIFactory::createToggleButtonImage(CGSize size, bool isOn) {
    return drawnImage(size, [&](CGContextRef c) { drawToggleButton(c, size, isOn); });
}

void VMXUIFactory::drawTinyButton(CGContextRef context, CGSize size, const UIColor& stroke,
                                  const UIColor& fill) {
    CGContextSaveGState(context);
    CGContextSetStrokeColorWithColor(context, stroke);
    CGContextSetFillColorWithColor(context, fill);
    CGContextSetLineWidth(context, kLineWidth);
    // The rectangle runs along the image's edges, so half of the 2-pt stroke falls outside the
    // image context and is clipped, leaving a 1-pt border.
    CGContextAddRect(context, CGRectMake(0, 0, size.width, size.height));
    CGContextDrawPath(context, kCGPathFillStroke);
    CGContextRestoreGState(context);
}

UIImageRef VMXUIFactory::createEnvelopeButtonImage(CGSize size, const UIColor& stroke, const UIColor& fill) {
    return drawnImage(size, [&](CGContextRef c) { drawTinyButton(c, size, stroke, fill); });
}

}  // namespace vx
