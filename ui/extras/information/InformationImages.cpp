/*
 * Draws the information screen's icons and header band in code and registers each under an image
 * name. registerInformationImages does the registering once per process, and AboutTableHeaderView
 * calls it before asking for its band by name. Each icon painter starts with fillTile, which draws
 * a rounded tile with a vertical two-colour gradient. It then draws white or accent-coloured
 * shapes placed mostly as fractions of the size it is given.
 */
#include "ui/extras/information/InformationImages.h"

#include <cmath>

#include "platform/graphics/ImageRegistry.h"
#include "platform/graphics/UIBezierPath.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr CGSize kIcon{kInformationIconSize, kInformationIconSize};

void fillTile(CGContextRef c, CGSize size, const UIColor& top, const UIColor& bottom) {
    // The restore undoes the clip, so later shapes can draw anywhere in the tile. The corner
    // radius is 8, and the gradient runs from the top colour at y 0 to the bottom colour at full
    // height.
    CGContextSaveGState(c);
    CGContextAddPath(c,
                     UIBezierPath::bezierPathWithRoundedRect(CGRectMake(0, 0, size.width, size.height), 8));
    CGContextClip(c);
    CGContextDrawLinearGradient(c, CGGradientCreateWithColors({top, bottom}, {0, 1}), {0, 0},
                                {0, size.height}, 0);
    CGContextRestoreGState(c);
}

// The vector mix: corners A to D as a diamond, the joystick's point inside it, pulled towards A and B.
void paintAppIcon(CGContextRef c, CGSize size) {
    fillTile(c, size, UIColor::colorWithRed(0.13, 0.17, 0.19, 1), UIColor::colorWithRed(0.05, 0.07, 0.08, 1));
    // On a 100-pt tile m is 50 and r is 32, so the corners lie at (18, 50), (50, 18), (82, 50) and
    // (50, 82), and the stick point at (41.04, 42.96).
    const double m = size.width / 2, r = size.width * 0.32;
    const CGPoint corners[4] = {{m - r, m}, {m, m - r}, {m + r, m}, {m, m + r}};
    const UIColor accent = VMXUIFactory::activeColor();
    CGContextSetStrokeColorWithColor(c, accent.colorWithAlphaComponent(0.55));
    CGContextSetLineWidth(c, 1.5);
    CGContextMoveToPoint(c, corners[0].x, corners[0].y);
    // The fourth step, where i % 4 is 0, returns to the first corner and closes the outline.
    for (int i = 1; i <= 4; ++i) CGContextAddLineToPoint(c, corners[i % 4].x, corners[i % 4].y);
    CGContextStrokePath(c);
    const CGPoint stick{m - r * 0.28, m - r * 0.22};
    CGContextSetStrokeColorWithColor(c, UIColor::colorWithWhite(1, 0.35));
    CGContextSetLineWidth(c, 1);
    for (const CGPoint& p : corners) {
        CGContextMoveToPoint(c, stick.x, stick.y);
        CGContextAddLineToPoint(c, p.x, p.y);
    }
    CGContextStrokePath(c);
    CGContextSetFillColorWithColor(c, accent);
    for (const CGPoint& p : corners) CGContextFillEllipseInRect(c, CGRectMake(p.x - 3, p.y - 3, 6, 6));
    CGContextSetFillColorWithColor(c, UIColor::whiteColor());
    CGContextFillEllipseInRect(c, CGRectMake(stick.x - 4, stick.y - 4, 8, 8));
}

void paintEnvelope(CGContextRef c, CGSize size) {
    fillTile(c, size, UIColor::colorWithRed(0.16, 0.62, 0.52, 1), UIColor::colorWithRed(0.08, 0.45, 0.38, 1));
    // The envelope body is centred, 60% of the width by 40% of the height. The flap runs from its
    // top corners down to 1 pt below its centre, kept 1 pt inside the stroke.
    const CGRect r = CGRectMake(size.width * 0.2, size.height * 0.3, size.width * 0.6, size.height * 0.4);
    CGContextSetStrokeColorWithColor(c, UIColor::whiteColor());
    CGContextSetLineWidth(c, 2);
    CGContextSetLineJoin(c, kCGLineJoinRound);
    CGContextAddPath(c, UIBezierPath::bezierPathWithRoundedRect(r, 2));
    CGContextStrokePath(c);
    CGContextMoveToPoint(c, CGRectGetMinX(r) + 1, CGRectGetMinY(r) + 1);
    CGContextAddLineToPoint(c, CGRectGetMidX(r), CGRectGetMidY(r) + 1);
    CGContextAddLineToPoint(c, CGRectGetMaxX(r) - 1, CGRectGetMinY(r) + 1);
    CGContextStrokePath(c);
}

void paintHeart(CGContextRef c, CGSize size) {
    fillTile(c, size, UIColor::colorWithRed(0.86, 0.33, 0.42, 1), UIColor::colorWithRed(0.68, 0.2, 0.3, 1));
    const double w = size.width, h = size.height;
    // Four cubic curves mirrored about the vertical centre line, meeting at the point at 76% of
    // the height and in the dip at 34%.
    UIBezierPath heart;
    heart.moveToPoint({w * 0.5, h * 0.76});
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
    // The clapper below the body and the knob above it take the width for both sides, so they stay
    // round on a non-square size.
    CGContextFillEllipseInRect(c, CGRectMake(w * 0.44, h * 0.7, w * 0.12, w * 0.12));
    CGContextFillEllipseInRect(c, CGRectMake(w * 0.46, h * 0.2, w * 0.08, w * 0.08));
    // Two short strokes of sound at the right.
    CGContextSetStrokeColorWithColor(c, UIColor::whiteColor());
    CGContextSetLineWidth(c, 1.5);
    CGContextSetLineCap(c, kCGLineCapRound);
    // A single arc of radius 0.3 w about (0.5 w, 0.45 h), from -36° to 18°, to the right of the
    // body.
    CGContextAddArc(c, w * 0.5, h * 0.45, w * 0.3, -kPi / 5, kPi / 10, 0);
    CGContextStrokePath(c);
}

// The rows of the app-information table.

void strokeWhite(CGContextRef c, double width) {
    CGContextSetStrokeColorWithColor(c, UIColor::whiteColor());
    CGContextSetLineWidth(c, width);
    CGContextSetLineCap(c, kCGLineCapRound);
    CGContextSetLineJoin(c, kCGLineJoinRound);
}

// A five-pin MIDI socket.
void paintMidiSocket(CGContextRef c, CGSize size) {
    fillTile(c, size, UIColor::colorWithRed(0.3, 0.4, 0.62, 1), UIColor::colorWithRed(0.18, 0.26, 0.46, 1));
    const double m = size.width / 2, r = size.width * 0.3;
    strokeWhite(c, 2);
    // A 5-pt square whose lower edge lies on the ring's bottom at y m + r.
    CGContextStrokeEllipseInRect(c, CGRectMake(m - r, m - r, 2 * r, 2 * r));
    CGContextSetFillColorWithColor(c, UIColor::whiteColor());
    CGContextFillRect(c, CGRectMake(m - 2.5, m + r - 5, 5, 5));  // the key at the bottom
    for (int pin = 0; pin < 5; ++pin) {
        // The angles are π, 5π/4, 3π/2, 7π/4 and 2π. With y growing downwards, the three middle
        // pins have negative sines and sit above the centre; the top one is at (m, m - 0.6 r + 2).
        const double a = kPi + pin * kPi / 4;  // from the left round the top to the right
        const double x = m + std::cos(a) * r * 0.6, y = m + std::sin(a) * r * 0.6 + 2;
        CGContextFillEllipseInRect(c, CGRectMake(x - 2, y - 2, 4, 4));
    }
}

// Two programs joined by a cable.
void paintPatchCable(CGContextRef c, CGSize size) {
    fillTile(c, size, UIColor::colorWithRed(0.52, 0.36, 0.66, 1), UIColor::colorWithRed(0.38, 0.24, 0.52, 1));
    const double w = size.width, h = size.height;
    CGContextSetFillColorWithColor(c, UIColor::whiteColor());
    // Both boxes go into one path and are filled together. The cable then joins the bottom centre
    // of the upper-left box, (0.29 w, 0.42 h), to the top centre of the lower-right one, (0.71 w,
    // 0.58 h).
    CGContextAddPath(
        c, UIBezierPath::bezierPathWithRoundedRect(CGRectMake(w * 0.14, h * 0.2, w * 0.3, h * 0.22), 3));
    CGContextAddPath(
        c, UIBezierPath::bezierPathWithRoundedRect(CGRectMake(w * 0.56, h * 0.58, w * 0.3, h * 0.22), 3));
    CGContextFillPath(c);
    strokeWhite(c, 2.5);
    CGContextMoveToPoint(c, w * 0.29, h * 0.42);
    CGContextAddCurveToPoint(c, w * 0.29, h * 0.75, w * 0.71, h * 0.25, w * 0.71, h * 0.58);
    CGContextStrokePath(c);
}

// A few piano keys.
void paintKeys(CGContextRef c, CGSize size) {
    fillTile(c, size, UIColor::colorWithRed(0.16, 0.42, 0.46, 1), UIColor::colorWithRed(0.08, 0.3, 0.34, 1));
    const double w = size.width, h = size.height;
    const CGRect bed = CGRectMake(w * 0.16, h * 0.24, w * 0.68, h * 0.52);
    // Four white keys share the bed, each 1.5 pt narrower than its slot to leave a gap. The three
    // dark keys use the tile's bottom colour and are centred on the inner boundaries, 56% of a
    // key's width and 58% of the bed's height.
    const double key = bed.size.width / 4;
    CGContextSetFillColorWithColor(c, UIColor::whiteColor());
    for (int k = 0; k < 4; ++k)
        CGContextFillRect(
            c, CGRectMake(bed.origin.x + k * key + 0.75, bed.origin.y, key - 1.5, bed.size.height));
    CGContextSetFillColorWithColor(c, UIColor::colorWithRed(0.08, 0.3, 0.34, 1));
    for (int k = 1; k < 4; ++k)
        CGContextFillRect(c, CGRectMake(bed.origin.x + k * key - key * 0.28, bed.origin.y, key * 0.56,
                                        bed.size.height * 0.58));
}

// A wave written into a page.
void paintRender(CGContextRef c, CGSize size) {
    fillTile(c, size, UIColor::colorWithRed(0.26, 0.33, 0.4, 1), UIColor::colorWithRed(0.15, 0.2, 0.26, 1));
    const double w = size.width, h = size.height;
    // The page outline starts at the top left and cuts its top-right corner by fold, 14% of the
    // width.
    const double x0 = w * 0.24, y0 = h * 0.16, x1 = w * 0.76, y1 = h * 0.84, fold = w * 0.14;
    strokeWhite(c, 2);
    CGContextMoveToPoint(c, x0, y0);
    CGContextAddLineToPoint(c, x1 - fold, y0);
    CGContextAddLineToPoint(c, x1, y0 + fold);
    CGContextAddLineToPoint(c, x1, y1);
    CGContextAddLineToPoint(c, x0, y1);
    CGContextClosePath(c);
    CGContextStrokePath(c);
    CGContextSetStrokeColorWithColor(c, VMXUIFactory::activeColor());
    // 25 points cover 1.5 sine periods, inset 4 pt from the page sides and centred at 56% of the
    // height. The swing of 12% of the height shrinks to 40% of that at the right end, where 1 -
    // 0.6 t is 0.4.
    for (int i = 0; i <= 24; ++i) {
        const double t = i / 24.0, x = x0 + 4 + t * (x1 - x0 - 8);
        const double y = h * 0.56 - std::sin(t * 2 * kPi * 1.5) * h * 0.12 * (1 - 0.6 * t);
        if (i == 0)
            CGContextMoveToPoint(c, x, y);
        else
            CGContextAddLineToPoint(c, x, y);
    }
    CGContextStrokePath(c);
}

// Play, with the sound going out.
void paintPlay(CGContextRef c, CGSize size) {
    fillTile(c, size, UIColor::colorWithRed(0.1, 0.56, 0.42, 1), UIColor::colorWithRed(0.05, 0.4, 0.3, 1));
    const double w = size.width, h = size.height;
    CGContextSetFillColorWithColor(c, UIColor::whiteColor());
    CGContextMoveToPoint(c, w * 0.24, h * 0.28);
    CGContextAddLineToPoint(c, w * 0.56, h * 0.5);
    CGContextAddLineToPoint(c, w * 0.24, h * 0.72);
    CGContextClosePath(c);
    CGContextFillPath(c);
    strokeWhite(c, 2);
    // Each arc, radius 0.16 w and then 0.26 w over -45° to 45°, is stroked on its own, so no line
    // joins the first arc's end to the second's start.
    for (int arc = 0; arc < 2; ++arc) {
        CGContextAddArc(c, w * 0.52, h * 0.5, w * (0.16 + 0.1 * arc), -kPi / 4, kPi / 4, 0);
        CGContextStrokePath(c);
    }
}

// A near-white to light-grey vertical gradient with a 1-pt darker line along the bottom; it is
// registered at 30 × 30 and stretched by the header.
void paintHeaderBand(CGContextRef c, CGSize size) {
    CGContextDrawLinearGradient(
        c,
        CGGradientCreateWithColors({UIColor::colorWithWhite(0.98, 1), UIColor::colorWithWhite(0.9, 1)},
                                   {0, 1}),
        {0, 0}, {0, size.height}, 0);
    CGContextSetFillColorWithColor(c, UIColor::colorWithWhite(0.72, 1));
    CGContextFillRect(c, CGRectMake(0, size.height - 1, size.width, 1));
}

}  // namespace

void registerInformationImages() {
    // The function-local static runs the lambda once, so later calls do nothing and each name is
    // registered a single time.
    static const bool registered = [] {
        auto& registry = ImageRegistry::sharedInstance();
        registry.registerImage("vmx_icon", kIcon, paintAppIcon);
        registry.registerImage("tavo_logo", kIcon, paintEnvelope);
        registry.registerImage("fb_logo", kIcon, paintHeart);
        registry.registerImage("tw_logo", kIcon, paintBell);
        registry.registerImage("MenuHeaderBackground", {30, 30}, paintHeaderBand);
        registry.registerImage("midi_socket_icon", kIcon, paintMidiSocket);
        registry.registerImage("patch_cable_icon", kIcon, paintPatchCable);
        registry.registerImage("keys_icon", kIcon, paintKeys);
        registry.registerImage("render_icon", kIcon, paintRender);
        registry.registerImage("play_icon", kIcon, paintPlay);
        return true;
    }();
    (void)registered;
}

}  // namespace vx
