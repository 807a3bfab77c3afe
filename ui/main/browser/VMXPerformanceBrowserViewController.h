// VMXPerformanceBrowserViewController: a plain list of every performance, one section per bank (21) of 50
// rows, the banks' short names as the index bar. Choosing a row selects that performance as an outside
// MIDI controller would: a bank select (controller 32) and a program change on the engine's global channel
// into its MIDI input. The list follows the engine: a new current performance gets its row selected,
// scrolled to the middle.
//
//   auto list = std::make_shared<VMXPerformanceBrowserViewController>();
//   window->setRootViewController(list);
//
// Without an engine every count is 0 and every text empty. No page of the main screen opens it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIViewController.h"

namespace vx {

class VMXPerformanceBrowserViewController : public UIViewController,
                                            public UITableViewDataSource,
                                            public UITableViewDelegate {
  public:
    static constexpr double kRowHeight = 30;

    VMXPerformanceBrowserViewController() = default;
    ~VMXPerformanceBrowserViewController() override;

    UITableView* tableView() const { return tableView_.get(); }
    bool doFirst() const { return doFirst_; }

    void selectCellAnimated(bool animated);
    void performanceParamModified();
    void sendProgramChange(int bank, int program);
    void sendMidi(const std::vector<uint8_t>& message);

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    std::string tableViewTitleForHeaderInSection(UITableView* tableView, int section) override;
    std::vector<std::string> sectionIndexTitlesForTableView(UITableView* tableView) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView* tableView,
                                                                    NSIndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

  private:
    std::shared_ptr<UITableView> tableView_;
    bool doFirst_ = true;
    std::vector<ObserverToken> observers_;
};

}  // namespace vx
