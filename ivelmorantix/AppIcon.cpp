/*
 * Draws the app's icon with graphics-context calls: a rounded tile filled with a dark vertical
 * gradient, a faint wave, then the accent diamond with dots at its corners and a larger white mix
 * dot. makeAppIcon renders the drawing into a square image.
 */
#include "ivelmorantix/AppIcon.h"

#include <cmath>

#include "platform/graphics/ImageContext.h"
#include "platform/graphics/UIBezierPath.h"
#include "platform/graphics/UIColor.h"
#include "ui/kit/VMXUIFactory.h"

void drawAppIcon(CGContextRef c, double side) {
    constexpr double kPi = 3.14159265358979323846;
    // Every size scales with side: at 1024 the inset is 40.96, the tile is 942.08 wide and the
    // corner radius is 184.32.
    const double inset = side * 0.04;
    const CGRect tile = CGRectMake(inset, inset, side - 2 * inset, side - 2 * inset);
    const UIColor accent = vx::VMXUIFactory::activeColor();

    // The state is saved and restored so only the gradient is clipped to the rounded tile, and the
    // strokes after it are not.
    CGContextSaveGState(c);
    CGContextAddPath(c, UIBezierPath::bezierPathWithRoundedRect(tile, side * 0.18));
    CGContextClip(c);
    const CGGradientRef backdrop = CGGradientCreateWithColors(
        {UIColor::colorWithRed(0.13, 0.16, 0.19, 1), UIColor::colorWithRed(0.04, 0.05, 0.06, 1)});
    CGContextDrawLinearGradient(c, backdrop, {0, tile.origin.y}, {0, CGRectGetMaxY(tile)}, 0);
    CGContextRestoreGState(c);

    const double cx = side / 2, cy = side / 2, r = side * 0.32;
    // One cycle of a wave across the middle, faint behind the diamond.
    CGContextSetStrokeColorWithColor(c, UIColor::colorWithWhite(1, 0.35));
    CGContextSetLineWidth(c, side * 0.025);
    CGContextSetLineCap(c, kCGLineCapRound);
    constexpr int kSteps = 64;
    // kSteps + 1 points span 2.2 r centred on cx and make one full sine period, reaching 0.45 r
    // either side of cy.
    for (int i = 0; i <= kSteps; ++i) {
        const double x = cx - r * 1.1 + 2.2 * r * i / kSteps;
        const double y = cy - r * 0.45 * std::sin(2 * kPi * i / kSteps);
        i == 0 ? CGContextMoveToPoint(c, x, y) : CGContextAddLineToPoint(c, x, y);
    }
    CGContextStrokePath(c);

    // The diamond of the four sources and the mix point.
    const CGPoint corners[] = {{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}};
    CGContextSetStrokeColorWithColor(c, accent);
    CGContextSetLineWidth(c, side * 0.03);
    CGContextSetLineJoin(c, kCGLineJoinRound);
    CGContextMoveToPoint(c, corners[0].x, corners[0].y);
    for (int i = 1; i < 4; ++i) CGContextAddLineToPoint(c, corners[i].x, corners[i].y);
    CGContextClosePath(c);
    CGContextStrokePath(c);
    CGContextSetFillColorWithColor(c, accent);
    const double dot = side * 0.055;
    for (const CGPoint& p : corners)
        CGContextAddEllipseInRect(c, CGRectMake(p.x - dot, p.y - dot, 2 * dot, 2 * dot));
    CGContextFillPath(c);
    const CGPoint mix{cx + r * 0.22, cy - r * 0.18};
    CGContextSetFillColorWithColor(c, UIColor::whiteColor());
    CGContextAddEllipseInRect(c, CGRectMake(mix.x - dot * 1.2, mix.y - dot * 1.2, 2.4 * dot, 2.4 * dot));
    CGContextFillPath(c);
}

UIImageRef makeAppIcon(int side) {
    // Scale 1 makes the image exactly side by side pixels, and opaque false keeps the corners
    // outside the tile transparent.
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(side, side), false, 1);
    drawAppIcon(UIGraphicsGetCurrentContext(), side);
    UIImageRef image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}
