// The WRITE dialog on the real engine: the slots of the three user banks with the engine's names, the
// preselected slot, the name a typed text becomes, writes of a performance, a patch and a wave sequence
// read back by name with the backup and the library rewritten, and the writes that must not happen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/R5EditBuffer.h"
#include "app/VMXLocalizedMessage.h"
#include "engine/host/CVxHost.h"
#include "tests/support/LocalTime.h"
#include "tests/support/Screens.h"
#include "tests/ui/files/EnglishText.h"
#include "tests/ui/files/FilePagesFixture.h"
#include "ui/files/R5FileSaveAsDialogViewController.h"
#include "ui/files/VMXProgramWriteViewController.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

using test::en;
using test::localTime;

class WriteFixture : public test::FilePagesFixture {
  public:
    explicit WriteFixture(const DeviceProfile& profile = DeviceProfile::tablet())
        : FilePagesFixture(profile) {}

    void open(int mode, int bank = -1, int slot = -1) {
        dialog = std::make_shared<VMXProgramWriteViewController>();
        dialog->setMode(mode);
        dialog->setTargetBank(bank);
        dialog->setTargetIndex(slot);
        dialog->setClock([] { return localTime(2024, 3, 1, 9, 5); });
        dialog->setPreferredContentSize({380, 500});
        navigation = stage.presentInNavigation(dialog);
    }
    UITableView* table() { return dialog->tableView(); }
    R5FileSaveAsDialogViewController* nameDialog() {
        return dynamic_cast<R5FileSaveAsDialogViewController*>(navigation->topViewController());
    }
    // A tap on the slot, then the name typed over the proposed one; returns the proposed name.
    std::string writeAt(int bank, int slot, const std::string& typed) {
        tapRow(table(), bank - 18, slot);
        R5FileSaveAsDialogViewController* name = nameDialog();
        if (name == nullptr) return "no dialog";
        const std::string proposed = name->textFieldTitle()->text();
        tap(name->textFieldTitle());
        retype(typed);
        return proposed;
    }
    std::string slotName(int mode, int bank, int slot) {
        char out[16] = {};
        switch (mode) {
            case 0:
                page.engine()->GetPerformanceName(bank, slot, out);
                break;
            case 1:
                page.engine()->GetProgramName(bank, slot, out);
                break;
            default:
                page.engine()->GetWaveName(bank, slot, out);
                break;
        }
        return std::string(out, strnlen(out, sizeof out));
    }
    static fs::path library() { return R5EditBuffer::containerLibraryPath(); }
    void removeSaves() {
        fs::remove(R5EditBuffer::backupPath());
        fs::remove(library());
    }
    bool savesWritten() { return fs::exists(R5EditBuffer::backupPath()) && fs::exists(library()); }
    bool anySaveWritten() { return fs::exists(R5EditBuffer::backupPath()) || fs::exists(library()); }

    std::shared_ptr<VMXProgramWriteViewController> dialog;
    std::shared_ptr<UINavigationController> navigation;
};

class WriteDialogPage : public ::testing::TestWithParam<bool> {};

TEST_P(WriteDialogPage, ListsTheUserBanksSlotsWithTheEngineNamesForEachMode) {
    WriteFixture f(GetParam() ? DeviceProfile::phone() : DeviceProfile::tablet());
    for (int mode : {2, 1, 0}) {
        SCOPED_TRACE(mode);
        f.open(mode, 18, 2);
        EXPECT_EQ(f.dialog->navigationItem()->title(), "Please select a slot to write");
        ASSERT_EQ(f.table()->numberOfSections(), 3);
        const int rows = VMXProgramWriteViewController::slotCount(mode);
        EXPECT_EQ(rows, mode == 0 ? 50 : mode == 1 ? 35 : 32);
        EXPECT_EQ(f.dialog->sectionIndexTitlesForTableView(f.table()),
                  (std::vector<std::string>{"1", "2", "3"}));
        for (int section = 0; section < 3; ++section) {
            EXPECT_EQ(f.table()->numberOfRowsInSection(section), rows);
            EXPECT_EQ(f.dialog->tableViewTitleForHeaderInSection(f.table(), section),
                      "USER " + std::to_string(section + 1));
            for (int row : {0, rows - 1}) {
                UITableViewCell* c = f.cell(f.table(), section, row);
                ASSERT_NE(c, nullptr);
                EXPECT_EQ(c->textLabel()->text(),
                          std::to_string(row) + "\t" + f.slotName(mode, section + 18, row));
            }
        }
        f.table()->setContentOffset({0, 0});
        f.stage.settle();
        if (mode == 0) {
            EXPECT_TRUE(test::writeScreen(f.page.host, "write-dialog"));
        }
        f.stage.dismiss();
    }
    EXPECT_EQ(VMXProgramWriteViewController::slotCount(3), 0);
}

INSTANTIATE_TEST_SUITE_P(Profiles, WriteDialogPage, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Phone" : "Tablet"; });

TEST(WriteDialog, PreselectsOnlyAValidUserSlot) {
    struct Case {
        int mode, bank, slot;
        std::optional<NSIndexPath> selected;
    };
    const Case cases[] = {
        {0, 18, 7, NSIndexPath::indexPathForRow(7, 0)},
        {0, 20, 49, NSIndexPath::indexPathForRow(49, 2)},
        {0, 5, 7, std::nullopt},
        {0, 18, 50, std::nullopt},
        {1, 19, 34, NSIndexPath::indexPathForRow(34, 1)},
        {1, 19, 35, std::nullopt},
        {2, 20, 31, NSIndexPath::indexPathForRow(31, 2)},
        {2, 20, -1, std::nullopt},
        {0, 21, 0, std::nullopt},
    };
    WriteFixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.bank) + " " + std::to_string(c.slot));
        f.open(c.mode, c.bank, c.slot);
        EXPECT_EQ(f.table()->indexPathForSelectedRow(), c.selected);
        if (c.selected) {
            EXPECT_NE(f.table()->cellForRowAtIndexPath(*c.selected), nullptr);  // scrolled to it
        }
        f.stage.dismiss();
    }
}

TEST(WriteDialog, AWrittenSoundIsReadBackByNameAndTheBackupAndLibraryAreRewritten) {
    WriteFixture f;
    CVxHost* host = f.page.engine();
    struct Case {
        int mode, bank, slot;
        const char* typed;
        const char* stored;  // as the engine keeps it
    };
    const Case cases[] = {
        {0, 18, 3, "Night Drive", "Night Drive    "},
        {1, 19, 4, "Glass Keys", "Glass Keys     "},
        {2, 20, 5, "Pulse Seq", "*Pulse Se "},  // the list shows a sequence's first eight characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        f.removeSaves();
        f.open(c.mode);
        char expectedDefault[16] = {};
        if (c.mode == 0) host->GetEditPerformanceName(expectedDefault);
        if (c.mode == 1) host->GetPartProgramName(host->settings().currentPart, expectedDefault);
        if (c.mode == 2)
            host->GetOscWaveSeqName(host->settings().currentPart, host->settings().currentOsc,
                                    expectedDefault);
        std::string proposed(expectedDefault, strnlen(expectedDefault, sizeof expectedDefault));
        while (!proposed.empty() && proposed.back() == ' ') proposed.pop_back();
        EXPECT_EQ(f.writeAt(c.bank, c.slot, c.typed), proposed);
        EXPECT_EQ(f.stage.root()->presentedViewController(), nullptr);  // the popover closed
        EXPECT_EQ(f.slotName(c.mode, c.bank, c.slot), c.stored);
        EXPECT_TRUE(f.savesWritten());
        EXPECT_EQ(f.alert(), nullptr);
    }
    // The part now plays the written patch, under its new name.
    char part[16] = {};
    host->GetPartProgramName(host->settings().currentPart, part);
    EXPECT_EQ(std::string(part, strnlen(part, sizeof part)), "Glass Keys     ");
}

// The names themselves: tests/app/ProgramWriteNameTest.cpp.
TEST(WriteDialog, TypedNamesReachTheRecordPrintableOrAsTheDateAndCutByTheRecord) {
    // Letters of no printable ASCII become the date and time; a long name is cut by the engine's record,
    // not padded.
    WriteFixture f;
    f.open(0);
    f.writeAt(18, 10, "ピアノ");
    EXPECT_EQ(f.slotName(0, 18, 10), "09:05 24-03-01 ");
    f.open(0);
    f.writeAt(18, 11, "Twenty characters!!!");
    EXPECT_EQ(f.slotName(0, 18, 11), "Twenty characte");
}

TEST(WriteDialog, NothingIsWrittenForAnEmptyNameAClosedPopoverOrARefusedSlot) {
    WriteFixture f;
    const std::string before = f.slotName(0, 18, 0);
    f.removeSaves();
    f.open(0);
    f.writeAt(18, 0, "");
    EXPECT_EQ(f.slotName(0, 18, 0), before);
    EXPECT_FALSE(f.anySaveWritten());
    EXPECT_EQ(f.alert(), nullptr);

    // Closed by a tap outside while the name dialog shows.
    f.open(0);
    f.tapRow(f.table(), 0, 0);
    ASSERT_NE(f.nameDialog(), nullptr);
    f.stage.dismiss();
    EXPECT_EQ(f.slotName(0, 18, 0), before);
    EXPECT_FALSE(f.anySaveWritten());

    // A slot the engine refuses: nothing saved, and the user is told.
    f.open(0);
    f.dialog->write(17, 0, "Refused", nullptr);
    EXPECT_FALSE(f.anySaveWritten());
    EXPECT_EQ(f.alertTitle(), "iVELMORANTIX");
    EXPECT_EQ(f.alertMessage(), en(LocalizedMessageId::WriteRefused));
    ASSERT_TRUE(f.answer("OK"));
    // A second value (never sent by the name dialog) writes nothing either.
    int second = 0;
    f.dialog->write(18, 0, "Other", &second);
    EXPECT_EQ(f.slotName(0, 18, 0), before);
}

TEST(WriteDialog, AWriteWhoseBackupCannotBeSavedSaysSo) {
    WriteFixture f;
    // A folder where the backup file belongs: the backup cannot be written there.
    f.removeSaves();
    fs::create_directories(R5EditBuffer::backupPath());
    f.open(0);
    f.writeAt(19, 1, "Kept in memory");
    EXPECT_EQ(f.slotName(0, 19, 1), "Kept in memory ");
    EXPECT_EQ(f.alertTitle(), "iVELMORANTIX");
    EXPECT_EQ(f.alertMessage(), en(LocalizedMessageId::WriteNotSaved));
    ASSERT_TRUE(f.answer("OK"));
    EXPECT_TRUE(fs::is_directory(R5EditBuffer::backupPath()));  // left as it was
}

}  // namespace
}  // namespace vx
