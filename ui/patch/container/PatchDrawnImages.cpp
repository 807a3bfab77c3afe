/*
 * Draws the submenu bar's tab and name-field images with Core Graphics and registers them by name
 * in the shared image registry. paintTab clips a top-to-bottom gradient to a rounded rectangle
 * inset by kInset and, when lit, adds a bar along its foot. It then restores the graphics state
 * and strokes the rim outside that clip. paintPatchNameArea fills and strokes a rounded field that
 * is inset only vertically. registerPatchDrawnImages does its registering inside a function-local
 * static initialiser, so later calls register nothing again.
 */
#include "ui/patch/container/PatchDrawnImages.h"

#include <cmath>

#include "platform/graphics/ImageRegistry.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {

constexpr CGSize kSubButtonSize = {84, 32};
constexpr CGSize kPatchNameAreaSize = {300, 32};
constexpr double kRadius = 4;
constexpr double kInset = 2;  // the tabs stand apart by twice this

// Builds one closed path of four straight edges joined by quarter-circle arcs of `radius`,
// starting just right of the top-left corner; the caller fills, strokes or clips with it.
void addRoundedRect(CGContextRef c, const CGRect& r, double radius) {
    const double x0 = CGRectGetMinX(r), y0 = CGRectGetMinY(r), x1 = CGRectGetMaxX(r), y1 = CGRectGetMaxY(r);
    CGContextMoveToPoint(c, x0 + radius, y0);
    CGContextAddLineToPoint(c, x1 - radius, y0);
    CGContextAddArc(c, x1 - radius, y0 + radius, radius, -M_PI / 2, 0, 0);
    CGContextAddLineToPoint(c, x1, y1 - radius);
    CGContextAddArc(c, x1 - radius, y1 - radius, radius, 0, M_PI / 2, 0);
    CGContextAddLineToPoint(c, x0 + radius, y1);
    CGContextAddArc(c, x0 + radius, y1 - radius, radius, M_PI / 2, M_PI, 0);
    CGContextAddLineToPoint(c, x0, y0 + radius);
    CGContextAddArc(c, x0 + radius, y0 + radius, radius, M_PI, 3 * M_PI / 2, 0);
    CGContextClosePath(c);
}

void paintTab(CGContextRef c, CGSize size, bool lit) {
    // An 84 x 32 tab becomes an 80 x 28 rectangle at (2, 2), so two tabs placed edge to edge show
    // a 4 pt gap between them.
    const CGRect tab = CGRectInset(CGRectMake(0, 0, size.width, size.height), kInset, kInset);
    // The save pairs with the restore below, which drops the clip so the rim stroke and any later
    // drawing in this context are not confined to the tab's interior.
    CGContextSaveGState(c);
    addRoundedRect(c, tab, kRadius);
    CGContextClip(c);
    // Lighter at the top edge, darker at the foot: 0.2 to 0.1 white when lit, 0.17 to 0.08 when
    // unlit.
    CGContextDrawLinearGradient(c,
                                CGGradientCreateWithColors({UIColor::colorWithWhite(lit ? 0.2 : 0.17, 1),
                                                            UIColor::colorWithWhite(lit ? 0.1 : 0.08, 1)},
                                                           {0, 1}),
                                {0, CGRectGetMinY(tab)}, {0, CGRectGetMaxY(tab)}, 0);
    if (lit) {
        CGContextSetFillColorWithColor(c, VMXUIFactory::activeColor());
        // A 3 pt bar across the tab's full width, ending on its bottom edge; for a 32 pt image
        // that is y 27 to 30.
        CGContextFillRect(c, CGRectMake(CGRectGetMinX(tab), CGRectGetMaxY(tab) - 3, tab.size.width, 3));
    }
    CGContextRestoreGState(c);
    CGContextSetLineWidth(c, 1);
    CGContextSetStrokeColorWithColor(c, lit ? VMXUIFactory::activeColor() : UIColor::colorWithWhite(1, 0.18));
    // Insetting by half the 1 pt line width keeps the whole stroke inside the tab's rectangle.
    addRoundedRect(c, CGRectInset(tab, 0.5, 0.5), kRadius);
    CGContextStrokePath(c);
}

void paintPatchNameArea(CGContextRef c, CGSize size) {
    // Inset only top and bottom, so the field spans the full 300 pt width and is 28 pt tall at y
    // 2.
    const CGRect field = CGRectInset(CGRectMake(0, 0, size.width, size.height), 0, kInset);
    addRoundedRect(c, field, kRadius);
    CGContextSetFillColorWithColor(c, UIColor::colorWithWhite(0, 0.55));
    CGContextFillPath(c);
    CGContextSetLineWidth(c, 1);
    CGContextSetStrokeColorWithColor(c, VMXUIFactory::darkerActiveColor());
    addRoundedRect(c, CGRectInset(field, 0.5, 0.5), kRadius);
    CGContextStrokePath(c);
}

}  // namespace

void registerPatchDrawnImages() {
    // A function-local static is initialised once even with concurrent callers, so the three
    // images are registered once per process.
    static const bool registered = [] {
        auto& registry = ImageRegistry::sharedInstance();
        registry.registerImage("SubButton_off", kSubButtonSize,
                               [](CGContextRef c, CGSize s) { paintTab(c, s, false); });
        registry.registerImage("SubButton_on", kSubButtonSize,
                               [](CGContextRef c, CGSize s) { paintTab(c, s, true); });
        registry.registerImage("PatchNameAreaBackground", kPatchNameAreaSize, paintPatchNameArea);
        return true;
    }();
    (void)registered;
}

}  // namespace vx
