// The kit's setters and the kept drawing: each setter that changes what a control shows asks for it to be
// drawn (or laid out) again, so that the window's kept frame stays what a fresh drawing gives, and the
// same value once more asks for nothing (a page that sets its values on every change draws no frame).
#include <gtest/gtest.h>

#include "platform/uikit/HeadlessHost.h"
#include "tests/support/DrawnSetters.h"
#include "ui/kit/ComplementShadowView.h"
#include "ui/kit/VMXRotaryKnob.h"
#include "ui/kit/VMXTraveler.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/kit/VMXWaveSeqStepSlider.h"

namespace vx::test {
namespace {

TEST(DrawnSetters, TheKnobsArcsFollowItsRangeHintAnglesAndColours) {
    HeadlessHost host;
    auto knob = VMXUIFactory::generateVMXRotaryKnobAt(CGRectMake(100, 100, 64, 64));
    knob->setValue(40);
    host.window()->addSubview(knob);
    expectSettersAskToBeDrawn(
        host, {
                  {"the minimum (and the hint with it)", [&] { knob->setMinValue(-64); }},
                  {"the resolution", [&] { knob->setKnobResolution(64); }},
                  {"the hint", [&] { knob->setHintValue(20); }},
                  {"the hint's width", [&] { knob->setHintAngle(30); }},
                  {"the start angle", [&] { knob->setStartAngle(-180); }},
                  {"the end angle", [&] { knob->setEndAngle(0); }},
                  {"the hole", [&] { knob->setHoleRadius(8); }},
                  {"the insets",
                   [&] {
                       knob->setKnobInsets({6, 6, 6, 6});
                   }},
                  {"the arc's colour", [&] { knob->setKnobColor(UIColor::redColor()); }},
                  {"the track's colour", [&] { knob->setKnobBackgroundColor(UIColor::blueColor()); }},
                  {"the value onto the hint (the tip goes dark)", [&] { knob->setValue(20); }},
              });
}

TEST(DrawnSetters, TheStepSlidersTrackFollowsItsColour) {
    HeadlessHost host;
    auto slider = VMXUIFactory::generateWaveSeqSliderAt(CGRectMake(100, 100, 43, 200));
    host.window()->addSubview(slider);
    expectSettersAskToBeDrawn(
        host, {
                  {"the track's colour",
                   [&] { slider->setSliderBackgroundColor(UIColor::colorWithWhite(0.6, 1)); }},
                  {"the bar's colour", [&] { slider->setSliderColor(UIColor::redColor()); }},
              });
}

TEST(DrawnSetters, TheTravelersRangeAndTheShadowsShape) {
    HeadlessHost host;
    auto traveler = VMXUIFactory::generateTravelerAt(CGRectMake(20, 100, 300, 40));
    traveler->setLowerValue(10);
    traveler->setUpperValue(60);
    auto shadow = std::make_shared<ComplementShadowView>(CGRectMake(400, 100, 200, 120));
    shadow->setShadowColor(UIColor::blackColor());
    shadow->setContentFrame(CGRectMake(20, 20, 160, 80));
    host.window()->addSubview(traveler);
    host.window()->addSubview(shadow);
    expectSettersAskToBeDrawn(
        host, {
                  {"a traveler's resolution", [&] { traveler->setResolution(16); }},
                  {"a traveler's minimum", [&] { traveler->setMinValue(5); }},
                  {"a shadow's corners", [&] { shadow->setCornerRadius(24); }},
                  {"a shadow's content", [&] { shadow->setContentFrame(CGRectMake(30, 30, 100, 50)); }},
              });
}

}  // namespace
}  // namespace vx::test
