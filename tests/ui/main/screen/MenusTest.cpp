// The page-jump menu and the phone menu: rows, the marked page, what a choice asks for, the screens the
// phone menu pushes, and their texts in Japanese.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/VMXLocalizedMessage.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "tests/support/Screens.h"
#include "tests/ui/extras/InformationScreenFixture.h"
#include "tests/ui/main/screen/MainScreenFixture.h"
#include "ui/extras/settings/VMXSettingsMenuViewController.h"
#include "ui/files/VMXFileMenuViewController.h"
#include "ui/main/screen/VMXIphoneMenuViewController.h"
#include "ui/main/screen/VMXTransitionMenuViewController.h"

namespace vx::test {
namespace {

struct Requests {
    std::vector<Dictionary> infos;
    ObserverToken token = NotificationCenter::defaultCenter().addObserver(
        VMXHostScreenTransitionDidRequested, nullptr,
        [this](const Notification& n) { infos.push_back(n.userInfo); });
};

// Opens the page-jump menu from the header of a main screen showing `page`.
VMXTransitionMenuViewController* openPageMenu(MainScreen& s, int page) {
    s.request(page);
    s.settle();
    s.tap(s.header()->screenTitleButton());
    s.settle();
    auto* nav = dynamic_cast<UINavigationController*>(s.header()->presentedViewController());
    if (nav == nullptr) return nullptr;
    return dynamic_cast<VMXTransitionMenuViewController*>(nav->topViewController());
}

// A tap on a row, scrolled into view first.
void tapRow(MainScreen& s, UITableView* table, NSIndexPath path) {
    table->scrollToRowAtIndexPath(path, UITableViewScrollPositionNone, false);
    s.page.host.window()->layoutIfNeeded();
    auto cell = table->cellForRowAtIndexPath(path);
    ASSERT_NE(cell, nullptr);
    s.tap(cell.get());
}

TEST(PageJumpMenu, ListsThePagesInFourSectionsWithMoreLast) {
    MainScreen s(DeviceProfile::phone());
    VMXTransitionMenuViewController* menu = openPageMenu(s, ScreenPageWaveSeq);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->navigationController()->isNavigationBarHidden());
    UITableView* table = menu->tableView();
    ASSERT_EQ(menu->numberOfSectionsInTableView(table), 4);
    const std::vector<std::string> titles = {"Performance", "Part", "A-D", "MORE"};
    const std::vector<std::vector<int>> tags = {
        {1, 4, 3}, {6, 7, 8, 9, 10, 11, 12, 13, 18}, {19, 20, 21, 22, 23, 24}, {25, 26, 27}};
    for (int section = 0; section < 4; ++section) {
        EXPECT_EQ(menu->tableViewTitleForHeaderInSection(table, section), titles[size_t(section)]);
        std::vector<int> got;
        for (int row = 0; row < menu->tableViewNumberOfRowsInSection(table, section); ++row)
            got.push_back(menu->datasourceIndex(NSIndexPath::indexPathForRow(row, section)));
        EXPECT_EQ(got, tags[size_t(section)]);
    }
    auto cell = menu->tableViewCellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, 0));
    EXPECT_EQ(cell->reuseIdentifier(), "Cell");
    EXPECT_EQ(cell->textLabel()->text(), "MIXER");
    EXPECT_TRUE(writeScreen(s.page.host, "page-jump-menu"));
}

TEST(PageJumpMenu, MarksTheCurrentPageOnlyWhereItHasARow) {
    const std::pair<int, std::vector<NSIndexPath>> cases[] = {
        {1, {NSIndexPath::indexPathForRow(0, 0)}},
        {4, {NSIndexPath::indexPathForRow(1, 0)}},
        {9, {NSIndexPath::indexPathForRow(3, 1)}},
        {18, {NSIndexPath::indexPathForRow(8, 1)}},
        {21, {NSIndexPath::indexPathForRow(2, 2)}},
        {26, {NSIndexPath::indexPathForRow(1, 3)}},
        {0, {}},
        {2, {}},
        {5, {}},
        {15, {}},
        {17, {}},
    };
    MainScreen s(DeviceProfile::phone());
    for (const auto& [page, want] : cases) {
        SCOPED_TRACE(page);
        VMXTransitionMenuViewController* menu = openPageMenu(s, page);
        ASSERT_NE(menu, nullptr);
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
        int type;  // -1: no type in the request
    };
    const Case cases[] = {
        {1, NSIndexPath::indexPathForRow(1, 0), 4, 2},  {4, NSIndexPath::indexPathForRow(0, 0), 1, 2},
        {3, NSIndexPath::indexPathForRow(0, 0), 1, -1}, {1, NSIndexPath::indexPathForRow(2, 0), 3, -1},
        {1, NSIndexPath::indexPathForRow(2, 1), 8, -1}, {6, NSIndexPath::indexPathForRow(0, 3), 25, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.page));
        MainScreen s(DeviceProfile::tablet());
        VMXTransitionMenuViewController* menu = openPageMenu(s, c.from);
        ASSERT_NE(menu, nullptr);
        Requests requests;
        tapRow(s, menu->tableView(), c.row);
        ASSERT_EQ(requests.infos.size(), 1u);
        EXPECT_EQ(requests.infos[0].getInt(VMXHostScreenTransitionPageInfo, -1), c.page);
        EXPECT_EQ(requests.infos[0].contains(VMXHostScreenTransitionType), c.type >= 0);
        if (c.type >= 0) {
            EXPECT_EQ(requests.infos[0].getInt(VMXHostScreenTransitionType), c.type);
        }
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
    s.tap(menu->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).get());
    s.settle();
    EXPECT_TRUE(requests.infos.empty());
    EXPECT_NE(s.header()->presentedViewController(), nullptr);
}

TEST(PhoneMenu, ItsRowsPushTheirScreensWithTheBarShown) {
    struct Case {
        int row;
        std::function<bool(UIViewController*)> isScreen;
    };
    const Case cases[] = {
        {0, [](UIViewController* c) { return dynamic_cast<VMXSettingsMenuViewController*>(c) != nullptr; }},
        {1, [](UIViewController* c) { return dynamic_cast<TAInfoViewController*>(c) != nullptr; }},
        {2, [](UIViewController* c) { return dynamic_cast<VMXFileMenuViewController*>(c) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        MainScreen s(DeviceProfile::phone());
        s.tap(s.header()->settingsButton());
        s.settle();
        auto* nav = dynamic_cast<UINavigationController*>(s.header()->presentedViewController());
        ASSERT_NE(nav, nullptr);
        auto* menu = dynamic_cast<VMXIphoneMenuViewController*>(nav->topViewController());
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(nav->isNavigationBarHidden());
        if (c.row == 0) {
            EXPECT_TRUE(writeScreen(s.page.host, "phone-menu"));
        }
        s.tap(menu->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(c.row, 0)).get());
        s.settle();
        ASSERT_EQ(nav->viewControllers().size(), 2u);
        UIViewController* pushed = nav->topViewController();
        EXPECT_TRUE(c.isScreen(pushed));
        EXPECT_EQ(pushed->preferredContentSize().width, 350);
        EXPECT_EQ(pushed->preferredContentSize().height, 560);
        EXPECT_FALSE(nav->isNavigationBarHidden());
        // The popover grew to show it (as tall as the phone's window allows), and is the menu's size again
        // once the back button took the user back to the menu.
        EXPECT_EQ(pushed->view()->frame().size.width, 350);
        EXPECT_GT(pushed->view()->frame().size.height, 250);
        s.tap(nav->navigationBar()->backButton());
        s.settle();
        ASSERT_EQ(nav->topViewController(), menu);
        EXPECT_EQ(nav->view()->frame().size, s.header()->kPhoneMenuSize);
    }
    // A row without a screen does nothing.
    EXPECT_EQ(VMXIphoneMenuViewController::makeScreenForRow(3), nullptr);
}

TEST(PhoneMenu, ShowsTheSystemsLanguage) {
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8"}) {
        SCOPED_TRACE(locale);
        PreferredLanguage language(locale);
        HeadlessHost host(DeviceProfile::phone());
        auto menu = std::make_shared<VMXIphoneMenuViewController>();
        host.window()->setRootViewController(std::make_shared<UINavigationController>(menu));
        host.advance(1);
        UITableView* table = menu->tableView();
        std::vector<std::string> shown = {menu->tableViewTitleForHeaderInSection(table, 0)};
        for (int row = 0; row < 3; ++row)
            shown.push_back(menu->tableViewCellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(row, 0))
                                ->textLabel()
                                ->text());
        const std::vector<std::string> english = {"Menu", "Settings", "App information", "File menu"};
        if (std::string(locale).starts_with("en")) {
            EXPECT_EQ(shown, english);
        } else {
            EXPECT_EQ(shown, (std::vector<std::string>{
                                 VMXLocalizedMessage::getText(LocalizedMessageId::Menu),
                                 VMXLocalizedMessage::getText(LocalizedMessageId::Settings),
                                 VMXLocalizedMessage::getText(LocalizedMessageId::AppInformation),
                                 VMXLocalizedMessage::getText(LocalizedMessageId::FileMenu)}));
            for (size_t i = 0; i < shown.size(); ++i) EXPECT_NE(shown[i], english[i]);
        }
    }
}

}  // namespace
}  // namespace vx::test
