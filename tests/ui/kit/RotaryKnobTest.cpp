/*
 * Tests VMXRotaryKnob's touch handling and drawing with ControlFixture, which sends timed touches
 * to one control and counts the control events it fires. The drag tests follow the timing these
 * expectations imply: moves up to 0.12 s after touch down are ignored, the next move only sets the
 * drag origin, and later moves change a fractional value by an amount that grows with the square
 * of finger speed, with value() reading it as an integer. A quick release inside that dead time is
 * a flick of one step. The gesture mode is static and shared by every knob, so the fixture sets it
 * to 0 before and after each test. The drawing tests check the value label text, the tip arc
 * angles, stroke colours chosen at layout and the animated stroke.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ControlFixture.h"
#include "ui/kit/VMXRotaryKnob.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {
namespace {

struct KnobTest : ::testing::Test {
    ControlFixture<VMXRotaryKnob> f{CGRectMake(0, 0, 60, 60)};
    // Declared after f so it binds to a control that already exists; member order matters here.
    VMXRotaryKnob& knob = *f.control;
    void SetUp() override {
        // Static setting, so a rotary-mode test would otherwise leak mode 1 into later tests;
        // TearDown resets it again.
        VMXRotaryKnob::setKnobGestureMode(0);
        // Creates the value label before the first setValue, so the label tests can rely on its
        // text being updated.
        knob.valueLabel();
        knob.setValue(64);
    }
    void TearDown() override { VMXRotaryKnob::setKnobGestureMode(0); }
};

TEST_F(KnobTest, MovesInTheDeadTimeChangeNothing) {
    f.down(0.0, 30, 30);
    EXPECT_EQ(f.events[UIControlEventTouchDown], 1);
    f.move(0.05, 30, 0);
    f.move(0.10, 30, -40);
    f.move(0.12, 30, -80);  // exactly at the end of the dead time: still ignored
    EXPECT_EQ(knob.value(), 64);
    f.move(0.13, 30, -80);  // origin only
    EXPECT_EQ(knob.value(), 64);
    EXPECT_EQ(f.events[UIControlEventValueChanged], 0);
    // Ten points up in 1/60 s from the origin at y = -80 gives +18; the speed-squared gain later
    // tests check yields this step size.
    f.move(0.13 + 1.0 / 60, 30, -90);
    EXPECT_EQ(knob.value(), 64 + 18);
    EXPECT_EQ(f.events[UIControlEventValueChanged], 1);
}

TEST_F(KnobTest, FlickStepsByOneOnlyBeyondTenPoints) {
    struct Case {
        double dx, dy;
        int expected;
    } cases[] = {{0, -11, 65}, {0, -9, 64}, {0, 11, 63}, {11, 0, 65}, {-11, 3, 63}, {8, -8, 65}};
    for (const auto& c : cases) {
        knob.setValue(64);
        // Each case starts a second after the host's current time, so its timestamps never overlap
        // the previous case's.
        const double t = f.host.now() + 1;
        f.down(t, 30, 30);
        f.move(t + 0.05, 30 + c.dx, 30 + c.dy);
        f.up(t + 0.1, 30 + c.dx, 30 + c.dy);
        EXPECT_EQ(knob.value(), c.expected) << c.dx << "," << c.dy;
    }
    // Released after the dead time: no flick.
    knob.setValue(64);
    const double t = f.host.now() + 1;
    f.down(t, 30, 30);
    // Lifting at exactly 0.12 s is no longer a flick even after 15 points of travel, which matches
    // the dead-time boundary.
    f.up(t + 0.12, 30, 15);
    EXPECT_EQ(knob.value(), 64);
}

// At 127 an upward flick has nowhere to go: the value stays put and no ValueChanged is sent, yet
// the touch still ends normally.
TEST_F(KnobTest, FlickAtTheTopSendsNoChangeButStillTouchUp) {
    knob.setValue(127);
    f.down(0, 30, 30);
    f.up(0.05, 30, 10);
    EXPECT_EQ(knob.value(), 127);
    EXPECT_EQ(f.events[UIControlEventValueChanged], 0);
    EXPECT_EQ(f.events[UIControlEventTouchUpInside], 1);
    EXPECT_FALSE(knob.isTrackingFinger());
}

TEST_F(KnobTest, GainGrowsWithTheSquareOfTheSpeed) {
    knob.setValue(0);
    f.down(0, 30, 50);
    f.move(0.2, 30, 50);
    f.move(0.2 + 1.0 / 60, 30, 49);  // 1 point per 1/60 s
    // 1 point in 1/60 s moves the fractional value by about 0.1837 while value() stays 0. After
    // the second move the total is about 0.918 and value() reads 1, so the integer value rounds to
    // nearest.
    EXPECT_NEAR(knob.fractionalValue(), 0.1837, 0.001);
    EXPECT_EQ(knob.value(), 0);
    const float before = knob.fractionalValue();
    f.move(0.2 + 2.0 / 60, 30, 47);  // twice the speed: four times the step
    EXPECT_NEAR(knob.fractionalValue() - before, 4 * 0.1837, 0.003);
    EXPECT_EQ(knob.value(), 1);
    // A quarter of the resolution halves the sensitivity: a quarter of the step.
    knob.setKnobResolution(32);
    const float start = knob.fractionalValue();
    f.move(0.2 + 3.0 / 60, 30, 46);
    EXPECT_NEAR(knob.fractionalValue() - start, 0.1837 / 4, 0.001);
}

TEST_F(KnobTest, DragClampsAtBothEnds) {
    f.down(0, 30, 30);
    f.move(0.2, 30, 30);
    // Thirty points in 0.01 s overshoots far past 127, so the value clamps. The following 80-point
    // fall clamps at 0, and each clamped move still counts as one ValueChanged.
    f.move(0.21, 30, 0);
    EXPECT_EQ(knob.value(), 127);
    EXPECT_FLOAT_EQ(knob.fractionalValue(), 127);
    f.move(0.22, 30, 80);
    EXPECT_EQ(knob.value(), 0);
    EXPECT_FLOAT_EQ(knob.fractionalValue(), 0);
    f.up(0.5, 30, 80);
    EXPECT_EQ(f.events[UIControlEventValueChanged], 2);
}

TEST_F(KnobTest, MoveWithoutTimePassingChangesNothing) {
    f.down(0, 30, 30);
    f.move(0.2, 30, 30);
    f.move(0.2, 30, 0);  // same time stamp: would divide by zero
    EXPECT_EQ(knob.value(), 64);
    EXPECT_FLOAT_EQ(knob.fractionalValue(), 64);
    // The rejected move at y = 0 is not used as the last position, so this move is measured from y
    // = 30 and gives the same +18 as the dead-time test.
    f.move(0.2 + 1.0 / 60, 30, 20);  // 10 points from the last accepted move
    EXPECT_EQ(knob.value(), 64 + 18);
}

TEST_F(KnobTest, SettersAreIgnoredWhileTrackingAndClampOtherwise) {
    f.down(0, 30, 30);
    knob.setValue(10);
    knob.setValue(20, true);
    EXPECT_EQ(knob.value(), 64);
    f.up(0.5, 30, 30);
    knob.setValue(300);
    EXPECT_EQ(knob.value(), 127);
    EXPECT_EQ(knob.valueLabel()->text(), "127");
    knob.setValue(-5);
    EXPECT_EQ(knob.value(), 0);
    EXPECT_EQ(f.events[UIControlEventValueChanged], 0);
}

TEST_F(KnobTest, TouchStartingOutsideIsNotTracked) {
    // x = -5 is outside the 60-point knob, so the control never starts tracking and the later
    // moves and release reach it as nothing.
    f.down(0, -5, 30);
    EXPECT_EQ(f.events[UIControlEventTouchDown], 0);
    f.move(0.2, -5, 30);
    f.move(0.3, -5, -40);
    f.up(0.35, -5, -40);
    EXPECT_EQ(knob.value(), 64);
    EXPECT_EQ(f.events[UIControlEventTouchUpInside], 0);
}

TEST_F(KnobTest, CancelKeepsTheDraggedValue) {
    f.down(0, 30, 30);
    f.move(0.2, 30, 30);
    f.move(0.21, 30, 20);
    const int dragged = knob.value();
    EXPECT_GT(dragged, 64);
    // A cancel ends the drag without TouchUpInside and keeps the value already dragged to.
    f.cancel(0.3, 30, 20);
    EXPECT_EQ(f.events[UIControlEventTouchCancel], 1);
    EXPECT_EQ(f.events[UIControlEventTouchUpInside], 0);
    EXPECT_EQ(knob.value(), dragged);
}

TEST_F(KnobTest, RotaryGestureFollowsTheAngleAndPinsAcrossTheGap) {
    VMXRotaryKnob::setKnobGestureMode(1);
    // In mode 1 the value follows the finger's angle around the centre at (30, 30), with the
    // bottom left as the minimum and the bottom right as the maximum.
    f.down(0, 10, 50);  // lower left
    f.move(0.2, 10, 50);
    f.move(0.25, 30, 0);  // straight up: the middle of the arc
    EXPECT_EQ(knob.value(), 64);
    f.move(0.3, 10, 50);  // lower left, near the minimum
    EXPECT_LT(knob.value(), 10);
    // Jumping across the bottom gap from the low end must not wrap to the maximum: the value pins
    // to 0 and stays there while the finger remains in the lower right.
    f.move(0.35, 50, 50);  // across the gap into the lower right
    EXPECT_EQ(knob.value(), 0);
    f.move(0.4, 55, 45);  // still lower right: stays pinned
    EXPECT_EQ(knob.value(), 0);
    EXPECT_EQ(knob.previousFingerPosition(), 0);
    f.move(0.45, 55, 10);  // upper half: follows the finger again (186 degrees past the start)
    EXPECT_EQ(knob.value(), 88);
    f.up(0.5, 55, 10);
}

TEST_F(KnobTest, RotaryGestureIgnoresTheCentre) {
    VMXRotaryKnob::setKnobGestureMode(1);
    // The drag starts 10 points above centre; the move to (31, 31) lands almost on the centre,
    // where the angle is unstable, so it is ignored.
    f.down(0, 30, 20);
    f.move(0.2, 30, 20);
    f.move(0.25, 31, 31);
    EXPECT_EQ(knob.value(), 64);
}

TEST(KnobDrawing, BipolarKnobMarksZero) {
    VMXRotaryKnob knob(CGRectMake(0, 0, 60, 60));
    knob.valueLabel();
    // A minimum of -64 keeps 128 steps, so the maximum becomes 63, the hint moves to 0 and the
    // label gains a sign.
    knob.setMinValue(-64);
    knob.setValue(0);
    EXPECT_EQ(knob.hintValue(), 0);
    EXPECT_EQ(knob.maxValue(), 63);
    EXPECT_EQ(knob.valueLabel()->text(), "+0");
    double start = 0, end = 0;
    knob.tipSpan(start, end);
    // Angles in this drawing run from -225 at the minimum through -90 at the top to 45 at the
    // maximum, 270 degrees in all, so zero's tip sits just past the top.
    EXPECT_NEAR((start + end) / 2, -90 + 270.0 / 127 / 2 * 1, 1.5);  // near the top
    knob.setValue(5);
    EXPECT_EQ(knob.valueLabel()->text(), "+5");
    knob.setValue(-5);
    EXPECT_EQ(knob.valueLabel()->text(), "-5");
    knob.setMinValue(3);
    EXPECT_EQ(knob.hintValue(), 3);
}

TEST(KnobDrawing, TipArcStaysInsideTheRange) {
    VMXRotaryKnob knob(CGRectMake(0, 0, 60, 60));
    double start = 0, end = 0;
    knob.setHintValue(0);
    knob.tipSpan(start, end);
    // The tip is 4 degrees wide and sits inside the 270-degree sweep at both ends: -225..-221 for
    // 0 and 41..45 for 127.
    EXPECT_DOUBLE_EQ(start, -225);
    EXPECT_DOUBLE_EQ(end, -221);
    knob.setHintValue(127);
    knob.tipSpan(start, end);
    EXPECT_DOUBLE_EQ(start, 41);
    EXPECT_DOUBLE_EQ(end, 45);
}

TEST(KnobDrawing, TipColourFollowsTheValueAtLayout) {
    VMXRotaryKnob knob(CGRectMake(0, 0, 60, 60));
    knob.setKnobTipColor(VMXUIFactory::knobTipColor());
    knob.setKnobColor(VMXUIFactory::activeColor());
    // A non-zero value strokes the tip in the knob colour and zero in the tip colour, but the
    // choice is made only in layoutSubviews.
    knob.setValue(10);
    knob.layoutSubviews();
    EXPECT_EQ(knob.tipCircle()->strokeColor(), VMXUIFactory::activeColor());
    knob.setValue(0);
    EXPECT_EQ(knob.tipCircle()->strokeColor(), VMXUIFactory::activeColor());  // not before the layout
    knob.layoutSubviews();
    EXPECT_EQ(knob.tipCircle()->strokeColor(), VMXUIFactory::knobTipColor());
    knob.setEnabled(false);
    knob.setValue(20);
    // When disabled, the value circle takes the disabled colour on setValue without waiting for a
    // layout.
    EXPECT_EQ(knob.valueCircle()->strokeColor(), VMXUIFactory::disabledColor());
}

// Pages make a knob at one size and lay it out at another: its value text stays centred in the ring.
TEST(KnobDrawing, TheValueTextFollowsANewSizeAndNewInsets) {
    VMXRotaryKnob knob(CGRectMake(0, 0, 80, 80));
    knob.setValueInsets(UIEdgeInsetsMake(4, 6, 4, 6));
    knob.valueLabel();
    // Insets are kept across the resize: 64 - 6 - 6 = 52 wide and 64 - 4 - 4 = 56 high, placed at
    // the inset origin.
    knob.setFrame(CGRectMake(10, 20, 64, 64));
    knob.layoutIfNeeded();
    EXPECT_EQ(knob.valueLabel()->frame(), CGRectMake(6, 4, 52, 56));
    knob.setValueInsets(UIEdgeInsetsMake(10, 10, 10, 10));
    knob.layoutIfNeeded();
    EXPECT_EQ(knob.valueLabel()->frame(), CGRectMake(10, 10, 44, 44));
}

TEST(KnobDrawing, AnimatedSetRunsTheStrokeAnimation) {
    HeadlessHost host;
    auto knob = std::make_shared<VMXRotaryKnob>(CGRectMake(0, 0, 60, 60));
    host.window()->addSubview(knob);
    // The plain set puts the stroke at 32/127; the animated set then animates strokeEnd from there
    // over 0.3 s.
    knob->setValue(32);
    knob->setValue(96, true);
    auto keys = knob->valueCircle()->animationKeys();
    ASSERT_EQ(keys.size(), 1u);
    auto animation =
        std::dynamic_pointer_cast<CABasicAnimation>(knob->valueCircle()->animationForKey(keys[0]));
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->keyPath(), "strokeEnd");
    EXPECT_DOUBLE_EQ(animation->duration(), 0.3);
    EXPECT_DOUBLE_EQ(std::get<double>(animation->fromValue()), 32.0 / 127);
    EXPECT_DOUBLE_EQ(std::get<double>(animation->toValue()), 1.0);
}

}  // namespace
}  // namespace vx
