// The step-sequence screen's mixer mode and the switch between its modes, the menu of a part cell's
// oscillator box (CHANGE, EDIT), a mixer row's EDIT button, and the mixer's picture.
#include "StepScreenFixture.h"
#include "ui/kit/PickerDatasource.h"
#include "ui/kit/VMXTableViewController.h"
#include "ui/shared/ScreenPage.h"
#include "ui/shared/VMXMultiOscilloscopeView.h"

namespace vx {
namespace {

using test::PostedRequests;
using test::StepScreenFixture;

// In step mode the five function buttons are WAVE to PARAM; only the first is selected, none is
// accented, and each sits at its onscreen rectangle, while the step-range button and label are
// fully opaque.
void expectStepButtons(StepScreenFixture& f) {
    const char* titles[] = {"WAVE", "LEVEL", "LOOP", "PITCH", "PARAM"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(f.button(i)->titleForState(UIControlStateNormal), titles[i]) << i;
        EXPECT_FALSE(f.button(i)->isHidden()) << i;
        EXPECT_EQ(f.button(i)->isSelected(), i == 0) << i;
        EXPECT_FALSE(f.button(i)->accented()) << i;
        EXPECT_EQ(f.button(i)->frame(), f.screen->buttonRectOfOnscreen(i, true)) << i;
    }
    EXPECT_FALSE(f.screen->stepRangeButton()->isHidden());
    EXPECT_DOUBLE_EQ(f.screen->stepRangeButton()->alpha(), 1);
    EXPECT_DOUBLE_EQ(f.screen->stepRangeLabel()->alpha(), 1);
}

// In mixer mode only MIXER and MIDI remain, MIXER is selected and not accented, and buttons 2–4
// and the step-range controls are hidden.
void expectMixerButtons(StepScreenFixture& f) {
    EXPECT_EQ(f.button(0)->titleForState(UIControlStateNormal), "MIXER");
    EXPECT_EQ(f.button(1)->titleForState(UIControlStateNormal), "MIDI");
    EXPECT_TRUE(f.button(0)->isSelected());
    EXPECT_FALSE(f.button(0)->accented());
    EXPECT_EQ(f.button(0)->accentedButtonImage(), nullptr);
    for (int i = 2; i < 5; ++i) EXPECT_TRUE(f.button(i)->isHidden()) << i;
    EXPECT_TRUE(f.screen->stepRangeButton()->isHidden());
    EXPECT_TRUE(f.screen->stepRangeLabel()->isHidden());
    EXPECT_TRUE(f.screen->stepRangeButtonLabel()->isHidden());
}

TEST(StepScreenModes, MixerRowsArriveOneAfterAnotherAndLeaveNothingOnTheWayBack) {
    StepScreenFixture f(DeviceProfile::tablet(), {{0, 2}, {1, 1}});
    f.open();
    // LOOP accented before the switch: after it, the first function without accent.
    f.tap(f.button(2));
    f.settle(0.4);
    // A second tap on the already selected LOOP accents it, as the assert checks; the switch to
    // mixer must then drop the accent.
    f.tap(f.button(2));
    f.settle(0.4);
    ASSERT_TRUE(f.button(2)->accented());
    // The step rows are taken before the switch, so the test can check afterwards that they remain
    // but are faded out.
    const auto rows = f.screen->allQueuedViewControllers();
    const double t0 = f.page.host.now();
    f.screen->setModeAnimated(1, true);
    const auto& strips = f.screen->partViewControllers();
    ASSERT_EQ(strips.size(), 8u);
    // Strip i starts moving 0.3 + 0.1 i s after the switch began and takes 0.2 s.
    for (int i = 0; i < 7; ++i) {
        // Sampled 0.05 s into strip i's own slide: strip i is part-way through its fade while
        // strip i + 1 has not started; for i = 2 the sample falls at t0 + 0.55.
        f.page.host.advanceTo(t0 + 0.3 + 0.1 * i + 0.05);
        EXPECT_GT(strips[size_t(i)]->view()->presentationAlpha(), 0.0) << i;
        EXPECT_LT(strips[size_t(i)]->view()->presentationAlpha(), 1.0) << i;
        EXPECT_DOUBLE_EQ(strips[size_t(i + 1)]->view()->presentationAlpha(), 0.0) << i;
    }
    f.settle(1.0);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(strips[size_t(i)]->view()->frame(), f.screen->cellRect(i)) << i;
        EXPECT_DOUBLE_EQ(strips[size_t(i)]->view()->presentationAlpha(), 1.0) << i;
        EXPECT_EQ(strips[size_t(i)]->mode(), PartParameterRowModeMixer);
    }
    expectMixerButtons(f);
    // The step rows are kept but left fully transparent.
    for (VMXPartOscViewController* row : rows) EXPECT_DOUBLE_EQ(row->view()->alpha(), 0);
    // Each part cell is one row high.
    for (const auto& cell : f.screen->scrollBarContents())
        EXPECT_NEAR(cell->frame().size.height, f.screen->contentFullHeight() - 2, 1e-3);
    // MIDI sends the mixer rows their MIDI columns; a second tap is never an accent.
    f.tap(f.button(1));
    f.settle(0.4);
    f.tap(f.button(1));
    f.settle(0.4);
    EXPECT_FALSE(f.button(1)->accented());
    for (const auto& strip : strips) EXPECT_EQ(strip->mode(), PartParameterRowModeMidi);

    // Back to step mode, the strips leave both the screen's list and the scroll view.
    f.screen->setModeAnimated(0, true);
    f.settle(1.0);
    EXPECT_TRUE(f.screen->partViewControllers().empty());
    for (const auto& sub : f.screen->scrollView()->subviews())
        EXPECT_EQ(dynamic_cast<VMXPartParameterViewController*>(sub->viewController()), nullptr);
    expectStepButtons(f);
    // The rows come back in Wave mode with increment/decrement and loop off, even though LOOP was
    // accented before the switch.
    for (VMXPartOscViewController* row : f.screen->allQueuedViewControllers()) {
        EXPECT_DOUBLE_EQ(row->view()->alpha(), 1);
        EXPECT_EQ(row->viewMode(), StepSeqViewModeWave);
        EXPECT_FALSE(row->incDecMode());
        EXPECT_FALSE(row->loopMode());
    }
}

TEST(StepScreenModes, AskingForTheModeItIsInChangesNothing) {
    StepScreenFixture f(DeviceProfile::phone(), {{0, 0}});
    // open(1) opens the screen already in mixer mode.
    f.open(1);
    ASSERT_EQ(f.screen->partViewControllers().size(), 8u);
    const CGRect before = f.button(0)->frame();
    // Asking for the current mode starts no animation: 0.1 s later the button's presentation frame
    // has not moved.
    f.screen->setModeAnimated(1, true);
    f.page.host.advance(0.1);
    EXPECT_EQ(f.button(0)->presentationFrame(), before);
    EXPECT_EQ(f.screen->partViewControllers().size(), 8u);
    expectMixerButtons(f);
}

TEST(StepScreenModes, QuickDoubleSwitchesEndWithOnlyTheLastModesRows) {
    struct Case {
        int from;
        double gap;
    };
    // Each case switches away and back after a gap, either short or long against the 0.3 s strip
    // delay; in every case only the mode switched back to may keep visible content.
    for (const Case c : {Case{0, 0.05}, Case{1, 0.05}, Case{0, 0.35}, Case{1, 0.25}}) {
        SCOPED_TRACE(c.from);
        SCOPED_TRACE(c.gap);
        StepScreenFixture f(DeviceProfile::tablet(), {{0, 2}});
        f.open(c.from);
        f.screen->setModeAnimated(1 - c.from, true);
        f.settle(c.gap);
        f.screen->setModeAnimated(c.from, true);
        f.settle(1.2);
        if (c.from == 0) {
            EXPECT_TRUE(f.screen->partViewControllers().empty());
            expectStepButtons(f);
            ASSERT_FALSE(f.screen->allQueuedViewControllers().empty());
            for (VMXPartOscViewController* row : f.screen->allQueuedViewControllers())
                EXPECT_DOUBLE_EQ(row->view()->presentationAlpha(), 1);
        } else {
            ASSERT_EQ(f.screen->partViewControllers().size(), 8u);
            for (const auto& strip : f.screen->partViewControllers())
                EXPECT_DOUBLE_EQ(strip->view()->presentationAlpha(), 1);
            expectMixerButtons(f);
            for (VMXPartOscViewController* row : f.screen->allQueuedViewControllers())
                EXPECT_DOUBLE_EQ(row->view()->alpha(), 0);
        }
        // The screen reports the mode it started in.
        EXPECT_EQ(f.screen->mode(), c.from);
    }
}

// ---- the oscillator box menu ----

VMXTableViewController* openMenu(StepScreenFixture& f, int part, int box) {
    VMXPartOscCellView2* cell = f.screen->scrollBarContents()[size_t(part)].get();
    // Returns null when the cell has no box at that index, so a caller's ASSERT_NE reports it
    // instead of indexing out of range.
    if (size_t(box) >= cell->subViews().size()) return nullptr;
    f.tap(cell->subViews()[size_t(box)].get());
    f.settle(0.6);
    // The presented controller is cast, so anything other than a table menu also gives null.
    return dynamic_cast<VMXTableViewController*>(f.screen->presentedViewController());
}

void choose(StepScreenFixture& f, VMXTableViewController* menu, int row) {
    // Chooses row `row` of the menu's first section, then calls the screen's selection method
    // directly, as a real pick would.
    menu->setValue(pickerValue(pickerSectionItems(menu->datasource(), 0), row));
    f.screen->vmxTableViewControllerValueSelected(menu);
}

TEST(StepScreenMenu, ChangeAsksForTheWaveBrowserOfTheOscillatorOrThePatchBrowserOfThePart) {
    struct Case {
        int mode, box;
        int type, osc;
    };
    // Step mode, box 2 opens the wave browser for oscillator 2; mixer mode, box 0 opens the patch
    // browser for oscillator 0.
    for (const Case c : {Case{0, 2, BrowserTypeWave, 2}, Case{1, 0, BrowserTypePatch, 0}}) {
        SCOPED_TRACE(c.mode);
        StepScreenFixture f(DeviceProfile::tablet(), {{0, 0}, {1, 1}});
        f.open(c.mode);
        VMXTableViewController* menu = openMenu(f, 1, c.box);
        ASSERT_NE(menu, nullptr);
        // The menu tag is part · 4 + oscillator; part 1 with oscillator 2 gives 6.
        EXPECT_EQ(menu->tag(), 4 + c.osc);
        EXPECT_EQ(menu->value(), -1);
        EXPECT_FALSE(menu->hasHeaderView());
        EXPECT_EQ(menu->preferredContentSize(), CGSizeMake(170, 100));
        EXPECT_EQ(pickerTitle(pickerSectionItems(menu->datasource(), 0), 0), "CHANGE");
        EXPECT_EQ(pickerTitle(pickerSectionItems(menu->datasource(), 0), 1), "EDIT");
        test::PostedRequests posted;
        choose(f, menu, 0);
        f.settle(0.6);
        // CHANGE posts exactly one browser request and closes the menu.
        ASSERT_EQ(posted.posted.size(), 1u);
        EXPECT_EQ(posted.posted[0].name, VMXHostBrowserButtonPushed);
        const BrowserRequest r = browserRequestFrom(posted.posted[0].info);
        EXPECT_EQ(r.type, c.type);
        EXPECT_EQ(r.part, 1);
        EXPECT_EQ(r.osc, c.osc);
        EXPECT_EQ(f.screen->presentedViewController(), nullptr);
    }
}

TEST(StepScreenMenu, EditMakesThePartAndOscillatorCurrentAndSlidesOutToTheEditor) {
    struct Case {
        int mode, box, osc;
    };
    for (const Case c : {Case{0, 3, 3}, Case{1, 0, 0}}) {
        SCOPED_TRACE(c.mode);
        StepScreenFixture f(DeviceProfile::tablet(), {{2, 2}});
        // The current oscillator is set to 1 beforehand, so the test sees EDIT replace it with the
        // box's oscillator: 3 in step mode, 0 in mixer mode.
        f.engine().SetCurrentOsc(1);
        f.open(c.mode);
        VMXTableViewController* menu = openMenu(f, 2, c.box);
        ASSERT_NE(menu, nullptr);
        // Part 2 gives 8 + oscillator.
        EXPECT_EQ(menu->tag(), 2 * 4 + c.osc);
        PostedRequests posted;
        choose(f, menu, 1);
        EXPECT_EQ(f.engine().settings().currentPart, 2);
        EXPECT_EQ(f.engine().settings().currentOsc, c.osc);
        // At 0.2 s nothing has been posted yet: the page request comes only after the slide out,
        // by 0.5 s.
        f.page.host.advance(0.2);
        EXPECT_TRUE(posted.posted.empty());
        f.settle(0.3);
        ASSERT_EQ(posted.posted.size(), 1u);
        EXPECT_EQ(posted.posted[0].name, VMXHostScreenTransitionDidRequested);
        const ScreenPageRequest r = screenPageRequestFrom(posted.posted[0].info);
        EXPECT_EQ(r.page, ScreenPageWave);
        EXPECT_EQ(r.transition, ScreenTransitionSlideIn);
        // The slide out leaves the oscilloscope transparent and the scroll bar past the left edge.
        EXPECT_DOUBLE_EQ(f.screen->oscilloscopeView()->alpha(), 0);
        EXPECT_LT(CGRectGetMaxX(f.screen->scrollBar()->frame()), 0);
    }
}

TEST(StepScreenMenu, AMixerRowsEditButtonKeepsTheCurrentOscillator) {
    StepScreenFixture f(DeviceProfile::tablet(), {{5, 2}});
    f.engine().SetCurrentOsc(2);
    f.open(1);
    PostedRequests posted;
    // Calls the screen's strip delegate directly, as a tap on part 5's EDIT button would; the part
    // changes, but the current oscillator stays 2.
    f.screen->vmxPartParameterViewController(f.screen->partViewControllers()[5].get(), 5);
    EXPECT_EQ(f.engine().settings().currentPart, 5);
    EXPECT_EQ(f.engine().settings().currentOsc, 2);
    f.settle(0.4);
    ASSERT_EQ(posted.posted.size(), 1u);
    EXPECT_EQ(screenPageRequestFrom(posted.posted[0].info).page, ScreenPageWave);
    // Every strip has faded out by the time the request is posted.
    EXPECT_DOUBLE_EQ(f.screen->partViewControllers()[0]->view()->alpha(), 0);
}

TEST(StepScreenMenu, DismissingTheMenuWithoutAChoiceSendsNothing) {
    StepScreenFixture f(DeviceProfile::tablet(), {{0, 2}});
    f.open();
    ASSERT_NE(openMenu(f, 0, 2), nullptr);
    PostedRequests posted;
    // The menu is closed directly, with no row chosen.
    f.screen->dismissViewControllerAnimated(true, nullptr);
    f.settle(0.6);
    EXPECT_EQ(f.screen->presentedViewController(), nullptr);
    EXPECT_TRUE(posted.posted.empty());
}

TEST(StepScreenPictures, Mixer) {
    for (const DeviceProfile& profile : {DeviceProfile::tablet(), DeviceProfile::phone()}) {
        StepScreenFixture f(profile, {{0, 2}, {1, 1}, {3, 0}});
        f.open();
        f.screen->setModeAnimated(1, true);
        // Settles for 1.6 s, long enough for the staggered strip arrivals timed in the first test
        // to end before the picture is taken.
        f.settle(1.6);
        EXPECT_TRUE(test::writeScreen(f.page.host, "mixer-page"));
    }
}

}  // namespace
}  // namespace vx
