// The oscillator mixer and the oscillator tab pages on the main screen: the page-jump menu's rows open
// pages 18 to 24 as editor pages, with their titles on the header's page button, on both idioms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "tests/support/Screens.h"
#include "tests/ui/main/screen/MainScreenFixture.h"
#include "ui/main/screen/VMXTransitionMenuViewController.h"
#include "ui/patch/container/VMXOscMixerViewController.h"
#include "ui/patch/container/VMXPartViewController.h"

namespace vx::test {
namespace osc_page_rows_test {

// Unlike MenusTest's openPageMenu, nothing is requested first: the menu opens over whatever page
// is shown, so each row is chosen starting from the previous row's page.
VMXTransitionMenuViewController* openMenu(MainScreen& s) {
    s.tap(s.header()->screenTitleButton());
    s.settle();
    auto* nav = dynamic_cast<UINavigationController*>(s.header()->presentedViewController());
    return nav ? dynamic_cast<VMXTransitionMenuViewController*>(nav->topViewController()) : nullptr;
}

// The same scroll, layout and tap as MenusTest's tapRow, plus a settle, so the jump has finished
// before the caller checks.
void chooseRow(MainScreen& s, VMXTransitionMenuViewController* menu, NSIndexPath path) {
    UITableView* table = menu->tableView();
    table->scrollToRowAtIndexPath(path, UITableViewScrollPositionNone, false);
    s.page.host.window()->layoutIfNeeded();
    auto cell = table->cellForRowAtIndexPath(path);
    ASSERT_NE(cell, nullptr);
    s.tap(cell.get());
    s.settle();
}

TEST(OscillatorPageRows, TheNewMenuRowsOpenPages18To24) {
    struct Row {
        NSIndexPath path;
        const char* name;
        int page;
        const char* title;
        // 0 means the oscillator mixer is expected. Otherwise it is the VMXPartViewController
        // type, which equals page - 17, for example 20 → 3.
        int tabType;  // 0: the mixer
    };
    // These paths match the MenusTest tag table, where section 1 ends with 18 and section 2 holds
    // 19 to 24 in order.
    const Row rows[] = {
        {NSIndexPath::indexPathForRow(8, 1), "OSC MIX", 18, "OSC MIX", 0},
        {NSIndexPath::indexPathForRow(0, 2), "PITCH", 19, "PITCH A-D", 2},
        {NSIndexPath::indexPathForRow(1, 2), "FILTER", 20, "FILTER A-D", 3},
        {NSIndexPath::indexPathForRow(2, 2), "AMP", 21, "AMP A-D", 4},
        {NSIndexPath::indexPathForRow(3, 2), "PAN", 22, "PAN A-D", 5},
        {NSIndexPath::indexPathForRow(4, 2), "ENV", 23, "ENV A-D", 6},
        {NSIndexPath::indexPathForRow(5, 2), "LFO", 24, "LFO A-D", 7},
    };
    // One main screen per idiom. Its rows are chosen in sequence, so every jump after the first
    // leaves from the last row's page.
    for (const DeviceProfile& profile : {DeviceProfile::tablet(), DeviceProfile::phone()}) {
        MainScreen s(profile);
        for (const Row& row : rows) {
            SCOPED_TRACE(profile.name + " " + row.title);
            VMXTransitionMenuViewController* menu = openMenu(s);
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(menu->tableViewCellForRowAtIndexPath(menu->tableView(), row.path)->textLabel()->text(),
                      row.name);
            EXPECT_EQ(menu->datasourceIndex(row.path), row.page);
            chooseRow(s, menu, row.path);
            EXPECT_EQ(s.header()->presentedViewController(), nullptr);
            EXPECT_EQ(s.header()->currentPage(), row.page);
            UIButton* pageButton = s.header()->screenTitleButton();
            EXPECT_EQ(pageButton->titleForState(UIControlStateNormal), row.title);
            // The longest titles still fit their button.
            EXPECT_LE(pageButton->titleLabel()->intrinsicContentSize().width,
                      pageButton->bounds().size.width);
            if (row.tabType == 0) {
                EXPECT_NE(dynamic_cast<VMXOscMixerViewController*>(s.current()), nullptr);
            } else {
                auto* tabs = dynamic_cast<VMXPartViewController*>(s.current());
                ASSERT_NE(tabs, nullptr);
                EXPECT_EQ(tabs->type(), row.tabType);
                // Four children here, while the factory hands the tab page out with none (see
                // PageFactoryTest's oscTabs), so they are added on the way onto the screen.
                EXPECT_EQ(tabs->viewControllers().size(), 4u);
            }
            // An editor page: beside the part selector, which shows.
            EXPECT_FALSE(s.main->partSelectViewController()->view()->isHidden());
            // The page's frame must equal the main screen's editor frame to within 1e-6 on every
            // edge.
            const CGRect got = s.current()->view()->frame(), want = s.main->calcEditorFrame();
            EXPECT_NEAR(got.origin.x, want.origin.x, 1e-6);
            EXPECT_NEAR(got.origin.y, want.origin.y, 1e-6);
            EXPECT_NEAR(got.size.width, want.size.width, 1e-6);
            EXPECT_NEAR(got.size.height, want.size.height, 1e-6);
            // Screens are saved only for page 18, page 20 and, with the menu reopened, page 22.
            if (row.page == 18) {
                EXPECT_TRUE(writeScreen(s.page.host, "main-screen-oscillator-mixer"));
            }
            if (row.page == 20) {
                EXPECT_TRUE(writeScreen(s.page.host, "main-screen-oscillator-tabs"));
            }
            // Opened again, the menu marks the row of the page shown.
            VMXTransitionMenuViewController* again = openMenu(s);
            ASSERT_NE(again, nullptr);
            EXPECT_EQ(again->tableView()->indexPathsForSelectedRows(), std::vector<NSIndexPath>{row.path});
            if (row.page == 22) {
                EXPECT_TRUE(writeScreen(s.page.host, "page-jump-menu-oscillator-rows"));
            }
            s.header()->dismissViewControllerAnimated(false, nullptr);
            s.settle();
        }
    }
}

}  // namespace osc_page_rows_test
}  // namespace vx::test
