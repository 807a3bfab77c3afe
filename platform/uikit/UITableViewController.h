// UITableViewController: a controller whose view is a table it serves as data source and delegate. The
// table loads its rows when it first appears; with clearsSelectionOnViewWillAppear (the default) each
// appearance clears the selection. Subclasses override the data source and delegate calls they need
// (and call the base viewWillAppear when they override it).
#pragma once

#include <memory>

#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIViewController.h"

class UITableViewController : public UIViewController,
                              public UITableViewDataSource,
                              public UITableViewDelegate {
  public:
    explicit UITableViewController(UITableViewStyle style = UITableViewStylePlain);  // initWithStyle:
    ~UITableViewController() override;

    UITableView* tableView();
    void setTableView(const std::shared_ptr<UITableView>& table);
    bool clearsSelectionOnViewWillAppear() const { return clearsSelection_; }
    void setClearsSelectionOnViewWillAppear(bool c) { clearsSelection_ = c; }

    void loadView() override;
    void viewWillAppear(bool animated) override;

    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView* tableView,
                                                                    NSIndexPath indexPath) override;

  private:
    UITableViewStyle style_;
    std::shared_ptr<UITableView> table_;
    bool clearsSelection_ = true;
    bool loadedOnce_ = false;
};
