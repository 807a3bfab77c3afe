/*
 * Pins the theme's fixed values. These are the rule that turns an interface idiom and screen width
 * into a layout class, the colours several roles share, the font faces, the eight-entry wave step
 * palette, and the opacity chosen for each tablet generation. Most checks call static accessors on
 * the shared factory. One test compares the cached device type with the rule applied to the
 * current device, so its result depends on the profile the headless platform reports.
 */
#include <gtest/gtest.h>

#include "ui/kit/VMXUIFactory.h"

namespace vx {
namespace {

TEST(DeviceTypeRule, WidthAndIdiomPickTheLayoutClass) {
    // Boundaries are pinned on both sides: pads switch to PadLarge only above 1024, and phones
    // reach PhoneLarge at 668 while 667 stays PhoneMedium. TV and CarPlay fall back to Pad
    // whatever the width, and an unspecified idiom is sorted like a phone, with 500 landing in
    // PhoneSmall.
    struct Case {
        UIUserInterfaceIdiom idiom;
        double width;
        DeviceType type;
    } cases[] = {
        {UIUserInterfaceIdiomPad, 1024, DeviceTypePad},
        {UIUserInterfaceIdiomPad, 1025, DeviceTypePadLarge},
        {UIUserInterfaceIdiomPad, 768, DeviceTypePad},
        {UIUserInterfaceIdiomPhone, 736, DeviceTypePhoneLarge},
        {UIUserInterfaceIdiomPhone, 668, DeviceTypePhoneLarge},
        {UIUserInterfaceIdiomPhone, 667, DeviceTypePhoneMedium},
        {UIUserInterfaceIdiomPhone, 568, DeviceTypePhoneSmall},
        {UIUserInterfaceIdiomPhone, 480, DeviceTypePhoneSmallest},
        {UIUserInterfaceIdiomTV, 1920, DeviceTypePad},
        {UIUserInterfaceIdiomCarPlay, 400, DeviceTypePad},
        {UIUserInterfaceIdiomUnspecified, 500, DeviceTypePhoneSmall},
    };
    // The idiom and width are streamed into the message so a failing row can be identified.
    for (const auto& c : cases)
        EXPECT_EQ(deviceTypeFor(c.idiom, c.width), c.type) << c.idiom << " " << c.width;
}

// Each pair names two roles that must keep equal colours.
TEST(Theme, SharedRolesHoldTheSameColour) {
    EXPECT_EQ(VMXUIFactory::parameterLabelColor(), VMXUIFactory::titleLabelColor());
    EXPECT_EQ(VMXUIFactory::toggleButtonTextColor(), VMXUIFactory::titleLabelColor());
    EXPECT_EQ(VMXUIFactory::knobTipColor(), VMXUIFactory::excitedColor());
    EXPECT_EQ(VMXUIFactory::toggleButtonHighlightedTextColor(), VMXUIFactory::activeColor());
    EXPECT_EQ(VMXUIFactory::titleDarkLabelColor(), VMXUIFactory::stepSliderBackgroundColor());
    EXPECT_EQ(VMXUIFactory::activeColor(), UIColor::colorWithRed(0, 0.9412, 0.6, 1));
    EXPECT_FLOAT_EQ(VMXUIFactory::paneBackgroundColor().red(), 38.0f / 255.0f);
    EXPECT_FLOAT_EQ(VMXUIFactory::paneBackgroundColor().alpha(), 0.5f);
    EXPECT_FLOAT_EQ(VMXUIFactory::knobBackgroundColor().alpha(), 0.3f);
    // No default images are supplied for the toggle button's on and off states.
    EXPECT_EQ(VMXUIFactory::toggleButtonDefaultOnImage(), nullptr);
    EXPECT_EQ(VMXUIFactory::toggleButtonDefaultOffImage(), nullptr);
    // Repeated calls return the same instance.
    EXPECT_EQ(&VMXUIFactory::sharedInstance(), &VMXUIFactory::sharedInstance());
}

TEST(Theme, FontsAreTheRobotoFaces) {
    EXPECT_EQ(VMXUIFactory::functionLabelFont(), UIFont::fontWithName("Roboto-Light", 12));
    EXPECT_EQ(VMXUIFactory::menuHeaderFont(), UIFont::fontWithName("Roboto-Regular", 16));
    EXPECT_EQ(VMXUIFactory::knobValueFont(), UIFont::fontWithName("Roboto-Bold", 12));
    EXPECT_EQ(VMXUIFactory::parameterLabelFontNormal(), UIFont::fontWithName("Roboto-Regular", 14));
    EXPECT_EQ(VMXUIFactory::parameterLabelFontSmaller(), UIFont::fontWithName("Roboto-Regular", 13));
    // h1Font has the same face and size as knobValueFont.
    EXPECT_EQ(VMXUIFactory::h1Font(), UIFont::fontWithName("Roboto-Bold", 12));
    // Beyond comparing equal, the font must also convert to true.
    EXPECT_TRUE(static_cast<bool>(VMXUIFactory::h1Font()));
}

TEST(Theme, WaveStepColoursWrapEveryEight) {
    // Indexes wrap modulo 8, negatives included: -1 maps to 7, as 15 does.
    EXPECT_EQ(VMXUIFactory::getWaveStepColor(8), VMXUIFactory::getWaveStepColor(0));
    EXPECT_EQ(VMXUIFactory::getWaveStepColor(15), VMXUIFactory::getWaveStepColor(7));
    EXPECT_EQ(VMXUIFactory::getWaveStepColor(-1), VMXUIFactory::getWaveStepColor(7));
    const UIColor first = VMXUIFactory::getWaveStepColor(0);
    // The first and last palette entries are pinned as packed ARGB values.
    EXPECT_EQ(first.argb(), 0xFF8F12FDu);
    EXPECT_EQ(VMXUIFactory::getWaveStepColor(7).argb(), 0xFFFA8BC3u);
}

// Compares the cached device type with the rule applied to the idiom and main-screen width the
// platform reports.
TEST(Theme, DeviceTypeFollowsTheProfileAtFirstUse) {
    // The tablet profile is current until a test sets another; the instance was made by earlier calls.
    EXPECT_EQ(VMXUIFactory::deviceType(), deviceTypeFor(UIDevice::currentDevice().userInterfaceIdiom(),
                                                        UIScreen::mainScreen().bounds().size.width));
}

TEST(ThemeColourCategory, PopoverAndOpacity) {
    EXPECT_EQ(UIColorTavo::popoverBackgroundColor(), UIColor::colorWithRed(1, 1, 1, 1));
    // Generations 1 to 3 get 0.9; every other generation checked, 0 included, gets 0.4.
    for (int g : {1, 2, 3}) EXPECT_DOUBLE_EQ(UIColorTavo::desiredOpacityForGeneration(g), 0.9);
    for (int g : {0, 4, 5, 6}) EXPECT_DOUBLE_EQ(UIColorTavo::desiredOpacityForGeneration(g), 0.4);
    EXPECT_FLOAT_EQ(UIColorTavo::desiredOpacity(), 0.4f);  // no tablet generation on this machine
}

}  // namespace
}  // namespace vx
