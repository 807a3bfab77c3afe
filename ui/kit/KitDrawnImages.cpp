/*
 * Paints the kit's code-drawn images with Core Graphics calls and registers each painter under its
 * name with the shared image registry, once per run. The wheel strip stacks 128 frames of one
 * cylinder whose turn runs from +1 in the top frame to -1 in the bottom one. White and black keys
 * share one outline with a square top and rounded front corners, and differ in shading, in lit
 * colour and in the dot on C. The flat button draws a dark gradient body, an optional light bar
 * and a rim.
 */
#include "ui/kit/KitDrawnImages.h"

#include <cmath>

#include "platform/graphics/ImageRegistry.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {
// White keys are 40 x 160 pt and black keys 40 x 100 pt, lit or not.
constexpr CGSize kWhiteKeySize{40, 160};
constexpr CGSize kBlackKeySize{40, 100};
constexpr double kPi = 3.14159265358979323846;

UIColor mix(const UIColor& a, const UIColor& b, double t) { return a.interpolate(b, t); }

// One frame of the wheel, seen from the front: a cylinder lit from the front with grooves across it,
// turned by `turn` (-1 fully down .. 1 fully up); the grooves and the lit centre mark move with it.
void drawWheelFrame(CGContextRef c, const CGRect& r, double turn) {
    // The slot is a near-black rounded rectangle filling the whole frame behind the cylinder.
    const UIColor slot = UIColor::colorWithWhite(0.06, 1);
    CGContextSetFillColorWithColor(c, slot);
    CGContextAddPath(c, UIBezierPath::bezierPathWithRoundedRect(r, 4));
    CGContextFillPath(c);

    const CGRect body = CGRectInset(r, 3, 2);
    // A point at angle phi on the cylinder projects to y = cy - radius * sin(phi), so phi 0 lands
    // at the middle and +-90 degrees at the top and bottom edges.
    const double cy = CGRectGetMidY(body), radius = body.size.height / 2;
    CGContextSaveGState(c);
    CGContextAddPath(c, UIBezierPath::bezierPathWithRoundedRect(body, 3));
    // Clipping to the rounded body keeps the gradient, grooves, mark and rims inside it until the
    // restore at the end.
    CGContextClip(c);
    // Shading of the cylinder: bright in front, dark where it turns away.
    std::vector<UIColor> shades;
    std::vector<CGFloat> stops;
    for (int i = 0; i <= 8; ++i) {
        // Nine stops sweep phi from -90 to +90 degrees. The brightness is 0.08 at both edges and
        // 0.08 + 0.34 = 0.42 in front.
        const double phi = (i / 8.0 - 0.5) * kPi;
        const double light = 0.08 + 0.34 * std::pow(std::cos(phi), 1.6);
        shades.push_back(UIColor::colorWithWhite(light, 1));
        stops.push_back(i / 8.0);
    }
    CGContextDrawLinearGradient(c, CGGradientCreateWithColors(shades, stops), {0, body.origin.y},
                                {0, CGRectGetMaxY(body)}, 0);
    // Grooves every 10 degrees of the wheel's turn.
    const double spin = turn * 50 * kPi / 180;
    // With spin up to +-50 degrees, offsets of +-120 degrees still reach every visible angle.
    for (int k = -12; k <= 12; ++k) {
        const double phi = spin + k * 10 * kPi / 180;
        // Grooves within about 5 degrees of the edge are skipped, since cos(phi) there would
        // shrink them to almost nothing.
        if (std::fabs(phi) >= kPi / 2 * 0.94) continue;
        const double y = cy - radius * std::sin(phi);
        const double depth = std::cos(phi);
        CGContextSetFillColorWithColor(c, UIColor::colorWithWhite(0, 0.55 * depth));
        CGContextFillRect(c, CGRectMake(body.origin.x, y - 0.5 * depth, body.size.width, 1.0 * depth));
        CGContextSetFillColorWithColor(c, UIColor::colorWithWhite(1, 0.12 * depth));
        CGContextFillRect(c, CGRectMake(body.origin.x, y + 0.5 * depth, body.size.width, 0.6 * depth));
    }
    // The centre mark, in the theme's colour, where the wheel rests.
    if (std::fabs(spin) < kPi / 2 * 0.94) {
        // The mark sits at phi = spin. At turn 0 it is at cy; at turn 1 (50 degrees) it is radius
        // * 0.766 above cy. Since turn stays within -1..1, the check above always passes here.
        const double y = cy - radius * std::sin(spin), depth = std::cos(spin);
        CGContextSetFillColorWithColor(
            c, VMXUIFactory::activeColor().colorWithAlphaComponent(0.35 + 0.6 * depth));
        CGContextFillRect(c, CGRectMake(body.origin.x, y - 1.5 * depth, body.size.width, 3 * depth));
    }
    // Side rims.
    CGContextSetFillColorWithColor(c, UIColor::colorWithWhite(0, 0.35));
    // These are 1.5-pt dark strips on the left and right edges of the body.
    CGContextFillRect(c, CGRectMake(body.origin.x, body.origin.y, 1.5, body.size.height));
    CGContextFillRect(c, CGRectMake(CGRectGetMaxX(body) - 1.5, body.origin.y, 1.5, body.size.height));
    CGContextRestoreGState(c);
}

void paintWheelStrip(CGContextRef c, CGSize) {
    for (int f = 0; f < kWheelFrameCount; ++f) {
        // For example, f = 0 gives turn 1 (fully up), f = 127 gives -1, and f = 63 gives 1/127.
        // With an even count, no frame is exactly 0.
        const double turn = (kWheelFrameCount - 1 - 2.0 * f) / (kWheelFrameCount - 1);
        // Frame f starts f * 72 pt down the strip.
        drawWheelFrame(c, CGRectMake(0, f * kWheelFrameHeight, kWheelFrameWidth, kWheelFrameHeight), turn);
    }
}

// A key shape: square top (it runs under the key bed), rounded front corners.
UIBezierPath keyShape(const CGRect& r, double corner) {
    UIBezierPath p;
    const double x0 = r.origin.x, y0 = r.origin.y, x1 = CGRectGetMaxX(r), y1 = CGRectGetMaxY(r);
    // The path runs clockwise from the top left. Each front corner is a quadratic curve whose
    // control point is the square corner itself.
    p.moveToPoint({x0, y0});
    p.addLineToPoint({x1, y0});
    p.addLineToPoint({x1, y1 - corner});
    p.addQuadCurveToPoint({x1 - corner, y1}, {x1, y1});
    p.addLineToPoint({x0 + corner, y1});
    p.addQuadCurveToPoint({x0, y1 - corner}, {x0, y1});
    p.closePath();
    return p;
}

void paintWhiteKey(CGContextRef c, CGSize s, bool lit, bool octaveMark) {
    // The 1-pt inset on each side, and 1 pt at the bottom, leaves a gap between neighbouring keys.
    const CGRect key = CGRectMake(1, 0, s.width - 2, s.height - 1);
    const UIColor top = lit ? mix(VMXUIFactory::activeColor(), UIColor::whiteColor(), 0.25)
                            : UIColor::colorWithWhite(0.80, 1);
    const UIColor bottom = lit ? VMXUIFactory::activeColor() : UIColor::colorWithWhite(0.97, 1);
    CGContextSaveGState(c);
    CGContextAddPath(c, keyShape(key, 4));
    CGContextClip(c);
    // The gradient runs from top to bottom over the first 55% of the height, then stays flat.
    CGContextDrawLinearGradient(c, CGGradientCreateWithColors({top, bottom, bottom}, {0, 0.55, 1}), {0, 0},
                                {0, s.height}, 0);
    // The front lip, a little darker.
    CGContextSetFillColorWithColor(c, UIColor::colorWithWhite(0, lit ? 0.12 : 0.08));
    // The 9-pt front band is drawn inside the clip, so it keeps the rounded corners.
    CGContextFillRect(c, CGRectMake(0, s.height - 9, s.width, 9));
    CGContextRestoreGState(c);
    CGContextSetStrokeColorWithColor(c, UIColor::colorWithWhite(0.35, 1));
    CGContextSetLineWidth(c, 1);
    // Insetting by half a point keeps the 1-pt outline inside the image.
    CGContextAddPath(c, keyShape(CGRectInset(key, 0.5, 0.25), 4));
    CGContextStrokePath(c);
    if (octaveMark) {
        CGContextSetFillColorWithColor(
            c, lit ? UIColor::colorWithWhite(0, 0.45) : UIColor::colorWithWhite(0.55, 1));
        // The octave dot is 6 pt wide, centred, 24 pt above the bottom edge.
        CGContextFillEllipseInRect(c, CGRectMake(s.width / 2 - 3, s.height - 24, 6, 6));
    }
}

void paintBlackKey(CGContextRef c, CGSize s, bool lit) {
    const CGRect key = CGRectMake(0, 0, s.width, s.height);
    const UIColor body = lit ? mix(VMXUIFactory::activeColor(), UIColor::blackColor(), 0.35)
                             : UIColor::colorWithWhite(0.07, 1);
    const UIColor face = lit ? VMXUIFactory::activeColor() : UIColor::colorWithWhite(0.24, 1);
    CGContextSaveGState(c);
    CGContextAddPath(c, keyShape(key, 3));
    CGContextClip(c);
    CGContextSetFillColorWithColor(c, body);
    CGContextFillRect(c, key);
    // The top face, lighter towards the player, with bevels on both sides and the front.
    const CGRect top = CGRectMake(4, 0, s.width - 8, s.height - 12);
    // The gradient covers the full clip width. The 4-pt body-coloured strips after it repaint the
    // side bevels over it.
    CGContextDrawLinearGradient(c, CGGradientCreateWithColors({body, face}), {0, 0}, {0, top.size.height}, 0);
    CGContextSetFillColorWithColor(c, body);
    CGContextFillRect(c, CGRectMake(0, 0, 4, s.height));
    CGContextFillRect(c, CGRectMake(s.width - 4, 0, 4, s.height));
    CGContextSetFillColorWithColor(c, UIColor::colorWithWhite(1, lit ? 0.25 : 0.10));
    // A 2-pt light edge marks the front of the top face, 12 pt above the bottom.
    CGContextFillRect(c, CGRectMake(4, s.height - 12, s.width - 8, 2));
    CGContextRestoreGState(c);
    CGContextSetStrokeColorWithColor(c, UIColor::colorWithWhite(0, 0.9));
    CGContextSetLineWidth(c, 1);
    CGContextAddPath(c, keyShape(CGRectInset(key, 0.5, 0.25), 3));
    CGContextStrokePath(c);
}

// Keys are registered in C..B order, and only 'C' gets the octave dot.
constexpr char kWhiteLetters[] = {'C', 'D', 'E', 'F', 'G', 'A', 'B'};
}  // namespace

void paintFlatButton(CGContextRef c, CGSize size, const UIColor& rim, const UIColor* light) {
    // The body is inset 1 pt, and the light bar covers its top 45%.
    const CGRect body = CGRectInset(CGRectMake(0, 0, size.width, size.height), 1, 1);
    UIBezierPath shape = UIBezierPath::bezierPathWithRoundedRect(body, 3);
    CGContextSaveGState(c);
    CGContextAddPath(c, shape);
    CGContextClip(c);
    CGContextDrawLinearGradient(
        c, CGGradientCreateWithColors({UIColor::colorWithWhite(0.22, 1), UIColor::colorWithWhite(0.1, 1)}),
        {0, 0}, {0, size.height}, 0);
    if (light != nullptr) {
        CGContextSetFillColorWithColor(c, *light);
        CGContextFillRect(c,
                          CGRectMake(body.origin.x, body.origin.y, body.size.width, body.size.height * 0.45));
    }
    // The clip is restored before stroking, so the rim's outer half is not cut away.
    CGContextRestoreGState(c);
    CGContextAddPath(c, shape);
    CGContextSetStrokeColorWithColor(c, rim);
    CGContextSetLineWidth(c, 1);
    CGContextStrokePath(c);
}

std::string whiteKeyImageName(char letter, bool lit) {
    // For example, ('C', true) gives "mainkey37_White_On_C".
    return std::string("mainkey37_White_") + (lit ? "On_" : "Off_") + letter;
}

std::string blackKeyImageName(bool lit) { return lit ? "mainkey37_Black_On" : "mainkey37_Black_Off"; }

void registerKitDrawnImages() {
    // A function-local flag makes every later call return at once, so each control may call this
    // before it draws.
    static bool registered = false;
    if (registered) return;
    registered = true;
    ImageRegistry& registry = ImageRegistry::sharedInstance();
    // The strip is 24 pt wide and 72 * 128 = 9216 pt high.
    registry.registerImage("Wheel", CGSizeMake(kWheelFrameWidth, kWheelFrameHeight * kWheelFrameCount),
                           paintWheelStrip);
    // Each pass registers seven white keys and one black key, so there are sixteen key images in
    // all.
    for (bool lit : {false, true}) {
        for (char letter : kWhiteLetters)
            registry.registerImage(
                whiteKeyImageName(letter, lit), kWhiteKeySize,
                [lit, letter](CGContextRef c, CGSize s) { paintWhiteKey(c, s, lit, letter == 'C'); });
        registry.registerImage(blackKeyImageName(lit), kBlackKeySize,
                               [lit](CGContextRef c, CGSize s) { paintBlackKey(c, s, lit); });
    }
    registry.registerImage("mainkey37_White_C2", kWhiteKeySize,
                           [](CGContextRef c, CGSize s) { paintWhiteKey(c, s, false, false); });
    registry.registerImage("mainkey37_White_On_C2", kWhiteKeySize,
                           [](CGContextRef c, CGSize s) { paintWhiteKey(c, s, true, false); });
    registry.registerImage("Button_off", kFlatButtonImageSize, [](CGContextRef c, CGSize s) {
        paintFlatButton(c, s, UIColor::colorWithWhite(0.45, 1), nullptr);
    });
    registry.registerImage("Button_on", kFlatButtonImageSize, [](CGContextRef c, CGSize s) {
        // The theme colour is read each time this painter runs, and it serves as both the rim and
        // the light bar.
        const UIColor lit = VMXUIFactory::activeColor();
        paintFlatButton(c, s, lit, &lit);
    });
    registry.registerImage("rO5_GlobalKey_White", kWhiteKeySize,
                           [](CGContextRef c, CGSize s) { paintWhiteKey(c, s, false, false); });
    registry.registerImage("rO5_GlobalKey_Black", kBlackKeySize,
                           [](CGContextRef c, CGSize s) { paintBlackKey(c, s, false); });
}

}  // namespace vx
