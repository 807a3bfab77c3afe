// The oscillator tab page: one kind of oscillator page for A..D under tabs. On the phone the tabs pick the
// current oscillator and scroll its page in; on the tablet they light the oscillators the program uses.
// The columns keep their oscillators whatever the current oscillator does. Real engine, fake clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "app/host/HostNotifications.h"
#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/PageFixture.h"
#include "tests/support/Screens.h"
#include "tools/vx_uidemo/stage/PageStageController.h"
#include "ui/patch/container/PatchContentPages.h"
#include "ui/patch/container/VMXPartViewController.h"
#include "ui/patch/shared/VMXWaveViewController.h"

namespace vx {
namespace osc_tab_page_test {

// Counts every updateUI call before running the base refresh, so tests can see how many refreshes
// the notifications cause.
class CountingTabs : public VMXPartViewController {
  public:
    using VMXPartViewController::VMXPartViewController;
    void updateUI() override {
        ++refreshes;
        VMXPartViewController::updateUI();
    }
    int refreshes = 0;
};

// Frames are compared field by field within 1e-6 so layout arithmetic in doubles can be checked
// exactly.
void expectRect(const CGRect& got, const CGRect& want) {
    EXPECT_NEAR(got.origin.x, want.origin.x, 1e-6);
    EXPECT_NEAR(got.origin.y, want.origin.y, 1e-6);
    EXPECT_NEAR(got.size.width, want.size.width, 1e-6);
    EXPECT_NEAR(got.size.height, want.size.height, 1e-6);
}

// Structure and current oscillator are written before the tabs are built, so their first layout
// already reflects them.
struct TabStage : test::PageFixture {
    explicit TabStage(const DeviceProfile& profile, int type = OscTabTypeFilter, int structure = 2,
                      int osc = 0)
        : PageFixture(profile) {
        engine()->SetProgramParam(part(), ProgramParamId::Structure, structure);
        engine()->SetCurrentOsc(osc);
        page.host.runPending();
        tabs = std::make_shared<CountingTabs>(type);
        stage = std::make_shared<PageStageController>(tabs, PageStageController::Place::EditorPage);
        page.show(stage);
        settle(0);
    }
    CVxHost* engine() { return page.engine(); }
    int part() { return engine()->settings().currentPart; }
    // Horizontal position of the phone's page row; the tablet has no scroll view, so this is used
    // only on the phone.
    double offset() { return tabs->scrollView()->contentOffset().x; }
    std::shared_ptr<CountingTabs> tabs;
    std::shared_ptr<PageStageController> stage;
};

TEST(OscillatorTabPage, PhoneDualProgramDisablesBAndDAndATabScrollsItsPageIn) {
    TabStage s(DeviceProfile::phone(), OscTabTypeAmp, 1);
    // On the phone each page is the view's width less 8.
    const double pageWidth = s.tabs->viewSize().width;
    EXPECT_NEAR(pageWidth, s.tabs->view()->bounds().size.width - 8, 1e-6);
    const bool enabled[] = {true, false, true, false};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.tabs->oscButton(i)->isEnabled(), enabled[i]) << i;
        EXPECT_EQ(s.tabs->oscButton(i)->isOn(), i == 0) << i;
    }
    // Column i starts at 4 * (i + 1) + i * pageWidth, so A's page sits at 4 and that is where the
    // row starts.
    EXPECT_NEAR(s.offset(), 4, 1e-6);

    // A disabled tab does nothing.
    s.tap(s.tabs->oscButton(1));
    s.settle();
    EXPECT_EQ(s.engine()->settings().currentOsc, 0);
    EXPECT_NEAR(s.offset(), 4, 1e-6);

    // C: the row slides to C's page, and C becomes the current oscillator.
    s.tap(s.tabs->oscButton(2));
    EXPECT_EQ(s.engine()->settings().currentOsc, 2);
    // C's origin from the column formula: 4 * 3 + 2 * pageWidth.
    const double target = 2 * pageWidth + 12;
    // After 0.05 seconds of fake clock the row must be between start and target.
    s.page.host.advance(0.05);
    EXPECT_GT(s.offset(), 4);
    EXPECT_LT(s.offset(), target);  // under way, not jumped
    // Lets the slide run to its end.
    s.settle(1);
    EXPECT_NEAR(s.offset(), target, 1e-6);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.tabs->oscButton(i)->isOn(), i == 2) << i;
    // C's page stands at the row's left edge.
    EXPECT_NEAR(s.tabs->viewControllers()[2]->view()->frame().origin.x, target, 1e-6);
    EXPECT_TRUE(test::writeScreen(s.page.host, "oscillator-tabs-page"));
}

TEST(OscillatorTabPage, PhoneAppearsAtTheCurrentOscillatorsPageAtOnce) {
    // Phone, pitch kind, quad, with D current before the tabs are built.
    TabStage s(DeviceProfile::phone(), OscTabTypePitch, 2, 3);
    const double pageWidth = s.tabs->viewSize().width;
    // D's origin is 4 * 4 + 3 * pageWidth, reached at once with no slide.
    EXPECT_NEAR(s.offset(), 3 * pageWidth + 16, 1e-6);
    EXPECT_TRUE(s.tabs->oscButton(3)->isOn());
    const CGRect row = s.tabs->scrollView()->frame();
    const CGRect b = s.tabs->view()->bounds();
    // The row sits below the 26-point tab bar and fills the rest of the view.
    expectRect(row, CGRectMake(0, 26, b.size.width, b.size.height - 26));
    // Content is four view widths wide, enough for four pages and their 4-point gaps.
    EXPECT_NEAR(s.tabs->scrollView()->contentSize().width, 4 * b.size.width, 1e-6);
    EXPECT_NEAR(s.tabs->scrollView()->contentSize().height, b.size.height - 26, 1e-6);
    // Hand scrolling is off, so only the tabs move the row.
    EXPECT_FALSE(s.tabs->scrollView()->isScrollEnabled());
    for (int i = 0; i < 4; ++i) {
        // Four tabs share the width equally, each 26 points tall, and every page lives inside the
        // row.
        expectRect(s.tabs->oscButton(i)->frame(), CGRectMake(i * b.size.width / 4, 0, b.size.width / 4, 26));
        EXPECT_EQ(s.tabs->viewControllers()[size_t(i)]->view()->superview(), s.tabs->scrollView());
    }
}

TEST(OscillatorTabPage, TabletTabsLightTheProgramsOscillatorsAndCannotBePressed) {
    // Tablet, envelope kind, quad, with B current.
    TabStage s(DeviceProfile::tablet(), OscTabTypeEnv, 2, 1);
    EXPECT_EQ(s.tabs->scrollView(), nullptr);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(s.tabs->oscButton(i)->isOn()) << i;
        // Under quad all four tabs light, and none of them takes touches.
        EXPECT_FALSE(s.tabs->oscButton(i)->isUserInteractionEnabled()) << i;
    }
    // The tap reaches no tab, so B stays current.
    s.tap(s.tabs->oscButton(3));
    EXPECT_EQ(s.engine()->settings().currentOsc, 1);
    EXPECT_TRUE(test::writeScreen(s.page.host, "oscillator-tabs-page"));

    struct Case {
        const char* what;
        int structure;  // -1: the part plays no program
        bool lit[4];
    } cases[] = {{"single", 0, {true, false, false, false}},
                 {"dual", 1, {true, false, true, false}},
                 {"quad", 2, {true, true, true, true}},
                 {"a part without a program", -1, {false, false, false, false}},
                 {"back to a quad program", 2, {true, true, true, true}}};
    // Part 5 is given no program, for the case with structure -1.
    s.engine()->SetPartParam(5, PartParamId::Program, -1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The no-program case makes part 5 current; the others make part 0 current and write their
        // structure to it.
        if (c.structure < 0) {
            s.engine()->SetCurrentPart(5);
        } else {
            s.engine()->SetCurrentPart(0);
            s.engine()->SetProgramParam(0, ProgramParamId::Structure, c.structure);
        }
        s.page.host.runPending();  // the engine's notifications refresh the tabs
        // Lighting follows the structure: single lights A, dual A and C, quad all four, no program
        // none.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(s.tabs->oscButton(i)->isOn(), c.lit[i]) << i;
    }
}

TEST(OscillatorTabPage, ColumnsKeepAToDAfterTheCurrentOscillatorMoves) {
    for (const DeviceProfile& profile : {DeviceProfile::tablet(), DeviceProfile::phone()}) {
        SCOPED_TRACE(profile.name);
        // LFO kind on a dual program, for both profiles.
        TabStage s(profile, OscTabTypeLfo, 1);
        const auto& pages = s.tabs->viewControllers();
        ASSERT_EQ(pages.size(), 4u);
        const bool tablet = profile.idiom == UIUserInterfaceIdiomPad;
        const CGRect b = s.tabs->view()->bounds();
        const CGSize size = s.tabs->viewSize();
        // Tablet columns are a quarter width less 5 under a 40-point tab bar; phone pages are the
        // width less 8 under 26. Example: a 1024-wide tablet gives 251, with columns at x 4, 259,
        // 514 and 769.
        EXPECT_NEAR(size.width, tablet ? b.size.width / 4 - 5 : b.size.width - 8, 1e-6);
        EXPECT_NEAR(size.height, b.size.height - (tablet ? 40 : 26), 1e-6);
        // Moving the current oscillator to D, C and then A must leave every column on its own
        // oscillator.
        for (int move : {3, 2, 0}) {
            s.engine()->SetCurrentOsc(move);
            s.page.host.runPending();
            s.settle();
            for (int i = 0; i < 4; ++i) {
                SCOPED_TRACE(std::to_string(move) + " current, column " + std::to_string(i));
                UIViewController* column = pages[size_t(i)].get();
                auto* oscPage = dynamic_cast<OscEditingPage*>(column);
                ASSERT_NE(oscPage, nullptr);
                EXPECT_EQ(oscPage->oscIndex(), i);
                EXPECT_TRUE(oscPage->keepsOsc());
                // On the tablet columns sit 40 down below the tabs; on the phone they sit at the
                // top of the row, which is already below the tabs.
                expectRect(column->view()->frame(), CGRectMake(4 * (i + 1) + i * size.width, tablet ? 40 : 0,
                                                               size.width, size.height));
                // Dual: B and D do not sound.
                if (auto* page = dynamic_cast<VMXWaveViewController*>(column)) {
                    EXPECT_EQ(page->curtainView()->isHidden(), i == 0 || i == 2);
                }
            }
        }
        // The pages are those the patch pages make for the kind (container type = kind + 3).
        const auto lfoPage = makePatchContentPage(OscTabTypeLfo + 3);
        const UIViewController& expected = *lfoPage;
        for (const auto& column : pages) {
            const UIViewController& made = *column;
            // typeid on a polymorphic reference gives the object's own class, so each column must
            // be exactly that class, not merely derived from it.
            EXPECT_EQ(typeid(made), typeid(expected));
        }
    }
}

TEST(OscillatorTabPage, TabsFollowTheStructureAndTheCurrentOscillatorChosenElsewhere) {
    // Phone, bus kind, quad.
    TabStage s(DeviceProfile::phone(), OscTabTypeBus, 2);
    // The current oscillator moved through the engine lights only D's tab.
    s.engine()->SetCurrentOsc(3);
    s.page.host.runPending();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.tabs->oscButton(i)->isOn(), i == 3) << i;
    // Single enables only A's tab.
    s.engine()->SetProgramParam(s.part(), ProgramParamId::Structure, 0);
    s.page.host.runPending();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.tabs->oscButton(i)->isEnabled(), i == 0) << i;
}

TEST(OscillatorTabPage, AKindWithoutPagesKeepsWorkingTabs) {
    // These kinds make no pages, yet the tabs must still set and show the current oscillator.
    for (int type : {1, 8, -3}) {
        SCOPED_TRACE(type);
        TabStage s(DeviceProfile::phone(), type);
        EXPECT_TRUE(s.tabs->viewControllers().empty());
        EXPECT_TRUE(s.tabs->childViewControllers().empty());
        s.tap(s.tabs->oscButton(3));
        EXPECT_EQ(s.engine()->settings().currentOsc, 3);
        EXPECT_TRUE(s.tabs->oscButton(3)->isOn());
    }
}

TEST(OscillatorTabPage, PagesAndObserversLiveOnlyWhileShown) {
    TabStage s(DeviceProfile::tablet(), OscTabTypePitch);
    // Watches the first column without keeping it alive.
    std::weak_ptr<UIViewController> column = s.tabs->viewControllers()[0];
    // Four columns on the tablet, each a child of the tabs.
    ASSERT_EQ(s.tabs->childViewControllers().size(), 4u);

    // Off screen: the pages are released and nothing refreshes the tabs.
    s.page.host.window()->setRootViewController(nullptr);
    s.page.host.runPending();
    EXPECT_TRUE(s.tabs->viewControllers().empty());
    EXPECT_TRUE(s.tabs->childViewControllers().empty());
    EXPECT_TRUE(column.expired());
    // Refresh count before a structure change made while off screen; an unchanged count means no
    // observer fired.
    const int before = s.tabs->refreshes;
    s.engine()->SetProgramParam(s.part(), ProgramParamId::Structure, 1);
    s.page.host.runPending();
    EXPECT_EQ(s.tabs->refreshes, before);

    // Shown again: four new pages, and one refresh per notification.
    s.page.host.window()->setRootViewController(s.stage);
    s.settle(0);
    EXPECT_EQ(s.tabs->viewControllers().size(), 4u);
    const int shown = s.tabs->refreshes;
    s.engine()->SetProgramParam(s.part(), ProgramParamId::Structure, 2);
    s.page.host.runPending();
    // One structure change while shown gives exactly one refresh, so observers were not added
    // twice.
    EXPECT_EQ(s.tabs->refreshes, shown + 1);
    // Drops the stage, clears the root and releases the tabs before one more write; the queue run
    // must not reach them.
    s.stage.reset();
    s.page.host.window()->setRootViewController(nullptr);
    s.tabs.reset();
    s.engine()->SetProgramParam(0, ProgramParamId::Structure, 0);
    s.page.host.runPending();  // no callback into the gone page
}

}  // namespace osc_tab_page_test
}  // namespace vx
