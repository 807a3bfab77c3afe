/*
 * Registers the step sequencer's function icons with the shared ImageRegistry as drawing
 * callbacks. Each name gets an "_off" and an "_on" image, five of them also get an "_highlighted"
 * one, and a separate "step_off" image draws the step range track. paintFunction sets the colours
 * and a 1.5-point round-capped line, draws the active-colour plate for the accented look, and then
 * calls the glyph with the image inset 5 by 4 points. A second call to
 * registerStepSeqFunctionImages registers nothing.
 */
#include "ui/waveseq/step/StepSeqFunctionImages.h"

#include <cmath>
#include <functional>
#include <string>

#include "platform/graphics/ImageRegistry.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Off is dim white, On uses the active colour, and Accented draws the slider background colour on
// an active-colour plate.
enum class Look { Off, On, Accented };

UIColor dimColor() { return UIColor::colorWithWhite(1, 0.45); }

// The glyph colour of a look, and the plate the accented look sits on.
UIColor glyphColor(Look look) {
    switch (look) {
        case Look::Off:
            return dimColor();
        case Look::On:
            return VMXUIFactory::activeColor();
        case Look::Accented:
            return VMXUIFactory::stepSliderBackgroundColor();
    }
    // Reached only by a Look value outside the three cases.
    return dimColor();
}

using Glyph = std::function<void(CGContextRef, const CGRect&)>;

// Starts a new subpath with one segment; the caller strokes it or extends it.
void line(CGContextRef c, double x0, double y0, double x1, double y1) {
    CGContextMoveToPoint(c, x0, y0);
    CGContextAddLineToPoint(c, x1, y1);
}

// One cycle of a sine across the box.
void waveGlyph(CGContextRef c, const CGRect& r) {
    // Points 0 to 32 give 33 samples of one full cycle. y is the middle minus the sine, so the
    // first half-cycle moves toward smaller y.
    constexpr int kPoints = 32;
    for (int i = 0; i <= kPoints; ++i) {
        const double x = r.origin.x + r.size.width * i / kPoints;
        const double y = CGRectGetMidY(r) - std::sin(2 * kPi * i / kPoints) * r.size.height / 2;
        if (i == 0)
            CGContextMoveToPoint(c, x, y);
        else
            CGContextAddLineToPoint(c, x, y);
    }
    CGContextStrokePath(c);
}

// Four bars of rising height.
void levelGlyph(CGContextRef c, const CGRect& r) {
    // Each bar is one seventh of the width, with a bar-wide gap after it, so four bars and three
    // gaps fill the box. Heights are 1/4, 2/4, 3/4 and full, all standing on the bottom edge.
    const double w = r.size.width / 7;
    for (int i = 0; i < 4; ++i) {
        const double h = r.size.height * (i + 1) / 4;
        CGContextFillRect(c, CGRectMake(r.origin.x + 2 * w * i, CGRectGetMaxY(r) - h, w, h));
    }
}

// Steps under a bracket that runs back from its end to its start.
void loopGlyph(CGContextRef c, const CGRect& r) {
    const double x0 = r.origin.x, x1 = CGRectGetMaxX(r), top = r.origin.y + 1, base = CGRectGetMaxY(r);
    for (int i = 0; i < 4; ++i) {
        // The four step boxes fill the lower 45% of the height, each 2 points narrower than its
        // quarter of the width.
        const double w = r.size.width / 4;
        CGContextStrokeRect(
            c, CGRectMake(x0 + w * i + 1, base - r.size.height * 0.45, w - 2, r.size.height * 0.45));
    }
    // The bracket rises 5 points at the start, runs to 2 points short of the right edge, and comes
    // back down.
    line(c, x0 + 2, top + 5, x0 + 2, top);
    CGContextAddLineToPoint(c, x1 - 2, top);
    CGContextAddLineToPoint(c, x1 - 2, top + 5);
    CGContextStrokePath(c);
    // The arrow head at the start: the sequence jumps back there.
    line(c, x0 - 0.5, top + 2.5, x0 + 2, top + 5.5);
    // The arrow head is a V centred on the bracket's left leg at x0 + 2, 2.5 points wide on each
    // side.
    CGContextAddLineToPoint(c, x0 + 4.5, top + 2.5);
    CGContextStrokePath(c);
}

// A staircase of steps at different pitches with an up and a down arrow.
void pitchGlyph(CGContextRef c, const CGRect& r) {
    const double w = r.size.width / 5;
    // The top of each bar as a fraction of the height; bars are 2.5 points thick with 1 point
    // between neighbours.
    const double heights[] = {0.5, 0.2, 0.75, 0.35, 0.6};
    for (int i = 0; i < 5; ++i) {
        const double y = r.origin.y + r.size.height * heights[i];
        CGContextFillRect(c, CGRectMake(r.origin.x + w * i + 0.5, y, w - 1, 2.5));
    }
    CGContextStrokePath(c);
}

// A knob with its pointer beside an envelope.
void paramGlyph(CGContextRef c, const CGRect& r) {
    // The knob is a circle 2 points smaller than the box height. Its pointer runs from the centre
    // up and to the right by 0.3 of the diameter.
    const double d = r.size.height - 2;
    const CGRect knob = CGRectMake(r.origin.x + 1, r.origin.y + 1, d, d);
    CGContextStrokeEllipseInRect(c, knob);
    line(c, CGRectGetMidX(knob), CGRectGetMidY(knob), CGRectGetMidX(knob) + d * 0.3,
         knob.origin.y + d * 0.15);
    CGContextStrokePath(c);
    const double x = CGRectGetMaxX(knob) + 3, base = CGRectGetMaxY(r) - 1, right = CGRectGetMaxX(r);
    // The envelope fills the space right of the knob. It rises to the top at 20% of that width,
    // falls to 45% of the height, holds until 80%, and returns to the base at the right edge.
    line(c, x, base, x + (right - x) * 0.2, r.origin.y + 1);
    CGContextAddLineToPoint(c, x + (right - x) * 0.5, r.origin.y + r.size.height * 0.45);
    CGContextAddLineToPoint(c, x + (right - x) * 0.8, r.origin.y + r.size.height * 0.45);
    CGContextAddLineToPoint(c, right, base);
    CGContextStrokePath(c);
}

// Three faders with their caps at different heights.
void mixerGlyph(CGContextRef c, const CGRect& r) {
    const double caps[] = {0.6, 0.25, 0.45};
    for (int i = 0; i < 3; ++i) {
        // Each fader sits at the centre of one of three equal columns, with a 6 by 3 cap centred
        // on its height fraction.
        const double x = r.origin.x + r.size.width * (i + 0.5) / 3;
        line(c, x, r.origin.y, x, CGRectGetMaxY(r));
        CGContextStrokePath(c);
        const double y = r.origin.y + r.size.height * caps[i];
        CGContextFillRect(c, CGRectMake(x - 3, y - 1.5, 6, 3));
    }
}

// A five-pin socket.
void midiGlyph(CGContextRef c, const CGRect& r) {
    const double d = r.size.height;
    // The ring's diameter is the box height, and it is centred horizontally.
    const CGRect ring = CGRectMake(CGRectGetMidX(r) - d / 2, r.origin.y, d, d);
    CGContextStrokeEllipseInRect(c, ring);
    const double cx = CGRectGetMidX(ring), cy = CGRectGetMidY(ring), pr = d * 0.3;
    for (int i = 0; i < 5; ++i) {
        // Five pins on a circle of 0.3 diameters, at angles π, 1.25π, 1.5π, 1.75π and 2π, cover
        // half of the ring. The small bar near the bottom of the ring is the notch.
        const double a = kPi + kPi * i / 4;
        CGContextFillEllipseInRect(c, CGRectMake(cx + pr * std::cos(a) - 1, cy + pr * std::sin(a) - 1, 2, 2));
    }
    CGContextFillRect(c, CGRectMake(cx - 1.5, CGRectGetMaxY(ring) - 2.5, 3, 1.5));
}

void paintFunction(CGContextRef c, CGSize s, Look look, const Glyph& glyph) {
    // The plate covers the whole image with 3-point corners and is filled before the glyph colours
    // are set, so the glyph draws over it.
    if (look == Look::Accented) {
        CGContextSetFillColorWithColor(c, VMXUIFactory::activeColor());
        CGContextAddPath(c, UIBezierPath::bezierPathWithRoundedRect(CGRectMake(0, 0, s.width, s.height), 3));
        CGContextFillPath(c);
    }
    const UIColor colour = glyphColor(look);
    CGContextSetStrokeColorWithColor(c, colour);
    CGContextSetFillColorWithColor(c, colour);
    CGContextSetLineWidth(c, 1.5);
    CGContextSetLineCap(c, kCGLineCapRound);
    glyph(c, CGRectInset(CGRectMake(0, 0, s.width, s.height), 5, 4));
}

// The track with the window at its left, as the popover's knob stands at first.
void paintStepRange(CGContextRef c, CGSize s) {
    // Inset by 0.75 so that the 1-point stroke stays inside the image. The fill starts 3 points in
    // and is 40% of the width.
    const CGRect track = CGRectInset(CGRectMake(0, 0, s.width, s.height), 0.75, 0.75);
    CGContextSetStrokeColorWithColor(c, dimColor());
    CGContextSetLineWidth(c, 1);
    CGContextStrokeRect(c, track);
    CGContextSetFillColorWithColor(c, VMXUIFactory::activeColor());
    CGContextFillRect(c, CGRectMake(3, 3, s.width * 0.4, s.height - 6));
}

}  // namespace

void registerStepSeqFunctionImages() {
    static bool registered = false;
    // The static flag makes every later call return here.
    if (registered) return;
    registered = true;
    ImageRegistry& registry = ImageRegistry::sharedInstance();
    struct Entry {
        const char* name;
        Glyph glyph;
        bool accented;
    };
    const Entry entries[] = {{"wave", waveGlyph, true},   {"level", levelGlyph, true},
                             {"loop", loopGlyph, true},   {"pitch", pitchGlyph, true},
                             {"param", paramGlyph, true}, {"mixer", mixerGlyph, false},
                             {"midi", midiGlyph, false}};
    for (const Entry& e : entries) {
        const std::string base = e.name;
        // Each lambda captures its own copy of the glyph, so it does not depend on the entries
        // array after this function returns.
        const Glyph glyph = e.glyph;
        registry.registerImage(base + "_off", kFunctionImageSize,
                               [glyph](CGContextRef c, CGSize s) { paintFunction(c, s, Look::Off, glyph); });
        registry.registerImage(base + "_on", kFunctionImageSize,
                               [glyph](CGContextRef c, CGSize s) { paintFunction(c, s, Look::On, glyph); });
        // Mixer and midi get no highlighted image. That gives 5·3 + 2·2 = 19 function images, plus
        // step_off.
        if (e.accented)
            registry.registerImage(
                base + "_highlighted", kFunctionImageSize,
                [glyph](CGContextRef c, CGSize s) { paintFunction(c, s, Look::Accented, glyph); });
    }
    // Uses its own image size and does not use the Look colours.
    registry.registerImage("step_off", kStepRangeImageSize, paintStepRange);
}

}  // namespace vx
