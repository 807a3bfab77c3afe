// Stand-ins for the tablet's submenu bar of page buttons and for the file menu until their own work lands.
// The submenu bar has a button for each page it offers, asks the main screen for that page (switching the
// step screen's mode in place between its pages) and marks the page it was last told; the file menu shows
// its name. Each file of a real page replaces its class here.
#pragma once

#include <memory>
#include <vector>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIViewController.h"
#include "ui/main/standins/StandInPage.h"

namespace vx {

class VMXSubmenuViewController : public UIViewController {
  public:
    int currentPage() const { return currentPage_; }
    void setCurrentPage(int page);
    // The page buttons; each button's tag is its page.
    const std::vector<std::shared_ptr<UIButton>>& pageButtons() const { return pageButtons_; }
    void pageButtonPushed(UIControl* sender);

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

  private:
    int currentPage_ = -1;
    std::vector<std::shared_ptr<UIButton>> pageButtons_;
};

}  // namespace vx
