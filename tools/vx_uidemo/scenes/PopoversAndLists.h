// The "popovers-and-lists" scene: the second half of the interface layer at work on one screen. A
// navigation controller on the left with a table of 21 banks pushed onto it (sections, headers, an index
// strip, value-1 cells, swipe-to-delete in the user banks, a "Pick" button on its bar), on the right a
// name field, a segmented control and a switch over a grid of controller tiles. Once it has appeared it
// opens a popover list (a navigation stack of subtitle cells) from "Pick" and then an alert over all.
#pragma once

#include <memory>

#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UICollectionView.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableViewController.h"
#include "platform/uikit/UITextField.h"

class PopoversAndListsScene : public UIViewController {
  public:
    PopoversAndListsScene();
    ~PopoversAndListsScene() override;

    UINavigationController* navigation() const { return navigation_.get(); }
    UITableViewController* bankList() const { return banks_.get(); }  // the pushed table
    UICollectionView* grid() const { return grid_.get(); }
    UITextField* nameField() const { return nameField_.get(); }
    UIBarButtonItem* pickItem() const { return pickItem_.get(); }
    void pick();  // what "Pick" does: the popover list
    UIViewController* popoverList() const { return popover_.get(); }
    UIAlertController* alert() const { return alert_.get(); }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillLayoutSubviews() override;

  private:
    class Grid;
    std::shared_ptr<UINavigationController> navigation_;
    std::shared_ptr<UITableViewController> menu_, banks_;
    std::shared_ptr<UICollectionView> grid_;
    std::shared_ptr<Grid> gridSource_;
    std::shared_ptr<UITextField> nameField_;
    std::shared_ptr<UIBarButtonItem> pickItem_;
    std::shared_ptr<UIView> panel_;
    std::shared_ptr<UIViewController> popover_;
    std::shared_ptr<UIAlertController> alert_;
    bool shownOnce_ = false;
};
