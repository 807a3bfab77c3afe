/*
 * Tests the slider, the slide value button and the toggle button, each created bare or through
 * ControlFixture, which sends timed touches and counts the control events fired. The slider tests
 * check where the light bar and handle are placed for signed and unsigned ranges, that setValue
 * stores values unclamped, and how its drag gain compares with a knob's. The slide value button
 * tests check its tempo label, its range clamping, that setValue is ignored while a finger is on
 * it, and its flicks. The toggle tests check that it flips on touch down and how it reports
 * releases, redundant sets and its animated switch.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ControlFixture.h"
#include "ui/kit/VMXRotaryKnob.h"
#include "ui/kit/VMXSlideValueButton.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/kit/VMXValueSlider.h"

namespace vx {
namespace {

double midX(const CGRect& r) { return r.origin.x + r.size.width / 2; }
double maxX(const CGRect& r) { return r.origin.x + r.size.width; }

TEST(ValueSlider, TransposeSliderCentresOnZero) {
    VMXValueSlider slider(CGRectMake(0, 0, 200, 20));
    slider.valueLabel();
    // Minimum -24 with 49 steps gives -24..24, so zero maps to the middle of the 200-point width,
    // x = 100.
    slider.setMinValue(-24);
    slider.setResolution(49);
    slider.setValue(0);
    EXPECT_EQ(slider.valueLabel()->text(), "+0");
    EXPECT_DOUBLE_EQ(slider.lightView()->frame().origin.x, 100);
    EXPECT_DOUBLE_EQ(slider.lightView()->frame().size.width, 0);
    EXPECT_DOUBLE_EQ(midX(slider.handleView()->frame()), 100);
    EXPECT_DOUBLE_EQ(slider.handleView()->frame().size.width, 12);
    slider.setValue(12);
    EXPECT_EQ(slider.valueLabel()->text(), "+12");
    // The bar runs from the zero point to the handle centre: from 100 - 7 to 150 for +12, and from
    // 50 to 101 for -12, so it reaches 1 point past the zero point on either side.
    EXPECT_DOUBLE_EQ(slider.lightView()->frame().origin.x, 100 - 7);  // half a handle and 1 point
    EXPECT_DOUBLE_EQ(maxX(slider.lightView()->frame()), 150);         // three quarters
    EXPECT_DOUBLE_EQ(midX(slider.handleView()->frame()), 150);
    slider.setValue(-12);
    EXPECT_DOUBLE_EQ(slider.lightView()->frame().origin.x, 50);
    EXPECT_DOUBLE_EQ(maxX(slider.lightView()->frame()), 101);
    EXPECT_DOUBLE_EQ(midX(slider.handleView()->frame()), 50);
}

TEST(ValueSlider, MinimumDrawsAnEmptyBarAtTheLeftEnd) {
    VMXValueSlider slider(CGRectMake(0, 0, 200, 20));
    slider.setSliderInsets(UIEdgeInsetsMake(4, 10, 4, 10));
    // The reported left inset adds half the 12-point handle to the 10 given, 16, so the handle
    // centre travels 16..184 while the track keeps the given 10-point insets.
    EXPECT_DOUBLE_EQ(slider.sliderInsets().left, 16);
    slider.setValue(0);
    const CGRect bar = slider.lightView()->frame();
    EXPECT_DOUBLE_EQ(bar.origin.x, 16);
    EXPECT_DOUBLE_EQ(bar.size.width, 0);
    EXPECT_DOUBLE_EQ(bar.origin.y, 4);
    EXPECT_DOUBLE_EQ(midX(slider.handleView()->frame()), 16);
    EXPECT_DOUBLE_EQ(slider.backgroundView()->frame().origin.x, 10);  // the track spans the given insets
    EXPECT_DOUBLE_EQ(slider.backgroundView()->frame().size.width, 180);
    slider.setValue(127);
    EXPECT_DOUBLE_EQ(midX(slider.handleView()->frame()), 184);
}

// Unlike the knob, the slider stores any value as given, and stores it even mid-drag, while the
// drag's own accumulator keeps its value of 50.
TEST(ValueSlider, SetValueStoresAsGivenEvenWhileTracking) {
    ControlFixture<VMXValueSlider> f(CGRectMake(0, 0, 200, 20));
    f.control->setValue(400);
    EXPECT_EQ(f.control->value(), 400);  // not clamped
    f.control->setValue(50);
    f.down(0, 100, 10);
    f.control->setValue(70);
    EXPECT_EQ(f.control->value(), 70);
    EXPECT_FLOAT_EQ(f.control->fractionalValue(), 50);  // the drag keeps its accumulator
    f.up(0.5, 100, 10);
    EXPECT_EQ(f.events[UIControlEventValueChanged], 0);
}

TEST(ValueSlider, FirstDragAccumulatesFromZero) {
    ControlFixture<VMXValueSlider> f(CGRectMake(0, 0, 200, 20));
    // The value starts at 127, yet a 10-point move in 1/60 s ends at 14, so the first drag starts
    // accumulating from 0 and ignores the stored value.
    EXPECT_EQ(f.control->value(), 127);
    f.down(0, 50, 10);
    f.move(0.2, 50, 10);
    f.move(0.2 + 1.0 / 60, 60, 10);  // 10 points right
    EXPECT_EQ(f.control->value(), 14);
    EXPECT_EQ(f.events[UIControlEventValueChanged], 1);
}

TEST(ValueSlider, DragGainIsThatOfAKnobScaledByTheDivisors) {
    ControlFixture<VMXValueSlider> s(CGRectMake(0, 0, 200, 20));
    s.control->setValue(0);
    s.down(0, 50, 10);
    s.move(0.2, 50, 10);
    s.move(0.2 + 1.0 / 60, 60, 10);
    const float sliderStep = s.control->fractionalValue();
    ControlFixture<VMXRotaryKnob> k(CGRectMake(0, 0, 60, 60));
    k.control->setValue(0);
    k.down(0, 30, 50);
    k.move(0.2, 30, 50);
    k.move(0.2 + 1.0 / 60, 30, 40);
    const float knobStep = k.control->fractionalValue();
    // The same 10-point move in 1/60 s gives the knob 18 and the slider (140/160)^2 of that, about
    // 0.766 x 18, which is about 13.8 and reads as 14 as in the test above.
    EXPECT_NEAR(sliderStep / knobStep, (140.0 / 160) * (140.0 / 160), 1e-4);
}

TEST(ValueSlider, DisabledPaintsTheDisabledColour) {
    VMXValueSlider slider(CGRectMake(0, 0, 200, 20));
    slider.setSliderColor(VMXUIFactory::activeColor());
    EXPECT_EQ(slider.sliderColor(), VMXUIFactory::activeColor());
    slider.setEnabled(false);
    EXPECT_EQ(slider.lightView()->backgroundColor(), VMXUIFactory::disabledColor());
    EXPECT_EQ(slider.handleView()->backgroundColor(), VMXUIFactory::disabledColor());
    slider.setEnabled(true);
    EXPECT_EQ(slider.handleView()->backgroundColor(), VMXUIFactory::activeColor());
    // Re-enabling restores the slider colour on the handle, and the tip colour stays clear unless
    // it is set.
    EXPECT_EQ(slider.sliderTipColor(), UIColor::clearColor());
}

TEST(SlideValueButton, IgnoresSetValueWhileAFingerIsOnIt) {
    ControlFixture<VMXSlideValueButton> f(CGRectMake(0, 0, 100, 30));
    auto& b = *f.control;
    b.set_formatter(std::make_shared<VMXTempoFormatter>());
    b.valueLabel();
    // Minimum 2000 with 38001 steps gives 2000..40000, which the tempo formatter shows as
    // hundredths of a BPM, hence 12000 as 120.00.
    b.setMinValue(2000);
    b.setResolution(38001);
    b.setValue(12000);
    EXPECT_EQ(b.valueLabel()->text(), "120.00 BPM");
    f.down(0, 50, 15);
    // Touch down puts the button into editing, and setValue is ignored while it lasts.
    EXPECT_TRUE(b.isEditing());
    b.setValue(9000);
    EXPECT_EQ(b.value(), 12000);
    f.move(0.2, 50, 15);
    f.move(0.2 + 1.0 / 60, 50, 14);  // 1 point up in 1/60 s: about 9.2 hundredths
    EXPECT_EQ(b.value(), 12009);
    f.up(0.5, 50, 14);
    EXPECT_FALSE(b.isEditing());
    // Out-of-range sets clamp to the ends once editing is over, and the label follows.
    b.setValue(50000);
    EXPECT_EQ(b.value(), 40000);
    b.setValue(0);
    EXPECT_EQ(b.value(), 2000);
    EXPECT_EQ(b.valueLabel()->text(), "20.00 BPM");
}

TEST(SlideValueButton, FlicksStepByOne) {
    ControlFixture<VMXSlideValueButton> f(CGRectMake(0, 0, 100, 30));
    f.control->setValue(5);
    f.down(0, 50, 15);
    // Both releases come within the dead time after touch down: 12 points up steps +1, and 15
    // points left steps -1, each with a ValueChanged and a TouchUpInside.
    f.up(0.05, 50, 3);
    EXPECT_EQ(f.control->value(), 6);
    f.down(1, 50, 15);
    f.up(1.05, 35, 15);
    EXPECT_EQ(f.control->value(), 5);
    EXPECT_EQ(f.events[UIControlEventValueChanged], 2);
    EXPECT_EQ(f.events[UIControlEventTouchUpInside], 2);
}

TEST(ToggleButton, FlipsAtTouchDownAndStaysFlippedWhenReleasedOutside) {
    ControlFixture<VMXToggleButton> f(CGRectMake(0, 0, 80, 30));
    // The state flips and ValueChanged fires on touch down; a release outside the bounds does not
    // undo it.
    f.down(0, 40, 15);
    EXPECT_TRUE(f.control->isOn());
    EXPECT_EQ(f.events[UIControlEventTouchDown], 1);
    EXPECT_EQ(f.events[UIControlEventValueChanged], 1);
    f.move(0.1, 200, 15);
    f.up(0.2, 200, 15);
    EXPECT_TRUE(f.control->isOn());
    EXPECT_EQ(f.events[UIControlEventTouchUpOutside], 1);
    EXPECT_EQ(f.events[UIControlEventTouchUpInside], 0);
    f.down(1, 40, 15);
    f.up(1.1, 40, 15);
    EXPECT_FALSE(f.control->isOn());
    EXPECT_EQ(f.events[UIControlEventTouchUpInside], 1);
    f.down(2, 40, 15);
    // A cancel is reported as TouchUpOutside, not TouchCancel, and the second touch's normal
    // release has already flipped the toggle back off.
    f.cancel(2.1, 40, 15);
    EXPECT_EQ(f.events[UIControlEventTouchUpOutside], 2);
    EXPECT_EQ(f.events[UIControlEventTouchCancel], 0);
}

TEST(ToggleButton, SetIsOnWithTheCurrentStateTouchesNothing) {
    VMXToggleButton toggle(CGRectMake(0, 0, 80, 30));
    toggle.label();
    toggle.setIsOn(false);
    EXPECT_FALSE(toggle.imageView()->isHighlighted());
    // Mark the image view and label by hand: an unchanged state must leave them alone.
    toggle.imageView()->setHighlighted(true);
    toggle.label()->setHighlighted(true);
    // Sets to the current state, plain or animated, must return early without restyling, so the
    // hand-set highlights survive; a real change then restyles both.
    toggle.setIsOn(false);
    toggle.setIsOn(false, true);
    EXPECT_TRUE(toggle.imageView()->isHighlighted());
    EXPECT_TRUE(toggle.label()->isHighlighted());
    toggle.setIsOn(true);
    EXPECT_TRUE(toggle.imageView()->isHighlighted());
    EXPECT_TRUE(toggle.label()->isHighlighted());
    toggle.setIsOn(false);
    EXPECT_FALSE(toggle.imageView()->isHighlighted());
}

TEST(ToggleButton, AnimatedSwitchPopsTheImageAndComesBack) {
    HeadlessHost host;
    auto toggle = std::make_shared<VMXToggleButton>(CGRectMake(0, 0, 85, 35));
    host.window()->addSubview(toggle);
    toggle->setIsOn(true, true);
    // The animated switch shrinks the image 8 points on each side and 3 points at top and bottom
    // at once, and after 0.22 s of host time it is back at the full 85 x 35 frame.
    EXPECT_EQ(toggle->imageView()->frame(), CGRectMake(8, 3, 69, 29));  // model value of the shrink
    host.advance(0.16);
    host.advance(0.06);
    EXPECT_EQ(toggle->imageView()->frame(), CGRectMake(0, 0, 85, 35));
}

}  // namespace
}  // namespace vx
