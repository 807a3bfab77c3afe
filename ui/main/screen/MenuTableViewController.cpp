/*
 * Serves a menu's table from the datasource array. Each array entry is a section, its rows come
 * from the section's Contents array, and each row's Name fills the cell text. Lookups outside the
 * data answer shared empty values instead of failing: an out-of-range section shows no rows and no
 * title, and an out-of-range row shows an empty cell.
 */
#include "ui/main/screen/MenuTableViewController.h"

#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableViewCell.h"
#include "ui/kit/PopoverSectionHeader.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {
// Static empties, so that rows and rowAt can return references even when nothing matches.
const Array kNoRows;
const Dictionary kNoRow;
}  // namespace

// Builds the {Title, Contents} shape that rows and the header-title method read.
Dictionary menuSection(const std::string& title, Array rows) {
    return Dictionary{{"Title", title}, {"Contents", Value(std::move(rows))}};
}

const Array& MenuTableViewController::rows(int section) const {
    // A negative or too-large section and a section without Contents both read as no rows.
    if (section < 0 || size_t(section) >= datasource_.size()) return kNoRows;
    const Value* contents = datasource_[size_t(section)].dictionaryValue().get("Contents");
    return contents != nullptr ? contents->arrayValue() : kNoRows;
}

const Dictionary& MenuTableViewController::rowAt(NSIndexPath indexPath) const {
    const Array& r = rows(indexPath.section());
    // The row is checked against its own section's rows: row 5 of a three-row section gives
    // kNoRow.
    if (indexPath.row() < 0 || size_t(indexPath.row()) >= r.size()) return kNoRow;
    return r[size_t(indexPath.row())].dictionaryValue();
}

void MenuTableViewController::viewWillAppear(bool animated) {
    UITableViewController::viewWillAppear(animated);
    // The bar is hidden only when the menu sits in a navigation controller; otherwise nothing
    // changes.
    if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
}

int MenuTableViewController::numberOfSectionsInTableView(UITableView*) { return int(datasource_.size()); }

int MenuTableViewController::tableViewNumberOfRowsInSection(UITableView*, int section) {
    return int(rows(section).size());
}

std::string MenuTableViewController::tableViewTitleForHeaderInSection(UITableView*, int section) {
    if (section < 0 || size_t(section) >= datasource_.size()) return {};
    return datasource_[size_t(section)].dictionaryValue().getString("Title");
}

std::shared_ptr<UITableViewCell> MenuTableViewController::tableViewCellForRowAtIndexPath(
    UITableView* tableView, NSIndexPath indexPath) {
    // Reuses a cell queued under "Cell" when there is one. Every cell, reused or new, is decorated
    // again and gets the row's Name, which is empty for a row without one.
    std::shared_ptr<UITableViewCell> cell = tableView->dequeueReusableCellWithIdentifier("Cell");
    if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyleSubtitle, "Cell");
    VMXUIFactory::decorateTableViewCellInsideOfPopover(cell.get());
    cell->textLabel()->setText(rowAt(indexPath).getString("Name"));
    return cell;
}

double MenuTableViewController::tableViewHeightForRowAtIndexPath(UITableView*, NSIndexPath) {
    return kRowHeight;
}

double MenuTableViewController::tableViewHeightForHeaderInSection(UITableView*, int) { return kHeaderHeight; }

std::shared_ptr<UIView> MenuTableViewController::tableViewViewForHeaderInSection(UITableView* tableView,
                                                                                 int section) {
    // The header spans the table's current width and shows the same title the title method gives,
    // which is empty outside the table.
    return makePopoverSectionHeader(CGRectMake(0, 0, tableView->bounds().size.width, kHeaderHeight),
                                    tableViewTitleForHeaderInSection(tableView, section));
}

}  // namespace vx
