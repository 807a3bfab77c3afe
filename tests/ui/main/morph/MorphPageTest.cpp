// The oscillator morph page on the real engine: which buttons light, the phone's strip and its panels,
// and new children on every appearance.
#include <gtest/gtest.h>

#include "tests/support/EnginePage.h"
#include "tests/support/Screens.h"
#include "tests/ui/main/performance/PartPageFixture.h"
#include "tools/vx_uidemo/stage/PageStageController.h"
#include "ui/main/morph/VMXPartMorphViewController.h"

namespace vx {
namespace {

// Fixture that gives every part a program, wraps a new morph controller in a stage placed as an
// editor page, and shows it. The layout and pending work at the end let the controller build its
// children and read the engine before any test looks at them.
struct MorphPage {
    explicit MorphPage(const DeviceProfile& profile) : page(profile) {
        test::giveEveryPartAProgram(page);
        controller = std::make_shared<VMXPartMorphViewController>();
        stage = std::make_shared<PageStageController>(controller, PageStageController::Place::EditorPage);
        page.show(stage);
        // Layout comes first so the frames the tests compare are set. runPending then delivers
        // whatever the host has queued, so the buttons already match the engine.
        page.host.window()->layoutIfNeeded();
        page.host.runPending();
    }
    // Reads the on state of oscillator buttons 0 to 3 in order, the same shape as each case's
    // expected vector.
    std::vector<bool> lit() const {
        std::vector<bool> on;
        for (int k = 0; k < 4; ++k) on.push_back(controller->oscButton(k)->isOn());
        return on;
    }
    // Taking the window's root view controller away makes the page disappear, which is what the
    // appearance test relies on to tear the children down.
    void hide() {
        page.host.window()->setRootViewController(nullptr);
        page.host.runPending();
    }
    // Shows the same stage, and so the same controller, again, letting a test compare a second
    // appearance with the first.
    void showAgain() {
        page.show(stage);
        page.host.window()->layoutIfNeeded();
        page.host.runPending();
    }
    test::EnginePage page;
    // Held as shared_ptrs so a test can reset them and then prove, through a weak_ptr, that no
    // other owner keeps the controller alive.
    std::shared_ptr<VMXPartMorphViewController> controller;
    std::shared_ptr<PageStageController> stage;
};

// Each case writes a structure, or a missing program, to a part and makes it current before
// reading the buttons. Structure 0 lights A only, 1 lights A and C, and 2 lights all four. A part
// without a program lights none.
TEST(MorphPage, OnATabletTheButtonsShowTheOscillatorsThePartPlays) {
    MorphPage m(DeviceProfile::tablet());
    CVxHost* e = m.page.engine();
    struct Case {
        const char* what;
        int part, structure;  // structure -1: no program
        std::vector<bool> lit;
    };
    const std::vector<Case> cases = {
        {"quad", 2, 2, {true, true, true, true}},
        {"single", 2, 0, {true, false, false, false}},
        {"dual", 4, 1, {true, false, true, false}},
        {"no program", 6, -1, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The no-program case writes Program -1 instead of a structure.
        if (c.structure < 0)
            e->SetPartParam(c.part, PartParamId::Program, -1);
        else
            e->SetProgramParam(c.part, ProgramParamId::Structure, c.structure);
        e->SetCurrentPart(c.part);
        // The engine runs before the buttons are read, so its report of the new current part
        // reaches the page.
        m.page.render(1);
        EXPECT_EQ(m.lit(), c.lit);
    }
    // The buttons only show: a tap changes nothing.
    e->SetCurrentPart(2);
    m.page.render(1);
    // The current oscillator is captured before the tap; on a tablet it must come out unchanged.
    const int osc = e->settings().currentOsc;
    m.page.tap(m.controller->oscButton(3));
    EXPECT_EQ(e->settings().currentOsc, osc);
    // Four panels side by side under the buttons, the mix editor under them.
    ASSERT_EQ(m.controller->viewControllers().size(), 4u);
    const CGRect b = m.controller->view()->bounds();
    // Panel k is bounds width / 4 - 5 wide, with 4-point gaps between panels. For a bounds at
    // origin 0 and width 1024, each panel is 251 wide and the x positions are 4, 259, 514 and 769.
    // Every panel sits 32 down and is 120 high.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(m.controller->viewControllers()[size_t(k)]->view()->frame(),
                  CGRectMake(b.origin.x + k * (b.size.width / 4 - 5) + (k + 1) * 4, b.origin.y + 32,
                             b.size.width / 4 - 5, 120));
    ASSERT_NE(m.controller->morphViewController(), nullptr);
    // The mix editor starts at 156 = 32 + 120 + 4 and is inset 4 on each side. Its height, height
    // − 160, leaves a 4-point margin at the bottom.
    EXPECT_EQ(m.controller->morphViewController()->view()->frame(),
              CGRectMake(b.origin.x + 4, b.origin.y + 156, b.size.width - 8, b.size.height - 152 - 8));
    // The tablet form builds no scrolling strip.
    EXPECT_EQ(m.controller->scrollView(), nullptr);
}

TEST(MorphPage, OnAPhoneAButtonMakesItsOscillatorCurrentAndScrollsTheStripToItsPanel) {
    MorphPage m(DeviceProfile::phone());
    CVxHost* e = m.page.engine();
    UIScrollView* strip = m.controller->scrollView();
    ASSERT_NE(strip, nullptr);
    const double W = m.controller->view()->bounds().size.width;
    // The strip holds four view-widths of content, 78 high. User scrolling is off, so only the
    // buttons move it.
    EXPECT_EQ(strip->contentSize(), (CGSize{4 * W, 78}));
    EXPECT_FALSE(strip->isScrollEnabled());
    ASSERT_EQ(m.controller->viewControllers().size(), 4u);
    // The panels live inside the strip, so scrolling the strip moves them.
    EXPECT_EQ(m.controller->viewControllers()[2]->view()->superview(), strip);
    m.page.tap(m.controller->oscButton(2));
    // Half a second lets the strip's animation finish before the offset is read.
    m.page.host.advance(0.5);  // the strip's animation
    EXPECT_EQ(e->settings().currentOsc, 2);
    EXPECT_EQ(m.lit(), (std::vector<bool>{false, false, true, false}));
    // The offset for oscillator k is k·(W − 8) + 4·(k + 1). For W = 390 and k = 2 that is 2·382 +
    // 12 = 776, which is also panel 2's x, so the panel sits at the strip's left edge.
    EXPECT_DOUBLE_EQ(strip->contentOffset().x, 2 * (W - 8) + 12);
    const CGRect panel = m.controller->viewControllers()[2]->view()->frame();
    // A near comparison is used because the frame comes from floating-point layout.
    EXPECT_NEAR(panel.origin.x, 2 * (W - 8) + 12, 1e-9);
    EXPECT_NEAR(panel.size.width, W - 8, 1e-9);
    EXPECT_EQ(panel.origin.y, 0);
    EXPECT_EQ(panel.size.height, 42);
    // The current oscillator set elsewhere shows after the next layout.
    e->SetCurrentOsc(1);
    m.controller->view()->setNeedsLayout();
    m.page.host.window()->layoutIfNeeded();
    // This is the same formula with k = 1: (W − 8) + 8.
    EXPECT_DOUBLE_EQ(strip->contentOffset().x, (W - 8) + 8);
    EXPECT_EQ(m.lit(), (std::vector<bool>{false, true, false, false}));
}

TEST(MorphPage, EachAppearanceBuildsNewChildrenAndEachDisappearanceRemovesThem) {
    for (const char* profile : {"tablet", "phone"}) {
        SCOPED_TRACE(profile);
        MorphPage m(DeviceProfile::fromSetting(profile));
        // Weak pointers watch the first panel and the editor without keeping them alive, so
        // expired() later proves the controller let them go.
        std::weak_ptr<UIViewController> firstEditor;
        std::weak_ptr<UIViewController> firstPanel;
        {
            firstPanel = m.controller->viewControllers()[0];
            ASSERT_NE(m.controller->morphViewController(), nullptr);
            // The test takes the last child as the editor. The controller has five children: the
            // four panels and the editor.
            firstEditor = m.controller->childViewControllers().back();
        }
        EXPECT_EQ(m.controller->childViewControllers().size(), 5u);
        // After disappearing, the panel list, the editor and the children are all empty, and both
        // watched controllers are freed.
        m.hide();
        EXPECT_TRUE(m.controller->viewControllers().empty());
        EXPECT_EQ(m.controller->morphViewController(), nullptr);
        EXPECT_TRUE(m.controller->childViewControllers().empty());
        EXPECT_TRUE(firstEditor.expired());
        EXPECT_TRUE(firstPanel.expired());
        // Hidden: the engine's reports reach nothing.
        m.page.engine()->SetCurrentPart(5);
        m.page.render(1);
        m.showAgain();
        EXPECT_EQ(m.controller->childViewControllers().size(), 5u);
        EXPECT_EQ(m.controller->viewControllers().size(), 4u);
        EXPECT_NE(m.controller->morphViewController(), nullptr);
        // After hiding, dropping the stage and the controller must free the controller, showing
        // that nothing else holds it.
        std::weak_ptr<VMXPartMorphViewController> gone = m.controller;
        m.hide();
        m.stage.reset();
        m.controller.reset();
        EXPECT_TRUE(gone.expired());
        // Engine reports sent after the controller is gone must find nothing to update.
        m.page.engine()->SetCurrentPart(3);
        m.page.render(1);
    }
}

class MorphScreen : public ::testing::TestWithParam<const char*> {};

TEST_P(MorphScreen, ADualProgram) {
    // Part 0 gets a dual program with oscillator 2 current. The forced layout moves the phone's
    // strip to it before the "morph-page" screen is written.
    MorphPage m(DeviceProfile::fromSetting(GetParam()));
    m.page.engine()->SetProgramParam(0, ProgramParamId::Structure, 1);
    m.page.engine()->SetCurrentOsc(2);
    m.page.render(1);
    m.controller->view()->setNeedsLayout();
    m.page.host.window()->layoutIfNeeded();
    EXPECT_TRUE(test::writeScreen(m.page.host, "morph-page"));
}

// The screen test runs once for each device profile.
INSTANTIATE_TEST_SUITE_P(BothProfiles, MorphScreen, ::testing::Values("tablet", "phone"));

}  // namespace
}  // namespace vx
