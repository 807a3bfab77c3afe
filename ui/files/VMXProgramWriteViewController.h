// VMXProgramWriteViewController: the WRITE dialog. It lists the slots of the user banks 18 to 20 (USER 1
// to USER 3) with the names they hold, for a performance (mode 0, 50 slots), the current part's program
// (mode 1, 35) or the current oscillator's wave sequence (mode 2, 32). A tap on a slot pushes the name
// dialog with the edit buffer's name; confirming writes into the engine, then saves the backup and the
// library so the write survives a crash. A write the engine refuses saves nothing and says so; a failed
// save says so too. An empty text writes nothing; a blank one (or one of no printable ASCII) takes the
// date and time as its name.
//
//   auto write = std::make_shared<vx::VMXProgramWriteViewController>();
//   write->setMode(0);
//   write->setTargetBank(host->getBank());                          // preselected when a user bank
//   write->setTargetIndex(host->getProgram());
//   presentInNavigationPopover(write);
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UITableViewController.h"

class R5EditBuffer;

namespace vx {

class PageEngine;

class VMXProgramWriteViewController : public UITableViewController {
  public:
    static constexpr const char* kCellIdentifier = "VMXProgramWriteViewControllerCell";
    static constexpr int kFirstUserBank = 18;
    static constexpr int kUserBankCount = 3;
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    VMXProgramWriteViewController();

    int mode() const { return mode_; }
    void setMode(int mode) { mode_ = mode; }
    int targetBank() const { return targetBank_; }
    void setTargetBank(int bank) { targetBank_ = bank; }
    int targetIndex() const { return targetIndex_; }
    void setTargetIndex(int index) { targetIndex_ = index; }
    // The time a blank name is made of (tests: a fixed time).
    void setClock(Clock clock) { clock_ = std::move(clock); }

    static bool isUserBank(int bank) {
        return bank >= kFirstUserBank && bank < kFirstUserBank + kUserBankCount;
    }
    static int slotCount(int mode);  // 50, 35, 32; 0 for another mode
    PageEngine* host() const;

    // What confirming the name dialog does for (bank, slot); public for the presenters' tests.
    void write(int bank, int slot, const std::string& text, const void* second);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    int numberOfSectionsInTableView(UITableView* tableView) override;
    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView* tableView,
                                                                    NSIndexPath indexPath) override;
    std::string tableViewTitleForHeaderInSection(UITableView* tableView, int section) override;
    std::vector<std::string> sectionIndexTitlesForTableView(UITableView* tableView) override;
    void tableViewDidSelectRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) override;

    std::string slotName(int bank, int slot) const;  // as the engine gives it
    std::string defaultName() const;                 // the edit buffer's, trimmed

  private:
    int mode_ = 0;
    int targetBank_ = -1;
    int targetIndex_ = -1;
    Clock clock_;
    // Where alerts show once the popover has closed.
    std::weak_ptr<UIViewController> alertPresenter_;
};

}  // namespace vx
