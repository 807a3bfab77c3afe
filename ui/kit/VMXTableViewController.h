// VMXTableViewController: the list picker. A page builds the datasource (PickerDatasource.h), makes the
// picker with a tag naming the setting it edits, sets the row to preselect and itself as delegate, and
// presents it in a popover or pushes it; a pick stores the item's "value" and tells the delegate, which
// reads tag() and value(). The picker never closes itself.
//
//   auto list = std::make_shared<vx::VMXTableViewController>(datasource, kOscParamModSource);
//   list->setPreferredContentSize({170, 500});
//   list->setValue(current);            // the row of section 0 to select on screen; -1: none
//   list->setHasHeaderView(false);      // no section headers
//   list->setDelegate(this);            // vmxTableViewControllerValueSelected(list)
//
// Sections show a 40-pt header in the accent colour (0 without headers). The preselected row is selected,
// animated and scrolled to the middle once the list has appeared; a value outside section 0's rows selects
// nothing. Whenever the list is about to go off screen (popover closed, popped, covered by a pushed page),
// the delegate hears vmxTableViewControllerWasDismissed. The delegate may die before the picker: the
// picker then calls nobody.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/uikit/UITableViewController.h"
#include "ui/kit/WeakDelegate.h"

namespace vx {

class VMXTableViewController;

class VMXTableViewControllerDelegate : public DelegateLifetime {
  public:
    // After a row is picked; picker->value() is the item's "value", picker->tag() the picker's tag.
    virtual void vmxTableViewControllerValueSelected(VMXTableViewController* picker) = 0;
    // Optional: the list is about to leave the screen (never sent by VMXTableViewController2).
    virtual void vmxTableViewControllerWasDismissed(VMXTableViewController* picker) { (void)picker; }
};

class VMXTableViewController : public UITableViewController {
  public:
    static constexpr const char* kCellIdentifier = "VMXTableViewControllerCell";
    static constexpr double kHeaderHeight = 40;

    VMXTableViewController(Array datasource, int tag);  // initWithDatasource:andTag:

    const Array& datasource() const { return datasource_; }
    void setDatasource(Array datasource);  // the table reloads when it is loaded
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int value() const { return value_; }
    void setValue(int value) { value_ = value; }
    VMXTableViewControllerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(VMXTableViewControllerDelegate* delegate) { delegate_.set(delegate); }
    bool hasHeaderView() const { return hasHeaderView_; }
    void setHasHeaderView(bool hasHeaderView);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView* tableView,
                                                                    NSIndexPath indexPath) override;
    double tableViewHeightForHeaderInSection(UITableView* tableView, int section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView* tableView, int section) override;
    void tableViewWillDisplayHeaderViewForSection(UITableView* tableView, UIView* view, int section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) override;

  protected:
    // What the members of the family do differently.
    virtual double sectionHeaderHeight() const { return kHeaderHeight; }
    // Selects the row that value() names, once the list is on screen.
    virtual void preselect();
    virtual bool reportsDismissal() const { return true; }

  private:
    Array datasource_;
    int tag_;
    int value_ = 0;
    WeakDelegate<VMXTableViewControllerDelegate> delegate_;
    bool hasHeaderView_ = true;
};

}  // namespace vx
