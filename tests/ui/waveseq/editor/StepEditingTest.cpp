// Editing steps on the editor's strip against the real engine: a handle's value goes into the step
// and the crossfades of the step, its neighbours and the wrap-around stay within the durations; the
// sum of the durations stays below 32,768; the bubble names the field; the step menu's operations.
#include <algorithm>

#include "EditorFixture.h"

namespace vx {
namespace {

using test::EditorFixture;
using test::StepSpec;

// Each edit is a drag, through f.drag, of one of the step control's three handles: kDuration
// drives the duration, kCrossfade the crossfade, and kVertical whichever field the segment control
// has selected.
constexpr int kDuration = VMXWaveSeqStepControl::kRightHandle;
constexpr int kCrossfade = VMXWaveSeqStepControl::kCrossHandle;
constexpr int kVertical = VMXWaveSeqStepControl::kTopHandle;

// Parallel vectors indexed by step, read back from the engine after the edits.
struct Steps {
    std::vector<int> durations, crossfades;
};

// Reads the duration and crossfade of every step the engine holds for the edited sequence (0, 0),
// in step order, so the result is as long as the engine's step count.
Steps stepsOf(EditorFixture& f) {
    Steps s;
    for (int i = 0; i < f.engine().GetStepCount(0, 0); ++i) {
        s.durations.push_back(f.step(i, StepParamId::Duration));
        s.crossfades.push_back(f.step(i, StepParamId::Crossfade));
    }
    return s;
}

// Pairs durations[i] with crossfades[i]; crossfades must have at least as many entries as
// durations.
std::vector<StepSpec> sequence(const std::vector<int>& durations, const std::vector<int>& crossfades) {
    std::vector<StepSpec> out;
    for (size_t i = 0; i < durations.size(); ++i) out.push_back({durations[i], crossfades[i]});
    return out;
}

// One drag: the step's index, the handle constant and the value the handle is dragged to.
struct Edit {
    int step, handle, value;
};

// A row of kCrossfadeCases: the laid-out steps, the loop start set before the page opens, the
// edits applied in order and the crossfades expected after the last one.
struct CrossfadeCase {
    const char* what;
    std::vector<int> durations, crossfades;
    int loopStart;
    std::vector<Edit> edits;
    std::vector<int> expectedCrossfades;
};

// One engine page per case: each runs as a test of its own.
const CrossfadeCase kCrossfadeCases[] = {
    {"a step shortened to 1 keeps 2 x 1 - 0", {10, 10, 10}, {0, 4, 0}, 0, {{1, kDuration, 1}}, {0, 2, 0}},
    {"the previous crossfade shrinks to 2 x 3", {10, 10}, {8, 0}, 0, {{1, kDuration, 3}}, {6, 0}},
    {"and to 1 for a duration of 1", {10, 10}, {8, 0}, 0, {{1, kDuration, 3}, {1, kDuration, 1}}, {1, 0}},
    {"the next crossfade fits after this one", {10, 10, 10}, {0, 0, 6}, 0, {{1, kCrossfade, 15}}, {0, 15, 5}},
    {"the last step wraps into the loop start",
     {10, 10, 10},
     {4, 0, 0},
     0,
     {{2, kCrossfade, 20}},
     {4, 0, 16}},
    {"also into a later loop start", {10, 10, 10}, {0, 6, 0}, 1, {{2, kCrossfade, 20}}, {0, 6, 14}},
    {"a previous crossfade alone too long: this one to 0, that one to 2 x D",
     {10, 10, 10},
     {16, 4, 0},
     0,
     {{1, kDuration, 3}},
     {6, 0, 0}},
    {"the same at a duration of 1", {10, 10, 10}, {16, 4, 0}, 0, {{1, kDuration, 1}}, {1, 0, 0}},
};

class CrossfadeLimits : public ::testing::TestWithParam<CrossfadeCase> {};

// The page opens only after the loop start is set, so the controls read the final engine state.
TEST_P(CrossfadeLimits, CrossfadesStayWithinTheDurations) {
    const CrossfadeCase& c = GetParam();
    EditorFixture f;
    f.lay(sequence(c.durations, c.crossfades));
    f.engine().SetWaveSeqParam(0, 0, int(WaveSeqParamId::LoopStart), c.loopStart);
    f.open();
    for (const Edit& e : c.edits) ASSERT_TRUE(f.drag(e.step, e.handle, e.value)) << c.what;
    const Steps after = stepsOf(f);
    // In every case, each expected crossfade plus the next step's stays at most twice that next
    // step's duration, with the last step's next step being the loop start. For example, in the
    // wrap case 16 + 4 = 20 = 2 x 10, and with loop start 1, 14 + 6 = 20.
    EXPECT_EQ(after.crossfades, c.expectedCrossfades) << c.what;
    // Whatever the case, every crossfade must also land in the 0..998 range.
    for (int x : after.crossfades) EXPECT_TRUE(x >= 0 && x <= 998) << c.what;
    for (size_t i = 0; i < after.crossfades.size(); ++i)  // the controls show what the engine holds
        EXPECT_EQ(f.control(int(i))->crossValue(), after.crossfades[i]) << c.what << " step " << i;
}

// Each CrossfadeCase becomes its own test with its own fixture.
INSTANTIATE_TEST_SUITE_P(WaveSeqStepEditing, CrossfadeLimits, ::testing::ValuesIn(kCrossfadeCases));

// The expected resolutions equal N + 1, where N is twice the next step's duration less that step's
// crossfade. In the first case, 2 x 3 - 0 = 6 gives 7. In the second, step 1 is last and wraps to
// step 0, so 2 x 10 - 4 = 16 gives 17.
TEST(WaveSeqStepEditing, TheCrossfadeRangeFollowsTheNeighbours) {
    struct Case {
        std::vector<int> durations, crossfades;
        int step, resolution;
    };
    for (const Case& c : {Case{{10, 10, 3}, {4, 0, 0}, 1, 7}, Case{{10, 10}, {4, 0}, 1, 17}}) {
        EditorFixture f;
        f.lay(sequence(c.durations, c.crossfades));
        f.open();
        f.control(c.step)->sendActionsForControlEvents(UIControlEventValueChanged);  // a handle touched
        EXPECT_EQ(f.control(c.step)->crossResolution(), c.resolution);
        EXPECT_EQ(f.control(c.step)->crossMinValue(), 0);
    }
}

// 65 steps of 500 plus one of 200 make 32,700, so step 65 can grow by at most 67.
TEST(WaveSeqStepEditing, DurationsStayBelow32768Units) {
    EditorFixture f;
    std::vector<StepSpec> steps(65, StepSpec{500});
    steps.push_back({200});  // 32,700 in all
    f.lay(steps);
    f.open();
    UICollectionView* ruler = f.editor->scrollBarCollectionView();
    // The strip is scrolled to its right end so that step 65 gets a control; the ASSERT below
    // checks that it exists.
    ruler->setContentOffset({ruler->contentSize().width - ruler->bounds().size.width, 0});
    f.settle(0.2);
    ASSERT_NE(f.control(65), nullptr);
    // Either a refused drag or an engine that still holds 200 counts as refusal, since 200 + 65 x
    // 500 + 100 = 32,800.
    EXPECT_FALSE(f.drag(65, kDuration, 300) && f.step(65, StepParamId::Duration) == 300);
    EXPECT_EQ(f.step(65, StepParamId::Duration), 200);
    EXPECT_EQ(f.control(65)->horizontalValue(), 200);  // the handle went back
    // 267 brings the sum to exactly 32,767, which must be accepted.
    ASSERT_TRUE(f.drag(65, kDuration, 267));           // 32,767
    EXPECT_EQ(f.step(65, StepParamId::Duration), 267);
}

// Segment 0 selects Level, 1 selects Coarse (titled "Semi") and 2 selects Fine. The top handle of
// step 0 must write only that field.
TEST(WaveSeqStepEditing, PitchFieldsWriteTheirValueAndLeaveCrossfadesAlone) {
    struct Case {
        int segment;
        StepParamId field;
        int value;
        const char* title;
    };
    for (const Case c : {Case{1, StepParamId::Coarse, -12, "Semi"}, Case{2, StepParamId::Fine, 40, "Fine"},
                         Case{0, StepParamId::Level, 70, "Level"}}) {
        EditorFixture f;
        f.lay({{24, 8}, {24, 0}});
        f.open();
        // Setting the index in code sends no value-changed action, so the handler is called
        // directly to switch the field.
        f.editor->segmentControl()->setSelectedSegmentIndex(c.segment);
        f.editor->segmentedControlValueChanged(f.editor->segmentControl());
        f.settle();
        // A touch on the top handle shows the bubble with the field's title.
        const CGPoint top = f.handle(0, kVertical);
        // The bubble is read while the finger is down. The touch then ends 0.05 s later, before
        // the drag.
        f.page.host.inject({f.page.host.now(), UITouchPhaseBegan, 1, top.x, top.y});
        VMXTooltipView* bubble = f.editor->tooltipView();
        ASSERT_NE(bubble, nullptr) << c.title;
        ASSERT_NE(bubble->currentView(), nullptr) << c.title;
        EXPECT_EQ(bubble->currentView()->valueLabel()->text(), c.title);
        f.page.host.inject({f.page.host.now() + 0.05, UITouchPhaseEnded, 1, top.x, top.y});
        ASSERT_TRUE(f.drag(0, kVertical, c.value)) << c.title;
        EXPECT_EQ(f.step(0, c.field), c.value) << c.title;
        // The 8 and 24 are the crossfade and duration laid out for step 0, unchanged by a pitch or
        // level edit.
        EXPECT_EQ(f.step(0, StepParamId::Crossfade), 8) << c.title;
        EXPECT_EQ(f.step(0, StepParamId::Duration), 24) << c.title;
    }
}

// ---- the step menu's operations ----

TEST(WaveSeqStepMenu, InsertMovesTheLoopEndOnlyFromAtOrBeforeIt) {
    struct Case {
        int loopEnd, step, expectedLoopEnd;
    };
    // The loop end moves up by one when the insert is at or before it (2/1 and 2/2 give 3). An
    // insert after it (1/2) leaves it at 1.
    for (const Case c : {Case{2, 1, 3}, Case{2, 2, 3}, Case{1, 2, 1}}) {
        EditorFixture f;
        f.lay({{24}, {24}, {24}, {24}});
        f.engine().SetWaveSeqParam(0, 0, int(WaveSeqParamId::LoopEnd), c.loopEnd);
        f.open();
        f.editor->performStepMenuChoice(VMXWaveSeqEditViewController::StepMenuChoice::Insert, c.step);
        f.settle(1);
        ASSERT_EQ(f.engine().GetStepCount(0, 0), 5);
        // The new step goes in after the chosen one, with duration 6 and wave number 32.
        EXPECT_EQ(f.step(c.step + 1, StepParamId::Duration), 6);
        EXPECT_EQ(f.step(c.step + 1, StepParamId::WaveNumber), 32);
        EXPECT_EQ(f.waveSeq(WaveSeqParamId::LoopEnd), c.expectedLoopEnd) << c.loopEnd << "/" << c.step;
        EXPECT_EQ(f.editor->waveSeqCollectionView()->numberOfItemsInSection(0), 5);
        // Step numbers shown on the controls start at 1, so the fifth control reads 5.
        EXPECT_EQ(f.control(4)->stepNumber(), 5);
    }
}

TEST(WaveSeqStepMenu, DuplicateCopiesTheStepAGateIncluded) {
    EditorFixture f;
    // A duration of 500 is the value the step texts read as "GATE".
    f.lay({{500, 0, 80, 40}});
    // Coarse is set straight in the engine before the page opens, so the copy is checked for a
    // field that the StepSpec did not set.
    f.engine().SetStepParam(0, 0, 0, int(StepParamId::Coarse), 5);
    f.open();
    f.editor->performStepMenuChoice(VMXWaveSeqEditViewController::StepMenuChoice::Duplicate, 0);
    f.settle(1);
    ASSERT_EQ(f.engine().GetStepCount(0, 0), 2);
    for (StepParamId id : {StepParamId::WaveBank, StepParamId::WaveNumber, StepParamId::Duration,
                           StepParamId::Level, StepParamId::Coarse})
        EXPECT_EQ(f.step(1, id), f.step(0, id)) << int(id);
    EXPECT_EQ(f.step(1, StepParamId::Duration), 500);
    // After duplicating the only step, the loop end is 1.
    EXPECT_EQ(f.waveSeq(WaveSeqParamId::LoopEnd), 1);
}

TEST(WaveSeqStepMenu, DeletingTheOnlyStepLeavesAnEmptySequence) {
    EditorFixture f;
    f.lay({{48}});
    f.open();
    f.editor->performStepMenuChoice(VMXWaveSeqEditViewController::StepMenuChoice::Delete, 0);
    f.settle(1);
    EXPECT_EQ(f.engine().GetStepCount(0, 0), 0);
    EXPECT_EQ(f.editor->waveSeqCollectionView()->numberOfItemsInSection(0), 0);
    EXPECT_EQ(f.editor->getTotalDuration(), 0);
    // With no steps, the label shows only the bracketed total of 0.
    EXPECT_EQ(f.editor->totalDurationLabel()->text(), " (0)");
}

TEST(WaveSeqStepMenu, DeleteRenumbersTheStepsAfterIt) {
    EditorFixture f;
    f.lay({{24, 0, 99, 32}, {24, 0, 99, 33}, {24, 0, 99, 34}});
    f.open();
    f.editor->performStepMenuChoice(VMXWaveSeqEditViewController::StepMenuChoice::Delete, 1);
    f.settle(1);
    ASSERT_EQ(f.engine().GetStepCount(0, 0), 2);
    // After deleting step 1, the step that held wave number 34 moves to index 1.
    EXPECT_EQ(f.step(1, StepParamId::WaveNumber), 34);
    EXPECT_EQ(f.control(1)->stepNumber(), 2);
    // The two remaining steps of 24 make 48 units; in the default 4/4 a bar is 96 units, hence
    // "1/2".
    EXPECT_EQ(f.editor->totalDurationLabel()->text(), "1/2 (48)");
}

TEST(WaveSeqStepMenu, ARefusedInsertChangesNothing) {
    EditorFixture f;
    std::vector<StepSpec> steps(65, StepSpec{500});
    steps.push_back({200});
    f.lay(steps);
    f.engine().SetWaveSeqParam(0, 0, int(WaveSeqParamId::LoopEnd), 10);
    f.open();
    // The copy would add 500 to 32,700, giving 33,200, which is past the limit. The step count,
    // the strip and the loop end must all stay as they were.
    f.editor->performStepMenuChoice(VMXWaveSeqEditViewController::StepMenuChoice::Duplicate, 0);  // +500
    f.settle(1);
    EXPECT_EQ(f.engine().GetStepCount(0, 0), 66);
    EXPECT_EQ(f.editor->waveSeqCollectionView()->numberOfItemsInSection(0), 66);
    EXPECT_EQ(f.waveSeq(WaveSeqParamId::LoopEnd), 10);
}

}  // namespace
}  // namespace vx
