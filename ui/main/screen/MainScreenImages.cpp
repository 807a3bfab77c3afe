/*
 * Paints the main screen's backdrop, glass sheen, header band and RANDOM button images from
 * vertical gradients and fills. It registers them by name in the image registry after the kit's
 * own drawn images. The registration itself runs once per process, however often it is asked for.
 */
#include "ui/main/screen/MainScreenImages.h"

#include "platform/graphics/ImageRegistry.h"
#include "ui/kit/KitDrawnImages.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {

constexpr CGSize kButtonImageSize = kFlatButtonImageSize;

// Spreads the colours evenly from 0 to 1 along the from-to line: two colours get stops 0 and 1,
// three get 0, 0.5 and 1. Every caller here passes two colours.
void fillGradient(CGContextRef c, const CGRect& r, const std::vector<UIColor>& colours, CGPoint from,
                  CGPoint to) {
    std::vector<CGFloat> stops;
    for (size_t i = 0; i < colours.size(); ++i) stops.push_back(double(i) / double(colours.size() - 1));
    // The gradient would cover the whole context, so it is clipped to r inside a saved state, and
    // the clip is restored afterwards for the next drawing.
    CGContextSaveGState(c);
    CGContextClipToRect(c, r);
    CGContextDrawLinearGradient(c, CGGradientCreateWithColors(colours, stops), from, to, 0);
    CGContextRestoreGState(c);
}

void paintBackground(CGContextRef c, CGSize size) {
    const CGRect r = CGRectMake(0, 0, size.width, size.height);
    fillGradient(c, r,
                 {UIColor::colorWithRed(0.09, 0.11, 0.13, 1), UIColor::colorWithRed(0.04, 0.05, 0.06, 1)},
                 {0, 0}, {0, size.height});
}

void paintGlass(CGContextRef c, CGSize size) {
    // A sheen across the upper part, fading out; the rest stays clear so the pages read as they are.
    const CGRect top = CGRectMake(0, 0, size.width, size.height * 0.35);
    // Only the top 35 % gets the sheen: 134.4 pt of the 384-pt-high image, fading from 5 % white
    // to clear.
    fillGradient(c, top, {UIColor::colorWithWhite(1, 0.05), UIColor::colorWithWhite(1, 0)}, {0, 0},
                 {0, top.size.height});
}

void paintHeader(CGContextRef c, CGSize size) {
    const CGRect r = CGRectMake(0, 0, size.width, size.height);
    fillGradient(c, r, {UIColor::colorWithWhite(0.17, 1), UIColor::colorWithWhite(0.07, 1)}, {0, 0},
                 {0, size.height});
    // A black line on the bottom row and a faint white line on the top row edge the band.
    CGContextSetFillColorWithColor(c, UIColor::colorWithWhite(0, 1));
    CGContextFillRect(c, CGRectMake(0, size.height - 1, size.width, 1));
    CGContextSetFillColorWithColor(c, UIColor::colorWithWhite(1, 0.08));
    CGContextFillRect(c, CGRectMake(0, 0, size.width, 1));
}

}  // namespace

void registerMainScreenImages() {
    registerKitDrawnImages();  // "Button_off" and "Button_on" are the kit's
    // The static's initializer runs once, so the main screen and the header bar can both call this
    // and the names are registered a single time. The kit's registration before it is called on
    // every call.
    static const bool registered = [] {
        ImageRegistry& images = ImageRegistry::sharedInstance();
        images.registerImage("Screen-Background", {512, 384}, paintBackground);
        images.registerImage("Screen-GlassGloss", {512, 384}, paintGlass);
        images.registerImage("HeaderBackground", {1024, kHeaderImageHeight}, paintHeader);
        images.registerImage("ColoredButton_off", kButtonImageSize, [](CGContextRef c, CGSize s) {
            // The theme colour is read inside the drawer, each time it runs, not when the image is
            // registered.
            const UIColor glow = VMXUIFactory::activeColor().colorWithAlphaComponent(0.35);
            paintFlatButton(c, s, VMXUIFactory::activeColor(), &glow);
        });
        images.registerImage("ColoredButton_on", kButtonImageSize, [](CGContextRef c, CGSize s) {
            const UIColor lit = VMXUIFactory::activeColor();
            paintFlatButton(c, s, UIColor::colorWithWhite(1, 0.9), &lit);
        });
        return true;
    }();
    (void)registered;
}

}  // namespace vx
