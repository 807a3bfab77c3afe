/*
 * Builds the theme's single shared instance and serves its colours, fonts and device class through
 * static accessors. instanceSlot holds the instance, and ensureSingleton fills it on the first
 * call. Each colour, font, image and device accessor goes through sharedInstance, so the
 * constructor runs once and its values stay fixed. That includes the device type, which is read
 * from the device idiom and the main screen's width. getWaveStepColor and UIColorTavo compute
 * their results from a table and from the hardware generation, not from the instance's fields.
 */
#include "ui/kit/VMXUIFactory.h"

#include <memory>

#include "platform/foundation/UIDeviceHardware.h"

namespace vx {

namespace {

UIColor rgb255(int r, int g, int b, double alpha) {
    return UIColor::colorWithRed(static_cast<float>(r / 255.0f), static_cast<float>(g / 255.0f),
                                 static_cast<float>(b / 255.0f), alpha);
}

// A function-local static exists before its first use, whatever the order in which statics start
// up. Nothing resets it, so the instance lasts until the program exits.
std::unique_ptr<VMXUIFactory>& instanceSlot() {
    static std::unique_ptr<VMXUIFactory> instance;
    return instance;
}

}  // namespace

// Roles that copy another role's colour are assigned after their source. Examples are knobTip from
// excited, parameterLabel and toggleButtonText from titleLabel, titleDark from
// stepSliderBackground, and the toggle highlight from active. Moving one of them above its source
// would copy the field before it is set.
VMXUIFactory::VMXUIFactory() {
    paneBackgroundColorObject = rgb255(38, 50, 56, 0.5);
    activeColorObject = UIColor::colorWithRed(0, 0.9412, 0.6, 1);
    normalColorObject = UIColor::colorWithWhite(1, 0.7);
    disabledColorObject = rgb255(37, 37, 37, 1);
    excitedColorObject = UIColor::colorWithRed(0.1451, 0.3176, 0.5922, 1);
    darkerActiveColorObject = UIColor::colorWithRed(0.1804, 0.2824, 0.2863, 1);
    buttonBackgroundColorObject = UIColor::colorWithWhite(0, 0.87);
    transparentBackgroundColorObject = UIColor::colorWithWhite(1, 0.15);
    knobBackgroundColorObject = UIColor::colorWithWhite(1, 0.3);
    stepSliderBackgroundColorObject = rgb255(24, 31, 34, 1);
    knobTipColorObject = excitedColorObject;
    envelopeBackgroundColorObject = rgb255(6, 7, 8, 0.4);
    titleLabelColorObject = UIColor::colorWithWhite(1, 0.9);
    parameterLabelColorObject = titleLabelColorObject;
    titleDarkLabelColorObject = stepSliderBackgroundColorObject;
    subgroupHeaderColorObject = rgb255(66, 80, 52, 0.6);
    subgroupBackgroundColorObject = rgb255(20, 20, 20, 0.7);
    toggleButtonBackgroundColorObject = rgb255(52, 62, 83, 0.6);
    toggleButtonHighlitedTextColorObject = activeColorObject;
    toggleButtonTextColorObject = titleLabelColorObject;
    functionLabelFontObject = UIFont::fontWithName("Roboto-Light", 12);
    menuHeaderFontObject = UIFont::fontWithName("Roboto-Regular", 16);
    knobValueFontObject = UIFont::fontWithName("Roboto-Bold", 12);
    parameterLabelFontNormalObject = UIFont::fontWithName("Roboto-Regular", 14);
    parameterLabelFontSmallerObject = UIFont::fontWithName("Roboto-Regular", 13);
    loopViewColorObject = rgb255(3, 236, 188, 0.3);
    waveSeqCursorTintColorObject = UIColor::colorWithRed(0.2, 0.4, 0.7, 1);
    waveSeqDefaultTintColorObject = UIColor::colorWithWhite(0.5, 1);
    h1FontObject = UIFont::fontWithName("Roboto-Bold", 12);
    // Computed once here, so a later change in the screen's width does not change deviceType().
    deviceTypeValue = deviceTypeFor(UIDevice::currentDevice().userInterfaceIdiom(),
                                    UIScreen::mainScreen().bounds().size.width);
}

void VMXUIFactory::ensureSingleton() {
    auto& slot = instanceSlot();
    // Check-then-create with no lock, one reason the theme is read on the main thread.
    if (!slot) slot.reset(new VMXUIFactory());
}

VMXUIFactory& VMXUIFactory::sharedInstance() {
    ensureSingleton();
    // ensureSingleton has just made sure the slot holds an instance, so this dereference always
    // has an object.
    return *instanceSlot();
}

UIColor VMXUIFactory::paneBackgroundColor() { return sharedInstance().paneBackgroundColorObject; }
UIColor VMXUIFactory::activeColor() { return sharedInstance().activeColorObject; }
UIColor VMXUIFactory::disabledColor() { return sharedInstance().disabledColorObject; }
UIColor VMXUIFactory::excitedColor() { return sharedInstance().excitedColorObject; }
UIColor VMXUIFactory::darkerActiveColor() { return sharedInstance().darkerActiveColorObject; }
UIColor VMXUIFactory::buttonBackgroundColor() { return sharedInstance().buttonBackgroundColorObject; }
UIColor VMXUIFactory::transparentBackgroundColor() {
    return sharedInstance().transparentBackgroundColorObject;
}
UIColor VMXUIFactory::knobBackgroundColor() { return sharedInstance().knobBackgroundColorObject; }
UIColor VMXUIFactory::stepSliderBackgroundColor() { return sharedInstance().stepSliderBackgroundColorObject; }
UIColor VMXUIFactory::knobTipColor() { return sharedInstance().knobTipColorObject; }
UIColor VMXUIFactory::envelopeBackgroundColor() { return sharedInstance().envelopeBackgroundColorObject; }
UIColor VMXUIFactory::titleLabelColor() { return sharedInstance().titleLabelColorObject; }
UIColor VMXUIFactory::parameterLabelColor() { return sharedInstance().parameterLabelColorObject; }
UIColor VMXUIFactory::titleDarkLabelColor() { return sharedInstance().titleDarkLabelColorObject; }
UIColor VMXUIFactory::subgroupHeaderColor() { return sharedInstance().subgroupHeaderColorObject; }
UIColor VMXUIFactory::subgroupBackgroundColor() { return sharedInstance().subgroupBackgroundColorObject; }
UIColor VMXUIFactory::toggleButtonBackgroundColor() {
    return sharedInstance().toggleButtonBackgroundColorObject;
}
UIColor VMXUIFactory::toggleButtonHighlightedTextColor() {
    return sharedInstance().toggleButtonHighlitedTextColorObject;
}
UIColor VMXUIFactory::toggleButtonTextColor() { return sharedInstance().toggleButtonTextColorObject; }
UIColor VMXUIFactory::loopViewColor() { return sharedInstance().loopViewColorObject; }
UIColor VMXUIFactory::waveSeqCursorTintColor() { return sharedInstance().waveSeqCursorTintColorObject; }
UIColor VMXUIFactory::waveSeqDefaultTintColor() { return sharedInstance().waveSeqDefaultTintColorObject; }

UIFont VMXUIFactory::functionLabelFont() { return sharedInstance().functionLabelFontObject; }
UIFont VMXUIFactory::menuHeaderFont() { return sharedInstance().menuHeaderFontObject; }
UIFont VMXUIFactory::knobValueFont() { return sharedInstance().knobValueFontObject; }
UIFont VMXUIFactory::parameterLabelFontNormal() { return sharedInstance().parameterLabelFontNormalObject; }
UIFont VMXUIFactory::parameterLabelFontSmaller() { return sharedInstance().parameterLabelFontSmallerObject; }
UIFont VMXUIFactory::h1Font() { return sharedInstance().h1FontObject; }

UIImageRef VMXUIFactory::toggleButtonDefaultOnImage() {
    return sharedInstance().toggleButtonDefaultOnImageObject;
}
UIImageRef VMXUIFactory::toggleButtonDefaultOffImage() {
    return sharedInstance().toggleButtonDefaultOffImageObject;
}

DeviceType VMXUIFactory::deviceType() { return sharedInstance().deviceTypeValue; }

UIColor VMXUIFactory::getWaveStepColor(int index) {
    static const int kColors[8][3] = {{143, 18, 253},  {248, 53, 176}, {80, 226, 193}, {73, 143, 225},
                                      {183, 232, 112}, {3, 233, 248},  {253, 49, 232}, {250, 139, 195}};
    ensureSingleton();
    // Masking with 7 keeps the index in 0–7, also for negative values in two's complement: 9 gives
    // 1 and -1 gives 7.
    const int* c = kColors[index & 7];
    return rgb255(c[0], c[1], c[2], 1);
}

UIColor UIColorTavo::popoverBackgroundColor() { return UIColor::colorWithRed(1, 1, 1, 1); }

double UIColorTavo::desiredOpacityForGeneration(int generation) {
    // Generations 1, 2 and 3 get 0.9; anything else, including 0 or a negative number, gets 0.4.
    return generation >= 1 && generation <= 3 ? 0.9 : 0.4;
}

double UIColorTavo::desiredOpacity() {
    // A value of 0 means not yet computed, and the rule never returns 0, so the hardware is
    // queried only on the first call. The value is kept as a float, so 0.9 comes back as a double
    // close to 0.9, not exactly 0.9.
    static float opacity = 0;
    if (opacity == 0)
        opacity = static_cast<float>(desiredOpacityForGeneration(UIDeviceHardware().generation()));
    return opacity;
}

}  // namespace vx
