/*
 * Gives the settings lists styled left-aligned value cells, a fixed row height and popover-style
 * section headers. Subclasses supply only the titles through sectionTitle.
 */
#include "ui/extras/settings/SettingsTableStyle.h"

#include "ui/kit/PopoverSectionHeader.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

std::shared_ptr<UITableViewCell> makeSettingsCell(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyleValue1, reuseIdentifier);
    VMXUIFactory::decorateTableViewCellInsideOfPopover(cell.get());
    // The popover rows centre their text; a row with a value beside it reads from the left.
    cell->textLabel()->setTextAlignment(NSTextAlignmentLeft);
    return cell;
}

double SettingsListViewController::tableViewHeightForRowAtIndexPath(UITableView*, NSIndexPath) {
    return kSettingsRowHeight;
}

double SettingsListViewController::tableViewHeightForHeaderInSection(UITableView* tableView, int) {
    // Uses the same sectionHeaderHeight as the header frame built below, so the reserved height
    // and the view always match.
    return tableView->sectionHeaderHeight();
}

std::shared_ptr<UIView> SettingsListViewController::tableViewViewForHeaderInSection(UITableView* tableView,
                                                                                    int section) {
    const CGRect frame = CGRectMake(0, 0, tableView->bounds().size.width, tableView->sectionHeaderHeight());
    // The header's title comes from the subclass's sectionTitle for that section.
    return makePopoverSectionHeader(frame, sectionTitle(section));
}

}  // namespace vx
