/*
 * Paints named images in code and registers them with the shared ImageRegistry: four square icons
 * of kInformationIconSize and a 30×30 header band. Each painter receives a context and a size, and
 * every shape is placed in fractions of that size. The icons share fillTile's rounded gradient
 * background. registerInformationImages may be called any number of times, but it registers only
 * once.
 */
#include "ui/extras/InformationImages.h"

#include <cmath>

#include "platform/graphics/ImageRegistry.h"
#include "platform/graphics/UIBezierPath.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr CGSize kIcon{kInformationIconSize, kInformationIconSize};

void fillTile(CGContextRef c, CGSize size, const UIColor& top, const UIColor& bottom) {
    // Save and restore bracket the clip, so the rounded tile does not cut the shapes drawn after
    // it.
    CGContextSaveGState(c);
    CGContextAddPath(c,
                     UIBezierPath::bezierPathWithRoundedRect(CGRectMake(0, 0, size.width, size.height), 8));
    CGContextClip(c);
    // The gradient runs from the top colour at y 0 to the bottom colour at the tile's full height.
    CGContextDrawLinearGradient(c, CGGradientCreateWithColors({top, bottom}, {0, 1}), {0, 0},
                                {0, size.height}, 0);
    CGContextRestoreGState(c);
}

// The vector mix: corners A to D as a diamond, the joystick's point inside it, pulled towards A and B.
void paintAppIcon(CGContextRef c, CGSize size) {
    fillTile(c, size, UIColor::colorWithRed(0.13, 0.17, 0.19, 1), UIColor::colorWithRed(0.05, 0.07, 0.08, 1));
    // m is the centre, with the width used for both axes, and r is the diamond's half-diagonal.
    // For a 60-point icon, m is 30 and r is 19.2, which puts the corners at (10.8, 30), (30,
    // 10.8), (49.2, 30) and (30, 49.2).
    const double m = size.width / 2, r = size.width * 0.32;
    const CGPoint corners[4] = {{m - r, m}, {m, m - r}, {m + r, m}, {m, m + r}};
    const UIColor accent = VMXUIFactory::activeColor();
    CGContextSetStrokeColorWithColor(c, accent.colorWithAlphaComponent(0.55));
    CGContextSetLineWidth(c, 1.5);
    CGContextMoveToPoint(c, corners[0].x, corners[0].y);
    // Running i up to 4 with i % 4 returns to corner 0 and closes the diamond.
    for (int i = 1; i <= 4; ++i) CGContextAddLineToPoint(c, corners[i % 4].x, corners[i % 4].y);
    CGContextStrokePath(c);
    // The point lies left of and above the centre, towards corners 0 and 1. With r at 19.2 it sits
    // at about (24.6, 25.8).
    const CGPoint stick{m - r * 0.28, m - r * 0.22};
    CGContextSetStrokeColorWithColor(c, UIColor::colorWithWhite(1, 0.35));
    CGContextSetLineWidth(c, 1);
    // All four spokes go into one path and are stroked once.
    for (const CGPoint& p : corners) {
        CGContextMoveToPoint(c, stick.x, stick.y);
        CGContextAddLineToPoint(c, p.x, p.y);
    }
    CGContextStrokePath(c);
    CGContextSetFillColorWithColor(c, accent);
    // The 6-point dots are centred on the corners, and the 8-point dot for the point is drawn last
    // so it sits on top.
    for (const CGPoint& p : corners) CGContextFillEllipseInRect(c, CGRectMake(p.x - 3, p.y - 3, 6, 6));
    CGContextSetFillColorWithColor(c, UIColor::whiteColor());
    CGContextFillEllipseInRect(c, CGRectMake(stick.x - 4, stick.y - 4, 8, 8));
}

void paintEnvelope(CGContextRef c, CGSize size) {
    fillTile(c, size, UIColor::colorWithRed(0.16, 0.62, 0.52, 1), UIColor::colorWithRed(0.08, 0.45, 0.38, 1));
    // The envelope body takes the middle 60% of the width and the middle 40% of the height.
    const CGRect r = CGRectMake(size.width * 0.2, size.height * 0.3, size.width * 0.6, size.height * 0.4);
    CGContextSetStrokeColorWithColor(c, UIColor::whiteColor());
    CGContextSetLineWidth(c, 2);
    CGContextSetLineJoin(c, kCGLineJoinRound);
    CGContextAddPath(c, UIBezierPath::bezierPathWithRoundedRect(r, 2));
    CGContextStrokePath(c);
    // The flap's ends are inset 1 point so the round-joined V stays inside the outline.
    CGContextMoveToPoint(c, CGRectGetMinX(r) + 1, CGRectGetMinY(r) + 1);
    CGContextAddLineToPoint(c, CGRectGetMidX(r), CGRectGetMidY(r) + 1);
    CGContextAddLineToPoint(c, CGRectGetMaxX(r) - 1, CGRectGetMinY(r) + 1);
    CGContextStrokePath(c);
}

void paintHeart(CGContextRef c, CGSize size) {
    fillTile(c, size, UIColor::colorWithRed(0.86, 0.33, 0.42, 1), UIColor::colorWithRed(0.68, 0.2, 0.3, 1));
    const double w = size.width, h = size.height;
    UIBezierPath heart;
    heart.moveToPoint({w * 0.5, h * 0.76});
    // Each curve ends at the first point and bends through the next two. The left lobe rises to
    // the dip at (0.5, 0.34), and the right lobe mirrors it back down.
    heart.addCurveToPoint({w * 0.22, h * 0.38}, {w * 0.36, h * 0.64}, {w * 0.22, h * 0.52});
    heart.addCurveToPoint({w * 0.5, h * 0.34}, {w * 0.22, h * 0.22}, {w * 0.44, h * 0.2});
    heart.addCurveToPoint({w * 0.78, h * 0.38}, {w * 0.56, h * 0.2}, {w * 0.78, h * 0.22});
    heart.addCurveToPoint({w * 0.5, h * 0.76}, {w * 0.78, h * 0.52}, {w * 0.64, h * 0.64});
    heart.closePath();
    CGContextSetFillColorWithColor(c, UIColor::whiteColor());
    CGContextAddPath(c, heart);
    CGContextFillPath(c);
}

void paintBell(CGContextRef c, CGSize size) {
    fillTile(c, size, UIColor::colorWithRed(0.95, 0.66, 0.2, 1), UIColor::colorWithRed(0.84, 0.5, 0.1, 1));
    const double w = size.width, h = size.height;
    UIBezierPath bell;
    bell.moveToPoint({w * 0.24, h * 0.68});
    bell.addCurveToPoint({w * 0.32, h * 0.46}, {w * 0.3, h * 0.62}, {w * 0.32, h * 0.56});
    bell.addCurveToPoint({w * 0.68, h * 0.46}, {w * 0.32, h * 0.2}, {w * 0.68, h * 0.2});
    bell.addCurveToPoint({w * 0.76, h * 0.68}, {w * 0.68, h * 0.56}, {w * 0.7, h * 0.62});
    bell.closePath();
    CGContextSetFillColorWithColor(c, UIColor::whiteColor());
    CGContextAddPath(c, bell);
    CGContextFillPath(c);
    // The clapper below and the knob on top are circles sized by the width alone.
    CGContextFillEllipseInRect(c, CGRectMake(w * 0.44, h * 0.7, w * 0.12, w * 0.12));
    CGContextFillEllipseInRect(c, CGRectMake(w * 0.46, h * 0.2, w * 0.08, w * 0.08));
    // Two short strokes of sound at the right.
    CGContextSetStrokeColorWithColor(c, UIColor::whiteColor());
    CGContextSetLineWidth(c, 1.5);
    CGContextSetLineCap(c, kCGLineCapRound);
    // This is one arc of radius 0.3 × width around (0.5, 0.45), from −π/5 to π/10, which is −36°
    // to 18°.
    CGContextAddArc(c, w * 0.5, h * 0.45, w * 0.3, -kPi / 5, kPi / 10, 0);
    CGContextStrokePath(c);
}

void paintHeaderBand(CGContextRef c, CGSize size) {
    CGContextDrawLinearGradient(
        c,
        CGGradientCreateWithColors({UIColor::colorWithWhite(0.98, 1), UIColor::colorWithWhite(0.9, 1)},
                                   {0, 1}),
        {0, 0}, {0, size.height}, 0);
    CGContextSetFillColorWithColor(c, UIColor::colorWithWhite(0.72, 1));
    // A 1-point grey line runs along the bottom edge of the band.
    CGContextFillRect(c, CGRectMake(0, size.height - 1, size.width, 1));
}

}  // namespace

void registerInformationImages() {
    // The function-local static is initialised only on the first call, and C++ makes that
    // initialisation happen once even across threads.
    static const bool registered = [] {
        auto& registry = ImageRegistry::sharedInstance();
        registry.registerImage("vmx_icon", kIcon, paintAppIcon);
        registry.registerImage("tavo_logo", kIcon, paintEnvelope);
        registry.registerImage("fb_logo", kIcon, paintHeart);
        registry.registerImage("tw_logo", kIcon, paintBell);
        registry.registerImage("MenuHeaderBackground", {30, 30}, paintHeaderBand);
        return true;
    }();
    (void)registered;
}

}  // namespace vx
