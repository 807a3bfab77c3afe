// The wave-sequence editor page on the real engine: the strip's layout from the engine's steps, the
// totals and the bar ruler, the zoom (fitting and pinching), appending steps, the vertical field, the
// sounding steps, and its pictures.
#include <cmath>

#include "EditorFixture.h"
#include "platform/uikit/UIClock.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableView.h"
#include "ui/files/ProgramWritePopover.h"
#include "ui/files/VMXProgramWriteViewController.h"

namespace vx {
namespace {

using test::EditorFixture;
using test::StepSpec;

// ---- the strip ----

TEST(WaveSeqEditorPage, StepsLieSideBySideAndOverlapByTheirCrossfades) {
    EditorFixture f;
    // Durations 20, 24 and 16 with crossfades 0, 8 and 4.
    f.lay({{20, 0}, {24, 8}, {16, 4}});
    f.open();
    UICollectionView* strip = f.editor->waveSeqCollectionView();
    ASSERT_EQ(strip->numberOfItemsInSection(0), 3);
    // Level mode: width 5 x (duration + own crossfade / 2 + previous crossfade / 2), pulled back by the
    // previous crossfade.
    struct Case {
        int step;
        double x, width;
    };
    // Step 0: 5 × 20 = 100 at 0. Step 1: 5 × (24 + 4 + 0) = 140 at 100. Step 2: 5 × (16 + 2 + 4) =
    // 110, starting at 100 + 140 - 5 × 8 = 200.
    for (const Case c : {Case{0, 0, 100}, Case{1, 100, 140}, Case{2, 200, 110}}) {
        auto a = strip->layoutAttributesForItemAtIndexPath(NSIndexPath::indexPathForItem(c.step, 0));
        ASSERT_TRUE(a) << c.step;
        EXPECT_DOUBLE_EQ(a->frame().origin.x, c.x) << c.step;
        EXPECT_DOUBLE_EQ(a->frame().size.width, c.width) << c.step;
    }
    // Step 2 ends at 200 + 110 = 310, then the 60 pt footer.
    EXPECT_DOUBLE_EQ(strip->contentSize().width, 310 + 60);  // then the "+" footer
    ASSERT_EQ(strip->visibleCells().size(), 3u) << strip->bounds().size.width;
    EXPECT_EQ(f.control(1)->verticalValue(), 99);
    EXPECT_EQ(f.control(1)->horizontalValue(), 24);
    EXPECT_EQ(f.control(1)->crossValue(), 8);
    EXPECT_DOUBLE_EQ(f.control(1)->prevCrossOffset(), 0);
    // Step 2's shape starts 5 × 8 = 40 pt in, under step 1's crossfade; step 1 follows a step with
    // no crossfade, so its offset is 0.
    EXPECT_DOUBLE_EQ(f.control(2)->prevCrossOffset(), 40);
    // Step numbers count from 1: the third step reads 3.
    EXPECT_EQ(f.control(2)->stepNumber(), 3);

    // The Coarse and Fine fields draw no overlaps: 5 pt a unit.
    f.editor->segmentControl()->setSelectedSegmentIndex(1);
    f.editor->segmentedControlValueChanged(f.editor->segmentControl());
    f.settle();
    EXPECT_EQ(f.editor->verticalParamIndex(), int(StepParamId::Coarse));
    // Widths are 5 × duration alone (100, 120, 80), laid end to end at 0, 100 and 220.
    for (const Case c : {Case{0, 0, 100}, Case{1, 100, 120}, Case{2, 220, 80}}) {
        auto a = strip->layoutAttributesForItemAtIndexPath(NSIndexPath::indexPathForItem(c.step, 0));
        EXPECT_DOUBLE_EQ(a->frame().origin.x, c.x) << c.step;
        EXPECT_DOUBLE_EQ(a->frame().size.width, c.width) << c.step;
    }
    EXPECT_EQ(f.control(1)->sliderMode(), VMXWaveSeqStepControl::kPitchMode);
    EXPECT_EQ(f.control(1)->verticalMinValue(), -24);
    // In pitch mode the vertical range starts at -24 and the crossfade reads 0.
    EXPECT_EQ(f.control(1)->crossValue(), 0);
}

TEST(WaveSeqEditorPage, ATapInAnOverlapReachesTheNextStep) {
    EditorFixture f;
    // Step 0 is 5 × (20 + 10) = 150 wide; step 1 starts 100 pt back, at 50, and is 5 × (20 + 10) =
    // 150 wide.
    f.lay({{20, 20}, {20, 0}});  // step 0 reaches 100 pt into step 1
    f.open();
    int tapped = -1;
    // The spy records which item asked to open the wave browser, the result of a tap on a step's
    // body.
    struct Spy : VMXWaveSeqCellCollectionViewCellDelegate {
        int* tapped;
        UICollectionView* strip;
        void waveseqCellLevelSliderValueChanged(VMXWaveSeqCellCollectionViewCell*) override {}
        void waveseqCellStoppedChanging() override {}
        void openWaveseqBrowser(VMXWaveSeqCellCollectionViewCell* c) override {
            *tapped = strip->indexPathForCell(c)->item();
        }
        void controlLongPressFired(VMXWaveSeqCellCollectionViewCell*) override {}
    } spy;
    spy.tapped = &tapped;
    spy.strip = f.editor->waveSeqCollectionView();
    // Visible cells report to the spy for this test; the loop at the end hands them back to the
    // editor.
    for (const auto& cell : spy.strip->visibleCells())
        static_cast<VMXWaveSeqCellCollectionViewCell*>(cell.get())->setDelegate(&spy);
    // Step 0 spans 0..150 with its slope falling from x 50 (top) to 150 (base); step 1 starts at 50 and
    // rises to its top at 150. Halfway down at x 140 lies right of step 0's slope, inside step 1.
    const double h = spy.strip->bounds().size.height;
    const double baseY = h - 30;
    f.page.host.tap(f.onStrip({140, h / 2}));
    EXPECT_EQ(tapped, 1);
    f.page.host.advance(1);
    // Near the base at x 30 only step 0 lies under the point.
    f.page.host.tap(f.onStrip({30, baseY}));
    EXPECT_EQ(tapped, 0);
    for (const auto& cell : spy.strip->visibleCells())
        static_cast<VMXWaveSeqCellCollectionViewCell*>(cell.get())->setDelegate(f.editor.get());
}

// ---- totals and the ruler ----

TEST(WaveSeqEditorPage, TotalsReadInBarsOfTheTimeSignature) {
    EditorFixture f;
    f.lay({{96}});
    f.open();
    struct Case {
        std::vector<StepSpec> steps;
        const char* text;
        int bars;
    };
    // Each case is the steps, the total label and the ruler's bar count; 96 units make a bar and
    // 500 reads GATE. Every count is the whole bars in the total plus two, e.g. 500 → 5 + 2 = 7.
    const Case cases[] = {
        {{{96}}, "1 bar (96)", 3},
        {{{96}, {24, 0}}, "1 bar + 1/4 (120)", 3},
        {{{24}}, "1/4 (24)", 2},
        {{{96}, {96}}, "2 bars (192)", 4},
        {{{96}, {1}}, "1 bar + 1 (97)", 3},
        {{{500}}, "GATE (500)", 7},
        {{{60, 0}, {40, 12}}, "1 bar + 1/16T (100)", 3},  // the last crossfade counts for the ruler only
    };
    for (const Case& c : cases) {
        f.lay(c.steps);
        f.refresh();
        EXPECT_EQ(f.editor->totalDurationLabel()->text(), c.text);
        EXPECT_EQ(f.editor->scrollBarCollectionView()->numberOfItemsInSection(0), c.bars) << c.text;
    }
}

TEST(WaveSeqEditorPage, AnEmptySequenceCountsNothing) {
    EditorFixture f;
    f.lay({{48}});
    f.open();
    // The only step is deleted behind the editor's back, then the page refreshes.
    f.engine().DeleteStep(0, 0, 0);
    f.refresh();
    EXPECT_EQ(f.engine().GetStepCount(0, 0), 0);
    EXPECT_EQ(f.editor->getTotalDuration(), 0);
    // With no steps the label has no bar text, only the count " (0)"; the zoom stays 1, the ruler
    // keeps 2 items and the footer sits at x 0.
    EXPECT_EQ(f.editor->totalDurationLabel()->text(), " (0)");
    EXPECT_DOUBLE_EQ(f.editor->waveSeqCollectionViewZoom(), 1);
    EXPECT_EQ(f.editor->scrollBarCollectionView()->numberOfItemsInSection(0), 2);
    EXPECT_EQ(f.editor->waveSeqCollectionView()->numberOfItemsInSection(0), 0);
    auto footer = f.editor->waveSeqLayout()->layoutAttributesForSupplementaryViewOfKind(
        UICollectionElementKindSectionFooter, NSIndexPath::indexPathForItem(0, 0));
    EXPECT_DOUBLE_EQ(footer->frame().origin.x, 0);
}

TEST(WaveSeqEditorPage, APartWithoutAProgramShowsOneBarUnderAVeil) {
    EditorFixture f;
    f.lay({{96}});
    // Program -1 leaves the part unused: the page shows one ruler bar, no steps, and its curtain.
    f.engine().SetPartParam(0, PartParamId::Program, -1);
    ASSERT_FALSE(f.engine().IsPartUsed(0));
    f.open();
    EXPECT_EQ(f.editor->scrollBarCollectionView()->numberOfItemsInSection(0), 1);
    EXPECT_EQ(f.editor->waveSeqCollectionView()->numberOfItemsInSection(0), 0);
    EXPECT_FALSE(f.editor->curtainView()->isHidden());
}

// ---- zoom ----

TEST(WaveSeqEditorPage, TheZoomFitsTheSequenceWithinItsLimits) {
    EditorFixture f;
    f.lay({{96}});
    f.open();
    const double strip = f.editor->waveSeqCollectionView()->bounds().size.width;
    struct Case {
        std::vector<StepSpec> steps;
        double zoom;
    };
    // Each case is the steps and the zoom expected: 96 units are 480 pt and fit at 1; 200 units
    // are 1000 pt, which fit but leave no room for the 60 pt footer, so on a 900 pt strip the zoom
    // is 840 / 1000 = 0.84; 384 units need 1920 pt; twenty 500-unit steps bottom out at 0.15.
    const std::vector<Case> cases = {
        {{{96}}, 1},                                             // fits at 1
        {{{100}, {100}}, (strip - 60) / 1000.0},                 // fits, but the "+" would not
        {{{96}, {96}, {96}, {96}}, (strip - 60) / (5 * 384.0)},  // shrunk to fit with the footer
        {std::vector<StepSpec>(20, StepSpec{500}), 0.15},        // never below 0.15
    };
    for (const Case& c : cases) {
        f.lay(c.steps);
        f.refresh();
        EXPECT_NEAR(f.editor->waveSeqCollectionViewZoom(), c.zoom, 1e-9) << c.steps.size();
    }
    // The last case leaves the zoom at 0.15, and step numbers are hidden below 0.6.
    EXPECT_FALSE(f.control(0)->shouldShowStepNum());  // below 0.6
}

TEST(WaveSeqEditorPage, APinchZoomsWithinItsLimitsOnly) {
    EditorFixture f;
    f.lay({{48}, {48}, {48}});
    f.open();
    ASSERT_DOUBLE_EQ(f.editor->waveSeqCollectionViewZoom(), 1);
    const CGPoint a = f.onStrip({200, 100}), b = f.onStrip({300, 100});
    auto& host = f.page.host;
    double t = host.now() + 1;
    // Fingers 100 pt apart closing to 40 pt: scale 0.4.
    host.play({{t, UITouchPhaseBegan, 1, a.x, a.y}, {t, UITouchPhaseBegan, 2, b.x, b.y}});
    host.play(
        {{t + 0.1, UITouchPhaseMoved, 1, a.x + 20, a.y}, {t + 0.1, UITouchPhaseMoved, 2, b.x - 20, b.y}});
    host.play(
        {{t + 0.2, UITouchPhaseMoved, 1, a.x + 30, a.y}, {t + 0.2, UITouchPhaseMoved, 2, b.x - 30, b.y}});
    EXPECT_NEAR(f.editor->waveSeqCollectionViewZoom(), 0.4, 1e-9);
    EXPECT_FALSE(f.control(0)->shouldShowStepNum());
    // 1 pt apart would be 0.01: refused, the zoom stays.
    host.play(
        {{t + 0.3, UITouchPhaseMoved, 1, a.x + 49.5, a.y}, {t + 0.3, UITouchPhaseMoved, 2, b.x - 49.5, b.y}});
    EXPECT_NEAR(f.editor->waveSeqCollectionViewZoom(), 0.4, 1e-9);
    // A move with no time passed changes nothing either.
    host.play(
        {{t + 0.3, UITouchPhaseMoved, 1, a.x + 10, a.y}, {t + 0.3, UITouchPhaseMoved, 2, b.x - 10, b.y}});
    EXPECT_NEAR(f.editor->waveSeqCollectionViewZoom(), 0.4, 1e-9);
    // Fingers 200 pt apart from a start of 100 give 2, above the 0.6 where step numbers show
    // again.
    host.play(
        {{t + 0.4, UITouchPhaseMoved, 1, a.x - 50, a.y}, {t + 0.4, UITouchPhaseMoved, 2, b.x + 50, b.y}});
    EXPECT_NEAR(f.editor->waveSeqCollectionViewZoom(), 2, 1e-9);
    EXPECT_TRUE(f.control(0)->shouldShowStepNum());
    host.play(
        {{t + 0.5, UITouchPhaseEnded, 1, a.x - 50, a.y}, {t + 0.5, UITouchPhaseEnded, 2, b.x + 50, b.y}});
    f.settle(1);
    auto step1 = f.editor->waveSeqCollectionView()->layoutAttributesForItemAtIndexPath(
        NSIndexPath::indexPathForItem(1, 0));
    // At zoom 2 a 48-unit step is 2 × 5 × 48 = 480 pt wide.
    EXPECT_DOUBLE_EQ(step1->frame().size.width, 2 * 5 * 48);

    // Above 14 is refused too.
    t = host.now() + 1;
    // Fingers 2 pt apart spreading to 22 pt would scale by 11, taking 2 to 22, past the 14
    // ceiling, so the zoom stays 2.
    const CGPoint c = f.onStrip({400, 100}), d = f.onStrip({402, 100});
    host.play({{t, UITouchPhaseBegan, 1, c.x, c.y}, {t, UITouchPhaseBegan, 2, d.x, d.y}});
    host.play(
        {{t + 0.1, UITouchPhaseMoved, 1, c.x - 10, c.y}, {t + 0.1, UITouchPhaseMoved, 2, d.x + 10, d.y}});
    EXPECT_NEAR(f.editor->waveSeqCollectionViewZoom(), 2, 1e-9);  // 2 x 11 = 22
    host.play({{t + 0.2, UITouchPhaseEnded, 1, c.x, c.y}, {t + 0.2, UITouchPhaseEnded, 2, d.x, d.y}});
}

TEST(WaveSeqEditorPage, ControlAndTheWheelZoomTheStripOnTheDesktop) {
    EditorFixture f;
    f.lay({{48}, {48}, {48}});
    f.open();
    auto& host = f.page.host;
    const CGPoint over = f.onStrip({200, 100});
    // Three notches up (wheel up zooms in), e^(0.0025 x 120) each: the first begins the pinch.
    for (int notch = 0; notch < 3; ++notch) {
        host.scrollWheel(over, {0, -120}, UIKeyModifierControl);
        f.settle(0.05);
    }
    EXPECT_GT(f.editor->waveSeqCollectionViewZoom(), 1.5);
    EXPECT_LE(f.editor->waveSeqCollectionViewZoom(), 14);
    f.settle(0.5);  // the wheel pinch ends after a pause
    // The second gesture starts from the zoom left by the first; five down notches give e^0.9 ×
    // e^-1.5 = e^-0.6, about 0.55.
    for (int notch = 0; notch < 5; ++notch) {
        host.scrollWheel(over, {0, 120}, UIKeyModifierControl);
        f.settle(0.05);
    }
    EXPECT_NEAR(f.editor->waveSeqCollectionViewZoom(), std::exp(0.3 * 3) * std::exp(-0.3 * 5), 0.01);
}

TEST(WaveSeqEditorPage, TheDismissLayerAndTheVeilFollowThePageSize) {
    EditorFixture f;
    f.lay({{48}});
    f.open();
    // The dismiss button starts hidden; after the frame change it and the curtain cover the view's
    // own 800 × 500 bounds, the strip spans 800 pt and the ruler ends at the bottom edge.
    EXPECT_TRUE(f.editor->dismissButton()->isHidden());
    f.editor->view()->setFrame(CGRectMake(0, 60, 800, 500));  // the container's content area
    f.settle(0.1);
    EXPECT_EQ(f.editor->dismissButton()->frame(), CGRectMake(0, 0, 800, 500));
    EXPECT_EQ(f.editor->curtainView()->frame(), CGRectMake(0, 0, 800, 500));
    EXPECT_DOUBLE_EQ(f.editor->waveSeqCollectionView()->bounds().size.width, 800);
    EXPECT_DOUBLE_EQ(CGRectGetMaxY(f.editor->scrollBarCollectionView()->frame()), 500);
}

// ---- appending ----

TEST(WaveSeqEditorPage, PlusAppendsTheDefaultStepAndMovesTheLoopEnd) {
    EditorFixture f;
    // A 24-unit step and then a GATE step of 500.
    f.lay({{24}, {500}});
    f.open();
    UICollectionView* strip = f.editor->waveSeqCollectionView();
    auto* footer = dynamic_cast<waveseqCollectionFooterView*>(strip->supplementaryViewForElementKind(
        UICollectionElementKindSectionFooter, NSIndexPath::indexPathForItem(0, 0)));
    ASSERT_NE(footer, nullptr);
    UIButton* plus = footer->footerButton();
    // A tap at (18, 18) inside the footer's plus button.
    f.page.host.tap(plus->convertPointToView({18, 18}, nullptr));
    f.settle(1);
    ASSERT_EQ(f.engine().GetStepCount(0, 0), 3);
    EXPECT_EQ(f.step(2, StepParamId::WaveBank), 10);  // bank 2 is taken as the ROM list
    EXPECT_EQ(f.step(2, StepParamId::WaveNumber), 32);
    EXPECT_EQ(f.step(2, StepParamId::Duration), 6);
    EXPECT_EQ(f.step(2, StepParamId::Crossfade), 0);
    EXPECT_EQ(f.step(2, StepParamId::Level), 99);
    EXPECT_EQ(f.step(1, StepParamId::Duration), 6);  // the GATE before it became a sixteenth
    // The new step is the third, so the loop end moves to index 2; the total 24 + 6 + 6 = 36 reads
    // "1/4D".
    EXPECT_EQ(f.waveSeq(WaveSeqParamId::LoopEnd), 2);
    EXPECT_EQ(strip->numberOfItemsInSection(0), 3);
    EXPECT_EQ(f.control(2)->stepNumber(), 3);
    EXPECT_EQ(f.editor->totalDurationLabel()->text(), "1/4D (36)");
}

// ---- write ----

TEST(WaveSeqEditorPage, WriteOpensTheWriteDialogOnTheOscillatorsSequenceInAPopover) {
    EditorFixture f;
    f.lay({{48}});
    // The oscillator plays wave bank 19 number 5, which the write dialog must target.
    f.engine().SetOscParam(0, 0, OscParamId::WaveBank, 19);
    f.engine().SetOscParam(0, 0, OscParamId::WaveNumber, 5);
    f.open();
    UIButton* write = f.editor->writeButton();
    f.page.host.tap(write->convertPointToView({10, 10}, nullptr));
    f.settle(0.5);
    // The page presents a navigation popover anchored on the write button, with the write dialog
    // on top.
    auto* navigation = dynamic_cast<ProgramWritePopover*>(f.editor->presentedViewController());
    ASSERT_NE(navigation, nullptr);
    EXPECT_EQ(navigation->modalPresentationStyle(), UIModalPresentationPopover);
    EXPECT_EQ(navigation->popoverPresentationController()->sourceView(), write);
    auto* dialog = dynamic_cast<VMXProgramWriteViewController*>(navigation->topViewController());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mode(), kWriteModeWaveSeq);
    EXPECT_EQ(dialog->targetBank(), 19);
    EXPECT_EQ(dialog->targetIndex(), 5);
    // USER 2, slot 5: the sequence the oscillator plays is marked.
    const auto selected = dialog->tableView()->indexPathForSelectedRow();
    ASSERT_TRUE(selected.has_value());
    // Bank 19 is shown as section 1, so slot 5 is row 5 there; section 0 lists 32 rows.
    EXPECT_EQ(selected->section(), 1);
    EXPECT_EQ(selected->row(), 5);
    EXPECT_EQ(dialog->tableView()->numberOfRowsInSection(0), 32);
}

// ---- the engine plays what the page edits ----

TEST(WaveSeqEditorPage, ALevelDraggedToZeroSilencesTheStep) {
    EditorFixture f;
    f.lay({{500}});
    f.open();
    // Note-on for key 60 at velocity 110; 30 renders give a peak from the sounding step.
    f.page.send({0x90, 60, 110});
    f.page.render(30);
    const float sounding = f.page.peak();
    EXPECT_GT(sounding, 0.01f);
    f.page.send({0x80, 60, 0});
    // The top handle sets the level; dragging it to 0 writes 0 to the engine's step.
    ASSERT_TRUE(f.drag(0, VMXWaveSeqStepControl::kTopHandle, 0));
    EXPECT_EQ(f.step(0, StepParamId::Level), 0);
    f.page.render(200);  // the release and the effects' tails die away
    f.page.resetPeak();
    f.page.send({0x90, 60, 110});
    f.page.render(30);
    // After the tails die out and the peak is reset, a new note must reach less than a hundredth
    // of the first peak.
    EXPECT_LT(f.page.peak(), sounding / 100);
    f.page.send({0x80, 60, 0});
    f.page.render(2);
}

TEST(WaveSeqEditorPage, ADurationDragMovesTheSequenceClock) {
    EditorFixture f;
    f.lay({{500}, {500}});
    f.open();
    f.page.send({0x90, 60, 110});
    f.page.render(4);
    // Both steps are GATE, so the voice holds on step 0 while the key is down.
    EXPECT_EQ(f.engine().GetVoiceCurrentStep(0, 0, 0), 0);  // a GATE step holds
    // The right handle sets the duration; 1 makes step 0 pass at once for the next note.
    ASSERT_TRUE(f.drag(0, VMXWaveSeqStepControl::kRightHandle, 1));
    EXPECT_EQ(f.step(0, StepParamId::Duration), 1);
    f.page.send({0x80, 60, 0});
    f.page.render(4);
    f.page.send({0x90, 62, 110});
    f.page.render(20);  // a step of one unit passes at once
    const int voices = f.engine().GetSoundingVoiceCount(0, 0);
    ASSERT_GE(voices, 1);
    bool moved = false;  // the new note's voice stands on the second step
    // Any voice on the second step counts, since the released note's voice may still sound on step
    // 0.
    for (int v = 0; v < voices; ++v) moved = moved || f.engine().GetVoiceCurrentStep(v, 0, 0) == 1;
    EXPECT_TRUE(moved);
    f.page.send({0x80, 62, 0});
    f.page.render(2);
}

// ---- sounding steps ----

TEST(WaveSeqEditorPage, ANoteOnADualProgramLightsOnlyThisOscillatorsSteps) {
    EditorFixture f;
    // Structure 1 gives the program an oscillator C to edit; the editor opens on it as the current
    // oscillator.
    f.engine().SetProgramParam(0, ProgramParamId::Structure, 1);
    ASSERT_EQ(f.engine().GetProgramParam(0, ProgramParamId::Structure), 1);
    f.lay({{500}, {500}}, 0);       // A stays on its first step
    f.lay({{1}, {500}, {500}}, 2);  // C moves on to its second at once
    f.engine().SetCurrentOsc(2);
    f.page.host.runPending();
    f.open();
    ASSERT_EQ(f.editor->oscIndex(), 2);
    // Steps show at 0.6 opacity until they sound.
    EXPECT_FLOAT_EQ(f.control(1)->shapeLayer()->opacity(), 0.6f);  // nothing sounds yet
    f.page.send({0x90, 60, 110});
    f.page.render(20);
    ASSERT_EQ(f.engine().GetVoiceCurrentStep(0, 0, 2), 1);
    // Opacity follows the engine only when the page's timer ticks, so time is advanced before it
    // is read.
    f.page.host.advance(0.1);  // timer ticks
    EXPECT_FLOAT_EQ(f.control(1)->shapeLayer()->opacity(), 1.0f);
    // Only step 1 of oscillator C, where the voice stands, shows at full opacity.
    EXPECT_FLOAT_EQ(f.control(0)->shapeLayer()->opacity(), 0.6f);
    EXPECT_FLOAT_EQ(f.control(2)->shapeLayer()->opacity(), 0.6f);
    f.page.send({0x80, 60, 0});
    f.page.render(2);
}

TEST(WaveSeqEditorPage, TheTimerAndObserversStopWhenThePageGoes) {
    EditorFixture f;
    f.lay({{96}});
    f.open();
    ASSERT_TRUE(f.editor->timer() && f.editor->timer()->isValid());
    TimerRef timer = f.editor->timer();
    std::weak_ptr<VMXWaveSeqEditViewController> weak = f.editor;
    // Taking the page out of the window must stop its timer.
    f.page.host.window()->setRootViewController(nullptr);
    f.page.host.runPending();
    EXPECT_FALSE(timer->isValid());
    f.editor.reset();
    // Once the test drops its pointer the editor is freed, so nothing else holds it.
    EXPECT_TRUE(weak.expired());
    // A step change after the editor is gone must reach no freed observer while time runs on.
    f.engine().SetStepParam(0, 0, 0, int(StepParamId::WaveNumber), 40);  // a notification nobody hears
    f.page.host.advance(1);
}

// ---- a new wave name on a step ----

TEST(WaveSeqEditorPage, ANewWaveOnAStepRenamesItsControl) {
    EditorFixture f;
    f.lay({{96, 0, 99, 32}, {96, 0, 99, 33}});
    f.open();
    const std::string before = f.control(1)->waveStepName();
    // Step 1 changes from wave 33 to 60 in the engine, and pending work delivers the change.
    f.engine().SetStepParam(0, 0, 1, int(StepParamId::WaveNumber), 60);
    f.page.host.runPending();
    char name[11] = {};
    // The engine's name comes in an 11-byte zeroed buffer; trailing spaces are trimmed before it
    // is compared with the control's name.
    f.engine().GetWaveName(10, 60, name);
    std::string expected(name);
    while (!expected.empty() && expected.back() == ' ') expected.pop_back();
    EXPECT_EQ(f.control(1)->waveStepName(), expected);
    EXPECT_NE(f.control(1)->waveStepName(), before);
}

// ---- pictures ----

class WaveSeqEditorScreens : public ::testing::TestWithParam<const char*> {};

TEST_P(WaveSeqEditorScreens, LevelAndCoarsePages) {
    EditorFixture f(DeviceProfile::fromSetting(GetParam()));
    // Five steps with varied durations, crossfades, levels and waves; the fourth also sets coarse
    // and fine. Three coarse values are then set on steps 1, 2 and 4.
    f.lay({{48, 0, 99, 32}, {24, 12, 70, 120}, {36, 16, 85, 200}, {24, 0, 50, 300, 10, 7}, {48, 8, 99, 410}});
    f.engine().SetStepParam(0, 0, 1, int(StepParamId::Coarse), 12);
    f.engine().SetStepParam(0, 0, 2, int(StepParamId::Coarse), -7);
    f.engine().SetStepParam(0, 0, 4, int(StepParamId::Coarse), 24);
    f.open();
    f.page.send({0x90, 60, 110});
    f.page.render(10);
    f.page.host.advance(0.1);
    // A finger on step 3's crossfade handle: its bubble shows the crossfade.
    const CGPoint cross = f.handle(2, VMXWaveSeqStepControl::kCrossHandle);
    f.page.host.inject({f.page.host.now(), UITouchPhaseBegan, 1, cross.x, cross.y});
    f.settle(0.3);
    ASSERT_NE(f.editor->tooltipView(), nullptr);
    EXPECT_EQ(f.editor->tooltipView()->currentView()->valueLabel()->text(), "XFade");
    EXPECT_TRUE(test::writeScreen(f.page.host, "wave-sequence-editor-page"));
    // The touch ends and the note is released before the page switches to Coarse for the second
    // picture.
    f.page.host.inject({f.page.host.now(), UITouchPhaseEnded, 1, cross.x, cross.y});
    f.page.send({0x80, 60, 0});
    f.page.render(2);

    f.editor->segmentControl()->setSelectedSegmentIndex(1);
    f.editor->segmentedControlValueChanged(f.editor->segmentControl());
    f.settle();
    EXPECT_TRUE(test::writeScreen(f.page.host, "wave-sequence-editor-coarse-page"));
}

// Each picture is taken on a tablet and on a phone.
INSTANTIATE_TEST_SUITE_P(Profiles, WaveSeqEditorScreens, ::testing::Values("tablet", "phone"));

}  // namespace
}  // namespace vx
