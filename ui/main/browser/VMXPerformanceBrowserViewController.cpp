/*
 * Lists the engine's performances in a table, one section per bank and one row per program, and
 * turns a tapped row into a bank select followed by a program change sent into the engine's MIDI
 * input. viewDidLoad builds the table with this object as its data source and delegate. The first
 * layout selects the engine's current row without animation, and while the view is shown each
 * performance-change report moves the selection to the new current row. Counts, titles and names
 * are read from engineHost() on each call, so with no engine the table has no sections.
 */
#include "ui/main/browser/VMXPerformanceBrowserViewController.h"

#include <optional>

#include "app/host/HostNotifications.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewCell.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/shared/BankNames.h"
#include "ui/shared/EngineAccess.h"

namespace vx {

namespace {
// One identifier for every row, so cells dequeued from any section are reused.
constexpr const char* kCellIdentifier = "PerfBrowserCell";
constexpr int kNameBufferSize = 64;
constexpr uint8_t kBankSelectLsb = 32;
}  // namespace

// Observers go first so no report reaches an object being destroyed; the table's data source and
// delegate are cleared so it keeps no pointer to this controller.
VMXPerformanceBrowserViewController::~VMXPerformanceBrowserViewController() {
    observers_.clear();
    if (tableView_) {
        tableView_->setDataSource(nullptr);
        tableView_->setDelegate(nullptr);
    }
}

void VMXPerformanceBrowserViewController::viewDidLoad() {
    view()->setBackgroundColor(UIColor::colorWithWhite(0, 0.8));
    tableView_ = std::make_shared<UITableView>(view()->bounds());
    tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    tableView_->setBackgroundColor(UIColor::clearColor());
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    tableView_->setRowHeight(kRowHeight);
    tableView_->setSectionIndexBackgroundColor(UIColor::clearColor());
    tableView_->setSectionIndexColor(VMXUIFactory::activeColor());
    view()->addSubview(tableView_);
}

int VMXPerformanceBrowserViewController::numberOfSectionsInTableView(UITableView* tableView) {
    PageEngine* core = engineHost();
    // Only the table this controller built gets counts; any other table is given 0 sections and,
    // below, 0 rows.
    return core && tableView == tableView_.get() ? core->getNumBanks() : 0;
}

int VMXPerformanceBrowserViewController::tableViewNumberOfRowsInSection(UITableView* tableView, int) {
    PageEngine* core = engineHost();
    return core && tableView == tableView_.get() ? core->getNumPrograms() : 0;
}

std::string VMXPerformanceBrowserViewController::tableViewTitleForHeaderInSection(UITableView*, int section) {
    return engineHost() ? bankName(section) : "";
}

std::vector<std::string> VMXPerformanceBrowserViewController::sectionIndexTitlesForTableView(UITableView*) {
    std::vector<std::string> titles;
    PageEngine* core = engineHost();
    if (!core) return titles;
    for (int bank = 0; bank < core->getNumBanks(); ++bank) titles.push_back(bankShortName(bank));
    return titles;
}

std::shared_ptr<UITableViewCell> VMXPerformanceBrowserViewController::tableViewCellForRowAtIndexPath(
    UITableView* tableView, NSIndexPath indexPath) {
    auto cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    // Only a newly made cell gets the selected-background view; a reused cell already has it.
    if (!cell) {
        cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, kCellIdentifier);
        // The row in use in the theme's colour, dark enough for the white name on it.
        auto selected = std::make_shared<UIView>(cell->bounds());
        selected->setBackgroundColor(VMXUIFactory::darkerActiveColor().colorWithAlphaComponent(0.6));
        cell->setSelectedBackgroundView(selected);
    }
    std::string name;
    if (PageEngine* core = engineHost()) {
        char text[kNameBufferSize] = {};
        // The buffer starts zeroed and the engine is given one byte less than its size, so a
        // terminating zero remains even if the whole length is filled.
        core->getBankProgramName(indexPath.section(), indexPath.row(), text, kNameBufferSize - 1);
        name = text;
    }
    cell->textLabel()->setText(name);
    cell->textLabel()->setTextColor(UIColor::whiteColor());
    cell->setBackgroundColor(UIColor::clearColor());
    return cell;
}

void VMXPerformanceBrowserViewController::tableViewDidSelectRowAtIndexPath(UITableView*,
                                                                           NSIndexPath indexPath) {
    sendProgramChange(indexPath.section(), indexPath.row());
}

void VMXPerformanceBrowserViewController::sendProgramChange(int bank, int program) {
    const uint8_t channel = uint8_t(engineMidiChannel());
    // The channel is ORed into the status byte and the values are masked to 7 bits. For example,
    // bank 3 and program 17 on channel 2 give {0xB2, 32, 3} then {0xC2, 17}; the bank select goes
    // first so the program change lands in the new bank.
    sendMidi({uint8_t(0xB0 | channel), kBankSelectLsb, uint8_t(bank & 0x7F)});
    sendMidi({uint8_t(0xC0 | channel), uint8_t(program & 0x7F)});
}

void VMXPerformanceBrowserViewController::sendMidi(const std::vector<uint8_t>& message) {
    sendEngineMidi(0, message);
}

void VMXPerformanceBrowserViewController::selectCellAnimated(bool animated) {
    PageEngine* core = engineHost();
    if (!core || !tableView_) return;
    const int bank = core->getBank(), program = core->getProgram();
    // An out-of-range current bank or program, such as a negative one, leaves the selection alone
    // rather than asking for a row that does not exist.
    if (bank < 0 || bank >= core->getNumBanks() || program < 0 || program >= core->getNumPrograms()) return;
    // The row comes first and the section second: the program is the row and the bank the section.
    tableView_->selectRowAtIndexPath(NSIndexPath::indexPathForRow(program, bank), animated,
                                     UITableViewScrollPositionMiddle);
}

void VMXPerformanceBrowserViewController::performanceParamModified() {
    PageEngine* core = engineHost();
    if (!core || !tableView_) return;
    const std::optional<NSIndexPath> selected = tableView_->indexPathForSelectedRow();
    // If the selected row already matches the engine, a report that left bank and program
    // unchanged does not scroll the list again.
    if (selected && selected->section() == core->getBank() && selected->row() == core->getProgram()) return;
    selectCellAnimated(true);
}

void VMXPerformanceBrowserViewController::viewWillLayoutSubviews() {
    if (!doFirst_) return;
    // Runs once: the table lays out its rows first so that the unanimated selection can scroll the
    // current row to the middle.
    tableView_->layoutIfNeeded();
    selectCellAnimated(false);
    doFirst_ = false;
}

void VMXPerformanceBrowserViewController::viewWillAppear(bool) {
    // Cleared first so that a second appearance does not register the observer twice.
    observers_.clear();
    observers_.push_back(NotificationCenter::defaultCenter().addObserver(
        VMXHostEventPerformanceDidChange, nullptr,
        [this](const Notification&) { performanceParamModified(); }));
}

void VMXPerformanceBrowserViewController::viewDidDisappear(bool) { observers_.clear(); }

}  // namespace vx
