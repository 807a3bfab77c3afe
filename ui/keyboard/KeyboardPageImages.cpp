/*
 * Draws the full keyboard page's named images in code and registers each under its name in the
 * shared image registry, so later name lookups find them. A few private painters share one
 * vertical-gradient helper; each takes a context and a size and paints into it.
 * registerKeyboardPageImages runs its whole registration block once, through a function-local
 * static, and registers the kit's drawn images first. The backdrops, the pad frame, the joystick
 * gate and five pad tiles at different glow levels are registered at fixed sizes. The frame, gate
 * and tiles use the theme's active colour.
 */
#include "ui/keyboard/KeyboardPageImages.h"

#include <cstdio>

#include "platform/graphics/ImageRegistry.h"
#include "ui/kit/KitDrawnImages.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {

void fillVertical(CGContextRef c, const CGRect& r, const UIColor& top, const UIColor& bottom) {
    // Saving the state and clipping to r keeps the gradient inside the rectangle; restoring the
    // state stops the clip from limiting anything drawn afterwards.
    CGContextSaveGState(c);
    CGContextClipToRect(c, r);
    CGContextDrawLinearGradient(c, CGGradientCreateWithColors({top, bottom}), {0, r.origin.y},
                                {0, CGRectGetMaxY(r)}, 0);
    CGContextRestoreGState(c);
}

// A brushed dark panel with a thin light rim along its top: the backdrop of both modes.
void paintBackdrop(CGContextRef c, CGSize s, double tint) {
    // Tint only lightens the top of the gradient: 0.02 for the keyboard mode gives a top of 0.18
    // white, and 0.0 for the XY mode gives 0.16.
    const CGRect r = CGRectMake(0, 0, s.width, s.height);
    fillVertical(c, r, UIColor::colorWithWhite(0.16 + tint, 1), UIColor::colorWithWhite(0.05, 1));
    CGContextSetFillColorWithColor(c, UIColor::colorWithWhite(1, 0.018));
    // Faint one-point bands every 3 points give the brushed look, for example rows 0, 3, 6 and so
    // on.
    for (double y = 0; y < s.height; y += 3) CGContextFillRect(c, CGRectMake(0, y, s.width, 1));
    CGContextSetFillColorWithColor(c, UIColor::colorWithWhite(1, 0.16));
    CGContextFillRect(c, CGRectMake(0, 0, s.width, 1));
    // A dark line just under the light top line makes the rim read as an edge.
    CGContextSetFillColorWithColor(c, UIColor::colorWithWhite(0, 0.8));
    CGContextFillRect(c, CGRectMake(0, 1, s.width, 1));
}

// A sunken frame: the pad's tiles sit in its middle (20 pt margins left and right, 20 pt top and bottom).
void paintVortaBase(CGContextRef c, CGSize s) {
    // The 2-point inset keeps the 1.5-point stroke inside the image's bounds.
    const CGRect outer = CGRectInset(CGRectMake(0, 0, s.width, s.height), 2, 2);
    UIBezierPath frame = UIBezierPath::bezierPathWithRoundedRect(outer, 10);
    CGContextSaveGState(c);
    CGContextAddPath(c, frame);
    CGContextClip(c);
    // The fill runs from dark at the top to lighter at the bottom, so the frame looks pressed in.
    fillVertical(c, outer, UIColor::colorWithWhite(0.03, 1), UIColor::colorWithWhite(0.12, 1));
    CGContextRestoreGState(c);
    CGContextAddPath(c, frame);
    CGContextSetStrokeColorWithColor(c, UIColor::colorWithWhite(0.32, 1));
    CGContextSetLineWidth(c, 1.5);
    CGContextStrokePath(c);
    // The pad's well, faintly ringed in the theme's colour.
    CGContextAddPath(c, UIBezierPath::bezierPathWithRoundedRect(CGRectMake(20, 18, 335, 284), 3));
    CGContextSetStrokeColorWithColor(c, VMXUIFactory::activeColor().colorWithAlphaComponent(0.35));
    CGContextSetLineWidth(c, 1);
    CGContextStrokePath(c);
}

// The joystick's round gate with cross hairs.
void paintVectorBase(CGContextRef c, CGSize s) {
    // The disc fills the 164-point square less a 2-point inset, so its stroke stays inside the
    // image.
    const CGRect disc = CGRectInset(CGRectMake(0, 0, s.width, s.height), 2, 2);
    CGContextSaveGState(c);
    CGContextAddEllipseInRect(c, disc);
    CGContextClip(c);
    fillVertical(c, disc, UIColor::colorWithWhite(0.02, 1), UIColor::colorWithWhite(0.14, 1));
    CGContextSetFillColorWithColor(c, VMXUIFactory::activeColor().colorWithAlphaComponent(0.25));
    // Both cross hairs are 1 point thick and centred by subtracting half a point, for example x
    // 81.5 to 82.5 on a 164-point image; the disc clip trims their ends.
    CGContextFillRect(c, CGRectMake(s.width / 2 - 0.5, 0, 1, s.height));
    CGContextFillRect(c, CGRectMake(0, s.height / 2 - 0.5, s.width, 1));
    CGContextRestoreGState(c);
    CGContextAddEllipseInRect(c, disc);
    CGContextSetStrokeColorWithColor(c, UIColor::colorWithWhite(0.38, 1));
    CGContextSetLineWidth(c, 1.5);
    CGContextStrokePath(c);
}

// A tile of the pad at glow 0..1: a dark cell whose centre lights in the theme's colour.
void paintTile(CGContextRef c, CGSize s, double glow) {
    const CGRect cell = CGRectInset(CGRectMake(0, 0, s.width, s.height), 1, 1);
    UIBezierPath shape = UIBezierPath::bezierPathWithRoundedRect(cell, 2);
    CGContextAddPath(c, shape);
    CGContextSetFillColorWithColor(c, UIColor::colorWithWhite(0.09, 1));
    CGContextFillPath(c);
    // At glow 0 the tile stays the plain dark cell; otherwise the overlay's alpha is 0.9 times
    // glow.
    if (glow > 0) {
        CGContextAddPath(c, shape);
        CGContextSetFillColorWithColor(c, VMXUIFactory::activeColor().colorWithAlphaComponent(0.9 * glow));
        CGContextFillPath(c);
    }
    CGContextAddPath(c, shape);
    // The rim brightens with glow, from 0.2 white at 0 to 0.7 at full glow.
    CGContextSetStrokeColorWithColor(c, UIColor::colorWithWhite(0.2 + 0.5 * glow, 1));
    CGContextSetLineWidth(c, 1);
    CGContextStrokePath(c);
}

}  // namespace

void registerKeyboardPageImages() {
    // The static is initialised only once, so repeated calls from the page and its views register
    // nothing twice.
    static const bool registered = [] {
        registerKitDrawnImages();
        ImageRegistry& images = ImageRegistry::sharedInstance();
        images.registerImage("KeyboardBackground", {512, 168},
                             [](CGContextRef c, CGSize s) { paintBackdrop(c, s, 0.02); });
        images.registerImage("VortaPadBackground", {512, 168},
                             [](CGContextRef c, CGSize s) { paintBackdrop(c, s, 0.0); });
        images.registerImage("VortaBase", {375, 320}, paintVortaBase);
        images.registerImage("VectorBase", {164, 164}, paintVectorBase);
        // Levels 0, 20, 40, 60 and 80 give the names "VP00" to "VP80"; glow is level/80, so "VP20"
        // is drawn at 0.25 and "VP80" at 1.
        for (int level = 0; level <= 80; level += 20) {
            char name[16];
            std::snprintf(name, sizeof name, "VP%02d", level);
            images.registerImage(name, {kVortaTileWidth, kVortaTileHeight},
                                 [level](CGContextRef c, CGSize s) { paintTile(c, s, level / 80.0); });
        }
        return true;
    }();
    (void)registered;
}

}  // namespace vx
