// The popovers of the header bar on the main screen the program builds, as a finger opens and closes them:
// the navigation controller a header button presented, the phone menu (SETTINGS on a phone) and the
// information screen (INFO on a tablet; the phone menu's "App information" on a phone).
//
//   vx::VMXIphoneMenuViewController* menu = vx::test::openPhoneMenu(app);
//   TAInfoViewController* info = vx::test::openInformationScreen(app);
//   vx::test::closeHeaderPopover(app);
#pragma once

#include <gtest/gtest.h>

#include "ivelmorantix/HeadlessApp.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "tests/ivelmorantix/AppHome.h"
#include "ui/extras/information/TAInfoViewController.h"
#include "ui/main/screen/VMXHeaderViewController.h"
#include "ui/main/screen/VMXIphoneMenuViewController.h"
#include "ui/main/screen/VMXMainViewController.h"

namespace vx::test {

inline VMXHeaderViewController* header(HeadlessApp& app) { return mainScreen(app)->headerViewController(); }

// The navigation controller the header presents (null when none).
inline UINavigationController* headerPopover(HeadlessApp& app) {
    return dynamic_cast<UINavigationController*>(header(app)->presentedViewController());
}

// SETTINGS on a phone: the menu (null, and a failure, when it did not open).
inline VMXIphoneMenuViewController* openPhoneMenu(HeadlessApp& app) {
    tapCentre(app, header(app)->settingsButton());
    UINavigationController* nav = headerPopover(app);
    auto* menu = nav ? dynamic_cast<VMXIphoneMenuViewController*>(nav->topViewController()) : nullptr;
    EXPECT_NE(menu, nullptr) << "SETTINGS opened no phone menu";
    return menu;
}

// A tap on a row of a menu the header presents.
inline void tapMenuRow(HeadlessApp& app, UITableView* table, int row) {
    tapCentre(app, table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)).get());
}

// INFO on a tablet, "App information" of the phone menu on a phone (null, and a failure, when it did not
// open).
inline TAInfoViewController* openInformationScreen(HeadlessApp& app) {
    if (app.host().profile().idiom == UIUserInterfaceIdiomPad) {
        tapCentre(app, header(app)->helpButton());
    } else if (VMXIphoneMenuViewController* menu = openPhoneMenu(app)) {
        tapMenuRow(app, menu->tableView(), 1);
    }
    UINavigationController* nav = headerPopover(app);
    auto* info = nav ? dynamic_cast<TAInfoViewController*>(nav->topViewController()) : nullptr;
    EXPECT_NE(info, nullptr) << "the header opened no information screen";
    return info;
}

inline void closeHeaderPopover(HeadlessApp& app) {
    header(app)->dismissViewControllerAnimated(false, nullptr);
    settle(app);
}

}  // namespace vx::test
