// The part strip on the real engine: what it shows, what a touch writes, the notes it marks.
#include <gtest/gtest.h>

#include "PartPageFixture.h"
#include "app/host/HostNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/Screens.h"
#include "tools/vx_uidemo/stage/PageStageController.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/kit/VMXTraveler.h"
#include "ui/kit/VMXValueSlider.h"
#include "ui/shared/NavigationRequests.h"

namespace vx {
namespace {

using test::partParam;
using test::setPart;

// One strip filling the window, part `part` playing a program.
struct StripPage {
    // Checks the part strip against the live engine: the values it shows, what its controls write
    // and the notes it marks. StripPage shows one strip for a chosen part on a page where every
    // part has a program. The fixture's StripStackController stacks several strips for the tests
    // that need a whole mixer. Values reach a strip only through the engine: setPart writes and
    // runs pending host work, and each tap is read back with partParam or the engine's settings.
    // Notes go in as raw MIDI bytes and are rendered before the marks are checked.
    explicit StripPage(int part = 2, const DeviceProfile& profile = DeviceProfile::tablet()) : page(profile) {
        test::giveEveryPartAProgram(page);
        strip = std::make_shared<VMXPartParameterViewController>();
        strip->setPartIndex(part);
        page.show(strip);
        page.host.advance(0.5);  // the opening animations
    }
    CVxHost* engine() { return page.engine(); }
    // Reads the index back from the strip, so tests that take the default part still address the
    // part the strip shows.
    int part() const { return strip->partIndex(); }
    test::EnginePage page;
    std::shared_ptr<VMXPartParameterViewController> strip;
};

// Records, in order, each part number the strip reports to its delegate.
class RecordingDelegate : public VMXPartParameterViewControllerDelegate {
  public:
    void vmxPartParameterViewController(VMXPartParameterViewController*, int part) override {
        parts.push_back(part);
    }
    std::vector<int> parts;
};

// The Mode word keeps key priority in bits 0 and 1, voice mode in bits 2 and 3, and other bits
// above them. The voice button steps 1, 2, 3 and back to 1, taking 0 to 1; the priority button
// steps 0, 1, 2 and back to 0, taking 3 to 0. Each case checks that the high bits survive, for
// example 0xFE becoming 0xF6.
TEST(PartStrip, ModeButtonsStepTheModeWordAndKeepItsHighBits) {
    struct Case {
        int word;
        bool voiceButton;
        int expected;
    };
    const std::vector<Case> cases = {
        {0x30 | (0 << 2) | 1, true, 0x30 | (1 << 2) | 1},   // "---" goes to POLYPHONIC
        {0x00 | (1 << 2) | 2, true, 0x00 | (2 << 2) | 2},   // POLYPHONIC -> UNI RETRIG
        {0xF0 | (3 << 2) | 2, true, 0xF0 | (1 << 2) | 2},   // UNI LEGATO wraps to POLYPHONIC
        {0x50 | (2 << 2) | 0, false, 0x50 | (2 << 2) | 1},  // LOW -> HI
        {0xA0 | (1 << 2) | 2, false, 0xA0 | (1 << 2) | 0},  // LAST wraps to LOW
        {0x90 | (1 << 2) | 3, false, 0x90 | (1 << 2) | 0},  // "---" goes to LOW
    };
    StripPage s;
    // The mode buttons are hidden outside the MIDI columns.
    s.strip->setMode(PartParameterRowModeMidi);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        setPart(s.page, s.part(), {{PartParamId::Mode, c.word}});
        s.page.tap(c.voiceButton ? s.strip->voiceModeButton() : s.strip->keyPriorityButton());
        EXPECT_EQ(partParam(s.page, s.part(), PartParamId::Mode), c.expected);
    }
    // The titles follow the engine's report.
    EXPECT_EQ(s.strip->voiceModeButton()->titleForState(UIControlStateNormal), "POLYPHONIC");
    // Both titles come from the last result word, 0x94: voice mode 1 and priority 0.
    EXPECT_EQ(s.strip->keyPriorityButton()->titleForState(UIControlStateNormal), "LOW");
}

// The switch is inverted: 0 shows the button on and 1 shows it off, and each tap writes the other
// value.
TEST(PartStrip, SustainIsOnWhenThePedalHoldsThePart) {
    StripPage s;
    s.strip->setMode(PartParameterRowModeMidi);
    setPart(s.page, s.part(), {{PartParamId::SustainSwitch, 0}});
    EXPECT_TRUE(s.strip->sustainButton()->isOn());
    s.page.tap(s.strip->sustainButton());
    EXPECT_EQ(partParam(s.page, s.part(), PartParamId::SustainSwitch), 1);
    EXPECT_FALSE(s.strip->sustainButton()->isOn());
    s.page.tap(s.strip->sustainButton());
    EXPECT_EQ(partParam(s.page, s.part(), PartParamId::SustainSwitch), 0);
}

TEST(PartStrip, ShowsTheEnginesValuesInBothColumnSets) {
    StripPage s(4);
    setPart(s.page, 4,
            {{PartParamId::Level, 77},
             {PartParamId::Bus, 100},
             {PartParamId::Delay, 250},
             {PartParamId::Scale, 5},
             {PartParamId::RootKey, 9},
             {PartParamId::Transpose, -7},
             {PartParamId::Detune, 12},
             {PartParamId::KeyZoneLow, 36},
             {PartParamId::KeyZoneHigh, 84},
             {PartParamId::VelocityZoneLow, 20},
             {PartParamId::VelocityZoneHigh, 110},
             {PartParamId::Active, 0}});
    // Worked readings: bus 100 gives BUS-B, the delay gets a ms suffix, scale 5 gives USER 2, root
    // key 9 gives A with C counted as 0, and Active 0 shows the activation button off.
    EXPECT_EQ(s.strip->levelSlider()->value(), 77);
    EXPECT_EQ(s.strip->busSlider()->valueLabel()->text(), "BUS-B");
    EXPECT_EQ(s.strip->delaySlider()->valueLabel()->text(), "250 ms");
    EXPECT_EQ(s.strip->scaleButton()->titleForState(UIControlStateNormal), "USER 2");
    EXPECT_EQ(s.strip->keyButton()->titleForState(UIControlStateNormal), "A");
    EXPECT_FALSE(s.strip->activationButton()->isOn());
    // The hidden MIDI columns are kept up to date too.
    EXPECT_EQ(s.strip->transposeSlider()->value(), -7);
    EXPECT_EQ(s.strip->detuneSlider()->value(), 12);
    EXPECT_EQ(s.strip->keyzoneTraveler()->lowerValue(), 36);
    EXPECT_EQ(s.strip->keyzoneTraveler()->upperValue(), 84);
    EXPECT_EQ(s.strip->velocityTraveler()->lowerValue(), 20);
    EXPECT_EQ(s.strip->velocityTraveler()->upperValue(), 110);
    // The program's name without its padding.
    char name[16] = {};
    ASSERT_TRUE(s.engine()->GetPartProgramName(4, name));
    std::string expected(name);
    while (!expected.empty() && expected.back() == ' ') expected.pop_back();
    EXPECT_EQ(s.strip->patchNameButton()->titleForState(UIControlStateNormal), expected);
    EXPECT_FALSE(expected.empty());
}

TEST(PartStrip, TouchesWriteValuesIntoTheEngine) {
    StripPage s(1);
    // Active is set to 1 first so the tap has something to turn off.
    setPart(s.page, 1, {{PartParamId::Active, 1}});
    s.page.tap(s.strip->activationButton());
    EXPECT_EQ(partParam(s.page, 1, PartParamId::Active), 0);
    // Muting part 1 sets bit 1 of the engine's mute mask, 0x02.
    s.page.tap(s.strip->muteButton());
    EXPECT_EQ(s.engine()->settings().muteMask, 0x02);
    EXPECT_TRUE(s.strip->muteButton()->isOn());
    // A drag to the right on the level slider raises the level.
    setPart(s.page, 1, {{PartParamId::Level, 10}});
    // The layout runs first so the slider's centre in the window is where the drag starts; the
    // drag moves 120 points to the right over 0.5 s.
    s.page.host.window()->layoutIfNeeded();
    const CGPoint from = test::centreInWindow(s.strip->levelSlider());
    s.page.host.drag(from, CGPointMake(from.x + 120, from.y), 0.5);
    s.page.host.runPending();
    // Only the direction is checked, and the slider then shows the engine's value.
    EXPECT_GT(partParam(s.page, 1, PartParamId::Level), 10);
    EXPECT_EQ(s.strip->levelSlider()->value(), partParam(s.page, 1, PartParamId::Level));
}

// Solo on part 3 sets bit 3 of the solo mask, 0x08, and mutes the other seven parts, 0xF7. Every
// strip in the stack redraws, not only the one tapped.
TEST(PartStrip, SoloOnOnePartMutesTheOthersAndEveryStripRedraws) {
    test::EnginePage page;
    test::giveEveryPartAProgram(page);
    auto stack = std::make_shared<test::StripStackController>(8, 8);
    page.show(stack);
    page.host.advance(0.5);
    page.tap(stack->strips[3]->soloButton());
    EXPECT_EQ(page.engine()->settings().soloMask, 0x08);
    EXPECT_EQ(page.engine()->settings().muteMask, 0xF7);
    for (int part = 0; part < 8; ++part) {
        SCOPED_TRACE(part);
        EXPECT_EQ(stack->strips[size_t(part)]->soloButton()->isOn(), part == 3);
        EXPECT_EQ(stack->strips[size_t(part)]->muteButton()->isOn(), part != 3);
    }
    // Solo off again: nothing is muted.
    page.tap(stack->strips[3]->soloButton());
    EXPECT_EQ(page.engine()->settings().soloMask, 0);
    EXPECT_EQ(page.engine()->settings().muteMask, 0);
    for (auto& strip : stack->strips) EXPECT_FALSE(strip->muteButton()->isOn());
}

TEST(PartStrip, APartWithoutAProgramShowsDashesAndCannotBeEdited) {
    StripPage s(5);
    RecordingDelegate delegate;
    s.strip->setDelegate(&delegate);
    // With a program, the edit button reports part 5 to the delegate once.
    s.page.tap(s.strip->partEditButton());
    EXPECT_EQ(delegate.parts, std::vector<int>{5});

    setPart(s.page, 5, {{PartParamId::Program, -1}});
    s.strip->updateUI();  // a program write that leaves no program is not reported by the engine
    EXPECT_EQ(s.strip->patchNameButton()->titleForState(UIControlStateNormal), "------");
    EXPECT_FALSE(s.strip->partEditButton()->isEnabled());
    // Calling the handler directly on the disabled button still reaches no delegate.
    s.strip->partEditButtonPushed(s.strip->partEditButton());
    EXPECT_EQ(delegate.parts.size(), 1u);
    // The delegate is a local declared after s, so it is destroyed first; clearing it here keeps
    // the strip from holding a dangling pointer.
    s.strip->setDelegate(nullptr);
}

TEST(PartStrip, TheProgramNameAsksForThePartsProgramBrowser) {
    StripPage s(6);
    std::vector<Dictionary> requests;
    auto token = NotificationCenter::defaultCenter().addObserver(
        VMXHostBrowserButtonPushed, nullptr, [&](const Notification& n) { requests.push_back(n.userInfo); });
    s.page.tap(s.strip->patchNameButton());
    ASSERT_EQ(requests.size(), 1u);
    // Defaults of -1 make a missing key fail instead of matching.
    EXPECT_EQ(requests[0].getInt(VMXHostBrowserTypeInfo, -1), BrowserTypePatch);
    EXPECT_EQ(requests[0].getInt(VMXHostBrowserTypePatchPartInfo, -1), 6);
}

TEST(PartStrip, TheMidiColumnsOpenTheZonesFromTheirMiddles) {
    StripPage s(0);
    setPart(s.page, 0,
            {{PartParamId::KeyZoneLow, 20},
             {PartParamId::KeyZoneHigh, 100},
             {PartParamId::VelocityZoneLow, 10},
             {PartParamId::VelocityZoneHigh, 120}});
    s.page.host.advance(0.5);
    // In the mixer columns the level slider shows and the zone travelers are hidden.
    EXPECT_FALSE(s.strip->levelSlider()->isHidden());
    EXPECT_TRUE(s.strip->keyzoneTraveler()->isHidden());

    s.strip->setMode(PartParameterRowModeMidi);
    VMXTraveler* keys = s.strip->keyzoneTraveler();
    VMXTraveler* velocities = s.strip->velocityTraveler();
    for (UIView* hidden :
         std::initializer_list<UIView*>{s.strip->levelSlider(), s.strip->busSlider(), s.strip->delaySlider(),
                                        s.strip->scaleButton(), s.strip->keyButton()})
        EXPECT_TRUE(hidden->isHidden());
    for (UIView* shown : std::initializer_list<UIView*>{
             keys, velocities, s.strip->detuneSlider(), s.strip->transposeSlider(), s.strip->sustainButton(),
             s.strip->voiceModeButton(), s.strip->keyPriorityButton()})
        EXPECT_FALSE(shown->isHidden());
    // Shown at first as the middle value alone, then opening to the part's zones.
    EXPECT_EQ(keys->barView()->presentationFrame(), keys->valueFrame(64, 64));
    EXPECT_EQ(velocities->barView()->presentationFrame(), velocities->valueFrame(63, 63));
    s.page.host.advance(0.5);
    EXPECT_EQ(keys->barView()->presentationFrame(), keys->valueFrame(20, 100));
    EXPECT_EQ(velocities->barView()->presentationFrame(), velocities->valueFrame(10, 120));

    // The same mode again changes nothing (no new opening).
    s.strip->setMode(PartParameterRowModeMidi);
    EXPECT_EQ(keys->barView()->presentationFrame(), keys->valueFrame(20, 100));
}

TEST(PartStrip, MarksEachHeldNoteOnceUntilItsNoteOff) {
    StripPage s(0);
    setPart(s.page, 0, {{PartParamId::KeyZoneLow, 0}, {PartParamId::KeyZoneHigh, 127}});
    s.strip->setMode(PartParameterRowModeMidi);
    // These references read the indicators' inputs live, so each check sees the marks left by the
    // latest render.
    const auto& keyMarks = s.strip->keyzoneTraveler()->indicator()->inputs();
    const auto& velocityMarks = s.strip->velocityTraveler()->indicator()->inputs();

    s.page.send({0x90, 60, 100});
    s.page.send({0x90, 60, 90});  // a second note on of a held note changes nothing
    s.page.render(2);
    EXPECT_TRUE(keyMarks[60]);
    EXPECT_TRUE(velocityMarks[100]);
    // Velocity 90 is not marked, so a note on for a held key keeps its first velocity.
    EXPECT_FALSE(velocityMarks[90]);
    ASSERT_EQ(s.strip->noteArray().size(), 1u);

    s.page.send({0x80, 61, 0});  // never marked: changes nothing
    s.page.render(2);
    EXPECT_EQ(s.strip->noteArray().size(), 1u);
    s.page.send({0x80, 60, 64});
    s.page.render(2);
    EXPECT_FALSE(keyMarks[60]);
    EXPECT_FALSE(velocityMarks[100]);  // the velocity stored with the note, not the note off's
    EXPECT_TRUE(s.strip->noteArray().empty());

    // An all-notes-off leaves the marks as they are.
    s.page.send({0x90, 64, 80});
    s.page.render(2);
    // Controller 123 on status 0xB0 is the MIDI all-notes-off message.
    s.page.send({0xB0, 123, 0});
    s.page.render(2);
    EXPECT_TRUE(keyMarks[64]);
    EXPECT_TRUE(velocityMarks[80]);
}

TEST(PartStrip, OnlyAStripOfAUsedPartInItsMidiColumnsMarksNotes) {
    StripPage s(3);
    s.page.send({0x90, 62, 100});
    s.page.render(2);  // mixer columns: not collected
    EXPECT_TRUE(s.strip->noteArray().empty());
    s.strip->setMode(PartParameterRowModeMidi);
    // Even in the MIDI columns, a part without a program collects no notes and marks nothing.
    setPart(s.page, 3, {{PartParamId::Program, -1}});
    s.page.send({0x90, 63, 100});
    s.page.render(2);
    EXPECT_TRUE(s.strip->noteArray().empty());
    EXPECT_FALSE(s.strip->keyzoneTraveler()->indicator()->inputs()[63]);
}

TEST(PartStrip, PhoneNamesAreShort) {
    struct Case {
        const char* profile;
        std::vector<std::string> voiceModes;
        std::string velocityCaption;
    };
    const std::vector<Case> cases = {
        {"phone", {"POLY", "RETRIG", "LEGATO"}, "Vel Zone"},
        {"tablet", {"POLYPHONIC", "UNI RETRIG", "UNI LEGATO"}, "Velocity Zone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        StripPage s(1, DeviceProfile::fromSetting(c.profile));
        s.strip->setMode(PartParameterRowModeMidi);
        EXPECT_EQ(s.strip->velocityZoneLabel()->text(), c.velocityCaption);
        for (int mode = 1; mode <= 3; ++mode) {
            // Mode values 1 to 3 sit in bits 2 and 3 with key priority 0, giving words 4, 8 and
            // 12.
            setPart(s.page, 1, {{PartParamId::Mode, mode << 2}});
            EXPECT_EQ(s.strip->voiceModeButton()->titleForState(UIControlStateNormal),
                      c.voiceModes[size_t(mode - 1)]);
        }
    }
}

TEST(PartStrip, HearsNothingOnceItHasDisappearedOrIsGone) {
    StripPage s(2);
    setPart(s.page, 2, {{PartParamId::Level, 40}});
    EXPECT_EQ(s.strip->levelSlider()->value(), 40);
    auto other = std::make_shared<UIViewController>();
    s.page.show(other);
    // After another controller is shown, the write of 90 no longer moves the slider.
    setPart(s.page, 2, {{PartParamId::Level, 90}});
    EXPECT_EQ(s.strip->levelSlider()->value(), 40);
    std::weak_ptr<VMXPartParameterViewController> gone = s.strip;
    s.strip.reset();
    EXPECT_TRUE(gone.expired());
    setPart(s.page, 2, {{PartParamId::Level, 91}});  // no observer may call into the dead strip
    // A note sent after the strip is freed must not reach it either.
    s.page.send({0x90, 60, 100});
    s.page.render(2);
}

// Four strips on a tablet page (two on a phone), as the step screen's mixer shows them, in the MIDI
// columns with two notes held: screens/part-strip-midi-columns-PROFILE.png.
class PartStripScreen : public ::testing::TestWithParam<const char*> {};

TEST_P(PartStripScreen, MidiColumnsWithMarks) {
    // A tablet stacks four strips to a page and a phone two. Part 1 gets keys 48 to 96 and voice
    // mode 2, so its strip differs in the picture.
    const bool tablet = std::string(GetParam()) == "tablet";
    test::EnginePage page(DeviceProfile::fromSetting(GetParam()));
    test::giveEveryPartAProgram(page);
    setPart(page, 1,
            {{PartParamId::KeyZoneLow, 48}, {PartParamId::KeyZoneHigh, 96}, {PartParamId::Mode, 2 << 2}});
    const int rows = tablet ? 4 : 2;
    auto stack = std::make_shared<test::StripStackController>(rows, rows);
    auto stage = std::make_shared<PageStageController>(stack, PageStageController::Place::WidePage);
    page.show(stage);
    // The mode is set before the 0.5 s advance, so the zone openings have finished when the notes
    // arrive.
    for (auto& strip : stack->strips) strip->setMode(PartParameterRowModeMidi);
    page.host.advance(0.5);
    page.send({0x90, 60, 100});
    page.send({0x90, 67, 72});
    page.render(2);
    // Each strip marks key 60 and velocity 72 from the two held notes, so every part's zones take
    // them.
    for (auto& strip : stack->strips) {
        EXPECT_TRUE(strip->keyzoneTraveler()->indicator()->inputs()[60]);
        EXPECT_TRUE(strip->velocityTraveler()->indicator()->inputs()[72]);
    }
    EXPECT_TRUE(test::writeScreen(page.host, "part-strip-midi-columns"));
}

INSTANTIATE_TEST_SUITE_P(BothProfiles, PartStripScreen, ::testing::Values("tablet", "phone"));

}  // namespace
}  // namespace vx
