// The tempo page on the real engine: the field shows the engine's tempo in hundredths, a drag sets the
// tempo the wave sequences step to, and the source buttons choose between the internal clock and MIDI clock.
#include <gtest/gtest.h>

#include <vector>

#include "engine/host/CVxHost.h"
#include "tests/support/PageFixture.h"
#include "tests/support/PopoverStage.h"
#include "tests/support/Screens.h"
#include "tests/support/SequencePart.h"
#include "tests/ui/kit/ValueDrag.h"
#include "ui/extras/settings/VMXTempoViewController.h"
#include "ui/kit/VMXSlideValueButton.h"
#include "ui/kit/VMXToggleButton.h"

namespace vx {
namespace tempo_page_test {

// Each test builds its own fixture, so every page starts on a fresh engine. stage is built from
// page, which belongs to the PageFixture base, and the language constructs that base before any
// member.
struct TempoPage : test::PageFixture {
    explicit TempoPage(const DeviceProfile& profile = DeviceProfile::tablet())
        : PageFixture(profile), stage(page) {}
    void open() { stage.presentInNavigation(tempo); }
    // The target is the field value in hundredths of a BPM, so 12000 asks for 120 BPM. The drag
    // runs upwards with the slide button's own drag divisor.
    void dragTempoTo(int hundredths) {
        dragValueControlTo(page.host, *tempo->bpmSliderButton(), hundredths, DragAxis::Up,
                           VMXSlideValueButton::kDragDivisor);
    }

    test::PopoverStage stage;
    std::shared_ptr<VMXTempoViewController> tempo = std::make_shared<VMXTempoViewController>();
};

// The seconds between the step changes of the sequence on part 0 while its key is held for `seconds`.
std::vector<double> stepIntervals(test::EnginePage& page, double seconds) {
    // Rendering in 512-frame blocks stamps each step change at the end of its block, a resolution
    // of 512 / 44100 ≈ 11.6 ms.
    constexpr int kSlice = 512;
    // A MIDI note-on for the sequence key at velocity 100; the matching note-off follows the loop.
    page.send({0x90, test::kSequenceKey, 100});
    std::vector<double> changes;
    // -1 means no step has been read yet, so the first block's step is taken as the start and is
    // never counted as a change.
    int step = -1;
    // For 2.25 s this is int(2.25 × 44100 / 512) = int(193.8) = 193 blocks.
    const int slices = int(seconds * 44100 / kSlice);
    for (int i = 0; i < slices; ++i) {
        page.render(1, kSlice);
        const int now = page.engine()->GetVoiceCurrentStep(0, 0, 0);
        // A change seen after block i is stamped (i + 1) × 512 / 44100 s, the end of that block.
        if (step >= 0 && now != step) changes.push_back((i + 1) * kSlice / 44100.0);
        step = now;
    }
    page.send({0x80, test::kSequenceKey, 0});
    // One more block after the note-off lets the engine take it in before the caller goes on.
    page.render(1, kSlice);
    std::vector<double> intervals;
    // Only the gaps between changes are returned, so n changes give n − 1 intervals, and the
    // unknown start of the first step never enters them.
    for (size_t i = 1; i < changes.size(); ++i) intervals.push_back(changes[i] - changes[i - 1]);
    return intervals;
}

// Each case is bpm × 100 rounded, with a half going away from zero: 133.333 gives 13333.3, which
// becomes 13333. The label shows the same value with two decimals and " BPM".
TEST(TempoPage, ShowsTheEngineTempoInHundredthsRoundedHalfAway) {
    struct Case {
        double bpm;
        int field;
        const char* text;
    };
    const Case cases[] = {
        {104.5, 10450, "104.50 BPM"},
        {133.333, 13333, "133.33 BPM"},
        {104.125, 10413, "104.13 BPM"},  // 10412.5: a half goes away from zero
        {400.0, 40000, "400.00 BPM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bpm);
        TempoPage t;
        // The tempo is set before open, so the field must take it from the engine when the page is
        // presented.
        t.page.engine()->SetTempo(c.bpm);
        t.open();
        EXPECT_EQ(t.tempo->bpmSliderButton()->value(), c.field);
        EXPECT_EQ(t.tempo->bpmSliderButton()->valueLabel()->text(), c.text);
        EXPECT_EQ(t.tempo->navigationItem()->title(), "Tempo Settings");
    }
}

TEST(TempoPage, ADraggedTempoSetsTheTempoTheSequencesStepTo) {
    // One-beat steps: half a second at 120 BPM, a second at 60.
    struct Case {
        int field;
        double bpm;
        double stepSeconds;
    };
    for (const Case& c : {Case{12000, 120.0, 0.5}, Case{6000, 60.0, 1.0}}) {
        SCOPED_TRACE(c.bpm);
        TempoPage t;
        test::PlaySequenceOnPartZero(*t.page.engine(), 8, 24);
        t.open();
        // A fresh engine opens the field at 10450, which is 104.50 BPM, so both drags move it away
        // from its start.
        ASSERT_EQ(t.tempo->bpmSliderButton()->value(), 10450);
        t.dragTempoTo(c.field);
        EXPECT_EQ(t.tempo->bpmSliderButton()->value(), c.field);
        EXPECT_DOUBLE_EQ(t.page.engine()->GetTempo(), c.bpm);
        // Holding the key for 4.5 step lengths leaves room for about four changes, more than the
        // three that two intervals need.
        const std::vector<double> intervals = stepIntervals(t.page, 4.5 * c.stepSeconds);
        ASSERT_GE(intervals.size(), 2u);
        // 0.02 s is wider than one 11.6 ms block, the most that block-end stamping can shift a
        // single interval.
        for (double s : intervals) EXPECT_NEAR(s, c.stepSeconds, 0.02);
    }
}

TEST(TempoPage, SourceButtonsActAsARadioPairAndMidiClockHoldsTheSequence) {
    TempoPage t;
    test::PlaySequenceOnPartZero(*t.page.engine(), 8, 24);
    t.open();
    VMXToggleButton* internal = t.tempo->internalSourceButton();
    VMXToggleButton* external = t.tempo->externalSourceButton();
    EXPECT_TRUE(internal->isOn());
    EXPECT_FALSE(external->isOn());
    EXPECT_EQ(internal->label()->text(), "Internal");
    EXPECT_EQ(external->label()->text(), "MIDI Clock");
    EXPECT_EQ(internal->tag(), VMXTempoViewController::kSourceButtonTag);

    for (int tapCount = 1; tapCount <= 2; ++tapCount) {  // tapping "MIDI Clock" again keeps it
        SCOPED_TRACE(tapCount);
        t.tap(external);
        EXPECT_TRUE(external->isOn());
        EXPECT_FALSE(internal->isOn());
        // tempoSource() is 1 while MIDI Clock is on and 0 while Internal is on. These are the same
        // values SetTempoSource takes in OpensOnTheEngineSource.
        EXPECT_EQ(t.page.engine()->tempoSource(), 1);
    }
    // Without incoming clock the sequence stands on its first step.
    EXPECT_TRUE(stepIntervals(t.page, 2.0).empty());

    t.tap(internal);
    EXPECT_TRUE(internal->isOn());
    EXPECT_FALSE(external->isOn());
    EXPECT_EQ(t.page.engine()->tempoSource(), 0);
    EXPECT_FALSE(stepIntervals(t.page, 2.0).empty());
}

TEST(TempoPage, OpensOnTheEngineSource) {
    TempoPage t;
    // The source is set before open, so the buttons must show the engine's source from the start
    // rather than Internal.
    t.page.engine()->SetTempoSource(1);
    t.open();
    EXPECT_FALSE(t.tempo->internalSourceButton()->isOn());
    EXPECT_TRUE(t.tempo->externalSourceButton()->isOn());
}

class TempoPageScreen : public ::testing::TestWithParam<const char*> {};

TEST_P(TempoPageScreen, InsideTheSettingsPopover) {
    TempoPage t(DeviceProfile::fromSetting(GetParam()));
    // A fixed tempo keeps the written screen the same whatever the engine's starting tempo is.
    t.page.engine()->SetTempo(120.0);
    t.open();
    EXPECT_TRUE(test::writeScreen(t.page.host, "tempo-page"));
}

INSTANTIATE_TEST_SUITE_P(Profiles, TempoPageScreen, ::testing::Values("tablet", "phone"));

}  // namespace tempo_page_test
}  // namespace vx
