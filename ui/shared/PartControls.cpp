/*
 * Makes and places the part pages' value controls. The makers give each control a 46-pt-high
 * frame, kit styling, a parameter tag and the engine's range. The placers split its frame between
 * value text and bar, stacked or compact. The inset helpers derive the bar from the frame's
 * height, so a control is placed again whenever its frame changes.
 */
#include "ui/shared/PartControls.h"

#include <algorithm>
#include <cmath>

#include "engine/host/ParamIds.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/kit/VMXTraveler.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/kit/VMXValueSlider.h"
#include "ui/shared/EngineAccess.h"
#include "ui/shared/PartStripLayout.h"

namespace vx {

namespace {

// Only the height is replaced, so a caller may pass a zero-height frame and still get 46 pt.
CGRect valueControlFrame(const CGRect& frame) {
    return CGRectMake(frame.origin.x, frame.origin.y, frame.size.width, PartStripLayout::kValueControlHeight);
}

// A phone's smaller text, shrinking further when a value is long.
void styleValueText(UILabel* label, bool tablet) {
    // On a tablet the kit's font stays; a long value shrinks to 60% of its size before it is cut.
    if (!tablet) label->setFont(VMXUIFactory::parameterLabelFontSmaller());
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.6);
}

// The kit's stacked form: the text in the top 16 pt, a 2-pt bar 14 pt above the bottom.
constexpr double kStackedTextRoom = 30;
constexpr double kStackedBarFromBottom = 16;
constexpr double kStackedBarBottom = 14;
// The compact form's text takes a share of the width on the right, a gap away from the bar.
constexpr double kCompactTravelerTextShare = 0.46;
constexpr double kCompactGap = 6;
// A zone's bar, on the sliders' middle line.
constexpr double kZoneBarThickness = 10;
constexpr double kStackedBarMiddleFromBottom = 15;

// For 46 pt: top inset 30, bottom 14, leaving a 2-pt bar from 30 to 32.
UIEdgeInsets stackedBar(double height) {
    return UIEdgeInsetsMake(height - kStackedBarFromBottom, 0, kStackedBarBottom, 0);
}
UIEdgeInsets compactBar(double height, double textWidth, double thickness = 2) {
    // The bar is `thickness` high, capped at the height less 8 but never under 2: at 30 pt a 2-pt
    // bar sits 14 pt from top and bottom; a zone at 16 pt gets 8 pt, inset 4 each way.
    const double t = std::min(thickness, std::max(2.0, height - 8));
    return UIEdgeInsetsMake((height - t) / 2, 0, (height - t) / 2, textWidth + kCompactGap);
}
UIEdgeInsets stackedZoneBar(double height) {
    // Centres a 10-pt bar 15 pt above the bottom: for 46 pt, top 26 and bottom 10.
    const double top = height - kStackedBarMiddleFromBottom - kZoneBarThickness / 2;
    return UIEdgeInsetsMake(top, 0, height - top - kZoneBarThickness, 0);
}

}  // namespace

void placePartSlider(VMXValueSlider* slider, const CGRect& frame, bool compact, double textShare) {
    slider->setFrame(frame);
    const double w = frame.size.width, h = frame.size.height;
    if (compact) {
        // Example: 100 pt wide at 0.42 puts the text in the right 42 pt and ends the bar 48 pt
        // from the right.
        const double text = std::round(w * textShare);
        slider->setValueInsets(UIEdgeInsetsMake(0, w - text, 0, 0));
        slider->setSliderInsets(compactBar(h, text));
    } else {
        slider->setValueInsets(UIEdgeInsetsMake(0, 0, kStackedTextRoom, 0));
        slider->setSliderInsets(stackedBar(h));
    }
}

void placePartTraveler(VMXTraveler* traveler, const CGRect& frame, bool compact) {
    traveler->setFrame(frame);
    const double w = frame.size.width, h = frame.size.height;
    UIEdgeInsets text;
    if (compact) {
        const double textWidth = std::round(w * kCompactTravelerTextShare);
        text = UIEdgeInsetsMake(0, w - textWidth, 0, 0);
        traveler->setSliderInsets(compactBar(h, textWidth, kZoneBarThickness));
    } else {
        // Stacked, the zone's text starts at 60% of the width, e.g. at 102 pt of 170.
        text = UIEdgeInsetsMake(0, std::trunc(w * 0.6), kStackedTextRoom, 0);
        traveler->setSliderInsets(stackedZoneBar(h));
    }
    traveler->setValueInsets(text);
    traveler->valueLabel()->setFrame(UIEdgeInsetsInsetRect(traveler->bounds(), text));
}

std::shared_ptr<VMXValueSlider> makePartSlider(const CGRect& frame, int parameter, bool tablet) {
    auto slider = std::make_shared<VMXValueSlider>(valueControlFrame(frame));
    VMXUIFactory::decorateSlider(slider.get());
    styleValueText(slider->valueLabel(), tablet);
    slider->setTag(parameter);
    // The value stays 0 until the row's refresh reads the engine.
    const ParamBounds range = partParamBounds(parameter);
    slider->setMinValue(range.minimum);
    slider->setResolution(range.count());
    slider->setValue(0);
    return slider;
}

std::shared_ptr<VMXTraveler> makePartTraveler(const CGRect& frame, int lowerParameter, bool tablet) {
    auto traveler = std::make_shared<VMXTraveler>(valueControlFrame(frame));
    VMXUIFactory::decorateTraveler(traveler.get());
    styleValueText(traveler->valueLabel(), tablet);
    // Tagged with the lower parameter only; travelerValueChanged writes the upper value to the
    // next id.
    traveler->setTag(lowerParameter);
    const ParamBounds range = partParamBounds(lowerParameter);
    traveler->setMinValue(range.minimum);
    traveler->setResolution(range.count());
    traveler->setLowerValue(range.minimum);
    traveler->setUpperValue(range.maximum);
    return traveler;
}

std::shared_ptr<VMXToggleButton> makeSustainToggle() {
    const double side = PartStripLayout::kSustainSide;
    auto toggle = std::make_shared<VMXToggleButton>(CGRectMake(0, 0, side, side));
    VMXUIFactory::decorateToggleButton(toggle.get(), CGSizeMake(side, side), std::nullopt,
                                       NSTextAlignmentCenter);
    toggle->setTag(PartParamId::SustainSwitch);
    return toggle;
}

}  // namespace vx
