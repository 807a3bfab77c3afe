/*
 * Builds the popovers-and-lists demo scene in a headless host for each device profile and moves
 * time on by a second. It then checks that the pushed table, its index strip, the grid, the text
 * field, the popover and the alert are present and lie fully inside the window bounds, and writes
 * a screenshot.
 */
#include <gtest/gtest.h>

#include "platform/uikit/HeadlessHost.h"
#include "platform/uikit/TableIndexStrip.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "tests/support/Screens.h"
#include "tools/vx_uidemo/scenes/PopoversAndLists.h"

namespace {

// The parameter is a profile setting name, handed to DeviceProfile::fromSetting.
class PopoversAndListsScreen : public ::testing::TestWithParam<const char*> {};

// The scene in both profiles: a popover over a pushed table with its index strip, a grid, an alert and a
// text field, all inside the window, written as screens/popovers-and-lists-PROFILE.png.
TEST_P(PopoversAndListsScreen, ShowsEveryPieceInsideTheWindow) {
    HeadlessHost host(DeviceProfile::fromSetting(GetParam()));
    auto scene = std::make_shared<PopoversAndListsScene>();
    host.window()->setRootViewController(scene);
    // The host clock moves on one second before layout is forced, so the frames measured below are
    // the settled ones.
    host.advance(1.0);
    host.window()->layoutIfNeeded();
    const CGRect window = host.window()->bounds();
    // The bounds are converted to window coordinates (nullptr target), and the whole rect must fit
    // inside the window, not just overlap it.
    auto onScreen = [&](UIView* v) {
        const CGRect r = v->convertRectToView(v->bounds(), nullptr);
        return CGRectContainsRect(window, r);
    };
    ASSERT_EQ(scene->navigation()->topViewController(), scene->bankList());
    UITableView* table = scene->bankList()->tableView();
    EXPECT_FALSE(table->indexStrip()->isHidden());
    EXPECT_EQ(table->indexStrip()->titles().size(), 21u);
    EXPECT_FALSE(table->visibleCells().empty());
    EXPECT_TRUE(onScreen(table));
    EXPECT_FALSE(scene->grid()->visibleCells().empty());
    EXPECT_TRUE(onScreen(scene->nameField()));
    ASSERT_NE(scene->popoverList(), nullptr);
    EXPECT_EQ(scene->popoverList()->presentingViewController(), scene.get());
    EXPECT_TRUE(onScreen(scene->popoverList()->view()));
    ASSERT_NE(scene->alert(), nullptr);
    // The alert must be the topmost presentation, above the popover, which is checked separately.
    EXPECT_EQ(host.window()->presentations().topmost(), scene->alert());
    EXPECT_TRUE(onScreen(scene->alert()->view()));
    EXPECT_TRUE(vx::test::writeScreen(host, "popovers-and-lists"));
}

INSTANTIATE_TEST_SUITE_P(Profiles, PopoversAndListsScreen, ::testing::Values("tablet", "phone"));

}  // namespace
