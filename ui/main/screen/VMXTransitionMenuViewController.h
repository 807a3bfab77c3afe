// VMXTransitionMenuViewController: the page-jump menu the header's PAGE button opens. It lists the pages
// in four sections (the performance pages, the part pages, "A-D" for the pages that show one kind of
// oscillator page for all four oscillators, and "MORE" for the pages no control opens: LIST, MIDI, WAVES
// and those from 25 up),
// marks the page shown now, and for another page asks the main screen for it and closes:
//
//   auto menu = std::make_shared<vx::VMXTransitionMenuViewController>();
//   menu->setCurrentPage(header->currentPage());
//   // presented in a navigation controller as a popover; a chosen row posts
//   // VMXHostScreenTransitionDidRequested (type 2 between pages 1 and 4 so the step screen only switches).
//
// The menu keeps nothing between showings: the header bar makes a new one each time.
#pragma once

#include "ui/main/screen/MenuTableViewController.h"

namespace vx {

class VMXTransitionMenuViewController : public MenuTableViewController {
  public:
    static constexpr const char* kOscTabsSectionTitle = "A-D";
    static constexpr const char* kMoreSectionTitle = "MORE";

    int currentPage() const { return currentPage_; }
    void setCurrentPage(int page) { currentPage_ = page; }

    void viewDidLoad() override;
    // Selects the current page's row (at most one per section), scrolled to the middle, unanimated.
    void viewWillAppear(bool animated) override;

    // The "Tag" (the page) of a row.
    int datasourceIndex(NSIndexPath indexPath) const;
    void tableViewDidSelectRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) override;

  private:
    int currentPage_ = 0;
};

}  // namespace vx
