/*
 * Serves a picker datasource of sections to a table. Counts, titles and headers come from the
 * PickerDatasource helpers, and a row tap stores that item's value and tells the delegate held in
 * WeakDelegate. viewDidLoad registers the cell class that tableViewCellForRowAtIndexPath dequeues
 * later. viewDidAppear selects the row named by value_ through the overridable preselect, and
 * viewWillDisappear reports dismissal when reportsDismissal allows. The setters reload the table
 * only once its view exists.
 */
#include "ui/kit/VMXTableViewController.h"

#include "ui/kit/PickerDatasource.h"
#include "ui/kit/PopoverSectionHeader.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

VMXTableViewController::VMXTableViewController(Array datasource, int tag)
    : datasource_(std::move(datasource)), tag_(tag) {}

void VMXTableViewController::setDatasource(Array datasource) {
    datasource_ = std::move(datasource);
    // Before the view loads there is no table to reload; the first load reads the new datasource.
    if (isViewLoaded()) tableView()->reloadData();
}

void VMXTableViewController::setHasHeaderView(bool hasHeaderView) {
    hasHeaderView_ = hasHeaderView;
    if (isViewLoaded()) tableView()->reloadData();
}

void VMXTableViewController::viewDidLoad() {
    UITableViewController::viewDidLoad();
    UITableView* table = tableView();
    // This registration must come before any cell is dequeued with kCellIdentifier.
    table->registerClassForCellReuseIdentifier<UITableViewCell>(kCellIdentifier);
    VMXUIFactory::decorateTableViewInsideOfPopover(table);
}

void VMXTableViewController::viewDidAppear(bool animated) {
    UITableViewController::viewDidAppear(animated);
    // A value_ of -1 or less skips preselection.
    if (value_ >= 0) preselect();
}

void VMXTableViewController::preselect() {
    // Only section 0 is checked: if that section has 12 rows, a value of 12 or more selects
    // nothing.
    if (value_ >= pickerCount(pickerSectionItems(datasource_, 0))) return;
    tableView()->selectRowAtIndexPath(NSIndexPath::indexPathForRow(value_, 0), true,
                                      UITableViewScrollPositionMiddle);
}

void VMXTableViewController::viewWillDisappear(bool animated) {
    UITableViewController::viewWillDisappear(animated);
    if (!reportsDismissal()) return;
    // get() yields null once the delegate is gone, so nobody is called.
    if (VMXTableViewControllerDelegate* d = delegate_.get()) d->vmxTableViewControllerWasDismissed(this);
}

int VMXTableViewController::numberOfSectionsInTableView(UITableView*) { return pickerCount(datasource_); }

int VMXTableViewController::tableViewNumberOfRowsInSection(UITableView*, int section) {
    return pickerCount(pickerSectionItems(datasource_, section));
}

std::shared_ptr<UITableViewCell> VMXTableViewController::tableViewCellForRowAtIndexPath(
    UITableView* tableView, NSIndexPath indexPath) {
    auto cell = tableView->dequeueReusableCellWithIdentifierForIndexPath(kCellIdentifier, indexPath);
    VMXUIFactory::decorateTableViewCellInsideOfPopover(cell.get());
    cell->textLabel()->setText(
        pickerTitle(pickerSectionItems(datasource_, indexPath.section()), indexPath.row()));
    return cell;
}

double VMXTableViewController::tableViewHeightForHeaderInSection(UITableView*, int) {
    // The sectionHeaderHeight hook lets subclasses change the height; 0 hides the headers.
    return hasHeaderView_ ? sectionHeaderHeight() : 0;
}

std::shared_ptr<UIView> VMXTableViewController::tableViewViewForHeaderInSection(UITableView* tableView,
                                                                                int section) {
    // The title is the section's entry at the top level of the datasource, sized to the table's
    // width and the header height.
    return makePopoverSectionHeader(CGRectMake(0, 0, tableView->bounds().size.width,
                                               tableViewHeightForHeaderInSection(tableView, section)),
                                    pickerTitle(datasource_, section));
}

void VMXTableViewController::tableViewWillDisplayHeaderViewForSection(UITableView*, UIView* view, int) {
    // Views of other classes keep their alignment.
    if (auto* own = dynamic_cast<UITableViewHeaderFooterView*>(view))
        own->textLabel()->setTextAlignment(NSTextAlignmentCenter);
}

void VMXTableViewController::tableViewDidSelectRowAtIndexPath(UITableView*, NSIndexPath indexPath) {
    // value_ takes the item's value from pickerValue before the delegate is told, so the delegate
    // can read value().
    value_ = pickerValue(pickerSectionItems(datasource_, indexPath.section()), indexPath.row());
    if (VMXTableViewControllerDelegate* d = delegate_.get()) d->vmxTableViewControllerValueSelected(this);
}

}  // namespace vx
