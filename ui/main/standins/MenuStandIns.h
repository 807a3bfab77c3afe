// Stand-ins for the tablet's submenu bar of page buttons and for the file menu until their own work lands.
// The submenu bar shows the page it was last told; the file menu shows its name. Each file of a real page
// replaces its class here.
#pragma once

#include <memory>

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"
#include "ui/main/standins/StandInPage.h"

namespace vx {

class VMXSubmenuViewController : public UIViewController {
  public:
    int currentPage() const { return currentPage_; }
    void setCurrentPage(int page);
    UILabel* pageLabel() const { return pageLabel_.get(); }

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

  private:
    int currentPage_ = -1;
    std::shared_ptr<UILabel> pageLabel_;
};

class VMXFileMenuViewController : public StandInPage {
  public:
    VMXFileMenuViewController() : StandInPage("File menu", "new, load, save, import and export") {}
};

}  // namespace vx
