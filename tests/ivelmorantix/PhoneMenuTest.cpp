// The phone menu as SETTINGS in the header bar opens it on a phone, on the main screen the program builds:
// its rows push the settings menu, the information screen and the file menu with the navigation bar
// shown, the popover grows to them and is the menu's size again after the way back; its texts follow the
// system's language.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/VMXLocalizedMessage.h"
#include "ivelmorantix/HeadlessApp.h"
#include "tests/ivelmorantix/AppHome.h"
#include "tests/ivelmorantix/HeaderPopovers.h"
#include "tests/support/Screens.h"
#include "ui/extras/information/TAInfoViewController.h"
#include "ui/extras/settings/VMXSettingsMenuViewController.h"
#include "ui/files/VMXFileMenuViewController.h"
#include "ui/main/screen/VMXIphoneMenuViewController.h"

namespace vx {
namespace {

// The program on a phone, in English unless a test says otherwise.
struct PhoneApp {
    PhoneApp() : home("phone-menu") {
        home.env.set("LANGUAGE", "en");
        app =
            std::make_unique<HeadlessApp>(home.defaultsFile(), HeadlessApp::Options{DeviceProfile::phone()});
        EXPECT_TRUE(app->launch());
        test::settle(*app);
    }
    test::AppHome home;
    std::unique_ptr<HeadlessApp> app;
};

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
    PhoneApp phone;
    HeadlessApp& app = *phone.app;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        VMXIphoneMenuViewController* menu = test::openPhoneMenu(app);
        ASSERT_NE(menu, nullptr);
        UINavigationController* nav = test::headerPopover(app);
        EXPECT_TRUE(nav->isNavigationBarHidden());
        if (c.row == 0) {
            EXPECT_TRUE(test::writeScreen(app.host(), "phone-menu"));
        }
        test::tapMenuRow(app, menu->tableView(), c.row);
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
        test::tapCentre(app, nav->navigationBar()->backButton());
        ASSERT_EQ(nav->topViewController(), menu);
        EXPECT_EQ(nav->view()->frame().size, test::header(app)->kPhoneMenuSize);
        test::closeHeaderPopover(app);
    }
    // A row without a screen does nothing.
    EXPECT_EQ(VMXIphoneMenuViewController::makeScreenForRow(3), nullptr);
}

TEST(PhoneMenu, ShowsTheSystemsLanguage) {
    PhoneApp phone;
    HeadlessApp& app = *phone.app;
    const std::vector<std::string> english = {"Menu", "Settings", "App information", "File menu"};
    for (const char* language : {"en", "ja"}) {
        SCOPED_TRACE(language);
        phone.home.env.set("LANGUAGE", language);
        VMXIphoneMenuViewController* menu = test::openPhoneMenu(app);
        ASSERT_NE(menu, nullptr);
        UITableView* table = menu->tableView();
        std::vector<std::string> shown = {menu->tableViewTitleForHeaderInSection(table, 0)};
        for (int row = 0; row < 3; ++row)
            shown.push_back(menu->tableViewCellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(row, 0))
                                ->textLabel()
                                ->text());
        if (std::string(language) == "en") {
            EXPECT_EQ(shown, english);
        } else {
            EXPECT_EQ(shown, (std::vector<std::string>{
                                 VMXLocalizedMessage::getText(LocalizedMessageId::Menu),
                                 VMXLocalizedMessage::getText(LocalizedMessageId::Settings),
                                 VMXLocalizedMessage::getText(LocalizedMessageId::AppInformation),
                                 VMXLocalizedMessage::getText(LocalizedMessageId::FileMenu)}));
            for (size_t i = 0; i < shown.size(); ++i) EXPECT_NE(shown[i], english[i]);
        }
        test::closeHeaderPopover(app);
    }
}

}  // namespace
}  // namespace vx
