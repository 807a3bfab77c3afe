// The step-sequence row on the real engine: which view each mode shows and how it slides in, what it
// passes on to its views, the play cursor of a quad part's held notes, and the row's pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/ui/waveseq/step/StepRowFixture.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {
namespace {

using test::RowStep;
using test::StepRowFixture;

// Compares all four channels within 1e-3, so a colour built from divided values such as 40 / 255
// still matches the same colour read back from a view despite floating-point rounding.
bool sameColour(const UIColor& a, const UIColor& b) {
    return std::abs(a.red() - b.red()) < 1e-3 && std::abs(a.green() - b.green()) < 1e-3 &&
           std::abs(a.blue() - b.blue()) < 1e-3 && std::abs(a.alpha() - b.alpha()) < 1e-3;
}

// Each case pairs a step mode with the parameter index the slider view is expected to carry and
// with whether the row reports loop mode; only the Loop mode does.
TEST(PartOscRow, TheFirstStepModeBuildsTheSliderViewWithTheRowsValuesAndItsParameter) {
    struct Case {
        StepSeqViewMode mode;
        int parameter;
        bool loop;
    } const cases[] = {
        {StepSeqViewModeWave, 1, false},
        {StepSeqViewModeLevel, 6, false},
        {StepSeqViewModeLoop, 0, true},
        {StepSeqViewModePitch, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // A fresh fixture per case, so one mode's row and engine state never leak into the next
        // case.
        StepRowFixture f;
        f.engine().SetProgramParam(0, ProgramParamId::Structure, 1);
        f.lay(12, 2);
        // Slot 0 of the row area, oscillator 2, start step 0; addRow reads the step count from
        // GetStepCount(0, 2), which is the twelve steps laid just above.
        auto row = f.addRow(0, c.mode, 2, 0);
        VMXStepSeqViewController* steps = row->stepSeqViewController();
        ASSERT_NE(steps, nullptr);
        // In a step mode no essential-parameter view controller exists yet.
        EXPECT_EQ(row->parameterViewController(), nullptr);
        EXPECT_EQ(steps->partIndex(), 0);
        EXPECT_EQ(steps->oscIndex(), 2);
        EXPECT_EQ(steps->numberOfSteps(), 12);
        EXPECT_EQ(steps->parameterIndex(), c.parameter);
        EXPECT_EQ(row->loopMode(), c.loop);
        EXPECT_FALSE(steps->view()->isHidden());
        // The slider view fills the row exactly: its frame equals the row view's bounds.
        EXPECT_EQ(steps->view()->frame(), row->view()->bounds());
    }
}

TEST(PartOscRow, TheParamModeSlidesTheEssentialViewInAndRefreshesItWhenTheSlideEnds) {
    StepRowFixture f;
    f.lay(8);
    // FilterMode is set before the row exists; the label reads "Filter" right after the switch and
    // "Exciter" only after the slide, which shows that the essential view reloads from the engine
    // when the slide ends.
    f.engine().SetOscParam(0, 0, OscParamId::FilterMode, 0);
    auto row = f.addRow(0, StepSeqViewModeWave);
    row->setViewMode(StepSeqViewModeParam);
    VMXEssencialParamViewController* params = row->parameterViewController();
    ASSERT_NE(params, nullptr);
    EXPECT_TRUE(row->stepSeqViewController()->view()->isHidden());
    EXPECT_EQ(params->resoLabel()->text(), "Filter");
    // At 0.1 s the slide is under way: the x origin of the presentation frame lies between minus
    // half the row width and 0, so the view comes in from the left.
    f.page.host.advance(0.1);
    const CGRect mid = params->view()->presentationFrame();
    EXPECT_LT(mid.origin.x, 0);
    EXPECT_GT(mid.origin.x, -row->view()->bounds().size.width / 2);
    // 0.2 s more brings the slide to rest, with the frame on the row's bounds and full alpha.
    f.settle(0.2);
    EXPECT_EQ(params->view()->frame(), row->view()->bounds());
    EXPECT_DOUBLE_EQ(params->view()->alpha(), 1);
    EXPECT_EQ(params->resoLabel()->text(), "Exciter");
    EXPECT_EQ(params->partIndex(), 0);
    EXPECT_EQ(params->oscIndex(), 0);

    // Back to a step mode: the sliders show at once, the essential view hides only at the slide's end.
    row->setViewMode(StepSeqViewModeLevel);
    EXPECT_FALSE(row->stepSeqViewController()->view()->isHidden());
    // Level maps to parameter index 6, the same value the first test's case table expects.
    EXPECT_EQ(row->stepSeqViewController()->parameterIndex(), 6);
    f.page.host.advance(0.1);
    // Halfway through the slide out, the essential view is still visible.
    EXPECT_FALSE(params->view()->isHidden());
    f.settle(0.2);
    EXPECT_TRUE(params->view()->isHidden());
}

// Repeating the current mode must not rebuild the slider view, and setIncDecMode sends only a
// changed value.
TEST(PartOscRow, TheSameModeOrIncDecFlagAgainChangesNothing) {
    StepRowFixture f;
    f.lay(8);
    auto row = f.addRow(0, StepSeqViewModeLevel);
    VMXStepSeqViewController* steps = row->stepSeqViewController();
    steps->setParameterIndex(2);  // moved behind the row's back: a repeated mode must not reset it
    row->setViewMode(StepSeqViewModeLevel);
    EXPECT_EQ(steps->parameterIndex(), 2);
    EXPECT_EQ(row->parameterViewController(), nullptr);
    steps->setIncDecMode(true);
    row->setIncDecMode(false);  // the stored value: nothing is sent
    EXPECT_TRUE(steps->incDecMode());
    // A real change, true and then false, is passed on, so the slider view ends at false.
    row->setIncDecMode(true);
    row->setIncDecMode(false);
    EXPECT_FALSE(steps->incDecMode());
}

TEST(PartOscRow, FinishingAnimationsEndsTheSlideAtOnceAndAQuickSwitchBackKeepsTheLastMode) {
    StepRowFixture f;
    f.lay(8);
    auto row = f.addRow(0, StepSeqViewModeWave);
    row->setViewMode(StepSeqViewModeParam);
    // finishAnimations jumps to the slide's end with no time advanced, so the presentation frame
    // already sits on the bounds.
    row->finishAnimations();
    VMXEssencialParamViewController* params = row->parameterViewController();
    EXPECT_EQ(params->view()->presentationFrame(), row->view()->bounds());
    EXPECT_NE(params->resoLabel()->text(), "Filter");  // refreshed by the slide's end

    // Param, then a step mode before the slide ends: the old slide's end must not act afterwards.
    row->setViewMode(StepSeqViewModeWave);
    row->setViewMode(StepSeqViewModeParam);
    f.page.host.advance(0.05);
    // Level comes 0.05 s into the Param slide; after settling, the earlier slide's completion must
    // not have shown the essential view.
    row->setViewMode(StepSeqViewModeLevel);
    f.settle(0.5);
    EXPECT_TRUE(params->view()->isHidden());
    EXPECT_FALSE(row->stepSeqViewController()->view()->isHidden());
    // Three switches with no time between them: the last one, Param, decides which view stays
    // shown.
    row->setViewMode(StepSeqViewModeParam);
    row->setViewMode(StepSeqViewModeLevel);
    row->setViewMode(StepSeqViewModeParam);
    f.settle(0.5);
    EXPECT_FALSE(params->view()->isHidden());
    EXPECT_TRUE(row->stepSeqViewController()->view()->isHidden());
}

TEST(PartOscRow, ARowGoneDuringItsSlideIsNeverCalledBack) {
    StepRowFixture f;
    f.lay(8);
    auto row = f.addRow(0, StepSeqViewModeWave);
    row->setViewMode(StepSeqViewModeParam);
    // Detached in container order: willMove, then the view leaves its superview, then the
    // controller leaves its parent.
    row->willMoveToParentViewController(nullptr);
    row->view()->removeFromSuperview();
    row->removeFromParentViewController();
    // The fixture's rows vector also holds a shared_ptr; clearing it lets reset drop the last
    // reference, which the expired weak_ptr confirms.
    f.rows.clear();
    std::weak_ptr<VMXPartOscViewController> gone = row;
    row.reset();
    EXPECT_TRUE(gone.expired());
    // Runs the pending slide to its end with the row destroyed; the test asserts nothing more, so
    // it passes if this completes.
    f.settle(0.5);
}

TEST(PartOscRow, TheWindowAndCountReachTheSliderView) {
    StepRowFixture f;
    f.lay(30);
    auto row = f.addRow(0, StepSeqViewModeLevel);
    // With 30 steps and start 16, slider i shows step 16 + i: sliders 0–13 show steps 16–29, and
    // sliders 14 and 15 would be steps 30 and 31, so they hide.
    row->setStartStep(16);
    EXPECT_EQ(row->stepSeqViewController()->startStep(), 16);
    const auto& sliders = row->stepSeqViewController()->stepSliders();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(sliders[size_t(i)]->isHidden(), 16 + i >= 30) << i;
    // The row passes the count on as given, even though the engine still holds 30 steps.
    row->setNumberOfSteps(20);
    EXPECT_EQ(row->stepSeqViewController()->numberOfSteps(), 20);
}

// Notes held on a part of four oscillators: each row lights exactly the steps its own oscillator's voices
// play, and none once the part is silent.
TEST(PartOscRow, HeldNotesOnAQuadPartLightExactlyTheStepsEachOscillatorPlays) {
    StepRowFixture f;
    f.engine().SetProgramParam(0, ProgramParamId::Structure, 2);
    // A different duration per oscillator, so each oscillator's voices move through its eight
    // steps at its own pace.
    const int durations[4] = {3, 5, 7, 11};
    for (int osc = 0; osc < 4; ++osc) {
        std::vector<RowStep> seq(8);
        for (RowStep& s : seq) s.duration = durations[osc];
        f.lay(seq, osc);
    }
    for (int osc = 0; osc < 4; ++osc) f.addRow(osc, StepSeqViewModeLevel, osc);
    // Two MIDI note-on messages (status 0x90) at velocity 100, so each oscillator can have more
    // than one sounding voice and its expected set can hold more than one step.
    f.page.send({0x90, 60, 100});
    f.page.send({0x90, 67, 100});

    bool sawStepBesideZero = false;
    // Six rounds of 13 render calls; after each round every row's cursor is compared with the
    // steps that oscillator's sounding voices report.
    for (int round = 0; round < 6; ++round) {
        f.page.render(13);
        for (int osc = 0; osc < 4; ++osc) {
            SCOPED_TRACE(osc);
            std::set<int> expected;
            for (int v = 0; v < f.engine().GetSoundingVoiceCount(0, osc); ++v)
                expected.insert(f.engine().GetVoiceCurrentStep(v, 0, osc));
            ASSERT_FALSE(expected.empty());
            // Guards against a run where every voice stays on step 0, which would let the
            // per-slider checks pass without the cursor ever moving.
            if (*expected.rbegin() > 0) sawStepBesideZero = true;
            f.rows[size_t(osc)]->updateCursor();
            for (const auto& slider : f.rows[size_t(osc)]->stepSeqViewController()->stepSliders()) {
                // The slider tag stands for the step number, which holds here because every row
                // starts at step 0.
                const bool lit = expected.count(slider->tag()) > 0;
                EXPECT_EQ(slider->highlightView()->isHidden(), !lit) << slider->tag();
                // A lit slider takes the row's cursor colour as its background; an unlit one keeps
                // the factory's step-slider background.
                EXPECT_TRUE(sameColour(slider->sliderBackgroundColor(),
                                       lit ? VMXPartOscViewController::cursorColor()
                                           : VMXUIFactory::stepSliderBackgroundColor()))
                    << slider->tag();
            }
        }
    }
    EXPECT_TRUE(sawStepBesideZero);
    // Pins the cursor colour to fixed RGBA values, alpha 0.6.
    EXPECT_TRUE(sameColour(VMXPartOscViewController::cursorColor(),
                           UIColor::colorWithRed(40 / 255.0, 42 / 255.0, 94 / 255.0, 0.6)));

    f.page.send({0xB0, 123, 0});  // all notes off
    // Renders until part 0 has no sounding voice, capped at 400 batches of 4 so that a voice that
    // never ends fails the assert below instead of looping forever.
    for (int i = 0; i < 400 && f.engine().GetSoundingVoiceCount(0) > 0; ++i) f.page.render(4);
    ASSERT_EQ(f.engine().GetSoundingVoiceCount(0), 0);
    // Once the part is silent, updateCursor must hide every highlight in every row.
    for (const auto& row : f.rows) {
        row->updateCursor();
        for (const auto& slider : row->stepSeqViewController()->stepSliders())
            EXPECT_TRUE(slider->highlightView()->isHidden()) << slider->tag();
    }
}

// Four rows of one quad part as the screen shows them: waves, levels, the loop and the pitches; and the
// essential parameters in every row.
TEST(PartOscRow, Pictures) {
    for (const DeviceProfile& profile : {DeviceProfile::tablet(), DeviceProfile::phone()}) {
        {
            StepRowFixture f(profile);
            f.engine().SetProgramParam(0, ProgramParamId::Structure, 2);
            for (int osc = 0; osc < 4; ++osc) {
                // Oscillator osc gets 12 + 2·osc steps: 12, 14, 16 and 18.
                std::vector<RowStep> seq(size_t(12 + 2 * osc));
                for (size_t i = 0; i < seq.size(); ++i) {
                    // Waves stay in 32..91; for example, i = 1 and osc = 1 give (7 + 13) % 60 =
                    // 20, so wave 52.
                    seq[i].wave = 32 + int(i * 7 + osc * 13) % 60;
                    // Levels stay in 30..99; i = 3 gives 51 % 70 = 51, so level 81.
                    seq[i].level = 30 + int(i * 17) % 70;
                    // Coarse stays in −12..12; i = 3 gives 15 − 12 = 3, and i = 5 gives 25 % 25 −
                    // 12 = −12.
                    seq[i].coarse = int(i * 5) % 25 - 12;
                }
                f.lay(seq, osc);
            }
            // lay set oscillator 2's loop to all of its steps; narrowing it to steps 3..9 makes
            // the Loop row show a partial overlay.
            f.engine().SetWaveSeqParam(0, 2, int(WaveSeqParamId::LoopStart), 3);
            f.engine().SetWaveSeqParam(0, 2, int(WaveSeqParamId::LoopEnd), 9);
            const StepSeqViewMode modes[4] = {StepSeqViewModeWave, StepSeqViewModeLevel, StepSeqViewModeLoop,
                                              StepSeqViewModePitch};
            const int shown = f.visibleRows();
            // A tablet shows four rows, oscillators 0–3 in Wave, Level, Loop and Pitch; a phone
            // shows two rows, oscillators 0 and 1, with the modes shifted by one to Level and
            // Loop.
            for (int r = 0; r < shown; ++r) f.addRow(r, modes[shown == 4 ? r : r + 1], r);
            f.page.send({0x90, 60, 100});
            f.page.render(20);
            // The note is held and rendered first, so the picture includes the lit cursor steps.
            for (const auto& row : f.rows) row->updateCursor();
            f.settle(0.5);
            EXPECT_TRUE(test::writeScreen(f.page.host, "step-slider-rows"));
        }
        {
            StepRowFixture f(profile);
            f.engine().SetProgramParam(0, ProgramParamId::Structure, 2);
            // One essential-parameter row per visible slot, each for its own oscillator with eight
            // steps.
            for (int osc = 0; osc < f.visibleRows(); ++osc) {
                f.lay(8, osc);
                f.addRow(osc, StepSeqViewModeParam, osc);
            }
            f.settle(0.5);
            EXPECT_TRUE(test::writeScreen(f.page.host, "essential-parameter-rows"));
        }
    }
}

}  // namespace
}  // namespace vx
