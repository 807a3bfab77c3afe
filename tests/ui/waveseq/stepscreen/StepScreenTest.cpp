// The step-sequence screen in its step mode on the real engine: the rows the parts give, the layout of
// both profiles, scrolling and recycling of rows, the function buttons, the play cursor, engine changes,
// the end of its timers, and its pictures.
#include <algorithm>
#include <set>

#include "StepScreenFixture.h"
#include "app/host/HostNotifications.h"
#include "platform/uikit/UIImageView.h"
#include "ui/shared/VMXMultiOscilloscopeView.h"
#include "ui/waveseq/step/VMXStepSeqViewController.h"

namespace vx {
namespace {

using test::PartSpec;
using test::StepScreenFixture;

// Reduces the screen's wave sequence info to (part, oscillator) pairs in the screen's own order,
// so that a whole row list can be compared in one expectation.
std::vector<std::pair<int, int>> rowsOf(const VMXMainStepSeqViewController& s) {
    std::vector<std::pair<int, int>> rows;
    for (const WaveSeqInfo& i : s.waveSeqInfo()) rows.push_back({i.part, i.osc});
    return rows;
}

// ---- rows ----

TEST(StepScreenRows, EachPartGivesOneRowPerOscillatorItsStructurePlays) {
    struct Case {
        int structure;
        std::vector<int> oscs;
    };
    // Structure 0 gives oscillator 0 only, 1 gives oscillators 0 and 2, and 2 gives all four;
    // structure 3 lies outside the fixture's listed structures and is expected to give no rows at
    // all.
    for (const Case& c : {Case{0, {0}}, Case{1, {0, 2}}, Case{2, {0, 1, 2, 3}}, Case{3, {}}}) {
        SCOPED_TRACE(c.structure);
        StepScreenFixture f(DeviceProfile::tablet(), {{3, c.structure, 24}});
        f.open();
        std::vector<std::pair<int, int>> expected;
        for (int osc : c.oscs) expected.push_back({3, osc});
        EXPECT_EQ(rowsOf(*f.screen), expected);
        for (const WaveSeqInfo& i : f.screen->waveSeqInfo()) EXPECT_EQ(i.stepCount, 24);
        const int n = int(c.oscs.size());
        EXPECT_EQ(f.screen->partSize(3), n);
        // The part's cell is as high as its rows, 1 pt in at top and bottom; the unused parts' are hidden.
        VMXPartOscCellView2* cell = f.screen->scrollBarContents()[3].get();
        EXPECT_EQ(cell->isHidden(), n == 0);
        if (n > 0) {
            // Each row takes contentFullHeight, and the cell is 1 pt in at top and bottom. With
            // two rows, for example, the cell is 2 × contentFullHeight − 2.
            EXPECT_NEAR(cell->frame().size.height, f.screen->contentFullHeight() * n - 2, 1e-3);
        }
        EXPECT_TRUE(f.screen->scrollBarContents()[0]->isHidden());
        for (int r = 0; r < n; ++r) {
            VMXPartOscViewController* row = f.row(r);
            ASSERT_NE(row, nullptr) << r;
            EXPECT_EQ(row->partIndex(), 3);
            EXPECT_EQ(row->oscIndex(), c.oscs[size_t(r)]);
            EXPECT_EQ(row->numberOfSteps(), 24);
            // Rows are numbered across the whole screen from 0, and each row's view sits exactly
            // in the screen's cell rectangle for that index.
            EXPECT_EQ(row->view()->frame(), f.screen->cellRect(r));
        }
        // The oscilloscope gets one data source per row, so an unused structure leaves it empty as
        // well.
        EXPECT_EQ(f.screen->oscilloscopeView()->datasource().size(), size_t(n));
    }
}

TEST(StepScreenRows, WithNoPartInUseThereAreNoRowsAndNoCells) {
    StepScreenFixture f(DeviceProfile::phone(), {});
    f.open();
    // With an empty part list, every program stays at −1 from the fixture's constructor, so no
    // part contributes rows.
    EXPECT_EQ(f.screen->numberOfItems(), 0);
    EXPECT_TRUE(f.screen->allQueuedViewControllers().empty());
    for (const auto& cell : f.screen->scrollBarContents()) EXPECT_TRUE(cell->isHidden());
    // The longest sequence is 0 here; the popover test's empty case shows the same thing as an end
    // step of −1.
    EXPECT_EQ(f.screen->getLongestWaveseq(), 0);
}

TEST(StepScreenRows, EightQuadPartsGiveThirtyTwoRowsAndScrollingRecyclesFarOnes) {
    for (const DeviceProfile& profile : {DeviceProfile::tablet(), DeviceProfile::phone()}) {
        SCOPED_TRACE(profile.name);
        std::vector<PartSpec> parts;
        // Eight parts with structure 2 and four oscillators each give 8 × 4 = 32 rows.
        for (int p = 0; p < 8; ++p) parts.push_back({p, 2, 16});
        StepScreenFixture f(profile, parts);
        f.open();
        // The fixture treats a width over 900 as a tablet; the tablet shows four rows at once and
        // the phone two.
        const int n = f.tablet() ? 4 : 2;
        ASSERT_EQ(f.screen->numberOfItems(), 32);
        EXPECT_EQ(f.screen->numberOfVisibleStepGroups(), n);
        const double H = profile.size.height;
        // Each row leaves 2 pt of gap, so n rows and their gaps fill the height exactly. With n =
        // 4, 8 pt are taken off H before it is divided by 4.
        EXPECT_DOUBLE_EQ(f.screen->contentHeight(), (H - 2 * n) / n);
        // The pitch is the row height plus its 2 pt gap, so 32 rows need 32 pitches of content.
        EXPECT_DOUBLE_EQ(f.screen->scrollView()->contentSize().height, 32 * ((H - 2 * n) / n + 2));
        // The part column needs the same content height as the rows, or the two would drift apart
        // while scrolling together.
        EXPECT_EQ(f.screen->scrollBar()->contentSize().height, f.screen->scrollView()->contentSize().height);
        // Rows 0 .. n exist (row n lies 1 pt below the visible ones); the visible ones are n.
        for (int r = 0; r <= n; ++r) EXPECT_NE(f.row(r), nullptr) << r;
        // Only the visible rows and the one just below them are prepared.
        EXPECT_EQ(f.row(n + 1), nullptr);
        EXPECT_EQ(f.screen->visibleViewControllers().size(), size_t(n));
        // The number made so far is kept so that the recycling check after the scroll can be
        // measured against it.
        const int made = f.screen->rowsCreated();

        // The user scrolls the part cells: the rows and the oscilloscope follow.
        const double pitch = f.screen->contentFullHeight();
        // The user scrolls the left column, not the rows' scroll view; the next two checks show
        // that the rows and the oscilloscope follow to the same offset.
        f.screen->scrollBar()->setContentOffset({0, pitch * 20});
        f.settle(0.1);
        EXPECT_DOUBLE_EQ(f.screen->scrollView()->contentOffset().y, pitch * 20);
        EXPECT_DOUBLE_EQ(f.screen->oscilloscopeView()->contentOffset().y, pitch * 20);
        // After scrolling to row 20, rows 20 … 19+n are visible, row 20+n lies just below them,
        // and row 19 lies just above.
        for (int r = 19; r <= 20 + n; ++r) {
            VMXPartOscViewController* row = f.row(r);
            ASSERT_NE(row, nullptr) << r;
            // Every part is quad, so row r belongs to part r / 4 and oscillator r % 4; row 21, for
            // example, is part 5, oscillator 1.
            EXPECT_EQ(row->partIndex(), r / 4) << r;
            EXPECT_EQ(row->oscIndex(), r % 4) << r;
            EXPECT_EQ(row->view()->frame(), f.screen->cellRect(r)) << r;
        }
        // The far rows were given to the near ones: one more at most was made.
        EXPECT_LE(f.screen->rowsCreated(), made + 1);
        // The pool stays bounded: the visible rows plus one neighbour on each side.
        EXPECT_LE(f.screen->allQueuedViewControllers().size(), size_t(n + 2));
        // The part cells stay level with their rows: part 5's cell starts where row 20 does.
        EXPECT_NEAR(f.screen->scrollBarContents()[5]->frame().origin.y, pitch * 20 + 1, 1);
    }
}

TEST(StepScreenRows, ARowPreparedAfterTheWindowMovedShowsTheSameWindow) {
    std::vector<PartSpec> parts;
    for (int p = 0; p < 4; ++p) parts.push_back({p, 2, 40});
    StepScreenFixture f(DeviceProfile::phone(), parts);
    f.open();
    // The window is 16 steps long and shown 1-based, so a start of 20 reads "21 - 36".
    f.screen->updateStepRange(20);
    EXPECT_EQ(f.screen->stepRangeLabel()->text(), "21 - 36");
    for (VMXPartOscViewController* row : f.screen->allQueuedViewControllers())
        EXPECT_EQ(row->startStep(), 20);
    // Scrolling nine pitches down brings in row 10, which has to be prepared after the window
    // moved and must still start at step 20.
    f.screen->scrollBar()->setContentOffset({0, f.screen->contentFullHeight() * 9});
    f.settle(0.1);
    ASSERT_NE(f.row(10), nullptr);
    EXPECT_EQ(f.row(10)->startStep(), 20);
}

// ---- layout ----

TEST(StepScreenLayout, TheLeftColumnFollowsTheTableOfEachProfile) {
    struct Case {
        DeviceProfile profile;
        double L, B, R;
        CGRect button1, parked1;
    };
    for (const Case& c : {Case{DeviceProfile::tablet(), 79, 96, 180, {4, 70, 71, 60}, {-71, 70, 71, 60}},
                          Case{DeviceProfile::phone(), 59, 70, 134, {-6, 50, 71, 40}, {-81, 50, 71, 40}}}) {
        SCOPED_TRACE(c.profile.name);
        StepScreenFixture f(c.profile, {{0, 1}});
        f.open();
        const double W = c.profile.size.width, H = c.profile.size.height;
        VMXMainStepSeqViewController& s = *f.screen;
        EXPECT_EQ(s.menuSeparationView()->frame(), CGRectMake(c.L - 1, 0, 1, H));
        EXPECT_EQ(s.scrollBar()->frame(), CGRectMake(c.L, 0, c.B, H));
        EXPECT_EQ(s.scrollView()->frame(), CGRectMake(c.L + 2 + c.B, 0, W - c.R, H));
        EXPECT_DOUBLE_EQ(CGRectGetMaxX(s.scrollView()->frame()), W - 3);
        EXPECT_EQ(s.oscilloscopeView()->frame(), s.scrollBar()->frame());
        EXPECT_EQ(s.functionButtons()[1]->frame(), c.button1);
        EXPECT_EQ(s.buttonRectOfOnscreen(1, false), c.parked1);
        // The range button is 71 pt wide and centred in the left column: on the tablet, 79 × 0.5 −
        // 35.5 = 4.
        const CGRect range = CGRectMake(c.L * 0.5 - 35.5, H - 60, 71, 50);
        EXPECT_EQ(s.stepRangeButton()->frame(), range);
        EXPECT_EQ(s.stepRangeLabel()->frame(), CGRectOffset(range, 0, -16));
        EXPECT_EQ(s.stepRangeButtonLabel()->frame(), CGRectOffset(range, 0, 20));
        EXPECT_EQ(s.stepRangeLabel()->text(), "1 - 16");
        // The cursor bar stands beside the selected button (WAVE at first).
        EXPECT_EQ(s.menuCursorView()->frame(),
                  CGRectMake(c.L - 4, 0 + (f.tablet() ? 0 : 4), 4, c.button1.size.height));
        // Image above title: both inside the button.
        for (const auto& b : s.functionButtons()) {
            const CGRect image = b->imageView()->frame(), title = b->titleLabel()->frame();
            // Each comparison allows 0.5 pt of rounding.
            EXPECT_LE(CGRectGetMaxY(image), title.origin.y + 0.5) << b->tag();
            EXPECT_GE(image.origin.y, -0.5) << b->tag();
            EXPECT_LE(CGRectGetMaxY(title), b->bounds().size.height + 0.5) << b->tag();
        }
    }
}

// The main screen gives the page its frame in steps (the window's, then the area under the header): each
// part's cell in the left column must stay as tall as the part's rows beside it, so that a wave's name and
// its trace stand in the row of its steps.
TEST(StepScreenLayout, ThePartCellsKeepTheHeightOfTheirRowsWhenThePageIsResized) {
    for (const DeviceProfile& profile : {DeviceProfile::tablet(), DeviceProfile::phone()}) {
        SCOPED_TRACE(profile.name);
        StepScreenFixture f(profile, {{0, 2}, {1, 1}});
        f.open();
        VMXMainStepSeqViewController& s = *f.screen;
        const CGRect full = s.view()->frame();
        // The page is moved 90 pt down and made 190 pt shorter, as the main screen does when it
        // fits the page under its header.
        s.view()->setFrame(
            CGRectMake(full.origin.x, full.origin.y + 90, full.size.width, full.size.height - 190));
        s.view()->layoutIfNeeded();
        // This guards that the resize really shrank the rows' area, otherwise the height checks
        // below would prove nothing.
        ASSERT_LT(s.scrollView()->bounds().size.height, full.size.height);
        for (int part : {0, 1}) {
            // Part 0 has structure 2 and so four rows; part 1 has structure 1 and so two rows,
            // oscillators 0 and 2.
            const double rows = part == 0 ? 4 : 2;
            const CGRect cell = s.scrollBarContents()[size_t(part)]->frame();
            // The expected height is multiplied in float, so DOUBLE_EQ requires the layout to
            // produce exactly that float product minus the 2 pt inset.
            EXPECT_DOUBLE_EQ(cell.size.height, double(float(s.contentFullHeight()) * float(rows)) - 2)
                << part;
        }
        // The first part's four oscillators: each one's box ends where its row ends.
        const double top = s.scrollBarContents()[0]->frame().origin.y;
        const auto& boxes = s.scrollBarContents()[0]->subViews();
        for (int osc = 0; osc < 4; ++osc)
            EXPECT_NEAR(top + CGRectGetMaxY(boxes[size_t(osc)]->frame()), CGRectGetMaxY(s.cellRect(osc)), 2)
                << osc;
    }
}

// ---- function buttons ----

TEST(StepScreenButtons, ASecondTapAccentsTheFunctionAndPutsEveryRowIntoIncDec) {
    StepScreenFixture f(DeviceProfile::tablet(), {{0, 2}});
    f.open();
    const auto rows = f.screen->allQueuedViewControllers();
    ASSERT_EQ(rows.size(), 4u);
    struct Step {
        int tap;
        StepSeqViewMode mode;
        bool incDec, loop;
    };
    // Tapping the selected function again toggles inc/dec mode and the button's accent; tapping
    // another function selects it with inc/dec off. Only LOOP puts the rows into loop mode.
    const Step script[] = {{1, StepSeqViewModeLevel, false, false}, {1, StepSeqViewModeLevel, true, false},
                           {1, StepSeqViewModeLevel, false, false}, {1, StepSeqViewModeLevel, true, false},
                           {2, StepSeqViewModeLoop, false, true},   {2, StepSeqViewModeLoop, true, true},
                           {3, StepSeqViewModePitch, false, false}, {0, StepSeqViewModeWave, false, false}};
    for (const Step& s : script) {
        f.tap(f.button(s.tap));
        f.settle(0.4);
        SCOPED_TRACE(s.tap);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(f.button(i)->isSelected(), i == s.tap) << i;
        EXPECT_EQ(f.button(s.tap)->accented(), s.incDec);
        for (VMXPartOscViewController* row : rows) {
            EXPECT_EQ(row->viewMode(), s.mode);
            EXPECT_EQ(row->incDecMode(), s.incDec);
            EXPECT_EQ(row->loopMode(), s.loop);
        }
        const CGRect b = f.screen->buttonRectOfOnscreen(s.tap, true);
        // The x of 75 is the tablet's column edge of 79 less the bar's 4 pt width, and the bar
        // follows the height of the tapped button.
        EXPECT_EQ(f.screen->menuCursorView()->frame(), CGRectMake(75, b.origin.y, 4, b.size.height));
    }
    // PARAM: every row shows the essential parameters.
    f.tap(f.button(4));
    f.settle(0.4);
    for (VMXPartOscViewController* row : rows) {
        EXPECT_EQ(row->viewMode(), StepSeqViewModeParam);
        ASSERT_NE(row->parameterViewController(), nullptr);
        EXPECT_FALSE(row->parameterViewController()->view()->isHidden());
    }
}

// ---- play cursor ----

TEST(StepScreenCursor, NotesHeldOnAQuadPartLightExactlyTheStepsItsOscillatorsPlay) {
    StepScreenFixture f(DeviceProfile::tablet(), {{0, 2, 8}});
    // Each oscillator's first steps are short by a different amount, so they stand on different steps.
    for (int osc = 0; osc < 4; ++osc) {
        CVxHost& h = f.engine();
        while (h.GetStepCount(0, osc) > 0) h.DeleteStep(0, osc, 0);
        for (int i = 0; i < 8; ++i)
            ASSERT_TRUE(h.InsertStep(0, osc, i, 10, 32, i < osc ? 1 : 500, 0, 99, 0, 0));
    }
    f.open();
    // This collects the absolute steps whose highlight is shown (the slider tag plus the row's
    // start step) and checks that the slider takes the cursor colour exactly when it is lit.
    const auto lit = [&](int r) {
        std::set<int> steps;
        for (const auto& s : f.row(r)->stepSeqViewController()->stepSliders()) {
            const bool on = !s->highlightView()->isHidden();
            if (on) steps.insert(s->tag() + f.row(r)->startStep());
            EXPECT_EQ(s->sliderBackgroundColor() == VMXPartOscViewController::cursorColor(), on);
        }
        return steps;
    };
    f.settle(0.3);
    for (int r = 0; r < 4; ++r) EXPECT_TRUE(lit(r).empty()) << "silent, row " << r;

    // Two MIDI note-ons on channel 1; two voices may rest on the same step, which is why sets are
    // compared.
    f.page.send({0x90, 60, 110});
    f.page.send({0x90, 64, 110});
    f.page.render(20);
    f.settle(0.2);  // the cursor timer has fired
    for (int r = 0; r < 4; ++r) {
        std::set<int> playing;
        // Part 0 is the only part and it is quad, so row r is oscillator r.
        for (int v = 0; v < f.engine().GetSoundingVoiceCount(0, r); ++v)
            playing.insert(f.engine().GetVoiceCurrentStep(v, 0, r));
        ASSERT_FALSE(playing.empty()) << r;
        EXPECT_EQ(lit(r), playing) << "row " << r;
    }
    EXPECT_EQ(lit(0), std::set<int>{0});
    EXPECT_FLOAT_EQ(float(VMXPartOscViewController::cursorColor().alpha()), 0.6f);
    // The notes are released so that no voice outlives the test.
    f.page.send({0x80, 60, 0});
    f.page.send({0x80, 64, 0});
    f.page.render(2);
}

// ---- engine changes and the page's end ----

TEST(StepScreenEngine, APerformancePatchOrWaveChangeResetsTheWindowAndRebuildsTheRows) {
    for (const char* name :
         {VMXHostEventPerformanceDidChange, VMXHostEventPatchDidChange, VMXHostEventWaveDidChange}) {
        SCOPED_TRACE(name);
        StepScreenFixture f(DeviceProfile::tablet(), {{0, 0, 40}});
        f.open();
        f.screen->updateStepRange(12);
        ASSERT_EQ(f.screen->stepRangeLabel()->text(), "13 - 28");
        // The engine is changed under the screen: oscillator 0 of part 0 is shortened to 20 steps,
        // and part 2 starts playing structure 1 with 30 steps.
        f.lay(0, 0, 20);
        f.play({2, 1, 30});
        NotificationCenter::defaultCenter().post(name);
        f.settle(0.2);
        EXPECT_EQ(f.screen->stepRangeLabel()->text(), "1 - 16");
        EXPECT_EQ(f.screen->stepSequenceStart(), 0);
        // The rebuilt rows reflect the new engine: part 0 with structure 0 gives one row, and part
        // 2 with structure 1 gives oscillators 0 and 2.
        EXPECT_EQ(rowsOf(*f.screen), (std::vector<std::pair<int, int>>{{0, 0}, {2, 0}, {2, 2}}));
        EXPECT_EQ(f.screen->waveSeqInfo()[0].stepCount, 20);
        for (VMXPartOscViewController* row : f.screen->allQueuedViewControllers())
            EXPECT_EQ(row->startStep(), 0);
        // The cursor timer runs again after the rebuild.
        EXPECT_TRUE(f.screen->cursorTimerRunning());
    }
}

TEST(StepScreenEngine, TimersObserversAndAnimationsDieWithThePage) {
    StepScreenFixture f(DeviceProfile::tablet(), {{0, 2}});
    f.open();
    ASSERT_TRUE(f.screen->cursorTimerRunning());
    f.page.send({0x90, 60, 110});
    f.page.render(4);
    // Teardown is started while a note still sounds and a mode switch is still animating.
    f.screen->setModeAnimated(1, true);  // a switch still animating
    f.settle(0.1);
    std::weak_ptr<VMXMainStepSeqViewController> weak = f.screen;
    f.page.host.window()->setRootViewController(nullptr);
    // Removing the root and running pending work lets the page's disappearance code run before the
    // checks below.
    f.page.host.runPending();
    EXPECT_FALSE(f.screen->cursorTimerRunning());
    EXPECT_TRUE(f.screen->allQueuedViewControllers().empty());
    EXPECT_FALSE(f.screen->oscilloscopeView()->isAnimating());
    f.screen.reset();
    // Nothing else (timer, observer or animation block) still owns the screen once the last shared
    // pointer is dropped.
    EXPECT_TRUE(weak.expired());
    // Events that follow must reach no part of the dead screen; the test passes only if these
    // calls complete.
    NotificationCenter::defaultCenter().post(VMXHostEventPerformanceDidChange);
    f.page.render(2);
    f.page.host.advance(2);
    f.page.send({0x80, 60, 0});
    f.page.render(1);
}

// ---- pictures ----

TEST(StepScreenPictures, StepsAndParameters) {
    for (const DeviceProfile& profile : {DeviceProfile::tablet(), DeviceProfile::phone()}) {
        // Part 0 gives four rows of 24 steps, part 1 two rows of 12, and part 2 one row of 32, so
        // both profiles scroll and show mixed lengths.
        StepScreenFixture f(profile, {{0, 2, 24}, {1, 1, 12}, {2, 0, 32}});
        f.open();
        // A held note puts the play cursor into the picture.
        f.page.send({0x90, 60, 100});
        f.page.render(12);
        f.settle(0.3);
        EXPECT_TRUE(test::writeScreen(f.page.host, "step-sequence-page"));
        f.tap(f.button(4));
        // The longer wait lets the switch to PARAM finish animating before the second picture is
        // taken.
        f.settle(0.6);
        EXPECT_TRUE(test::writeScreen(f.page.host, "step-sequence-parameters-page"));
        f.page.send({0x80, 60, 0});
        f.page.render(1);
    }
}

}  // namespace
}  // namespace vx
