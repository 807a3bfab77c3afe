// VMXIphoneMenuViewController: the phone's main menu behind the header's MENU button. Its three rows lead
// to the settings menu, the information screen and the file menu, each pushed onto the popover's
// navigation controller (whose bar then shows, for the way back):
//
//   auto nav = std::make_shared<UINavigationController>(std::make_shared<vx::VMXIphoneMenuViewController>());
//   // presented as a popover of 170 x 200
//
// The popover takes a pushed screen's size (the header presents the menu at 170 x 200, too small for any of
// them) and the menu's own again when the user goes back to it. The texts are the app's own messages, in
// Japanese on a Japanese system.
#pragma once

#include <functional>
#include <memory>

#include "ui/main/screen/MenuTableViewController.h"

namespace vx {

class VMXIphoneMenuViewController : public MenuTableViewController {
  public:
    static constexpr CGSize kPushedContentSize{350, 560};

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void tableViewDidSelectRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) override;

    // The screen a row opens (nullptr for a row without one).
    static std::shared_ptr<UIViewController> makeScreenForRow(int row);

  private:
    CGSize menuSize_{};  // the navigation controller's size while the menu shows
};

}  // namespace vx
