// VMXTableViewController2: the list picker for long lists whose current value may lie in any section.
// value() counts rows through all sections in order (sections of 3 and 4 rows: 5 is row 2 of the second);
// that row is selected without animation and scrolled to the middle once the list is on screen. Headers
// are 26 pt high (0 without headers), and the delegate never hears vmxTableViewControllerWasDismissed.
//
//   auto list = std::make_shared<vx::VMXTableViewController2>(banks, kBankTag);
//   list->setValue(runningRow);
//   list->setDelegate(this);
#pragma once

#include "ui/kit/VMXTableViewController.h"

namespace vx {

class VMXTableViewController2 : public VMXTableViewController {
  public:
    static constexpr double kHeaderHeight = 26;

    VMXTableViewController2(Array datasource, int tag);  // initWithDatasource:andTag:

  protected:
    double sectionHeaderHeight() const override { return kHeaderHeight; }
    void preselect() override;
    bool reportsDismissal() const override { return false; }
};

}  // namespace vx
