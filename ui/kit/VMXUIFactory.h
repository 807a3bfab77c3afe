// VMXUIFactory: the interface's theme. One shared instance, made on first use, holds the palette, the
// fonts and the device class; everything is read through class methods by role:
//
//   label->setTextColor(vx::VMXUIFactory::titleLabelColor());
//   label->setFont(vx::VMXUIFactory::parameterLabelFontNormal());
//   if (vx::VMXUIFactory::deviceType() >= vx::DeviceTypePhoneLarge) { /* phone layout */ }
//
// The instance is filled once and never replaced, so the device class stays what it was at the first
// call. Colours that take another role's colour hold the same value. Main thread only.
#pragma once

#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "ui/kit/DeviceType.h"

namespace vx {

class VMXUIFactory {
  public:
    // Creates the shared instance when there is none (every class method calls it first).
    static void ensureSingleton();
    static VMXUIFactory& sharedInstance();

    static UIColor paneBackgroundColor();
    static UIColor activeColor();
    static UIColor disabledColor();
    static UIColor excitedColor();
    static UIColor darkerActiveColor();
    static UIColor buttonBackgroundColor();
    static UIColor transparentBackgroundColor();
    static UIColor knobBackgroundColor();
    static UIColor stepSliderBackgroundColor();
    static UIColor knobTipColor();
    static UIColor envelopeBackgroundColor();
    static UIColor titleLabelColor();
    static UIColor parameterLabelColor();
    static UIColor titleDarkLabelColor();
    static UIColor subgroupHeaderColor();
    static UIColor subgroupBackgroundColor();
    static UIColor toggleButtonBackgroundColor();
    static UIColor toggleButtonHighlightedTextColor();
    static UIColor toggleButtonTextColor();
    static UIColor loopViewColor();
    static UIColor waveSeqCursorTintColor();
    static UIColor waveSeqDefaultTintColor();

    static UIFont functionLabelFont();
    static UIFont menuHeaderFont();
    static UIFont knobValueFont();
    static UIFont parameterLabelFontNormal();
    static UIFont parameterLabelFontSmaller();
    static UIFont h1Font();

    // Always nil: the toggle factories install images of their own.
    static UIImageRef toggleButtonDefaultOnImage();
    static UIImageRef toggleButtonDefaultOffImage();

    static DeviceType deviceType();

    // One of eight step colours: entry (index AND 7), so -1 gives the last.
    static UIColor getWaveStepColor(int index);

    // The shared instance's state, written only while it is made.
    UIColor paneBackgroundColorObject, buttonBackgroundColorObject, transparentBackgroundColorObject,
        knobBackgroundColorObject, knobTipColorObject, activeColorObject, darkerActiveColorObject,
        normalColorObject, disabledColorObject, excitedColorObject, envelopeBackgroundColorObject,
        titleLabelColorObject, parameterLabelColorObject, titleDarkLabelColorObject,
        subgroupHeaderColorObject, subgroupBackgroundColorObject, stepSliderBackgroundColorObject,
        toggleButtonBackgroundColorObject, toggleButtonTextColorObject, toggleButtonHighlitedTextColorObject;
    UIFont functionLabelFontObject, menuHeaderFontObject, knobValueFontObject, parameterLabelFontNormalObject,
        parameterLabelFontSmallerObject;
    UIImageRef toggleButtonDefaultOnImageObject, toggleButtonDefaultOffImageObject;
    UIColor waveSeqCursorTintColorObject, waveSeqDefaultTintColorObject, loopViewColorObject;
    UIFont h1FontObject;
    DeviceType deviceTypeValue = DeviceTypePad;

  private:
    VMXUIFactory();
};

// The colour category of the theme (popover background and a device-dependent opacity).
struct UIColorTavo {
    // Opaque white, the background of every popover presentation.
    static UIColor popoverBackgroundColor();
    // 0.9 on tablet generations 1 to 3, else 0.4; computed on the first call and kept.
    static double desiredOpacity();
    // The rule itself, for a given generation.
    static double desiredOpacityForGeneration(int generation);
};

}  // namespace vx
