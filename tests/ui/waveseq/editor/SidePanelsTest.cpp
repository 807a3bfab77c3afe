// The editor's side panels on the real engine with scripted touches: "Settings" and a tap on a step's
// body slide the settings panel and the step wave browser in at the right three sevenths of the page,
// one at a time (opening the other cross-fades them), and the dismiss layer, CLOSE and the engine's
// changes take them out again.
#include <algorithm>

#include "EditorFixture.h"
#include "app/host/HostNotifications.h"
#include "ui/shared/NavigationRequests.h"

namespace vx {
namespace {

using test::EditorFixture;
using test::StepSpec;

// Compares raw pointers against the parent's child list, so a controller counts as a child only if
// that very object is in childViewControllers().
bool isChild(UIViewController* parent, UIViewController* child) {
    const auto& children = parent->childViewControllers();
    return std::any_of(children.begin(), children.end(), [&](const auto& c) { return c.get() == child; });
}

// Each post of VMXHostBrowserDidClosed from any sender bumps count while token keeps the observer
// registered. The lambda holds this, so each counter is used as a local that stays in place for
// one test.
struct ClosingCounter {
    ClosingCounter() {
        token = NotificationCenter::defaultCenter().addObserver(VMXHostBrowserDidClosed, nullptr,
                                                                [this](const Notification&) { ++count; });
    }
    int count = 0;
    ObserverToken token;
};

class SidePanels : public ::testing::Test {
  protected:
    // Tablet is the default profile; the phone and screenshot tests build their own fixture
    // instead.
    explicit SidePanels(const DeviceProfile& profile = DeviceProfile::tablet()) : f(profile) {}
    void SetUp() override {
        // Steps on card 14 (waves 32..47), the ROM list and card 12.
        f.lay({{48, 0, 99, 40, 14}, {48, 8, 99, 100, 10}, {48, 0, 99, 50, 12}, {48}});
        // After open(), f.editor holds the editor page, and every test here reaches the panels
        // through it.
        f.open();
    }
    CGRect page() { return f.editor->view()->bounds(); }
    // Right three sevenths of the page at full height; for a 700 pt wide page that is x = 700 -
    // 300 = 400, width 300.
    CGRect openFrame() {
        const CGRect r = page();
        return CGRectMake(r.size.width - r.size.width * 3 / 7, 0, r.size.width * 3 / 7, r.size.height);
    }
    // Compares each field within 1e-6, because three sevenths of a width is rarely an exact
    // double.
    void expectFrame(const CGRect& got, const CGRect& want) {
        EXPECT_NEAR(got.origin.x, want.origin.x, 1e-6);
        EXPECT_NEAR(got.origin.y, want.origin.y, 1e-6);
        EXPECT_NEAR(got.size.width, want.size.width, 1e-6);
        EXPECT_NEAR(got.size.height, want.size.height, 1e-6);
    }
    // Goes through hit-testing at the button's centre in window coordinates, unlike
    // otherParamButtonPushed, which the other tests call directly.
    void pressSettings() { f.tapAt(test::centreInWindow(f.editor->otherParamEditButton())); }
    // A point of the page above the strip (in the bar with the segments), outside the panels.
    CGPoint offStrip() { return f.editor->view()->convertPointToView({page().size.width * 0.4, 8}, nullptr); }

    EditorFixture f;
};

TEST_F(SidePanels, SettingsSlidesInAtTheRightAndOutPastTheEdge) {
    pressSettings();
    VMXWaveSeqOtherParamViewController* panel = f.editor->otherParamVc();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(isChild(f.editor.get(), panel));
    // The panel edits the same oscillator as the editor and reports back to it.
    EXPECT_EQ(panel->oscIndex(), f.editor->oscIndex());
    EXPECT_EQ(panel->delegate(), f.editor.get());
    expectFrame(panel->view()->frame(), openFrame());
    // While a panel is open, the dismiss layer shows and the total duration label is hidden.
    EXPECT_FALSE(f.editor->dismissButton()->isHidden());
    EXPECT_TRUE(f.editor->totalDurationLabel()->isHidden());

    // "Settings" again closes it: it slides to 10 pt past the edge in 0.3 s and leaves the page.
    std::shared_ptr<UIView> panelView = panel->viewRef();
    // A second press of the same button toggles the open panel closed.
    f.editor->otherParamButtonPushed(f.editor->otherParamEditButton());
    EXPECT_EQ(f.editor->otherParamVc(), nullptr);
    // The pointer is cleared at once, but the view stays in the editor until the slide ends.
    EXPECT_EQ(panelView->superview(), f.editor->view());  // still sliding
    // 0.35 s lets the 0.3 s slide finish.
    f.settle(0.35);
    EXPECT_DOUBLE_EQ(panelView->frame().origin.x, page().size.width + 10);
    EXPECT_EQ(panelView->superview(), nullptr);
    EXPECT_TRUE(f.editor->childViewControllers().empty());
    EXPECT_FALSE(f.editor->totalDurationLabel()->isHidden());
    // The layer stays until the next tap, which it takes and goes.
    EXPECT_FALSE(f.editor->dismissButton()->isHidden());
    // The layer takes this tap and hides, and nothing else reacts to it.
    f.tapAt(offStrip());
    EXPECT_TRUE(f.editor->dismissButton()->isHidden());
    EXPECT_EQ(f.editor->otherParamVc(), nullptr);
}

TEST_F(SidePanels, TheFirstTapOnThePageClosesTheSettingsPanelWhereverItLands) {
    // Both landing spots are tried. On the strip, the tap would otherwise open the browser on step
    // 0, so a null browser shows that the layer swallowed it.
    for (bool onStrip : {false, true}) {
        pressSettings();
        ASSERT_NE(f.editor->otherParamVc(), nullptr);
        f.tapAt(onStrip ? f.stepBody(0) : offStrip());
        EXPECT_EQ(f.editor->otherParamVc(), nullptr) << onStrip;
        EXPECT_EQ(f.editor->wavSeqBrowser(), nullptr) << "the tap went no further";
        EXPECT_TRUE(f.editor->dismissButton()->isHidden());
    }
}

// Step 0 was laid out in SetUp on card 14 with wave 40.
TEST_F(SidePanels, ATapOnAStepOpensTheBrowserOnItsWave) {
    f.tapStep(0);
    R5WavSeqProgramBrowserViewController* browser = f.editor->wavSeqBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->isActive());
    EXPECT_EQ(browser->browserType(), BrowserTypeWaveSeqStep);
    EXPECT_EQ(browser->stepNum(), 0);
    EXPECT_EQ(browser->waveIndex(), 0);
    EXPECT_EQ(browser->cardIndex(), 14);
    EXPECT_EQ(browser->currentCardIndex(), 14);
    EXPECT_EQ(browser->soundIndex(), 40);
    expectFrame(browser->view()->frame(), openFrame());
    EXPECT_TRUE(f.editor->totalDurationLabel()->isHidden());
    ASSERT_TRUE(f.editor->currentCellPath().has_value());
    EXPECT_EQ(f.editor->currentCellPath()->item(), 0);
    // The grid lists card 14 with wave 40 marked.
    WaveSeqSoundSelector* grid = browser->soundView();
    ASSERT_EQ(grid->programTable()->indexPathsForSelectedItems().size(), 1u);
    // Card 14's items start at wave 32, so wave 40 is item 40 - 32 = 8.
    EXPECT_EQ(grid->programTable()->indexPathsForSelectedItems()[0].item(), 40 - 32);
}

TEST_F(SidePanels, AnotherStepRetargetsTheOpenBrowserAndTheSameStepChangesNothing) {
    f.tapStep(0);
    R5WavSeqProgramBrowserViewController* browser = f.editor->wavSeqBrowser();
    ASSERT_NE(browser, nullptr);
    // The first tap on the strip only takes the layer away; the browser stays.
    f.tapAt(f.stepBody(2));
    EXPECT_TRUE(f.editor->dismissButton()->isHidden());
    EXPECT_EQ(f.editor->wavSeqBrowser(), browser);
    EXPECT_EQ(browser->stepNum(), 0);
    // Now the step itself.
    f.tapStep(2);
    EXPECT_EQ(f.editor->wavSeqBrowser(), browser);
    EXPECT_EQ(browser->stepNum(), 2);
    // Card 12 comes from step 2's layout in SetUp.
    EXPECT_EQ(browser->currentCardIndex(), 12);
    EXPECT_EQ(browser->soundView()->stepNum(), 2);
    browser->setCurrentCardIndex(11);  // the user looks at another card
    // A re-read would reset the card to 12, so keeping 11 shows that tapping the already shown
    // step is ignored.
    f.tapStep(2);
    EXPECT_EQ(browser->currentCardIndex(), 11) << "the same step re-reads nothing";
    EXPECT_TRUE(browser->isActive());
}

TEST_F(SidePanels, ATapOutsideTheStripClosesTheBrowser) {
    f.tapStep(1);
    std::shared_ptr<UIView> browserView = f.editor->wavSeqBrowser()->viewRef();
    // The off-strip point lies on the dismiss layer, so this one tap hides the layer and closes
    // the browser.
    f.tapAt(offStrip());
    EXPECT_EQ(f.editor->wavSeqBrowser(), nullptr);
    EXPECT_TRUE(f.editor->dismissButton()->isHidden());
    EXPECT_EQ(browserView->superview(), nullptr);
    EXPECT_FALSE(f.editor->totalDurationLabel()->isHidden());
}

TEST_F(SidePanels, OpeningOnePanelCrossFadesTheOther) {
    // Browser over settings.
    pressSettings();
    std::shared_ptr<UIView> settingsView = f.editor->otherParamVc()->viewRef();
    // The cell for item 1 is fetched directly, because a real tap here would hit the dismiss
    // layer.
    auto* cell = dynamic_cast<VMXWaveSeqCellCollectionViewCell*>(
        f.editor->waveSeqCollectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(1, 0)).get());
    ASSERT_NE(cell, nullptr);
    f.editor->openWaveseqBrowser(cell);  // the layer lies over the strip: as the cell reports a tap
    R5WavSeqProgramBrowserViewController* browser = f.editor->wavSeqBrowser();
    ASSERT_NE(browser, nullptr);
    expectFrame(browser->view()->frame(), openFrame());
    // The new panel starts at its open frame but fully transparent: it fades in rather than
    // sliding.
    EXPECT_DOUBLE_EQ(browser->view()->presentationAlpha(), 0);
    // The old panel stays registered until the fade ends.
    EXPECT_NE(f.editor->otherParamVc(), nullptr);
    f.settle(0.35);
    EXPECT_EQ(f.editor->otherParamVc(), nullptr);
    EXPECT_EQ(settingsView->superview(), nullptr);
    EXPECT_DOUBLE_EQ(browser->view()->alpha(), 1);
    // After the fade, only the new panel is a child.
    EXPECT_EQ(f.editor->childViewControllers().size(), 1u);

    // Settings over the browser.
    std::shared_ptr<UIView> browserView = browser->viewRef();
    // A null sender is accepted; the editor opens settings over the browser the same way.
    f.editor->otherParamButtonPushed(nullptr);
    VMXWaveSeqOtherParamViewController* panel = f.editor->otherParamVc();
    ASSERT_NE(panel, nullptr);
    expectFrame(panel->view()->frame(), openFrame());
    EXPECT_DOUBLE_EQ(panel->view()->presentationAlpha(), 0);
    f.settle(0.35);
    EXPECT_EQ(f.editor->wavSeqBrowser(), nullptr);
    EXPECT_EQ(browserView->superview(), nullptr);
    EXPECT_DOUBLE_EQ(panel->view()->alpha(), 1);
    EXPECT_EQ(f.editor->childViewControllers().size(), 1u);
    // The label stays hidden because one panel is still open after the swap.
    EXPECT_TRUE(f.editor->totalDurationLabel()->isHidden()) << "a panel is still open";
}

TEST_F(SidePanels, CloseSlidesTheBrowserOutAndTheLayerWaitsForTheNextTap) {
    ClosingCounter closings;
    f.tapStep(0);
    R5WavSeqProgramBrowserViewController* browser = f.editor->wavSeqBrowser();
    std::shared_ptr<UIView> browserView = browser->viewRef();
    // CLOSE posts exactly one closing notification, deactivates the browser and clears the
    // editor's pointer at once.
    browser->closeButtonPushed();
    EXPECT_EQ(closings.count, 1);
    EXPECT_FALSE(browser->isActive());
    EXPECT_EQ(f.editor->wavSeqBrowser(), nullptr);
    f.settle(0.35);
    // The browser leaves by the same 10 pt overshoot slide as the settings panel.
    EXPECT_DOUBLE_EQ(browserView->frame().origin.x, page().size.width + 10);
    EXPECT_EQ(browserView->superview(), nullptr);
    EXPECT_FALSE(f.editor->dismissButton()->isHidden());
    // A closing posted by another browser finds nothing open here.
    NotificationCenter::defaultCenter().post(VMXHostBrowserDidClosed);
    f.settle(0.1);
    EXPECT_TRUE(f.editor->childViewControllers().empty());
}

// Whatever makes the strip show another sequence stops the browser once, and its grid then writes
// nowhere, also while it slides out.
TEST_F(SidePanels, ASelectionChangeStopsTheBrowserOnceAndLaterTapsWriteNothing) {
    // Each case pairs a label for the failure output with the change to apply.
    struct Case {
        const char* what;
        std::function<void(EditorFixture&)> change;
    };
    const Case cases[] = {
        {"current part",
         [](EditorFixture& f) {
             // Part 1's Program param is set to 0 before part 1 becomes current.
             f.engine().SetPartParam(1, PartParamId::Program, 0);
             f.engine().SetCurrentPart(1);
         }},
        {"current oscillator", [](EditorFixture& f) { f.engine().SetCurrentOsc(1); }},
        {"performance", [](EditorFixture& f) { f.editor->performanceDidChange(); }},
        {"wave", [](EditorFixture& f) { f.editor->waveDidChange(); }},
    };
    for (const Case& c : cases) {
        // Each round starts from part 0 and oscillator 0, and settles so the previous round's
        // changes and slides have finished.
        f.engine().SetCurrentPart(0);
        f.engine().SetCurrentOsc(0);
        f.settle(0.5);
        f.tapStep(0);
        R5WavSeqProgramBrowserViewController* browser = f.editor->wavSeqBrowser();
        ASSERT_NE(browser, nullptr) << c.what;
        UICollectionView* grid = browser->soundView()->programTable();
        // Grid item 2's window position is taken while the browser is still open, so the same spot
        // can be tapped after it is told to close.
        auto cell = grid->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(2, 0));
        ASSERT_NE(cell, nullptr);
        const CGPoint item = test::centreInWindow(cell.get());
        // The counter is created after the browser opens, so it counts only closings caused by the
        // change.
        ClosingCounter closings;
        c.change(f);
        // Runs queued host work so that engine-side changes reach the editor before the checks.
        f.page.host.runPending();
        EXPECT_EQ(closings.count, 1) << c.what;
        EXPECT_EQ(f.editor->wavSeqBrowser(), nullptr) << c.what;
        // Step 0's bank and wave number are saved so the late tap can be shown to write nothing.
        const int before[] = {f.step(0, StepParamId::WaveBank), f.step(0, StepParamId::WaveNumber)};
        // Taps the old grid item while the browser is still sliding out.
        f.page.host.tap(item);  // mid-slide
        f.settle(0.4);
        EXPECT_EQ(f.step(0, StepParamId::WaveBank), before[0]) << c.what;
        EXPECT_EQ(f.step(0, StepParamId::WaveNumber), before[1]) << c.what;
        EXPECT_TRUE(f.editor->childViewControllers().empty()) << c.what;
        // Clears the dismiss layer the closing left behind, so the next round's tapStep reaches
        // the step.
        f.tapAt(offStrip());  // the layer
    }
}

TEST_F(SidePanels, APickInTheBrowserWritesTheTappedStepAndTheStripRedraws) {
    f.tapStep(1);
    WaveSeqSoundSelector* grid = f.editor->wavSeqBrowser()->soundView();
    auto cell = grid->programTable()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(75, 0));
    // The cell exists only if the list scrolled near step 1's wave 100.
    ASSERT_NE(cell, nullptr) << "the ROM list scrolled to wave 100";
    f.tapAt(test::centreInWindow(cell.get()));
    EXPECT_EQ(f.step(1, StepParamId::WaveBank), 10);
    // Item 75 maps to wave number 32 + 75 = 107 in bank 10, using the same 32 offset seen on card
    // 14.
    EXPECT_EQ(f.step(1, StepParamId::WaveNumber), 32 + 75);
    EXPECT_NE(f.editor->wavSeqBrowser(), nullptr) << "the panel stays open for further picks";
}

TEST(SidePanelsPhone, TheSettingsPanelStartsHalfAsWideAndTheBrowserThreeSevenths) {
    EditorFixture f(DeviceProfile::phone());
    f.lay({{48}, {48}});
    f.open();
    const CGRect r = f.editor->view()->bounds();
    f.editor->otherParamButtonPushed(nullptr);
    VMXWaveSeqOtherParamViewController* panel = f.editor->otherParamVc();
    ASSERT_NE(panel, nullptr);
    // presentationFrame gives the in-flight start: just past the right edge (x = width) and half
    // the page wide.
    const CGRect start = panel->view()->presentationFrame();
    EXPECT_DOUBLE_EQ(start.origin.x, r.size.width);
    EXPECT_DOUBLE_EQ(start.size.width, r.size.width / 2);
    f.settle(0.35);
    // Once settled, the phone panel has the same three-sevenths width as on a tablet.
    EXPECT_NEAR(panel->view()->frame().size.width, r.size.width * 3 / 7, 1e-9);
    f.editor->dismissOtherVc();
    f.settle(0.35);
    // The layer left by the dismissal takes this tap, so the next tapStep reaches step 0.
    f.tapAt(f.stepBody(0));  // the layer
    ASSERT_TRUE(f.editor->dismissButton()->isHidden());
    f.tapStep(0);
    R5WavSeqProgramBrowserViewController* browser = f.editor->wavSeqBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_NEAR(browser->view()->frame().size.width, r.size.width * 3 / 7, 1e-9);
}

TEST(SidePanelsLifetime, PanelsDieWithThePageAndAPressRestoresThePerformance) {
    EditorFixture f;
    f.lay({{48, 0, 99, 40, 14}, {48}});
    f.open();
    f.tapStep(0);
    // A weak pointer lets the test see the browser die without keeping it alive.
    std::weak_ptr<UIViewController> browser = f.editor->wavSeqBrowser()->weak_from_this();
    UICollectionView* grid = f.editor->wavSeqBrowser()->soundView()->programTable();
    const CGPoint item =
        test::centreInWindow(grid->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(3, 0)).get());
    // Copies the edit performance's kSize bytes before the touch, to compare against later.
    const std::vector<uint8_t> edit(f.engine().editPerformance().data(),
                                    f.engine().editPerformance().data() + PerformanceData::kSize);
    auto& host = f.page.host;
    // A touch begins on grid item 3 and is not lifted, so the browser auditions that wave.
    host.inject({host.now(), UITouchPhaseBegan, 1, item.x, item.y});
    f.settle(0.4);  // auditioning
    // The audition changed the edit performance, so the later equality check is meaningful.
    ASSERT_FALSE(std::equal(edit.begin(), edit.end(), f.engine().editPerformance().data()));
    // Another page replaces the editor while the finger is down.
    f.page.show(std::make_shared<UIViewController>());
    // Drops the fixture's reference after the page is replaced, so the page no longer holds the
    // editor.
    f.editor.reset();
    f.settle(0.5);
    EXPECT_TRUE(browser.expired());
    // With the editor gone, the edit performance is back to the saved bytes.
    EXPECT_TRUE(std::equal(edit.begin(), edit.end(), f.engine().editPerformance().data()));
    // The late lift and closing post reach a page with no editor; the test only needs them to run
    // through.
    host.inject({host.now(), UITouchPhaseEnded, 1, item.x, item.y});
    f.settle(0.2);
    NotificationCenter::defaultCenter().post(VMXHostBrowserDidClosed);  // nobody left to hear it
    f.page.host.runPending();
}

// ---- pictures ----

class SidePanelScreens : public ::testing::TestWithParam<const char*> {};

TEST_P(SidePanelScreens, TheSettingsPanelAndTheBrowserOverTheEditor) {
    // The test parameter names the device profile setting.
    EditorFixture f(DeviceProfile::fromSetting(GetParam()));
    f.lay({{48, 0, 99, 40, 14}, {24, 8, 80, 100, 10, 12}, {36, 0, 60, 50, 12}, {48, 0, 90, 36, 15}});
    f.open();
    f.editor->otherParamButtonPushed(nullptr);
    f.settle(0.5);
    // Saves a picture of the settled settings panel under that name.
    EXPECT_TRUE(test::writeScreen(f.page.host, "wave-sequence-settings-panel"));
    f.editor->dismissOtherVc();
    f.settle(0.5);
    // The first tap after the dismissal removes the layer, so tapStep(1) reaches the step.
    f.tapAt(f.stepBody(0));  // the layer
    f.tapStep(1);
    ASSERT_NE(f.editor->wavSeqBrowser(), nullptr);
    EXPECT_TRUE(test::writeScreen(f.page.host, "step-wave-browser"));
}

// Runs the pictures once on a tablet and once on a phone.
INSTANTIATE_TEST_SUITE_P(Profiles, SidePanelScreens, ::testing::Values("tablet", "phone"));

}  // namespace
}  // namespace vx
