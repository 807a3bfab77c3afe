// VMXUIFactory: the interface's theme. One shared instance, made on first use, holds the palette, the
// fonts and the device class; everything is read through class methods by role:
//
//   label->setTextColor(vx::VMXUIFactory::titleLabelColor());
//   label->setFont(vx::VMXUIFactory::parameterLabelFontNormal());
//   if (vx::VMXUIFactory::deviceType() >= vx::DeviceTypePhoneLarge) { /* phone layout */ }
//
// The instance is filled once and never replaced, so the device class stays what it was at the first
// call. Colours that take another role's colour hold the same value. Main thread only.
//
// The factories build every page's styled labels, buttons, toggles and value controls in one way:
// generate... makes one at a frame (the caller adds it to its view), decorate... styles one that exists,
// create.../draw... paint the small images the buttons use (drawn anew on every call, nothing cached):
//
//   auto title = vx::VMXUIFactory::generateSubgroupTitleAt(CGRectMake(0, 0, 200, 20), "FILTER");
//   auto sync = vx::VMXUIFactory::generateToggleButtonAt(frame, "SYNC", NSTextAlignmentLeft);
//   auto knob = vx::VMXUIFactory::generateVMXRotaryKnobAt(CGRectMake(0, 0, 60, 60));
//
// Labels and buttons carry their visible text as accessibility label (language "en-US"); "kerned" texts
// add 0.5 or 0.6 pt between characters. A toggle text of std::nullopt leaves the toggle's label alone.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/TextLayout.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "ui/kit/DeviceType.h"

class UIView;
class UILabel;
class UIButton;
class UITableView;
class UITableViewCell;

namespace vx {

class VMXToggleButton;
class VMXRotaryKnob;
class VMXValueSlider;
class VMXTraveler;
class VMXWaveSeqStepSlider;
class VMXSlideValueButton;

// The styles of decorateTabButton.
enum VMXTabButtonStyle {
    VMXTabButtonStyleUnderline = 0,
    VMXTabButtonStyleFilled = 1,
    VMXTabButtonStyleText = 2
};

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

    // Frames and labels.
    static std::shared_ptr<UIView> generateSubgroupFrameAt(const CGRect& frame);
    static std::shared_ptr<UIView> generateGroupFrameAt(const CGRect& frame);
    static std::shared_ptr<UILabel> generateSubgroupTitleAt(const CGRect& frame, const std::string& text);
    static std::shared_ptr<UILabel> generateFunctionLabelAt(const CGRect& frame, const std::string& text,
                                                            NSTextAlignment alignment = NSTextAlignmentLeft);
    static std::shared_ptr<UILabel> generateGrayFunctionLabelAt(
        const CGRect& frame, const std::string& text, NSTextAlignment alignment = NSTextAlignmentLeft);
    static std::shared_ptr<UILabel> generateGlobalLabelAt(const CGRect& frame, const std::string& text,
                                                          NSTextAlignment alignment);
    static void decorateFunctionLabel(UILabel* label, const std::string& text, NSTextAlignment alignment);

    // Buttons.
    static std::shared_ptr<UIButton> generateTitledButtonAt(const CGRect& frame, const std::string& text,
                                                            double fontSize);
    static std::shared_ptr<UIButton> generateButtonAt(const CGRect& frame, double fontSize);
    static std::shared_ptr<UIButton> generateTabButtonAt(const CGRect& frame, double fontSize);
    static void decorateButton(UIButton* button, double fontSize);
    static void decorateTextButton(UIButton* button, double fontSize, bool withBottomLine);

    // Toggle buttons.
    static std::shared_ptr<VMXToggleButton> generateToggleButtonAt(
        const CGRect& frame, const std::optional<std::string>& text,
        NSTextAlignment alignment = NSTextAlignmentCenter);
    static void decorateToggleButton(VMXToggleButton* toggle, CGSize size,
                                     const std::optional<std::string>& text, NSTextAlignment alignment);
    static void decorateToggleButtonOnLightBackground(VMXToggleButton* toggle,
                                                      const std::optional<std::string>& text,
                                                      NSTextAlignment alignment);
    static std::shared_ptr<VMXToggleButton> generateTabButtonAt(const CGRect& frame, const std::string& text,
                                                                double fontSize);
    // Style 0 underline, 1 filled, any other value text only.
    static void decorateTabButton(VMXToggleButton* toggle, int style, const std::string& text,
                                  double fontSize);
    static std::shared_ptr<VMXToggleButton> generateTinyEnvelopeSelectButtonAt(const CGRect& frame,
                                                                               const std::string& text);
    static void decorateTinyEnvelopeSelectButton(VMXToggleButton* toggle, const std::string& text);
    static std::shared_ptr<VMXToggleButton> generateTinySwitchButtonAt(const CGRect& frame,
                                                                       const std::string& text);
    static void decorateTinySwitchButton(VMXToggleButton* toggle, const std::string& text);
    static std::shared_ptr<VMXToggleButton> generateTinyEnvelopeButtonAt(const CGRect& frame,
                                                                         const std::string& text);

    // Value controls.
    static std::shared_ptr<VMXRotaryKnob> generateVMXRotaryKnobAt(const CGRect& frame);
    static void decorateVMXRotaryKnob(VMXRotaryKnob* knob);
    static std::shared_ptr<VMXValueSlider> generateSliderAt(const CGRect& frame);
    static void decorateSlider(VMXValueSlider* slider);
    static std::shared_ptr<VMXTraveler> generateTravelerAt(const CGRect& frame);
    static void decorateTraveler(VMXTraveler* traveler);
    static std::shared_ptr<VMXWaveSeqStepSlider> generateWaveSeqSliderAt(const CGRect& frame);
    static std::shared_ptr<VMXSlideValueButton> generateSlideValueButtonAt(const CGRect& frame);

    // Popovers: the lists of the menus and pickers. A popover cell shows a selected row by its text
    // colour alone (no selection block).
    static void decorateViewInsideOfPopover(UIView* view);
    static void decorateTableViewInsideOfPopover(UITableView* tableView);
    static void decorateTableViewCellInsideOfPopover(UITableViewCell* cell);

    // Drawn images: transparent, at the main screen's scale. The draw methods keep the context's state.
    static UIImageRef createLineImage(double width, const UIColor& color);  // width x 2 pt, filled
    static void drawToggleButtonStroke(CGContextRef context, CGSize size, const UIColor& color);
    static UIImageRef createToggleButtonImage(CGSize size, const UIColor& color);
    static void drawToggleButton(CGContextRef context, CGSize size, bool isOn);
    static UIImageRef createToggleButtonImage(CGSize size, bool isOn);
    static void drawTinyButton(CGContextRef context, CGSize size, const UIColor& stroke, const UIColor& fill);
    static UIImageRef createEnvelopeButtonImage(CGSize size, const UIColor& stroke, const UIColor& fill);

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
