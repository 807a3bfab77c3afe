// The step slider view inside a row on the real engine, with scripted sweeps: what a sweep writes in each
// view, the window over the sequence, loop sweeps in both directions and past the last step, and the
// increment/decrement repeat.
#include <gtest/gtest.h>

#include "tests/ui/waveseq/step/StepRowFixture.h"

namespace vx {
namespace {

using test::RowStep;
using test::StepRowFixture;

// Builds count default steps (bank 10, wave 32, coarse 0) with every level set to level.
std::vector<RowStep> levels(int count, int level) {
    std::vector<RowStep> steps(static_cast<size_t>(count));
    for (RowStep& s : steps) s.level = level;
    return steps;
}

// One finger from column `from` to column `to` of a row at a height (fraction of the slider from the top).
void sweep(StepRowFixture& f, VMXPartOscViewController* row, int from, int to, double height) {
    // Drags from the centre of one column to the centre of another at the given height, over 0.2 s
    // with four events per column spanned; a sweep from 2 to 6 sends 20 events.
    f.page.host.drag(f.column(row, from, height), f.column(row, to, height), 0.2,
                     4 * (std::abs(to - from) + 1));
    // Gives pending work 0.1 s to run before the test reads the engine.
    f.settle(0.1);
}

TEST(StepSliderView, ASweepWritesEveryColumnItCrossesInTheShownParameter) {
    struct Case {
        const char* what;
        StepSeqViewMode mode;
        StepParamId written;
        double height;
    } const cases[] = {
        {"level", StepSeqViewModeLevel, StepParamId::Level, 0.3},
        {"pitch", StepSeqViewModePitch, StepParamId::Coarse, 0.1},
        {"wave", StepSeqViewModeWave, StepParamId::WaveNumber, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StepRowFixture f;
        // Twelve steps with level 5, wave 32 of bank 10 and coarse 0; these are the values the
        // uncrossed steps must keep.
        f.lay(levels(12, 5));
        auto row = f.addRow(0, c.mode);
        VMXStepSeqViewController* steps = row->stepSeqViewController();
        ASSERT_NE(steps, nullptr);
        sweep(f, row.get(), 2, 6, c.height);
        for (int s = 0; s < 12; ++s) {
            const int value = steps->stepSliders()[size_t(s)]->value();
            const bool crossed = s >= 2 && s <= 6;
            // A wave slider's value packs bank · 65536 + wave; for example, bank 10 with wave 40
            // gives 655360 + 40 = 655400.
            if (c.written == StepParamId::WaveNumber) {
                const int bank = f.step(s, StepParamId::WaveBank), wave = f.step(s, StepParamId::WaveNumber);
                if (crossed) {
                    EXPECT_EQ(bank * 65536 + wave, value) << s;
                    EXPECT_NE(wave, 32) << s;
                } else {
                    EXPECT_EQ(wave, 32) << s;
                }
            } else if (crossed) {
                EXPECT_EQ(f.step(s, c.written), value) << s;
            } else {
                // An uncrossed step keeps its laid value: level 5, or coarse 0.
                EXPECT_EQ(f.step(s, c.written), c.written == StepParamId::Level ? 5 : 0) << s;
            }
        }
        // A height of 0.3 from the top must write a high level, so the middle step ends above 50;
        // likewise 0.1 in Pitch writes a coarse value above 15.
        if (c.written == StepParamId::Level) {
            EXPECT_GT(f.step(4, StepParamId::Level), 50);
        }
        if (c.written == StepParamId::Coarse) {
            EXPECT_GT(f.step(4, StepParamId::Coarse), 15);
        }
    }
}

TEST(StepSliderView, TheLoopViewWritesNoStepValue) {
    StepRowFixture f;
    f.lay(levels(8, 5));
    auto row = f.addRow(0, StepSeqViewModeLoop);
    // In Loop mode a sweep sets the loop only; every step's wave and level stay as laid.
    sweep(f, row.get(), 1, 4, 0.1);
    for (int s = 0; s < 8; ++s) {
        EXPECT_EQ(f.step(s, StepParamId::WaveNumber), 32) << s;
        EXPECT_EQ(f.step(s, StepParamId::Level), 5) << s;
    }
}

TEST(StepSliderView, AShortSequenceShowsThatManySlidersAndTheSweepSurfaceCoversOnlyThem) {
    StepRowFixture f;
    f.lay(levels(10, 5));
    auto row = f.addRow(0, StepSeqViewModeLevel);
    VMXStepSeqViewController* steps = row->stepSeqViewController();
    // There are 16 slider columns; with 10 steps only the first 10 show.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(steps->stepSliders()[size_t(i)]->isHidden(), i >= 10) << i;
    // Each column is a sixteenth of the row width, so the sweep surface spans 10 columns.
    const double columnWidth = row->view()->bounds().size.width / 16;
    EXPECT_NEAR(steps->stepSliderMediator()->frame().size.width, columnWidth * 10, 1e-6);
    EXPECT_EQ(steps->stepSliderMediator()->numberOfSlot(), 10);

    // The window moves past the last step: every slider hides, and the surface stays where it was.
    row->setStartStep(16);
    f.settle(0.1);
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(steps->stepSliders()[size_t(i)]->isHidden()) << i;
    EXPECT_EQ(steps->stepSliderMediator()->numberOfSlot(), 10);
    // A sweep over the whole surface then lands on no step: every level stays 5.
    sweep(f, row.get(), 0, 9, 0.1);
    for (int s = 0; s < 10; ++s) EXPECT_EQ(f.step(s, StepParamId::Level), 5) << s;
}

TEST(StepSliderView, TheWindowShowsItsStepsAndAMissingStepShowsTheFirstWaveOfBankTen) {
    StepRowFixture f;
    std::vector<RowStep> seq(10);
    // Step i gets wave 32 + i, so each slider's value identifies the step it shows.
    for (int i = 0; i < 10; ++i) seq[size_t(i)].wave = 32 + i;
    f.lay(seq);
    auto row = f.addRow(0, StepSeqViewModeWave, 0, 4);
    VMXStepSeqViewController* steps = row->stepSeqViewController();
    // With start 4, slider i shows step 4 + i, so slider 0 shows 10 · 65536 + 36.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(steps->stepSliders()[size_t(i)]->value(), 10 * 65536 + 36 + i) << i;
    // Sliders 6–9 would show steps 10–13, which do not exist; they hide and carry kHiddenWaveCode.
    for (int i = 6; i < 10; ++i) {
        EXPECT_TRUE(steps->stepSliders()[size_t(i)]->isHidden()) << i;
        EXPECT_EQ(steps->stepSliders()[size_t(i)]->value(), VMXStepSeqViewController::kHiddenWaveCode) << i;
    }
}

TEST(StepSliderView, ASweepNeverWritesPastTheLastEditableStep) {
    StepRowFixture f;
    const int count = 127;
    f.lay(levels(count, 5));
    ASSERT_EQ(f.engine().GetStepCount(0, 0), count);
    // With 127 steps and start 120, sliders 0–6 show steps 120–126 and sliders 7–15 have no step
    // behind them.
    auto row = f.addRow(0, StepSeqViewModeLevel, 0, 120);
    sweep(f, row.get(), 0, 15, 0.1);
    for (int s = 120; s < count; ++s) EXPECT_GT(f.step(s, StepParamId::Level), 50) << s;
    for (int s = 100; s < 120; ++s) EXPECT_EQ(f.step(s, StepParamId::Level), 5) << s;
    // The sweep over the empty columns added no step.
    EXPECT_EQ(f.engine().GetStepCount(0, 0), count);
}

TEST(StepSliderView, ALoopSweepGivesOneLoopEitherWayClampedToTheLastStep) {
    struct Case {
        const char* what;
        int start, from, to;
        int loopStart, loopEnd;  // -1: nothing written
    } const cases[] = {
        {"left to right", 0, 3, 7, 3, 7},
        {"right to left", 0, 7, 3, 3, 7},
        {"a tap", 0, 5, 5, 5, 5},
        // Pulled back to the last step (19): a loop end or start past it would name no step, and the
        // sequence would lose its loop.
        {"past the end", 16, 2, 10, 18, 19},
        {"only hidden columns", 16, 6, 10, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StepRowFixture f;
        f.lay(20);
        // A loop of 1..2 with start step 1 is laid first, so the cases that write nothing can
        // check that these values remain.
        f.engine().SetWaveSeqParam(0, 0, int(WaveSeqParamId::LoopStart), 1);
        f.engine().SetWaveSeqParam(0, 0, int(WaveSeqParamId::LoopEnd), 2);
        f.engine().SetWaveSeqParam(0, 0, int(WaveSeqParamId::StartStep), 1);
        auto row = f.addRow(0, StepSeqViewModeLoop, 0, c.start);
        ASSERT_TRUE(row->loopMode());
        if (c.from == c.to)
            f.page.host.tap(f.column(row.get(), c.from, 0.5));
        else
            sweep(f, row.get(), c.from, c.to, 0.5);
        f.settle(0.1);
        // A loopStart of −1 means the old loop is expected: start 1, end 2.
        const int ls = c.loopStart < 0 ? 1 : c.loopStart, le = c.loopStart < 0 ? 2 : c.loopEnd;
        EXPECT_EQ(f.header(WaveSeqParamId::LoopStart), ls);
        EXPECT_EQ(f.header(WaveSeqParamId::LoopEnd), le);
        // In every case the start step follows the loop start.
        EXPECT_EQ(f.header(WaveSeqParamId::StartStep), ls);
        // The overlays are drawn again from the engine's loop.
        const auto& sliders = row->stepSeqViewController()->stepSliders();
        for (int i = 0; i < 16; ++i) {
            const int s = c.start + i;
            // A column has an overlay when its step lies in the engine's loop; in the "past the
            // end" case columns 2 and 3 (steps 18 and 19) have one, because columns 4–10 would be
            // steps 20–26.
            EXPECT_EQ(sliders[size_t(i)]->hasOverwrapView(), s >= ls && s <= le) << i;
        }
    }
}

TEST(StepSliderView, IncDecStepsOnTouchThenEveryTenthOfASecondUntilTheFingerLeaves) {
    struct Case {
        const char* what;
        double height;
        int first, later;  // after the touch; after 0.35 s more
    } const cases[] = {{"upper half", 0.25, 51, 54}, {"lower half", 0.75, 49, 46}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StepRowFixture f;
        f.lay(levels(8, 50));
        auto row = f.addRow(0, StepSeqViewModeLevel, 0, 0, true);
        HeadlessHost& host = f.page.host;
        const CGPoint at = f.column(row.get(), 2, c.height);
        host.inject({host.now(), UITouchPhaseBegan, 1, at.x, at.y});
        // The first step is written on touch-down, before any time passes.
        EXPECT_EQ(f.step(2, StepParamId::Level), c.first);
        host.advance(0.35);
        EXPECT_EQ(f.step(2, StepParamId::Level), c.later);
        // On to the next column: the repeat stops and the new column is left alone.
        const CGPoint next = f.column(row.get(), 3, c.height);
        // Moving onto column 3 ends the repeat: column 2 stays at its value and column 3 is never
        // written.
        host.inject({host.now(), UITouchPhaseMoved, 1, next.x, next.y});
        host.advance(0.5);
        EXPECT_EQ(f.step(2, StepParamId::Level), c.later);
        EXPECT_EQ(f.step(3, StepParamId::Level), 50);
        host.inject({host.now(), UITouchPhaseEnded, 1, next.x, next.y});
        host.advance(0.5);
        EXPECT_EQ(f.step(3, StepParamId::Level), 50);
        EXPECT_FALSE(row->stepSeqViewController()->isRepeating());
    }
}

TEST(StepSliderView, LiftingTheFingerStopsTheRepeatAndARowGoneMidRepeatIsNeverCalled) {
    StepRowFixture f;
    f.lay(levels(8, 50));
    auto row = f.addRow(0, StepSeqViewModeLevel, 0, 0, true);
    HeadlessHost& host = f.page.host;
    const CGPoint at = f.column(row.get(), 1, 0.25);
    host.inject({host.now(), UITouchPhaseBegan, 1, at.x, at.y});
    // The finger lifts after 0.05 s, before the first 0.1 s tick, so the level changes only once,
    // to 51.
    host.inject({host.now() + 0.05, UITouchPhaseEnded, 1, at.x, at.y});
    host.advance(0.5);
    EXPECT_EQ(f.step(1, StepParamId::Level), 51);

    host.inject({host.now(), UITouchPhaseBegan, 1, at.x, at.y});
    // A new touch adds one more at once, giving 52; the row is then destroyed while that repeat is
    // pending.
    EXPECT_EQ(f.step(1, StepParamId::Level), 52);
    row->willMoveToParentViewController(nullptr);
    row->view()->removeFromSuperview();
    row->removeFromParentViewController();
    f.rows.clear();
    row.reset();
    host.advance(0.5);
    // No tick arrives after the row is gone, so the level stays 52.
    EXPECT_EQ(f.step(1, StepParamId::Level), 52);
}

}  // namespace
}  // namespace vx
