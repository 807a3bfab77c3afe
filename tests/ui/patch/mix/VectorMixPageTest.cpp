// The vector mix page on the real engine: what each structure enables, what the controls and the
// envelope drags write, the popover lists, the live voice dots and the life of its timer.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/host/HostNotifications.h"
#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UITableView.h"
#include "tests/support/PageFixture.h"
#include "tests/support/Screens.h"
#include "tools/vx_uidemo/mix/MixPageBoard.h"
#include "tools/vx_uidemo/stage/PageStageController.h"
#include "ui/kit/VMXWaveParamNames.h"
#include "ui/shared/NavigationRequests.h"

namespace vx {
namespace {

namespace P = ProgramParamId;

struct MixPage : test::PageFixture {
    explicit MixPage(const DeviceProfile& profile = DeviceProfile::tablet()) : PageFixture(profile) {
        board = std::make_shared<MixPageBoard>();
        stage = std::make_shared<PageStageController>(board, PageStageController::Place::EditorPage);
        page.show(stage);
        settle();
    }
    VMXMorphEditViewController* mix() const { return board->page(); }
    CVxHost* engine() const { return page.engine(); }
    // Every read and write below goes to the engine's current part, so a test that changes the
    // current part also changes where param() and set() point.
    int part() const { return engine()->settings().currentPart; }
    int param(int index) const { return engine()->GetProgramParam(part(), index); }
    // Writes the value straight into the engine and then runs the host's pending work, so the page
    // has taken in the change before the caller checks any control.
    void set(int index, int value) {
        engine()->SetProgramParam(part(), index, value);
        page.host.runPending();
    }
    void showPane(int pane) {
        // Switching panes is done through the real tab button, and the 0.1 s settle lets the pane
        // switch finish before the caller looks at what is hidden.
        tap(mix()->tabButton(pane));
        settle(0.1);
    }
    void hide() {
        // Clearing the root view controller takes the stage and the mix page off screen; the
        // pending work lets the page's disappearance handling run, and this is what makes the
        // board drop its page.
        page.host.window()->setRootViewController(nullptr);
        page.host.runPending();
    }
    VMXTableViewController* presentedList() const {
        // Gives nullptr when nothing is presented or when the presented controller is not a
        // VMXTableViewController, so callers ASSERT on it before use.
        return dynamic_cast<VMXTableViewController*>(mix()->presentedViewController());
    }
    void pickRow(VMXTableViewController* list, int row) {
        UITableView* table = list->tableView();
        // The row's middle is converted to window coordinates (a nullptr target view) and tapped
        // through the host like a finger; the 0.5 s settle lets the choice be written and the
        // popover close.
        const CGRect r = table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
        page.host.tap(table->convertPointToView({CGRectGetMidX(r), CGRectGetMidY(r)}, nullptr));
        settle(0.5);
    }
    int visibleRowOtherThan(VMXTableViewController* list, int skip) {
        // Finds a row that a real tap would reach: its centre must lie inside the window bounds
        // and the window's hit test there must land inside that row's cell. A row can be in the
        // table yet off screen or covered, and a tap there would miss it.
        UITableView* table = list->tableView();
        const CGRect window = page.host.window()->bounds();
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
            const CGRect r = table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
            const CGPoint c = table->convertPointToView({CGRectGetMidX(r), CGRectGetMidY(r)}, nullptr);
            UIView* hit = page.host.window()->hitTest(c, nullptr);
            UIView* cell = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)).get();
            // A null cell means the row is not displayed, so that row is passed over; the first
            // row that meets every condition wins, and -1 means there is none.
            if (row != skip && CGRectContainsPoint(window, c) && hit && cell && hit->isDescendantOfView(cell))
                return row;
        }
        return -1;
    }
    std::shared_ptr<MixPageBoard> board;
    std::shared_ptr<PageStageController> stage;
};

TEST(VectorMixPage, TheStructureEnablesItsModulationAndItsOscillators) {
    MixPage m;
    // Each case gives a structure, whether modulation X (mods 0 and 1) and Y (mods 2 and 3) are
    // enabled, the enabled oscillators and the editor mode; for example structure 1 enables
    // oscillators 0 and 2 and only the X mods.
    struct Case {
        int structure;
        bool x, y;
        bool osc[4];
        int editorMode;
    } cases[] = {{0, false, false, {true, false, false, false}, 0},
                 {1, true, false, {true, false, true, false}, 1},
                 {2, true, true, {true, true, true, true}, 2}};
    for (const Case& c : cases) {
        m.set(P::Structure, c.structure);
        VMXMorphEditViewController* mix = m.mix();
        // Exactly one of the three structure toggles is lit, the one whose index equals the
        // structure.
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ((s == 0   ? mix->singleButton()
                       : s == 1 ? mix->dualButton()
                                : mix->quadButton())
                          ->isOn(),
                      s == c.structure);
        for (int i = 0; i < 4; ++i) {
            const bool enabled = i < 2 ? c.x : c.y;
            EXPECT_EQ(mix->modButton(i)->isEnabled(), enabled) << c.structure << " mod " << i;
            EXPECT_EQ(mix->modKnob(i)->isEnabled(), enabled) << c.structure << " mod " << i;
            EXPECT_EQ(mix->oscButton(i)->isEnabled(), c.osc[i]) << c.structure << " osc " << i;
            EXPECT_EQ(mix->levelSlider(i)->isEnabled(), c.osc[i]) << c.structure << " osc " << i;
            EXPECT_EQ(mix->mixLabels()[size_t(i)]->isEnabled(), c.osc[i]) << c.structure << " osc " << i;
        }
        EXPECT_EQ(mix->mixerEditView()->mode(), c.editorMode);
        // Only the single structure leaves the mix path empty; dual and quad both draw one.
        EXPECT_EQ(mix->mixerEditView()->pathLayer()->path().isEmpty(), c.structure == 0);
    }
}

TEST(VectorMixPage, TheStructureTogglesActAsRadioButtonsAndTheLitOneWritesNothing) {
    MixPage m;
    // Starting from dual means the first tap lands on the toggle that is already lit.
    m.set(P::Structure, 1);
    int writes = 0;
    // The token keeps the observer registered for the rest of the test; each part patch change
    // notification adds one to writes, so a count of 0 proves the lit toggle posted nothing.
    auto token = NotificationCenter::defaultCenter().addObserver(VMXPartPatchParameterDidChange, nullptr,
                                                                 [&](const Notification&) { ++writes; });
    m.tap(m.mix()->dualButton());
    EXPECT_TRUE(m.mix()->dualButton()->isOn());
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(m.param(P::Structure), 1);
    m.tap(m.mix()->quadButton());
    EXPECT_EQ(m.param(P::Structure), 2);
    EXPECT_TRUE(m.mix()->quadButton()->isOn());
    EXPECT_FALSE(m.mix()->dualButton()->isOn());
    EXPECT_FALSE(m.mix()->singleButton()->isOn());
}

TEST(VectorMixPage, HardSyncWritesAndNamesItsState) {
    MixPage m;
    m.set(P::HardSync, 0);
    EXPECT_EQ(m.mix()->hardSyncButton()->label()->text(), "DISABLED");
    // From a stored 0, one tap writes 1, and the label follows it from DISABLED to ENABLED.
    m.tap(m.mix()->hardSyncButton());
    EXPECT_EQ(m.param(P::HardSync), 1);
    EXPECT_EQ(m.mix()->hardSyncButton()->label()->text(), "ENABLED");
}

// Drags point 3 right and up; returns the values written.
std::pair<int, int> dragPointThree(MixPage& m) {
    VMXMixEditView* editor = m.mix()->mixerEditView();
    // Layout runs first so that marker 3's frame is current; otherwise the drag could start away
    // from the marker.
    m.page.host.window()->layoutIfNeeded();
    const CGRect f = editor->marker(3)->frame();
    const CGPoint at = editor->convertPointToView(CGPointMake(CGRectGetMidX(f), CGRectGetMidY(f)), nullptr);
    // The drag moves 40 points right and 40 up, in 12 steps over 0.3 s.
    m.page.host.drag(at, CGPointMake(at.x + 40, at.y - 40), 0.3, 12);
    m.page.host.runPending();
    return {m.param(P::MixPoint0X + 3), m.param(P::MixPoint0Y + 3)};
}

TEST(VectorMixPage, ADraggedPointWritesItsXAndYAndADualProgramKeepsY) {
    MixPage m;
    m.set(P::Structure, 2);
    // Point 3 is set to (100, 150) before each drag, so both halves of the test compare against
    // the same start.
    m.set(P::MixPoint0X + 3, 100);
    m.set(P::MixPoint0Y + 3, 150);
    m.settle();
    auto [x, y] = dragPointThree(m);
    EXPECT_GT(x, 100);
    EXPECT_LT(y, 150);  // up on screen is a smaller Y
    // The editor view shows exactly the values the engine holds after the drag.
    EXPECT_EQ(m.mix()->mixerEditView()->getX(3), x);
    EXPECT_EQ(m.mix()->mixerEditView()->getY(3), y);

    // In the dual structure the same diagonal drag moves only X; the Y written back stays at its
    // start of 150.
    m.set(P::Structure, 1);
    m.set(P::MixPoint0X + 3, 100);
    m.set(P::MixPoint0Y + 3, 150);
    m.settle();
    auto [x1, y1] = dragPointThree(m);
    EXPECT_GT(x1, 100);
    EXPECT_EQ(y1, 150);
}

TEST(VectorMixPage, RepeatsReadInfinityAtTheTopAndLoopTitlesNameTheMode) {
    MixPage m;
    // 127 is the top of the range and reads INF; one step below, 126, reads as its plain number.
    m.set(P::MixRepeats, 127);
    EXPECT_EQ(m.mix()->repeatSlider()->valueLabel()->text(), "INF");
    m.set(P::MixRepeats, 126);
    EXPECT_EQ(m.mix()->repeatSlider()->valueLabel()->text(), "126");
    const char* titles[] = {"OFF", "0->3", "1->3", "2->3", "0<->3", "1<->3", "2<->3"};
    for (int loop = 0; loop < 7; ++loop) {
        m.set(P::MixLoop, loop);
        EXPECT_EQ(m.mix()->loopButton()->titleForState(UIControlStateNormal), titles[loop]);
    }
    // Any value outside 0 to 6, whether negative or above, gives the placeholder title.
    for (int other : {-1, 7, 255}) EXPECT_EQ(VMXMorphEditViewController::loopString(other), "----");
}

// The parameter is a device profile name, passed to DeviceProfile::fromSetting.
class VectorMixLists : public ::testing::TestWithParam<const char*> {};

TEST_P(VectorMixLists, TheModulationSourceListWritesItsChoice) {
    MixPage m(DeviceProfile::fromSetting(GetParam()));
    m.set(P::Structure, 2);
    // Value 3 is the source the button must show as EXP VELOCITY and the row the list must open
    // on.
    m.set(P::MixModYSource1, 3);
    m.showPane(VMXMorphEditViewController::PaneModulation);
    // In a quad program, modulation button 2 is bound to MixModYSource1, as the list's tag
    // confirms below.
    UIButton* button = m.mix()->modButton(2);
    EXPECT_EQ(button->titleForState(UIControlStateNormal), "EXP VELOCITY");
    m.tap(button);
    // The 2 s settle gives the popover time to present before it is looked up.
    m.settle(2);
    VMXTableViewController* list = m.presentedList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->tag(), P::MixModYSource1);
    EXPECT_EQ(list->value(), 3);
    const bool phone = std::string(GetParam()) == "phone";
    // The list is 170 wide on both profiles but 560 tall on the phone and 500 on the tablet; it
    // holds 13 sources in one section.
    EXPECT_EQ(list->preferredContentSize(), CGSizeMake(170, phone ? 560 : 500));
    ASSERT_EQ(list->tableView()->numberOfRowsInSection(0), 13);
    EXPECT_EQ(list->tableView()->numberOfSections(), 1);
    // A row on screen other than the present one (the phone's window is shorter than the list).
    const int row = m.visibleRowOtherThan(list, 3);
    ASSERT_GE(row, 0);
    m.pickRow(list, row);
    // The row index is the value written, and the button's title follows modSourceString of that
    // value.
    EXPECT_EQ(m.param(P::MixModYSource1), row);
    EXPECT_EQ(button->titleForState(UIControlStateNormal), modSourceString(row));
}

TEST_P(VectorMixLists, TheLoopListWritesItsChoice) {
    MixPage m(DeviceProfile::fromSetting(GetParam()));
    m.set(P::MixLoop, 1);
    m.showPane(VMXMorphEditViewController::PaneMorph);
    // The loop list opens at touch-down.
    m.page.host.window()->layoutIfNeeded();
    const CGPoint at = test::centreInWindow(m.mix()->loopButton());
    // Only the touch-down (touch id 1, at the button's centre) is sent first, and the list must
    // already be up before the matching touch-up.
    m.page.host.inject({m.page.host.now(), UITouchPhaseBegan, 1, at.x, at.y});
    m.settle();
    VMXTableViewController* list = m.presentedList();
    ASSERT_NE(list, nullptr);
    // Ending the touch after the list appears completes the touch pair, so later taps start clean.
    m.page.host.inject({m.page.host.now(), UITouchPhaseEnded, 1, at.x, at.y});
    EXPECT_EQ(list->tag(), P::MixLoop);
    EXPECT_EQ(list->value(), 1);
    EXPECT_FALSE(list->hasHeaderView());
    // The loop list has no header and is 170 by 320 for its 7 modes.
    EXPECT_EQ(list->preferredContentSize(), CGSizeMake(170, 320));
    ASSERT_EQ(list->tableView()->numberOfRowsInSection(0), 7);
    m.pickRow(list, 4);
    EXPECT_EQ(m.param(P::MixLoop), 4);
    // Row 4 writes mode 4, whose title matches the loop titles checked in the earlier test.
    EXPECT_EQ(m.mix()->loopButton()->titleForState(UIControlStateNormal), "0<->3");
}

INSTANTIATE_TEST_SUITE_P(BothProfiles, VectorMixLists, ::testing::Values("tablet", "phone"));

TEST(VectorMixPage, LevelSlidersWriteAndFollowLevelsChangedElsewhere) {
    MixPage m;
    m.set(P::Structure, 2);
    // Oscillator 2's parameter 73 is written straight into the engine; level slider 2 must follow
    // it without being touched.
    m.page.engine()->SetOscParam(m.part(), 2, 73, 42);
    m.page.host.runPending();
    EXPECT_EQ(m.mix()->levelSlider(2)->value(), 42);
    // Another part's level leaves the sliders alone.
    const int other = (m.part() + 1) % 8;
    m.page.engine()->SetOscParam(other, 2, 73, 7);
    m.page.host.runPending();
    EXPECT_EQ(m.mix()->levelSlider(2)->value(), 42);
    // A drag on the slider writes the oscillator's level.
    m.showPane(VMXMorphEditViewController::PaneMix);
    VMXValueSlider* slider = m.mix()->levelSlider(1);
    const CGPoint at = test::centreInWindow(slider);
    // An 80-point drag to the right over 10 steps should raise the level above zero, and the
    // engine and slider must then agree.
    m.page.host.drag(at, CGPointMake(at.x + 80, at.y), 0.3, 10);
    m.page.host.runPending();
    EXPECT_GT(m.page.engine()->GetOscParam(m.part(), 1, 73), 0);
    EXPECT_EQ(m.page.engine()->GetOscParam(m.part(), 1, 73), slider->value());
}

TEST(VectorMixPage, AnOscillatorButtonAsksForTheWaveBrowser) {
    MixPage m;
    m.set(P::Structure, 2);
    m.showPane(VMXMorphEditViewController::PaneMix);
    std::vector<BrowserRequest> requests;
    // Every browser request posted while the token lives is decoded from the notification's
    // userInfo, so a count of exactly 1 also proves that the tap asked only once.
    auto token = NotificationCenter::defaultCenter().addObserver(
        VMXHostBrowserButtonPushed, nullptr,
        [&](const Notification& n) { requests.push_back(browserRequestFrom(n.userInfo)); });
    m.tap(m.mix()->oscButton(2));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].type, BrowserTypeWave);
    EXPECT_EQ(requests[0].part, m.part());
    EXPECT_EQ(requests[0].osc, 2);
}

TEST(VectorMixPage, TheTabsChooseThePaneAndAnUnknownTabKeepsIt) {
    MixPage m;
    VMXMorphEditViewController* mix = m.mix();
    // On the MORPH pane the repeat slider shows and the level sliders are hidden; MODULATION swaps
    // these for the knobs and their holders.
    EXPECT_EQ(mix->currentPaneIndex(), VMXMorphEditViewController::PaneMorph);  // the tablet opens on MORPH
    EXPECT_FALSE(mix->repeatSlider()->isHidden());
    EXPECT_TRUE(mix->levelSlider(0)->isHidden());
    m.showPane(VMXMorphEditViewController::PaneModulation);
    EXPECT_TRUE(mix->repeatSlider()->isHidden());
    EXPECT_FALSE(mix->modKnob(0)->isHidden());
    EXPECT_FALSE(mix->modHolderViews()[0]->isHidden());
    // A control tagged 7 matches no tab; handing it straight to the tab handler must leave the
    // pane, the lit tab (index 1) and the visible knobs unchanged.
    auto stray = std::make_shared<UIControl>(CGRectZero);
    stray->setTag(7);
    mix->tabButtonPushed(stray.get());
    EXPECT_EQ(mix->currentPaneIndex(), VMXMorphEditViewController::PaneModulation);
    EXPECT_TRUE(mix->tabButton(1)->isOn());
    EXPECT_FALSE(mix->modKnob(0)->isHidden());
}

TEST(VectorMixPage, APartWithoutAProgramIsCovered) {
    MixPage m;
    CVxHost* e = m.engine();
    // A program of -1 leaves part 1 with no program; making it current must raise the curtain, and
    // going back to part 0 must lower it.
    e->SetPartParam(1, PartParamId::Program, -1);
    e->SetCurrentPart(1);
    m.page.host.runPending();
    EXPECT_FALSE(m.mix()->curtainView()->isHidden());
    e->SetCurrentPart(0);
    m.page.host.runPending();
    EXPECT_TRUE(m.mix()->curtainView()->isHidden());
}

TEST(VectorMixPage, APlayedNoteShowsADotAtItsVoicesMixPosition) {
    MixPage m;
    m.set(P::Structure, 2);
    // A note is sent and rendered, so at least one voice sounds before the dots are checked.
    m.page.send({0x90, 60, 100});
    m.page.render(4);
    CVxHost* e = m.engine();
    ASSERT_GE(e->GetSoundingVoiceCount(m.part()), 1);
    // The clock moves just past one thirtieth of a second, and the test expects the dots to be
    // placed by then.
    m.page.host.advance(1.0 / 30 + 0.001);
    VMXMixEditView* editor = m.mix()->mixerEditView();
    const int n = e->GetSoundingVoiceCount(m.part());
    // Each sounding voice, up to the number of dots, has a visible 10-by-10 dot centred on its mix
    // position; for example a position at screen point (200, 120) gives the frame (195, 115, 10,
    // 10).
    for (int i = 0; i < n && i < editor->numberOfAnimationPoints(); ++i) {
        const auto [x, y] = e->GetVoiceMixPosition(i, m.part());
        const CGPoint c = editor->screenPoint(x, y);
        EXPECT_FALSE(editor->points()[size_t(i)]->isHidden()) << i;
        EXPECT_EQ(editor->points()[size_t(i)]->frame(), CGRectMake(c.x - 5, c.y - 5, 10, 10)) << i;
    }
    // The first dot past the sounding voices stays hidden, and the number of dots equals the
    // engine's polyphony.
    EXPECT_TRUE(editor->points()[size_t(n)]->isHidden());
    EXPECT_EQ(editor->numberOfAnimationPoints(), e->GetPolyphony());
}

TEST(VectorMixPage, TheTimerAndObserversDieWithThePage) {
    MixPage m;
    EXPECT_TRUE(m.mix()->timerRunning());
    m.page.send({0x90, 64, 100});
    m.page.render(2);
    // After hide, the board's page is null, which proves that the board has let go of the page.
    m.hide();  // the board releases the page at its disappearance
    EXPECT_EQ(m.board->page(), nullptr);
    m.board.reset();
    m.stage.reset();
    // Time passes with a voice sounding and the engine reporting: nothing reaches the old page.
    m.engine()->SetProgramParam(0, P::MixRate1, 9);
    m.page.render(2);
    m.page.host.advance(1.0);
    SUCCEED();
}

TEST(VectorMixPage, OffScreenThePageStopsItsTimer) {
    MixPage m;
    // This controller sits outside the window, so its appearance calls are made by hand; calling
    // view() loads its view first.
    auto page = std::make_shared<VMXMorphEditViewController>();
    page->view();
    page->viewWillAppear(false);
    EXPECT_TRUE(page->timerRunning());
    // Disappearing stops the timer, and appearing again starts it once more.
    page->viewDidDisappear(false);
    EXPECT_FALSE(page->timerRunning());
    // Reappearing starts one timer and one set of observers again.
    page->viewWillAppear(false);
    page->viewDidAppear(false);
    EXPECT_TRUE(page->timerRunning());
    // The weak pointer expires only if nothing else, such as a timer or an observer, still holds
    // the page.
    std::weak_ptr<VMXMorphEditViewController> weak = page;
    page.reset();  // dies while on screen: its timer, delayed draw and observers go with it
    EXPECT_TRUE(weak.expired());
    // A structure change and half a second of clock time afterwards must not reach the freed page.
    m.set(P::Structure, 2);
    m.page.host.advance(0.5);
}

class VectorMixScreen : public ::testing::TestWithParam<const char*> {};

TEST_P(VectorMixScreen, AQuadProgramWithVoicesSounding) {
    MixPage m(DeviceProfile::fromSetting(GetParam()));
    // Each pair is a parameter and its value: a quad program, mix points 0 to 4 spread over the
    // field, repeats at INF and loop mode 4.
    const int values[][2] = {{P::Structure, 2},       {P::MixPoint0X, 128},     {P::MixPoint0Y, 128},
                             {P::MixPoint0X + 1, 40}, {P::MixPoint0Y + 1, 60},  {P::MixPoint0X + 2, 220},
                             {P::MixPoint0Y + 2, 90}, {P::MixPoint0X + 3, 180}, {P::MixPoint0Y + 3, 230},
                             {P::MixPoint0X + 4, 60}, {P::MixPoint0Y + 4, 200}, {P::MixRepeats, 127},
                             {P::MixLoop, 4}};
    for (const auto& v : values) m.set(v[0], v[1]);
    m.settle();
    // Two notes are played, so the picture shows voice dots as well as the points.
    m.page.send({0x90, 60, 100});
    m.page.send({0x90, 67, 100});
    m.page.render(40);
    m.page.host.advance(1.0 / 30 + 0.001);
    m.settle(0.5);
    // Two pictures per profile, the MORPH pane first and then MODULATION, each after its own
    // settle.
    EXPECT_TRUE(test::writeScreen(m.page.host, "vector-mix-page"));
    m.showPane(VMXMorphEditViewController::PaneModulation);
    m.settle(0.5);
    EXPECT_TRUE(test::writeScreen(m.page.host, "vector-mix-modulation"));
}

INSTANTIATE_TEST_SUITE_P(BothProfiles, VectorMixScreen, ::testing::Values("tablet", "phone"));

}  // namespace
}  // namespace vx
