// The factories of the value controls: knobs, sliders, travelers, step sliders and slide value buttons.
#include <cmath>

#include "ui/kit/VMXRotaryKnob.h"
#include "ui/kit/VMXSlideValueButton.h"
#include "ui/kit/VMXTraveler.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/kit/VMXValueSlider.h"
#include "ui/kit/VMXWaveSeqStepSlider.h"

namespace vx {

namespace {
// Knobs made by generateVMXRotaryKnobAt and decorated by decorateVMXRotaryKnob get the same hole
// radius.
constexpr double kHoleRadius = 23;
constexpr double kBarHeight = 16;  // the bar of a generated slider or traveler runs along the bottom

// The height minus the bar, in single precision as the layouts were measured.
double aboveBar(double height) { return static_cast<float>(height) - static_cast<float>(kBarHeight); }
// The traveler's text starts at 0.6 of the width.
double travelerTextLeft(double width) { return std::trunc(static_cast<float>(width) * 0.6f); }
}  // namespace

// A generated knob starts at 96, while decorateVMXRotaryKnob sets 0. Both use the same insets,
// font and colours.
std::shared_ptr<VMXRotaryKnob> VMXUIFactory::generateVMXRotaryKnobAt(const CGRect& frame) {
    auto knob = std::make_shared<VMXRotaryKnob>(frame);
    knob->setHoleRadius(kHoleRadius);
    knob->setBackgroundColor(UIColor::clearColor());
    knob->setValueInsets(UIEdgeInsetsMake(0, 2, 0, 2));
    knob->valueLabel()->setAdjustsFontSizeToFitWidth(true);
    knob->valueLabel()->setFont(UIFont::fontWithName("Roboto-Light", 16));
    knob->setKnobDisabledBackgroundColor(disabledColor());
    knob->setKnobBackgroundColor(knobBackgroundColor());
    knob->setKnobTipColor(knobTipColor());
    knob->setKnobColor(activeColor());
    knob->setValue(96);
    return knob;
}

void VMXUIFactory::decorateVMXRotaryKnob(VMXRotaryKnob* knob) {
    knob->setHoleRadius(kHoleRadius);
    knob->setBackgroundColor(UIColor::clearColor());
    knob->setValueInsets(UIEdgeInsetsMake(0, 2, 0, 2));
    knob->valueLabel()->setFont(UIFont::fontWithName("Roboto-Light", 16));
    knob->valueLabel()->setAdjustsFontSizeToFitWidth(true);
    knob->setKnobBackgroundColor(knobBackgroundColor());
    knob->setKnobDisabledBackgroundColor(disabledColor());
    knob->setKnobTipColor(knobTipColor());
    knob->setKnobColor(activeColor());
    knob->setValue(0);
}

std::shared_ptr<VMXValueSlider> VMXUIFactory::generateSliderAt(const CGRect& frame) {
    auto slider = std::make_shared<VMXValueSlider>(frame);
    // The value label fills the right half, and its bottom inset of kBarHeight keeps it above the
    // bar. For a 120 x 40 frame, the value insets are left 60 and bottom 16, and the slider's top
    // inset is 24.
    slider->setValueInsets(UIEdgeInsetsMake(0, std::trunc(frame.size.width / 2), kBarHeight, 0));
    slider->setSliderInsets(UIEdgeInsetsMake(aboveBar(frame.size.height), 0, 0, 0));
    slider->valueLabel()->setFont(UIFont::fontWithName("Roboto-Light", 12));
    slider->setSliderBackgroundColor(knobBackgroundColor());
    slider->setSliderColor(activeColor());
    slider->setSliderTipColor(knobTipColor());
    return slider;
}

void VMXUIFactory::decorateSlider(VMXValueSlider* slider) {
    const CGRect b = slider->bounds();
    // The bottom inset of 30 equals kBarHeight plus the 14 points the bar's rectangle stops short
    // of the bottom in the next line.
    slider->setValueInsets(UIEdgeInsetsMake(0, 0, 30, 0));
    slider->setSliderInsets(UIEdgeInsetsMake(b.size.height - kBarHeight, 0, 14, 0));
    // Here the layer's background is cleared, not the view's, unlike decorateTraveler.
    slider->layer()->setBackgroundColor(UIColor::clearColor());
    slider->setSliderBackgroundColor(knobBackgroundColor());
    slider->setSliderColor(activeColor());
    slider->setSliderTipColor(knobTipColor());
    slider->valueLabel()->setFont(parameterLabelFontNormal());
}

// The text starts at 0.6 of the width, truncated; a width of 150 gives a left inset of 90. No tip
// colour is set for travelers.
std::shared_ptr<VMXTraveler> VMXUIFactory::generateTravelerAt(const CGRect& frame) {
    auto traveler = std::make_shared<VMXTraveler>(frame);
    traveler->setValueInsets(UIEdgeInsetsMake(0, travelerTextLeft(frame.size.width), kBarHeight, 0));
    traveler->setSliderInsets(UIEdgeInsetsMake(aboveBar(frame.size.height), 0, 0, 0));
    traveler->valueLabel()->setFont(UIFont::fontWithName("Roboto-Light", 12));
    traveler->setSliderBackgroundColor(knobBackgroundColor());
    traveler->setSliderColor(activeColor());
    return traveler;
}

void VMXUIFactory::decorateTraveler(VMXTraveler* traveler) {
    const CGRect b = traveler->bounds();
    traveler->setBackgroundColor(UIColor::clearColor());
    // This uses the same bottom insets, 30 and 14, as decorateSlider. The top inset still comes
    // from aboveBar, so it ignores the extra 14.
    traveler->setValueInsets(UIEdgeInsetsMake(0, travelerTextLeft(b.size.width), 30, 0));
    traveler->setSliderInsets(UIEdgeInsetsMake(aboveBar(b.size.height), 0, 14, 0));
    traveler->setSliderBackgroundColor(knobBackgroundColor());
    traveler->setSliderColor(activeColor());
    traveler->valueLabel()->setFont(parameterLabelFontNormal());
}

// All insets are zero, so both the bar and the label cover the whole bounds. The bar's background
// uses the step slider colour.
std::shared_ptr<VMXWaveSeqStepSlider> VMXUIFactory::generateWaveSeqSliderAt(const CGRect& frame) {
    auto slider = std::make_shared<VMXWaveSeqStepSlider>(frame);
    slider->setValueInsets(UIEdgeInsets{});
    slider->setSliderInsets(UIEdgeInsets{});
    slider->valueLabel()->setFont(UIFont::fontWithName("Roboto-Light", 12));
    slider->setSliderBackgroundColor(stepSliderBackgroundColor());
    slider->setSliderColor(activeColor());
    slider->setSliderTipColor(knobTipColor());
    return slider;
}

// The button starts at 96, like a generated knob.
std::shared_ptr<VMXSlideValueButton> VMXUIFactory::generateSlideValueButtonAt(const CGRect& frame) {
    auto button = std::make_shared<VMXSlideValueButton>(frame);
    button->setButtonBackgroundColor(toggleButtonBackgroundColor());
    button->valueLabel()->setFont(UIFont::fontWithName("Roboto-Light", 14));
    button->valueLabel()->setTextColor(activeColor());
    button->setValue(96);
    return button;
}

}  // namespace vx
