/*
 * Paints and registers the mixer's six toggle images, mix-power, mix-mute and mix-solo, each in an
 * -on and an -off form, through the image registry. Power draws an open ring in the active colour,
 * or in faint white when off. Mute and solo share a letter box, lit with the mute colour or the
 * active colour. A static flag makes every later call return at once.
 */
#include "ui/shared/MixerToggleImages.h"

#include <cmath>
#include <string>

#include "platform/graphics/ImageRegistry.h"
#include "platform/graphics/TextLayout.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLine = 1.4;

UIColor offColor() { return UIColor::colorWithWhite(1, 0.45); }
UIColor muteColor() { return UIColor::colorWithRed(1.0, 0.67, 0.12, 1); }

// A ring open at the top with a stroke down into the gap.
void paintPower(CGContextRef c, CGSize s, bool on) {
    // r keeps the 1.4 pt stroke inside the image; cy sits half a point low.
    const double cx = s.width / 2, cy = s.height / 2 + 0.5, r = s.width / 2 - 1.5;
    const double gap = 40 * kPi / 180;
    // The arc starts 40 degrees past the top and ends 40 degrees short of it, covering 280 degrees
    // and leaving an 80-degree gap at the top.
    const double from = -kPi / 2 + gap, to = 3 * kPi / 2 - gap;
    CGContextSetStrokeColorWithColor(c, on ? VMXUIFactory::activeColor() : offColor());
    CGContextSetLineWidth(c, kLine);
    CGContextSetLineCap(c, kCGLineCapRound);
    constexpr int kSteps = 24;
    // 24 segments through 25 points approximate the arc; i == 0 starts the path.
    for (int i = 0; i <= kSteps; ++i) {
        const double a = from + (to - from) * i / kSteps;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            CGContextMoveToPoint(c, x, y);
        else
            CGContextAddLineToPoint(c, x, y);
    }
    CGContextStrokePath(c);
    // The stroke runs from one point below the top edge down to half the image's height, since cy
    // - 0.5 is s.height / 2.
    CGContextMoveToPoint(c, cx, 1);
    CGContextAddLineToPoint(c, cx, cy - 0.5);
    CGContextStrokePath(c);
}

// A rounded box with a letter: filled with the lit colour and a dark letter when on, outlined when off.
void paintLetterBox(CGContextRef c, CGSize s, const std::string& letter, bool on, const UIColor& lit) {
    // The box is inset 0.75 so the 1 pt outline fits inside the image.
    const CGRect box = CGRectInset(CGRectMake(0, 0, s.width, s.height), 0.75, 0.75);
    const UIBezierPath shape = UIBezierPath::bezierPathWithRoundedRect(box, 2.5);
    if (on) {
        CGContextSetFillColorWithColor(c, lit);
        CGContextAddPath(c, shape);
        CGContextFillPath(c);
    } else {
        CGContextSetStrokeColorWithColor(c, offColor());
        CGContextSetLineWidth(c, 1);
        CGContextAddPath(c, shape);
        CGContextStrokePath(c);
    }
    TextStyle style;
    style.font = UIFont::fontWithName("Roboto-Bold", 9);
    style.alignment = NSTextAlignmentCenter;
    const double textHeight = style.font.lineHeight();
    // The letter's line box is centred vertically in the image.
    drawText(c, letter, style, CGRectMake(0, (s.height - textHeight) / 2, s.width, textHeight),
             on ? VMXUIFactory::stepSliderBackgroundColor() : offColor());
}

}  // namespace

void registerMixerToggleImages() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ImageRegistry& registry = ImageRegistry::sharedInstance();
    const CGSize size{kMixerToggleImageSide, kMixerToggleImageSide};
    for (bool on : {true, false}) {
        const std::string state = on ? "-on" : "-off";
        registry.registerImage("mix-power" + state, size,
                               [on](CGContextRef c, CGSize s) { paintPower(c, s, on); });
        registry.registerImage("mix-mute" + state, size, [on](CGContextRef c, CGSize s) {
            paintLetterBox(c, s, "M", on, muteColor());
        });
        registry.registerImage("mix-solo" + state, size, [on](CGContextRef c, CGSize s) {
            paintLetterBox(c, s, "S", on, VMXUIFactory::activeColor());
        });
    }
}

}  // namespace vx
