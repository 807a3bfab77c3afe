/*
 * Paints and registers the 21 x 21 joystick pictures. registerJoystickImages hands the image
 * registry one painter per row and column, each calling paintJoystick with its position. Every
 * picture is named by joystickImageName, so lookups match what was registered. A static flag makes
 * every later call return at once.
 */
#include "ui/shared/JoystickImages.h"

#include <cmath>

#include "platform/graphics/CGContext.h"
#include "platform/graphics/ImageRegistry.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {

// The gate: a rounded square with a cross of guide lines; the stick: a shaft from the centre to its top,
// a shadow under the top and the top itself, lit from the upper left.
void paintJoystick(CGContextRef c, CGSize s, int row, int column) {
    // Every size scales from the shorter side, so the round parts stay circles; at the 200 pt side
    // the inset is 8 and the gate 184 x 184.
    const double side = std::min(s.width, s.height);
    const double inset = side * 0.04;
    const CGRect gate = CGRectMake(inset, inset, s.width - 2 * inset, s.height - 2 * inset);
    CGContextSetRGBFillColor(c, 0.09, 0.11, 0.12, 1);
    CGContextAddPath(c, UIBezierPath::bezierPathWithRoundedRect(gate, side * 0.08).CGPath());
    CGContextFillPath(c);
    CGContextSetRGBStrokeColor(c, 0.29, 0.39, 0.38, 1);
    CGContextSetLineWidth(c, 1);
    // The outline is inset half a point so the 1 pt stroke lands wholly inside the gate.
    CGContextAddPath(
        c, UIBezierPath::bezierPathWithRoundedRect(CGRectInset(gate, 0.5, 0.5), side * 0.08).CGPath());
    CGContextStrokePath(c);

    const double cx = CGRectGetMidX(gate), cy = CGRectGetMidY(gate);
    CGContextSetRGBStrokeColor(c, 0.22, 0.29, 0.29, 1);
    // The guide cross stops 0.08 x side short of each gate edge, the same distance as the corner
    // radius.
    CGContextMoveToPoint(c, gate.origin.x + side * 0.08, cy);
    CGContextAddLineToPoint(c, CGRectGetMaxX(gate) - side * 0.08, cy);
    CGContextMoveToPoint(c, cx, gate.origin.y + side * 0.08);
    CGContextAddLineToPoint(c, cx, CGRectGetMaxY(gate) - side * 0.08);
    CGContextStrokePath(c);
    const double well = side * 0.09;
    CGContextSetRGBFillColor(c, 0.03, 0.04, 0.05, 1);
    CGContextFillEllipseInRect(c, CGRectMake(cx - well, cy - well, 2 * well, 2 * well));

    // The top travels over the gate less its own radius.
    const double radius = side * 0.13;
    // At side 200 the radius is 26 and travel is 92 - 26 - 6 = 60, so the top's centre stays
    // within 60 of the gate's centre and its edge stays clear of the rim.
    const double travel = gate.size.width / 2 - radius - side * 0.03;
    const double steps = kJoystickImageSteps - 1;
    // Steps is 20, so column 0 maps to -travel, column 10 to the centre and column 20 to +travel;
    // rows map the same way down the y axis.
    const double x = cx + (2.0 * column / steps - 1) * travel;
    const double y = cy + (2.0 * row / steps - 1) * travel;

    CGContextSetRGBStrokeColor(c, 0.45, 0.48, 0.5, 1);
    CGContextSetLineWidth(c, side * 0.07);
    CGContextSetLineCap(c, kCGLineCapRound);
    CGContextMoveToPoint(c, cx, cy);
    CGContextAddLineToPoint(c, x, y);
    CGContextStrokePath(c);

    // The shadow sits slightly right of and below the top, offset by 0.02 and 0.025 x side.
    CGContextSetRGBFillColor(c, 0, 0, 0, 0.45);
    CGContextFillEllipseInRect(
        c, CGRectMake(x - radius + side * 0.02, y - radius + side * 0.025, 2 * radius, 2 * radius));
    CGContextSetFillColorWithColor(c, VMXUIFactory::activeColor());
    CGContextFillEllipseInRect(c, CGRectMake(x - radius, y - radius, 2 * radius, 2 * radius));
    CGContextSetRGBFillColor(c, 1, 1, 1, 0.35);
    const double shine = radius * 0.45;
    // The highlight is a small off-centre ellipse in the top's upper left.
    CGContextFillEllipseInRect(c, CGRectMake(x - radius * 0.55, y - radius * 0.6, shine * 1.3, shine));
    CGContextSetRGBStrokeColor(c, 0, 0, 0, 0.5);
    CGContextSetLineWidth(c, 1);
    CGContextStrokeEllipseInRect(c, CGRectMake(x - radius, y - radius, 2 * radius, 2 * radius));
}

}  // namespace

std::string joystickImageName(int row, int column) {
    return "Joystick" + std::to_string(row) + "_" + std::to_string(column);
}

void registerJoystickImages() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ImageRegistry& registry = ImageRegistry::sharedInstance();
    for (int row = 0; row < kJoystickImageSteps; ++row)
        for (int column = 0; column < kJoystickImageSteps; ++column)
            registry.registerImage(
                joystickImageName(row, column), {kJoystickImageSide, kJoystickImageSide},
                [row, column](CGContextRef c, CGSize s) { paintJoystick(c, s, row, column); });
}

}  // namespace vx
