// The performance page on the real engine: macro knobs into every oscillator, the joystick as MIDI.
#include <gtest/gtest.h>

#include <array>

#include "PartPageFixture.h"
#include "tests/support/MidiTap.h"
#include "tests/support/Screens.h"
#include "tools/vx_uidemo/stage/PageStageController.h"
#include "ui/main/performance/VMXMainPerformanceViewController.h"

namespace vx {
namespace {

using test::Midi;

// Fixture that puts the performance page on a live engine as a wide page and taps the engine
// core's MIDI output. `page` is declared before `tap`, so it is built first and `tap(page.core())`
// sees a ready core; reordering these fields would break that.
struct PerformancePage {
    explicit PerformancePage(const DeviceProfile& profile = DeviceProfile::tablet())
        : page(profile), tap(page.core()) {
        controller = std::make_shared<VMXMainPerformanceViewController>();
        page.show(std::make_shared<PageStageController>(controller, PageStageController::Place::WidePage));
        // Lays the window out now, so the knob and stick frames that the tests turn into touch
        // points are already final.
        page.host.window()->layoutIfNeeded();
    }
    // Reads one oscillator parameter from all 32 oscillators: slot c is part c / 4, oscillator c %
    // 4. For example, slot 21 is part 5, oscillator 1 (B).
    std::array<int, 32> oscParams(int index) {
        std::array<int, 32> values{};
        for (int c = 0; c < 32; ++c) values[size_t(c)] = page.engine()->GetOscParam(c / 4, c % 4, index);
        return values;
    }
    CGPoint centre(UIView* v) { return test::centreInWindow(v); }
    test::EnginePage page;
    test::MidiTap tap;
    std::shared_ptr<VMXMainPerformanceViewController> controller;
};

// With part 5 emptied and part 2 made a single, the attack drag must write 99 into every
// oscillator of every part that has a program, including part 2's three silent ones (slots 9 to
// 11). Only part 5's four slots keep their old values.
TEST(PerformancePage, AttackReachesEveryOscillatorOfEveryPartWithAProgramOnly) {
    PerformancePage p;
    test::giveEveryPartAProgram(p.page);
    p.page.engine()->SetPartParam(5, PartParamId::Program, -1);
    p.page.engine()->SetProgramParam(2, ProgramParamId::Structure, 0);  // a single: B, C and D silent
    // Lets the queued program and structure changes land before the "before" snapshots are taken.
    p.page.host.runPending();
    const auto attackBefore = p.oscParams(OscParamId::AmpTime1);
    const auto cutoffBefore = p.oscParams(OscParamId::FilterCutoff);
    const CGPoint at = p.centre(p.controller->attackKnob());
    // A 600-point upward drag over 0.6 s in 30 steps goes well past the knob's travel, so its
    // value ends at the top, 99.
    p.page.host.drag(at, CGPointMake(at.x, at.y - 600), 0.6, 30);
    p.page.host.runPending();
    EXPECT_EQ(p.controller->attackKnob()->value(), 99);
    const auto attack = p.oscParams(OscParamId::AmpTime1);
    for (int c = 0; c < 32; ++c) {
        SCOPED_TRACE(c);
        // c / 4 == 5 picks out slots 20 to 23, the oscillators of the part that has no program.
        EXPECT_EQ(attack[size_t(c)], c / 4 == 5 ? attackBefore[size_t(c)] : 99);
    }
    // Only the dragged knob's parameter may change; the cutoff snapshot must match exactly.
    EXPECT_EQ(p.oscParams(OscParamId::FilterCutoff), cutoffBefore);
    EXPECT_EQ(p.controller->cutoffKnob()->tag(), OscParamId::FilterCutoff);
    EXPECT_EQ(p.controller->cutoffKnob()->maxValue(), 99);
}

// Began, moved and ended all share one timestamp, so the 300-point move takes zero time. The knob
// must stay at 0 and the engine's cutoff must stay as it was.
TEST(PerformancePage, AMoveWithoutTimeWritesNothing) {
    PerformancePage p;
    test::giveEveryPartAProgram(p.page);
    const auto before = p.oscParams(OscParamId::FilterCutoff);
    const CGPoint at = p.centre(p.controller->cutoffKnob());
    const double t = p.page.host.now() + 0.1;
    p.page.host.play({{t, UITouchPhaseBegan, 1, at.x, at.y},
                      {t, UITouchPhaseMoved, 1, at.x, at.y - 300},
                      {t, UITouchPhaseEnded, 1, at.x, at.y - 300}});
    p.page.host.runPending();
    EXPECT_EQ(p.oscParams(OscParamId::FilterCutoff), before);
    EXPECT_EQ(p.controller->cutoffKnob()->value(), 0);
}

// Global channel 4 makes every joystick message a control change with status 0xB4. The X and Y
// controller numbers are read from controller assigns 2 and 3.
TEST(PerformancePage, TheJoystickSendsBothControllersOnEveryChangeOnTheGlobalChannel) {
    PerformancePage p;
    p.page.engine()->SetGlobalMidiChannel(4);
    const int cx = p.page.engine()->GetControllerAssign(2), cy = p.page.engine()->GetControllerAssign(3);
    VMXJoyStick* stick = p.controller->joystickView();
    const CGRect f = stick->convertRectToView(stick->bounds(), nullptr);
    // Straight right along the top edge: only X moves, yet Y is sent each time too.
    p.page.host.tap(CGPointMake(f.origin.x + f.size.width / 2, f.origin.y));
    p.page.render(2);
    // A tap at the middle of the top edge sends X as 63 and Y as 0, in that order.
    EXPECT_EQ(p.tap.events, (std::vector<Midi>{{0xB4, cx, 63}, {0xB4, cy, 0}}));
    p.tap.events.clear();
    p.page.host.drag(CGPointMake(f.origin.x + f.size.width / 2, f.origin.y),
                     CGPointMake(CGRectGetMaxX(f), CGRectGetMaxY(f)), 0.3, 3);
    p.page.render(2);
    // Messages always come as X-then-Y pairs, so the count is even; at least two pairs show the
    // drag sent more than one change.
    ASSERT_EQ(p.tap.events.size() % 2, 0u);
    ASSERT_GE(p.tap.events.size(), 4u);
    for (size_t i = 0; i < p.tap.events.size(); i += 2) {
        EXPECT_EQ(p.tap.events[i].data1, cx);
        EXPECT_EQ(p.tap.events[i + 1].data1, cy);
    }
    // The drag ends at the bottom-right corner, so both controllers finish at 127.
    EXPECT_EQ(p.tap.events[p.tap.events.size() - 2], (Midi{0xB4, cx, 127}));
    EXPECT_EQ(p.tap.events.back(), (Midi{0xB4, cy, 127}));
    // The engine's joystick follows.
    EXPECT_EQ(p.page.engine()->GetJoystickPosition(1), 127);
    EXPECT_EQ(p.page.engine()->GetJoystickPosition(0), 127);
}

// The stick is tapped near its top-left corner and the attack knob is set to 40 directly. Then a
// program change on channel 1 must return the stick to 64/64 without touching the knob.
TEST(PerformancePage, APerformanceSelectionCentresTheStickAndKeepsTheKnobs) {
    PerformancePage p;
    VMXJoyStick* stick = p.controller->joystickView();
    const CGRect f = stick->convertRectToView(stick->bounds(), nullptr);
    p.page.host.tap(CGPointMake(f.origin.x + 2, f.origin.y + 2));
    p.controller->attackKnob()->setValue(40);
    p.page.render(2);
    EXPECT_LT(stick->xValue(), 2);
    // Engine joystick position 1 tracks the stick's X value, as in the joystick test above.
    EXPECT_EQ(p.page.engine()->GetJoystickPosition(1), stick->xValue());
    p.page.send({0xC0, 3});
    p.page.render(2);
    EXPECT_EQ(stick->xValue(), 64);
    EXPECT_EQ(stick->yValue(), 64);
    EXPECT_EQ(p.controller->attackKnob()->value(), 40);
}

// After the page is detached from the window, a performance change must not recentre the stick, so
// a hand-set X of 5 survives. After the controller is released, another change has no expectation;
// the test passes if that send and render run without failing.
TEST(PerformancePage, HearsNothingOnceItHasDisappearedOrIsGone) {
    PerformancePage p;
    VMXJoyStick* stick = p.controller->joystickView();
    p.page.host.window()->rootViewController()->view()->removeFromSuperview();
    p.page.host.window()->setRootViewController(nullptr);
    stick->setXValue(5);
    p.page.send({0xC0, 4});
    p.page.render(2);
    EXPECT_EQ(stick->xValue(), 5);
    // The weak pointer shows that, after the reset, nothing else still owns the controller. The
    // later send therefore runs with the page truly destroyed.
    std::weak_ptr<VMXMainPerformanceViewController> gone = p.controller;
    p.controller.reset();
    EXPECT_TRUE(gone.expired());
    p.page.send({0xC0, 5});
    p.page.render(2);
}

class PerformanceScreen : public ::testing::TestWithParam<const char*> {};

// Knob and stick values are set directly rather than by touch, so the stored picture shows fixed
// positions on each profile.
TEST_P(PerformanceScreen, StickMovedAttackTurned) {
    PerformancePage p(DeviceProfile::fromSetting(GetParam()));
    p.controller->attackKnob()->setValue(72);
    p.controller->cutoffKnob()->setValue(35);
    p.controller->joystickView()->setXValue(100);
    p.controller->joystickView()->setYValue(30);
    EXPECT_TRUE(test::writeScreen(p.page.host, "performance-page"));
}

// Each screen test runs once with the "tablet" setting and once with "phone".
INSTANTIATE_TEST_SUITE_P(BothProfiles, PerformanceScreen, ::testing::Values("tablet", "phone"));

}  // namespace
}  // namespace vx
