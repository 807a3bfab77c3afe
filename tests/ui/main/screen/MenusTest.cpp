// The page-jump menu: rows, the marked page, what a choice asks for. (The phone menu, reached through the
// program's own header: tests/ivelmorantix/PhoneMenuTest.cpp.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "tests/support/Screens.h"
#include "tests/ui/main/screen/MainScreenFixture.h"
#include "ui/main/screen/VMXTransitionMenuViewController.h"

namespace vx::test {
namespace {

// Records the userInfo of each VMXHostScreenTransitionDidRequested notification posted while it
// lives. The observer lambda captures this, so a Requests is used only where it is declared and is
// never copied or moved.
struct Requests {
    std::vector<Dictionary> infos;
    // Members are set up in declaration order, so infos exists before the observer is added and
    // any notification could push into it.
    ObserverToken token = NotificationCenter::defaultCenter().addObserver(
        VMXHostScreenTransitionDidRequested, nullptr,
        [this](const Notification& n) { infos.push_back(n.userInfo); });
};

// Opens the page-jump menu from the header of a main screen showing `page`.
VMXTransitionMenuViewController* openPageMenu(MainScreen& s, int page) {
    // The page is requested and settled first, so the header shows `page` before its title button
    // opens the menu.
    s.request(page);
    s.settle();
    s.tap(s.header()->screenTitleButton());
    s.settle();
    // The menu is presented inside a navigation controller. Null comes back when the presented
    // controller is not one, or its top is not the menu; callers catch that with ASSERT_NE.
    auto* nav = dynamic_cast<UINavigationController*>(s.header()->presentedViewController());
    if (nav == nullptr) return nullptr;
    return dynamic_cast<VMXTransitionMenuViewController*>(nav->topViewController());
}

// A tap on a row, scrolled into view first.
void tapRow(MainScreen& s, UITableView* table, NSIndexPath path) {
    // A row's cell is fetched through the table, so the row is scrolled into view and laid out
    // first; a row off screen may have no cell to tap.
    table->scrollToRowAtIndexPath(path, UITableViewScrollPositionNone, false);
    s.page.host.window()->layoutIfNeeded();
    auto cell = table->cellForRowAtIndexPath(path);
    // ASSERT_NE in a void helper returns from this helper only; the calling test goes on, and its
    // next checks then fail.
    ASSERT_NE(cell, nullptr);
    s.tap(cell.get());
}

// Each row's datasourceIndex is the page it opens. The later tests bear this out: row (1,0) holds
// 4 here, and tapping it asks for page 4.
TEST(PageJumpMenu, ListsThePagesInFourSectionsWithMoreLast) {
    MainScreen s(DeviceProfile::phone());
    VMXTransitionMenuViewController* menu = openPageMenu(s, ScreenPageWaveSeq);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->navigationController()->isNavigationBarHidden());
    UITableView* table = menu->tableView();
    // The sections and their tags are checked in full, so a row moved between sections fails even
    // when the total count stays the same.
    ASSERT_EQ(menu->numberOfSectionsInTableView(table), 4);
    const std::vector<std::string> titles = {"Performance", "Part", "A-D", "MORE"};
    const std::vector<std::vector<int>> tags = {
        {1, 4, 3}, {6, 7, 8, 9, 10, 11, 12, 13, 18}, {19, 20, 21, 22, 23, 24}, {0, 2, 5, 25, 26, 27}};
    for (int section = 0; section < 4; ++section) {
        EXPECT_EQ(menu->tableViewTitleForHeaderInSection(table, section), titles[size_t(section)]);
        std::vector<int> got;
        // The row count is read from the menu for each section, so an extra or missing row makes
        // the vectors differ instead of being cut off.
        for (int row = 0; row < menu->tableViewNumberOfRowsInSection(table, section); ++row)
            got.push_back(menu->datasourceIndex(NSIndexPath::indexPathForRow(row, section)));
        EXPECT_EQ(got, tags[size_t(section)]);
    }
    // The data source is called directly, so the cell is built whether or not that row is laid
    // out. Row 1 of section 0 holds tag 4, labelled MIXER.
    auto cell = menu->tableViewCellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, 0));
    EXPECT_EQ(cell->reuseIdentifier(), "Cell");
    EXPECT_EQ(cell->textLabel()->text(), "MIXER");
    // writeScreen saves an image of the host window; the test fails if it cannot be written.
    EXPECT_TRUE(writeScreen(s.page.host, "page-jump-menu"));
}

TEST(PageJumpMenu, MarksTheCurrentPageOnlyWhereItHasARow) {
    // Each page maps to the index paths expected to be selected. Trace for 9: section 1 is {6, 7,
    // 8, 9, ...}, so 9 sits at row 3, giving (3,1). Pages 15 and 17 appear in no section, so no
    // row is marked for them.
    const std::pair<int, std::vector<NSIndexPath>> cases[] = {
        {1, {NSIndexPath::indexPathForRow(0, 0)}},
        {4, {NSIndexPath::indexPathForRow(1, 0)}},
        {9, {NSIndexPath::indexPathForRow(3, 1)}},
        {18, {NSIndexPath::indexPathForRow(8, 1)}},
        {21, {NSIndexPath::indexPathForRow(2, 2)}},
        {26, {NSIndexPath::indexPathForRow(4, 3)}},
        // LIST, MIDI and WAVES have their rows in MORE.
        {0, {NSIndexPath::indexPathForRow(0, 3)}},
        {2, {NSIndexPath::indexPathForRow(1, 3)}},
        {5, {NSIndexPath::indexPathForRow(2, 3)}},
        {15, {}},
        {17, {}},
    };
    // One main screen serves every case. Each pass dismisses the menu and settles, so the next
    // openPageMenu presents a fresh menu rather than finding one still up.
    MainScreen s(DeviceProfile::phone());
    for (const auto& [page, want] : cases) {
        SCOPED_TRACE(page);
        VMXTransitionMenuViewController* menu = openPageMenu(s, page);
        ASSERT_NE(menu, nullptr);
        // currentPage follows the requested page even when the page has no row.
        EXPECT_EQ(menu->currentPage(), page);
        EXPECT_EQ(menu->tableView()->indexPathsForSelectedRows(), want);
        s.header()->dismissViewControllerAnimated(false, nullptr);
        s.settle();
    }
}

TEST(PageJumpMenu, AChoiceAsksForItsPageAndCloses) {
    struct Case {
        int from;
        NSIndexPath row;
        int page;
        // When type is -1, the request must not contain the type key at all. In these cases the
        // key appears only for the moves between pages 1 and 4, carrying 2.
        int type;  // -1: no type in the request
    };
    const Case cases[] = {
        {1, NSIndexPath::indexPathForRow(1, 0), 4, 2},  {4, NSIndexPath::indexPathForRow(0, 0), 1, 2},
        {3, NSIndexPath::indexPathForRow(0, 0), 1, -1}, {1, NSIndexPath::indexPathForRow(2, 0), 3, -1},
        {1, NSIndexPath::indexPathForRow(2, 1), 8, -1}, {6, NSIndexPath::indexPathForRow(3, 3), 25, -1},
        {1, NSIndexPath::indexPathForRow(1, 3), 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.page));
        // A fresh tablet screen for each case, so no jump starts from the state a previous case
        // left.
        MainScreen s(DeviceProfile::tablet());
        VMXTransitionMenuViewController* menu = openPageMenu(s, c.from);
        ASSERT_NE(menu, nullptr);
        // Made after the menu is open, so only notifications posted from here on count. The size
        // check then requires that the tap posts exactly one.
        Requests requests;
        tapRow(s, menu->tableView(), c.row);
        ASSERT_EQ(requests.infos.size(), 1u);
        // The default of -1 cannot equal any expected page, all of which are at least 1, so a
        // missing page key fails.
        EXPECT_EQ(requests.infos[0].getInt(VMXHostScreenTransitionPageInfo, -1), c.page);
        EXPECT_EQ(requests.infos[0].contains(VMXHostScreenTransitionType), c.type >= 0);
        if (c.type >= 0) {
            EXPECT_EQ(requests.infos[0].getInt(VMXHostScreenTransitionType), c.type);
        }
        // After settling, the menu is gone and the header shows the chosen page.
        s.settle();
        EXPECT_EQ(s.header()->presentedViewController(), nullptr);
        EXPECT_EQ(s.header()->currentPage(), c.page);
    }
}

TEST(PageJumpMenu, ChoosingTheShownPageKeepsTheMenuOpenAndAsksNothing) {
    MainScreen s(DeviceProfile::phone());
    VMXTransitionMenuViewController* menu = openPageMenu(s, ScreenPageWaveSeq);
    ASSERT_NE(menu, nullptr);
    Requests requests;
    // Row (0,0) holds the page already shown, so the tap must neither post a request nor close the
    // menu.
    s.tap(menu->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).get());
    // Settling first gives any deferred request or dismissal the chance to happen before the
    // checks.
    s.settle();
    EXPECT_TRUE(requests.infos.empty());
    EXPECT_NE(s.header()->presentedViewController(), nullptr);
}

}  // namespace
}  // namespace vx::test
