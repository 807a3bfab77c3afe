// The look shared by the settings lists (the settings menu and its "More" page): section headers with
// the title centred on the theme's accent colour, and rows of the popover lists with the text on the left
// and the value on the right; and their common base.
#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UITableViewController.h"

namespace vx {

inline constexpr double kSettingsRowHeight = 38;

std::shared_ptr<UIView> makeSettingsSectionHeader(const std::string& title);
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
