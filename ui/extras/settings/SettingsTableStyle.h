// What the settings lists (the settings menu and its "More" page) share: rows of the popover lists with
// the text on the left and the value on the right, and a base with the popover lists' section headers.
#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UITableViewController.h"

namespace vx {

inline constexpr double kSettingsRowHeight = 38;

// A value-1 cell styled for a popover list.
std::shared_ptr<UITableViewCell> makeSettingsCell(const std::string& reuseIdentifier);

// A settings list: a plain table of rows kSettingsRowHeight high, every section under a header that shows
// its title at the table's section header height.
class SettingsListViewController : public UITableViewController {
  public:
    SettingsListViewController() : UITableViewController(UITableViewStylePlain) {}

    double tableViewHeightForRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) override;
    double tableViewHeightForHeaderInSection(UITableView* tableView, int section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView* tableView, int section) override;

  protected:
    virtual std::string sectionTitle(int section) const = 0;
};

}  // namespace vx
