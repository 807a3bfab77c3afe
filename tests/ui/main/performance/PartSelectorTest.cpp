// The part selector column on the real engine: bars, dimmed numbers, lights for played notes.
#include <gtest/gtest.h>

#include "PartPageFixture.h"
#include "app/host/HostNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/Screens.h"
#include "tools/vx_uidemo/stage/PageStageController.h"
#include "ui/main/performance/VMXPartSelectViewController.h"

namespace vx {
namespace {

using test::setPart;

// Just past a timer tick (ticks come every 0.2 s from the appearance).
constexpr double kPastTick = 0.001;

// Checks the part selector column against the live engine. SelectorPage gives every part a program
// and opens part 0's zones to every note and velocity, while parts 1 to 7 take only keys 100 to
// 127. It then mounts the selector in the part selector place of a stage and records the host time
// at which it appeared. noteAt moves the clock to an offset from that moment and sends a note, and
// timer ticks every 0.2 s from the appearance decide when a light goes out. Writes go through
// setPart and runPending, so the selector's observers redraw before labels and buttons are read.
struct SelectorPage {
    explicit SelectorPage(const DeviceProfile& profile = DeviceProfile::tablet()) : page(profile) {
        test::giveEveryPartAProgram(page);
        // Part 0 takes every note; the others only the top of the keyboard unless a test says otherwise.
        setPart(page, 0,
                {{PartParamId::KeyZoneLow, 0},
                 {PartParamId::KeyZoneHigh, 127},
                 {PartParamId::VelocityZoneLow, 1},
                 {PartParamId::VelocityZoneHigh, 127}});
        for (int part = 1; part < 8; ++part)
            setPart(page, part, {{PartParamId::KeyZoneLow, 100}, {PartParamId::KeyZoneHigh, 127}});
        selector = std::make_shared<VMXPartSelectViewController>();
        stage = std::make_shared<PageStageController>(selector, PageStageController::Place::PartSelector);
        page.show(stage);
        page.host.window()->layoutIfNeeded();
        appeared = page.host.now();
    }
    bool lit(int part) const { return selector->partLabels()[size_t(part)]->isHighlighted(); }
    // Moves the host clock to t seconds after the appearance and sends a note on, status 0x90 for
    // MIDI channel 1, with note and velocity narrowed to bytes. It then renders so the engine sees
    // the note.
    void noteAt(double t, int note, int velocity) {
        page.host.advanceTo(appeared + t);
        page.send({0x90, uint8_t(note), uint8_t(velocity)});
        page.render(2);
    }
    test::EnginePage page;
    std::shared_ptr<VMXPartSelectViewController> selector;
    std::shared_ptr<PageStageController> stage;
    double appeared = 0;
};

TEST(PartSelector, ANoteLightsThePartsWhoseZonesTakeItUntilTheFirstTickPastItsLife) {
    SelectorPage s;
    s.page.engine()->SetMuteMask(0x01);  // muted parts light too
    // Raising part 1's low key to 61 makes note 60 miss it; parts 2 to 7 already start at 100.
    setPart(s.page, 1, {{PartParamId::KeyZoneLow, 61}});
    for (int part = 0; part < 8; ++part) EXPECT_FALSE(s.lit(part));
    s.noteAt(0.05, 60, 100);
    EXPECT_TRUE(s.lit(0));
    for (int part = 1; part < 8; ++part) EXPECT_FALSE(s.lit(part)) << part;
    s.page.host.advanceTo(s.appeared + 0.2 + kPastTick);  // 0.15 s after the note: still lit
    EXPECT_TRUE(s.lit(0));
    // The tick at 0.4 comes 0.35 s after the note, so a light outlives 0.15 s but not 0.35 s.
    s.page.host.advanceTo(s.appeared + 0.4 + kPastTick);
    EXPECT_FALSE(s.lit(0));

    // Notes coming faster keep the light on.
    s.noteAt(0.45, 60, 100);
    // Each note restarts the light's life, so only the time since the latest note counts.
    s.noteAt(0.65, 60, 100);
    s.page.host.advanceTo(s.appeared + 0.8 + kPastTick);  // 0.35 s after the first, 0.15 s after the last
    EXPECT_TRUE(s.lit(0));
    s.page.host.advanceTo(s.appeared + 1.0 + kPastTick);
    EXPECT_FALSE(s.lit(0));
}

// With part 1 held to velocities 41 and up, and part 2 to velocities up to 40 with no program,
// note 110 at velocity 100 lights parts 0 and 1, and at velocity 20 parts 0 and 2.
TEST(PartSelector, OnlyZonesDecideWhichPartsLight) {
    struct Case {
        int note, velocity;
        std::vector<bool> lit;  // parts 0..2
    };
    const std::vector<Case> cases = {
        {60, 100, {true, false, false}},
        {110, 100, {true, true, false}},  // part 1: keys 100..127, any velocity
        {110, 20, {true, false, true}},   // part 2: keys 100..127, velocities up to 40
    };
    SelectorPage s;
    setPart(s.page, 1, {{PartParamId::VelocityZoneLow, 41}});
    setPart(s.page, 2,
            {{PartParamId::VelocityZoneHigh, 40}, {PartParamId::Program, -1}});  // no program: lights
    double t = 0.05;
    for (const Case& c : cases) {
        // The trace packs note and velocity into one number, for example 110020 for note 110 at
        // velocity 20.
        SCOPED_TRACE(c.note * 1000 + c.velocity);
        // Each case waits 0.5 s past the previous note, which is longer than a light lasts, and
        // the assertion stops the case if a light is still on.
        s.page.host.advanceTo(s.appeared + t + 0.5);  // every earlier light is out
        for (int part = 0; part < 3; ++part) ASSERT_FALSE(s.lit(part));
        t += 0.6;
        s.noteAt(t, c.note, c.velocity);
        for (int part = 0; part < 3; ++part) EXPECT_EQ(s.lit(part), c.lit[size_t(part)]) << part;
    }
    // Note offs and controllers light nothing.
    s.page.host.advanceTo(s.appeared + t + 0.5);
    // 0x80 is a note off, and 0xB0 with controller 123 is all notes off, both on channel 1.
    s.page.send({0x80, 60, 100});
    s.page.send({0xB0, 123, 0});
    s.page.render(2);
    EXPECT_FALSE(s.lit(0));
}

// Part 6 loses its program, so its bar is disabled. Tapping the current bar and calling the
// handler for the disabled one both leave the current part unchanged and post no change
// notification.
TEST(PartSelector, ATouchMakesAnotherPartWithAProgramCurrent) {
    SelectorPage s;
    setPart(s.page, 6, {{PartParamId::Program, -1}});
    s.selector->syncParameters();  // a program write that leaves no program is not reported
    int reports = 0;
    auto token = NotificationCenter::defaultCenter().addObserver(VMXHostCurrentPartDidChanged, nullptr,
                                                                 [&](const Notification&) { ++reports; });
    const int current = s.page.engine()->settings().currentPart;
    EXPECT_TRUE(s.selector->partButtons()[size_t(current)]->isSelected());
    EXPECT_FALSE(s.selector->partButtons()[6]->isEnabled());
    s.page.tap(s.selector->partButtons()[size_t(current)].get());
    s.selector->trackButtonPushed(s.selector->partButtons()[6].get());  // the disabled bar, called anyway
    s.page.host.runPending();
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(s.page.engine()->settings().currentPart, current);

    // Parts 3 and 4 both keep their programs, so this picks a selectable part that differs from
    // the current one.
    const int other = current == 3 ? 4 : 3;
    s.page.tap(s.selector->partButtons()[size_t(other)].get());
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(s.page.engine()->settings().currentPart, other);
    EXPECT_TRUE(s.selector->partButtons()[size_t(other)]->isSelected());
    EXPECT_FALSE(s.selector->partButtons()[size_t(current)]->isSelected());
}

TEST(PartSelector, NumbersDimForPartsThatAreOffMutedOrEmpty) {
    SelectorPage s;
    setPart(s.page, 1, {{PartParamId::Active, 0}});
    setPart(s.page, 2, {{PartParamId::Program, -1}});
    // Mask 0x08 mutes part 3 alone, so parts 1 (inactive), 2 (no program) and 3 (muted) dim.
    s.page.engine()->SetMuteMask(0x08);
    s.page.host.runPending();
    const std::vector<bool> enabled = {true, false, false, false, true, true, true, true};
    for (int part = 0; part < 8; ++part)
        EXPECT_EQ(s.selector->partLabels()[size_t(part)]->isEnabled(), enabled[size_t(part)]) << part;
    s.page.engine()->SetMuteMask(0);
    s.page.host.runPending();
    EXPECT_TRUE(s.selector->partLabels()[3]->isEnabled());
}

TEST(PartSelector, BarsFillTheColumnFromTenPointsDown) {
    for (const char* profile : {"tablet", "phone"}) {
        SCOPED_TRACE(profile);
        SelectorPage s(DeviceProfile::fromSetting(profile));
        const CGRect b = s.selector->view()->bounds();
        // Rows are an eighth of the height less 2.5 and start 10 points down: for a 400-point
        // column r is 47.5 and row 2 starts at 105. Buttons are 36 wide and centred, and labels
        // are 28 wide from the same x.
        const double r = b.size.height / 8 - 2.5, x = CGRectGetMidX(b) - 18;
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(s.selector->partButtons()[size_t(k)]->frame(), CGRectMake(x, 10 + k * r, 36, r));
            EXPECT_EQ(s.selector->partLabels()[size_t(k)]->frame(), CGRectMake(x, 10 + k * r, 28, r));
            EXPECT_EQ(s.selector->partButtons()[size_t(k)]->accessibilityLabel(),
                      "track " + std::to_string(k + 1));
        }
    }
}

TEST(PartSelector, TimerAndObserversLiveOnlyWhileShown) {
    SelectorPage s;
    ASSERT_TRUE(s.selector->timer());
    EXPECT_TRUE(s.selector->timer()->isValid());
    s.noteAt(0.05, 60, 100);
    s.page.show(std::make_shared<UIViewController>());
    // Hiding the selector drops its timer, so the note from 0.05 stays lit even a second later.
    EXPECT_FALSE(s.selector->timer());
    s.page.host.advance(1.0);
    EXPECT_TRUE(s.lit(0));  // no tick while hidden
    std::weak_ptr<VMXPartSelectViewController> gone = s.selector;
    // Both the stage and the test must let go before the selector can be freed; the note and the
    // time after that must reach nothing.
    s.stage.reset();
    s.selector.reset();
    EXPECT_TRUE(gone.expired());
    s.page.send({0x90, 60, 100});
    s.page.render(2);
    s.page.host.advance(1.0);
}

// The column where the main screen shows it, part 0 current and lit: screens/part-selector-PROFILE.png.
class PartSelectorScreen : public ::testing::TestWithParam<const char*> {};

TEST_P(PartSelectorScreen, APartLit) {
    // Part 5 without a program, part 3 muted, part 2 current and part 0 lit by note 60 put every
    // bar state into one picture.
    SelectorPage s(DeviceProfile::fromSetting(GetParam()));
    setPart(s.page, 5, {{PartParamId::Program, -1}});
    s.page.engine()->SetMuteMask(0x08);
    s.page.engine()->SetCurrentPart(2);
    s.page.host.runPending();
    s.noteAt(0.05, 60, 100);
    EXPECT_TRUE(s.lit(0));
    EXPECT_TRUE(test::writeScreen(s.page.host, "part-selector"));
}

INSTANTIATE_TEST_SUITE_P(BothProfiles, PartSelectorScreen, ::testing::Values("tablet", "phone"));

}  // namespace
}  // namespace vx
