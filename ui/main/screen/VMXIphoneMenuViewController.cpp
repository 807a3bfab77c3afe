/*
 * Builds a one-section menu of three rows and, on a row touch, pushes the matching screen onto the
 * enclosing navigation controller. Pushing sets the navigation controller's preferred size to the
 * pushed screen plus its bar. viewWillAppear records the menu's first size and restores it on
 * return. Rows map to screens by index, so the datasource order and the switch must agree.
 */
#include "ui/main/screen/VMXIphoneMenuViewController.h"

#include "app/VMXLocalizedMessage.h"
#include "platform/uikit/UINavigationController.h"
#include "ui/extras/information/TAInfoViewController.h"
#include "ui/extras/settings/VMXSettingsMenuViewController.h"
#include "ui/files/VMXFileMenuViewController.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {
// Each row is a dictionary whose "Name" entry holds the localized text.
Value messageRow(LocalizedMessageId id) { return Dictionary{{"Name", VMXLocalizedMessage::getText(id)}}; }
}  // namespace

void VMXIphoneMenuViewController::viewDidLoad() {
    MenuTableViewController::viewDidLoad();
    setDatasource({menuSection(
        VMXLocalizedMessage::getText(LocalizedMessageId::Menu),
        {messageRow(LocalizedMessageId::Settings), messageRow(LocalizedMessageId::AppInformation),
         messageRow(LocalizedMessageId::FileMenu)})});
}

// Row indices follow the datasource order in viewDidLoad: 0 settings, 1 information, 2 file menu;
// any other row yields nullptr.
std::shared_ptr<UIViewController> VMXIphoneMenuViewController::makeScreenForRow(int row) {
    switch (row) {
        case 0:
            return std::make_shared<VMXSettingsMenuViewController>();
        case 1:
            return std::make_shared<TAInfoViewController>();
        case 2:
            return std::make_shared<VMXFileMenuViewController>();
        default:
            return nullptr;
    }
}

void VMXIphoneMenuViewController::viewWillAppear(bool animated) {
    MenuTableViewController::viewWillAppear(animated);
    UINavigationController* nav = navigationController();
    // Without a navigation controller the size is neither recorded nor restored.
    if (nav == nullptr) return;
    // First shown: the size the menu was presented with; back from a screen: that size again.
    if (menuSize_.width <= 0)
        menuSize_ = nav->preferredContentSize();
    else
        nav->setPreferredContentSize(menuSize_);
}

void VMXIphoneMenuViewController::tableViewDidSelectRowAtIndexPath(UITableView*, NSIndexPath indexPath) {
    std::shared_ptr<UIViewController> screen = makeScreenForRow(indexPath.row());
    UINavigationController* nav = navigationController();
    // A row without a screen, or a menu outside a navigation controller, ignores the touch.
    if (!screen || nav == nullptr) return;
    screen->setPreferredContentSize(kPushedContentSize);
    screen->view()->setBackgroundColor(UIColorTavo::popoverBackgroundColor());
    // The popover grows to the screen and the bar it shows over it.
    nav->setPreferredContentSize(
        CGSizeMake(kPushedContentSize.width, kPushedContentSize.height + kNavigationBarHeight));
    nav->pushViewController(screen, true);
    nav->setNavigationBarHidden(false);
}

}  // namespace vx
