// MenuTableViewController: what the header bar's two table menus share. Rows live in `datasource`: an array
// of sections, each {"Title": header text, "Contents": [{"Name": row text, ...}]}. Cells are the popover
// lists' cells (subtitle style, identifier "Cell"); each section has the popover lists' header. The menu
// hides its navigation controller's bar when it appears.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/uikit/UITableViewController.h"

namespace vx {

class MenuTableViewController : public UITableViewController {
  public:
    // The page-jump menu's fourteen rows and three headers fit its 560-pt popover without scrolling.
    static constexpr double kHeaderHeight = 24;
    static constexpr double kRowHeight = 34;

    MenuTableViewController() : UITableViewController(UITableViewStylePlain) {}

    const Array& datasource() const { return datasource_; }
    void setDatasource(Array datasource) { datasource_ = std::move(datasource); }
    // The row's dictionary (empty outside the table).
    const Dictionary& rowAt(NSIndexPath indexPath) const;

    void viewWillAppear(bool animated) override;

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    std::string tableViewTitleForHeaderInSection(UITableView* tableView, int section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView* tableView,
                                                                    NSIndexPath indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) override;
    double tableViewHeightForHeaderInSection(UITableView* tableView, int section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView* tableView, int section) override;

  private:
    const Array& rows(int section) const;
    Array datasource_;
};

// One section of a menu's datasource.
Dictionary menuSection(const std::string& title, Array rows);

}  // namespace vx
