/*
 * Lists the slots of the user banks for a write and writes the edited sound into the chosen one,
 * with mode_ choosing the engine calls everywhere (0 performance, 1 program, 2 wave sequence). The
 * table has kUserBankCount sections of slotCount(mode_) rows each, labelled by slotName. A tap
 * records where later alerts should show and pushes a save-as dialog seeded with defaultName. That
 * dialog's block calls write, which names the entry through programWriteName and clock_, asks the
 * engine to write, and then has R5EditBuffer keep the user banks. With no engine host, names come
 * back empty and write does nothing.
 */
#include "ui/files/VMXProgramWriteViewController.h"

#include <cstdio>

#include "app/ProgramWriteName.h"
#include "app/R5EditBuffer.h"
#include "app/VMXLocalizedMessage.h"
#include "files/TrimmedText.h"
#include "platform/uikit/UINavigationController.h"
#include "ui/files/FileAlerts.h"
#include "ui/files/R5FileSaveAsDialogViewController.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/shared/EngineAccess.h"

namespace vx {

namespace {

// Stops at the first NUL or at capacity, whichever comes first, so a buffer the engine filled
// without a terminator still gives at most capacity characters; "ABC\0…" in 16 bytes gives "ABC".
std::string fromBuffer(const char* text, size_t capacity) {
    size_t n = 0;
    while (n < capacity && text[n] != '\0') ++n;
    return std::string(text, n);
}

}  // namespace

// The system clock is the default; setClock replaces it.
VMXProgramWriteViewController::VMXProgramWriteViewController()
    : clock_([] { return std::chrono::system_clock::now(); }) {}

// An unknown mode gives 0 rows, so the table is empty and viewWillAppear never preselects.
int VMXProgramWriteViewController::slotCount(int mode) {
    switch (mode) {
        case 0:
            return 50;
        case 1:
            return 35;
        case 2:
            return 32;
        default:
            return 0;
    }
}

PageEngine* VMXProgramWriteViewController::host() const { return engineHost(); }

std::string VMXProgramWriteViewController::slotName(int bank, int slot) const {
    PageEngine* h = host();
    // With no engine the row shows only its number.
    if (h == nullptr) return {};
    char out[16] = {};
    switch (mode_) {
        case 0:
            h->GetPerformanceName(bank, slot, out);
            break;
        case 1:
            h->GetProgramName(bank, slot, out);
            break;
        case 2: {
            // Wave names go through their own 11-byte buffer and, like the other slot names, are
            // returned untrimmed.
            char wave[11] = {};
            h->GetWaveName(bank, slot, wave);
            return fromBuffer(wave, sizeof wave);
        }
        default:
            break;
    }
    return fromBuffer(out, sizeof out);
}

std::string VMXProgramWriteViewController::defaultName() const {
    PageEngine* h = host();
    if (h == nullptr) return {};
    // Part and oscillator are read for every mode, though only modes 1 and 2 use them.
    const int part = h->GetCurrentPart();
    const int osc = h->GetCurrentOsc();
    char out[16] = {};
    switch (mode_) {
        case 0:
            h->GetEditPerformanceName(out);
            break;
        case 1:
            h->GetPartProgramName(part, out);
            break;
        case 2: {
            char wave[16] = {};
            h->GetOscWaveSeqName(part, osc, wave);
            // Unlike slotName, the default name is trimmed before it seeds the dialog.
            return trimmedText(fromBuffer(wave, sizeof wave));
        }
        default:
            break;
    }
    return trimmedText(fromBuffer(out, sizeof out));
}

void VMXProgramWriteViewController::viewDidLoad() {
    UITableViewController::viewDidLoad();
    navigationItem()->setTitle(VMXLocalizedMessage::getText(LocalizedMessageId::SelectSlotToWrite));
    tableView()->registerClassForCellReuseIdentifier<UITableViewCell>(kCellIdentifier);
}

void VMXProgramWriteViewController::viewWillAppear(bool animated) {
    UITableViewController::viewWillAppear(animated);
    // Preselects only a user bank and an index inside the current mode's row count; bank 19, index
    // 3 selects section 1, row 3.
    if (isUserBank(targetBank_) && targetIndex_ >= 0 && targetIndex_ < slotCount(mode_)) {
        tableView()->selectRowAtIndexPath(
            NSIndexPath::indexPathForRow(targetIndex_, targetBank_ - kFirstUserBank), false,
            UITableViewScrollPositionMiddle);
    }
}

int VMXProgramWriteViewController::numberOfSectionsInTableView(UITableView* tableView) {
    (void)tableView;
    return kUserBankCount;
}

int VMXProgramWriteViewController::tableViewNumberOfRowsInSection(UITableView* tableView, int section) {
    (void)tableView;
    (void)section;
    return slotCount(mode_);
}

std::shared_ptr<UITableViewCell> VMXProgramWriteViewController::tableViewCellForRowAtIndexPath(
    UITableView* tableView, NSIndexPath indexPath) {
    auto cell = tableView->dequeueReusableCellWithIdentifierForIndexPath(kCellIdentifier, indexPath);
    cell->textLabel()->setFont(VMXUIFactory::functionLabelFont());
    char number[16];
    // Row 7 shows "7\t" followed by the slot's name.
    std::snprintf(number, sizeof number, "%d\t", indexPath.row());
    cell->textLabel()->setText(number + slotName(indexPath.section() + kFirstUserBank, indexPath.row()));
    return cell;
}

std::string VMXProgramWriteViewController::tableViewTitleForHeaderInSection(UITableView* tableView,
                                                                            int section) {
    (void)tableView;
    // Sections count from 1 in their titles, so section 0 is "USER 1".
    return "USER " + std::to_string(section + 1);
}

std::vector<std::string> VMXProgramWriteViewController::sectionIndexTitlesForTableView(
    UITableView* tableView) {
    (void)tableView;
    return {"1", "2", "3"};
}

void VMXProgramWriteViewController::tableViewDidSelectRowAtIndexPath(UITableView* tableView,
                                                                     NSIndexPath indexPath) {
    (void)tableView;
    // Maps the section back to the engine's bank, so section 2 is bank 20.
    const int bank = indexPath.section() + kFirstUserBank;
    const int slot = indexPath.row();
    // The presenter of the navigation controller is kept, so alerts raised after the popover has
    // closed still have a view to show on; without one, the previous alertPresenter_ stays.
    if (UINavigationController* nav = navigationController()) {
        if (UIViewController* presenter = nav->presentingViewController())
            alertPresenter_ = presenter->weak_from_this();
    }
    auto dialog = std::make_shared<R5FileSaveAsDialogViewController>();
    dialog->setInitialFileName(defaultName());
    std::weak_ptr<UIViewController> self = weak_from_this();
    // The block checks the weak self before using this, so a dialog that outlives the controller
    // writes nothing.
    dialog->setBlock([self, this, bank, slot](const std::string& text, const void* second) {
        if (self.lock()) write(bank, slot, text, second);
    });
    if (UINavigationController* nav = navigationController()) nav->pushViewController(dialog, true);
}

void VMXProgramWriteViewController::write(int bank, int slot, const std::string& text, const void* second) {
    // A non-null second argument or an empty text writes nothing and shows no alert.
    if (second != nullptr || text.empty()) return;
    PageEngine* h = host();
    if (h == nullptr) return;
    // An emptied clock_ falls back to the system clock.
    const std::string name = programWriteName(text, clock_ ? clock_() : std::chrono::system_clock::now());
    bool written = false;
    switch (mode_) {
        case 0:
            written = h->WritePerformance(bank, slot, name);
            break;
        case 1:
            written = h->WriteProgram(bank, slot, name);
            break;
        case 2:
            written = h->WriteWaveSeq(bank, slot, name);
            break;
        default:
            break;
    }
    const char* title = "iVELMORANTIX";
    const std::weak_ptr<UIViewController> presenter =
        alertPresenter_.expired() ? weak_from_this() : alertPresenter_;
    // An unknown mode leaves written false, so it too ends in the WriteRefused alert.
    if (!written) {
        presentFileAlertLater(presenter, title,
                              VMXLocalizedMessage::getText(LocalizedMessageId::WriteRefused));
        return;
    }
    // Only a write the engine accepted is saved; the callback raises an alert only when that save
    // fails.
    R5EditBuffer::sharedInstance().keep(
        R5EditBuffer::SessionChange::UserBanks, [presenter, title](bool saved) {
            if (!saved)
                presentFileAlertLater(presenter, title,
                                      VMXLocalizedMessage::getText(LocalizedMessageId::WriteNotSaved));
        });
}

}  // namespace vx
