/*
 * Connects a table view to this controller. setTableView makes the controller the table's data
 * source and delegate and installs the table as its view, and loadView builds a screen-sized table
 * of the chosen style. The first viewWillAppear reloads the data, and later ones deselect the
 * selected rows when clearsSelection_ is set.
 */
#include "platform/uikit/UITableViewController.h"

#include "platform/uikit/DeviceProfile.h"

UITableViewController::UITableViewController(UITableViewStyle style) : style_(style) {}

UITableViewController::~UITableViewController() {
    if (table_) {
        // The controller detaches only while the table still points at it, so links the table has
        // since given to another object stay in place.
        if (table_->dataSource() == this) table_->setDataSource(nullptr);
        if (table_->delegate() == this) table_->setDelegate(nullptr);
    }
}

UITableView* UITableViewController::tableView() {
    view();
    return table_.get();
}

void UITableViewController::setTableView(const std::shared_ptr<UITableView>& table) {
    table_ = table;
    if (table_) {
        table_->setDataSource(this);
        table_->setDelegate(this);
    }
    setView(table_);
}

void UITableViewController::loadView() {
    setTableView(std::make_shared<UITableView>(UIScreen::mainScreen().bounds(), style_));
}

void UITableViewController::viewWillAppear(bool animated) {
    UITableView* t = tableView();
    if (!t) return;
    if (!loadedOnce_) {
        loadedOnce_ = true;
        t->reloadData();
    } else if (clearsSelection_) {
        for (const auto& p : t->indexPathsForSelectedRows()) t->deselectRowAtIndexPath(p, animated);
    }
}

// Zero rows by default, so a subclass that doesn't override this shows an empty table.
int UITableViewController::tableViewNumberOfRowsInSection(UITableView*, int) { return 0; }

std::shared_ptr<UITableViewCell> UITableViewController::tableViewCellForRowAtIndexPath(
    UITableView* tableView, NSIndexPath indexPath) {
    return tableView->dequeueReusableCellWithIdentifierForIndexPath("Cell", indexPath);
}
