// The import flow on the real engine: what each kind of dump asks before it overwrites anything, that
// "Cancel" leaves the user banks byte for byte, what a complete, a partial and a refused dump report (and
// when the browsers are told), session and bank files written by the session object imported back, and
// the shortened wave sequences listed before the result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SysExImportReportText.h"
#include "app/VMXLocalizedMessage.h"
#include "engine/host/CVxHost.h"
#include "engine/shell/CVXCore.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/engine/sysex/SysExDumpBuilder.h"
#include "tests/engine/sysex/SysExTestHost.h"
#include "tests/support/Screens.h"
#include "tests/ui/files/EnglishText.h"
#include "tests/ui/files/FilePagesFixture.h"
#include "ui/files/VMXDumpFileImporter.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using dump::Bytes;

using test::en;

// Counts every VMXHostEventSyxDidImport post for the fixture's lifetime, so tests can check
// whether and how often the browsers were told. The observer token is kept as a member next to the
// counter that the lambda captures through this.
class ImportFixture : public test::FilePagesFixture {
  public:
    explicit ImportFixture(const DeviceProfile& profile = DeviceProfile::tablet())
        : FilePagesFixture(profile) {
        token_ = NotificationCenter::defaultCenter().addObserver(VMXHostEventSyxDidImport, nullptr,
                                                                 [this](const Notification&) { ++posted; });
    }
    UIViewController* root() { return stage.root(); }
    // Taken before and after an import and compared with ==; equality means the import left the
    // user banks as they were.
    ImportFingerprint fingerprint() { return Fingerprint(*page.engine()); }
    // Reads a performance name through the engine into a zeroed 16-byte buffer. strnlen stops at
    // 16, so a name that fills the whole buffer with no terminator is still read without running
    // past it.
    std::string performanceName(int bank, int slot) {
        char out[16] = {};
        page.engine()->GetPerformanceName(bank, slot, out);
        return std::string(out, strnlen(out, sizeof out));
    }

    int posted = 0;

  private:
    ObserverToken token_;
};

// A program bank for bank 0 followed by a Global message. Its confirmation lists "Global settings"
// and "Patch data in the user banks" under the overwrite heading.
Bytes programBankAndGlobal() {
    return dump::Join(
        {dump::ProgramBank(0, dump::FactoryProgramBank(3)), dump::Global(dump::NeutralGlobal())});
}

// An AllData message followed by a single program. The test expects this dump to show the general
// ConfirmImport text rather than a list of what will be overwritten.
Bytes allDataAndProgram() {
    return dump::Join(
        {dump::AllData(dump::NeutralGlobal(), Bytes(144, 0), dump::FactoryPerformanceBank(3),
                       dump::FactoryPerformanceBank(4), dump::FactoryProgramBank(3),
                       dump::FactoryProgramBank(4), dump::FactoryWaveSeqBank(0), dump::FactoryWaveSeqBank(1)),
         dump::Program(0, 3, dump::FactoryProgram(3, 5))});
}

// One fixture serves every case in turn. Each case writes its file, takes a fingerprint, imports,
// checks the alert's title and message, and taps the expected button. After that no alert may
// remain and the banks must match the fingerprint. Unreadable dumps get a failure alert answered
// with OK.
TEST(ImportFlow, SysExConfirmationsNameWhatWillBeOverwrittenAndCancelChangesNothing) {
    struct Case {
        const char* file;
        Bytes bytes;
        const char* title;
        std::string message;
        const char* button;
    };
    const std::string overwritten = "The following data will be overwritten.\n\n";
    const Case cases[] = {
        {"bank-and-global.syx", programBankAndGlobal(), "SysEx Import",
         overwritten + "Global settings\nPatch data in the user banks\n", "Cancel"},
        {"sequences-and-performance.syx",
         dump::Join({dump::WaveSeqBank(0, dump::FactoryWaveSeqBank(0)),
                     dump::Performance(1, 20, dump::FactoryPerformance(3, 3)),
                     dump::UserScales(Bytes(145, 0))}),
         "SysEx Import",
         overwritten +
             "Global settings\nPerformance data in the user banks\nWavesequence data in the user bank\n",
         "Cancel"},
        {"everything.syx", allDataAndProgram(), "SysEx Import", en(LocalizedMessageId::ConfirmImport),
         "Cancel"},
        {"unused.syx", dump::Message(0x61, {}, Bytes(9, 0)), "SysEx import failure",
         en(LocalizedMessageId::LoadFailed), "OK"},
        {"text.syx", Bytes{'h', 'e', 'l', 'l', 'o'}, "SysEx import failure",
         en(LocalizedMessageId::LoadFailed), "OK"},
    };
    ImportFixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path url = f.writeDocument(c.file, c.bytes);
        const ImportFingerprint before = f.fingerprint();
        VMXDumpFileImporter::importSysExDump(url, f.root());
        EXPECT_EQ(f.alertTitle(), c.title);
        EXPECT_EQ(f.alertMessage(), c.message);
        ASSERT_TRUE(f.answer(c.button));
        // Neither Cancel nor the OK on a failure alert may lead to a further alert.
        EXPECT_EQ(f.alert(), nullptr);  // nothing further
        EXPECT_TRUE(f.fingerprint() == before);
    }
    // This path is never written, so the import fails on a file that does not exist. Because no
    // case was confirmed, the notification count must still be zero.
    VMXDumpFileImporter::importSysExDump(f.documents() / "missing.syx", f.root());
    EXPECT_EQ(f.alertTitle(), "SysEx import failure");
    ASSERT_TRUE(f.answer("OK"));
    EXPECT_EQ(f.posted, 0);
}

class ImportConfirmationPage : public ::testing::TestWithParam<bool> {};

// The parameter picks the device: true is the phone profile, false the tablet. The confirmation
// must offer exactly two buttons, with Cancel first and OK second.
TEST_P(ImportConfirmationPage, OffersCancelThenOK) {
    ImportFixture f(GetParam() ? DeviceProfile::phone() : DeviceProfile::tablet());
    VMXDumpFileImporter::importSysExDump(f.writeDocument("Bank.syx", programBankAndGlobal()), f.root());
    EXPECT_EQ(f.alertTitle(), "SysEx Import");
    ASSERT_NE(f.alert(), nullptr);
    ASSERT_EQ(f.alert()->buttons().size(), 2u);
    EXPECT_EQ(f.alert()->buttons()[0]->currentTitle(), "Cancel");
    EXPECT_EQ(f.alert()->buttons()[1]->currentTitle(), "OK");
    EXPECT_TRUE(test::writeScreen(f.page.host, "import-confirmation"));
}

INSTANTIATE_TEST_SUITE_P(Profiles, ImportConfirmationPage, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Phone" : "Tablet"; });

// With true as its second argument, overwriteWarning returns the Japanese text: the heading and
// then one line per recognised entry. A list that yields no lines returns an empty string, not a
// bare heading. containsData is true only when the value appears in the list, so an empty list
// gives false.
TEST(ImportFlow, TheOverwriteListSpeaksJapaneseToAJapaneseUser) {
    EXPECT_EQ(
        VMXDumpFileImporter::overwriteWarning({3, 6}, true),
        "以下の内容が上書きされます。よろしいでしょうか？\n\nシステム設定\nユーザーバンクのパッチ・データ\n");
    EXPECT_EQ(VMXDumpFileImporter::overwriteWarning({8, 10}, false), "");
    EXPECT_TRUE(VMXDumpFileImporter::containsData(9, {1, 9}));
    EXPECT_FALSE(VMXDumpFileImporter::containsData(0, {}));
}

// After OK the result alert shows and the count is already 1. After the result is dismissed the
// count is still 1, so the browsers are told exactly once and the banks have changed.
TEST(ImportFlow, AConfirmedDumpFillsTheUserBanksReportsAndTellsTheBrowsersOnce) {
    ImportFixture f;
    const fs::path url = f.writeDocument("Bank.syx", programBankAndGlobal());
    const ImportFingerprint before = f.fingerprint();
    VMXDumpFileImporter::importSysExDump(url, f.root());
    ASSERT_TRUE(f.answer("OK"));
    EXPECT_EQ(f.alertTitle(), "TAVO iVELMORANTIX");
    EXPECT_EQ(f.alertMessage(), en(LocalizedMessageId::LoadSucceeded));
    EXPECT_EQ(f.posted, 1);
    ASSERT_TRUE(f.answer("OK"));
    EXPECT_EQ(f.alert(), nullptr);
    EXPECT_FALSE(f.fingerprint() == before);
    EXPECT_EQ(f.posted, 1);
}

TEST(ImportFlow, APartialDumpShowsWhatWasTakenAndADumpOfNothingTakenFails) {
    const Bytes good = dump::Performance(1, 20, dump::FactoryPerformance(3, 3));
    // Bank 3 is refused, so this message is recognised but not taken.
    const Bytes refused = dump::Program(3, 0, dump::FactoryProgram(3, 3));  // scans, but bank 3 is refused
    Bytes broken = dump::Global(dump::NeutralGlobal());
    // Flipping one bit makes the Global message unrecognisable. All of its bytes then follow the
    // last recognised message.
    broken[10] ^= 1;
    struct Case {
        const char* language;
        Bytes bytes;
        std::string result;
        int posted;
    };
    // In the mixed dump, the refused program and the good performance are the two recognised
    // messages, and one of them was refused. The 75 skipped bytes are the whole broken Global
    // message. Only the good performance is taken, so the browsers are told once. A dump holding
    // only the refused message takes nothing, reports LoadFailed, and posts nothing.
    const Case cases[] = {
        {"en", dump::Join({refused, good, broken}),
         "Imported 1 of 2 messages, 1 refused. 75 bytes after the last recognised message were skipped.", 1},
        {"ja", dump::Join({refused, good, broken}),
         "2 件中 1 件のメッセージを読み込みました（1 件は受け付けられませんでした）。"
         "最後に認識したメッセージの後の 75 バイトは読み飛ばしました。",
         1},
        {"en", refused, en(LocalizedMessageId::LoadFailed), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        ImportFixture f;
        // Declared after the fixture, so it is destroyed first and LANGUAGE falls back to the
        // scratch home's "en" before the home is torn down.
        EnvGuard language;
        language.set("LANGUAGE", c.language);
        const fs::path url = f.writeDocument("Partial.syx", c.bytes);
        VMXDumpFileImporter::importSysExDump(url, f.root());
        ASSERT_TRUE(f.answer("OK"));
        EXPECT_EQ(f.alertTitle(), "TAVO iVELMORANTIX");
        EXPECT_EQ(f.alertMessage(), c.result);
        ASSERT_TRUE(f.answer("OK"));
        EXPECT_EQ(f.posted, c.posted);
    }
}

// saveAs writes Song.vmx into Documents. The same bytes copied as Archive.fxb exercise the bank
// import path.
TEST(ImportFlow, SessionAndBankFilesWrittenBySessionsComeBack) {
    ImportFixture f;
    const std::string saved = R5EditBuffer::sharedInstance().saveAs("Song", "vmx");
    ASSERT_EQ(saved, (f.documents() / "Song.vmx").string());
    const fs::path bank = f.documents() / "Archive.fxb";
    fs::copy_file(saved, bank);  // a session file is a bank file of the whole state
    const std::string original = f.performanceName(18, 0);
    f.writeDocument("Broken.vmx", {'n', 'o', 't', ' ', 'a', ' ', 'b', 'a', 'n', 'k'});

    struct Case {
        fs::path url;
        bool fxb;
        const char* button;
        std::string result;  // "" when cancelled
        bool restored;
    };
    // Cancel keeps the changed name. OK on either the session or the bank file brings back the
    // original. The unreadable file and the file that does not exist both report LoadFailed and
    // restore nothing.
    const Case cases[] = {
        {saved, false, "Cancel", "", false},
        {saved, false, "OK", en(LocalizedMessageId::LoadSucceeded), true},
        {bank, true, "OK", en(LocalizedMessageId::LoadSucceeded), true},
        {f.documents() / "Broken.vmx", false, "OK", en(LocalizedMessageId::LoadFailed), false},
        {f.documents() / "Gone.fxb", true, "OK", en(LocalizedMessageId::LoadFailed), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.filename().string() + " " + c.button);
        // Renamed before every case, so only an import that actually loads can bring the saved
        // name back.
        ASSERT_TRUE(f.page.engine()->WritePerformance(18, 0, "Changed         "));
        if (c.fxb)
            VMXDumpFileImporter::importFxbDump(c.url, f.root());
        else
            VMXDumpFileImporter::importVmxDump(c.url, f.root());
        EXPECT_EQ(f.alertTitle(), "iVELMORANTIX");
        EXPECT_EQ(f.alertMessage(), en(LocalizedMessageId::ConfirmImport));
        ASSERT_TRUE(f.answer(c.button));
        if (c.result.empty()) {
            EXPECT_EQ(f.alert(), nullptr);
        } else {
            EXPECT_EQ(f.alertTitle(), "iVELMORANTIX");
            EXPECT_EQ(f.alertMessage(), c.result);
            ASSERT_TRUE(f.answer("OK"));
        }
        EXPECT_EQ(f.performanceName(18, 0), c.restored ? original : "Changed        ");
    }
    // Session and bank imports never post the SysEx import notification, even when they load.
    EXPECT_EQ(f.posted, 0);
}

// The result is shown once what the import brought is on disk; when it cannot be saved, the result says so
// (and the next save that can writes it).
TEST(ImportFlow, AnImportThatCannotBeSavedSaysSo) {
    ImportFixture f;
    const fs::path library = R5EditBuffer::containerLibraryPath();
    fs::create_directories(library);  // a folder where the library belongs
    std::vector<Dictionary> reports;
    ObserverToken token = NotificationCenter::defaultCenter().addObserver(
        VMXImportDidReport, nullptr, [&reports](const Notification& n) { reports.push_back(n.userInfo); });
    const fs::path url = f.writeDocument("Bank.syx", programBankAndGlobal());
    VMXDumpFileImporter::importSysExDump(url, f.root());
    ASSERT_TRUE(f.answer("OK"));
    EXPECT_EQ(f.alertMessage(), en(LocalizedMessageId::ImportNotSaved));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].getString(VMXImportFileInfo), url.string());
    EXPECT_TRUE(reports[0].getBool(VMXImportLoadedInfo));
    EXPECT_FALSE(reports[0].getBool(VMXImportSavedInfo));
    EXPECT_EQ(f.posted, 1) << "the browsers are told all the same";
    ASSERT_TRUE(f.answer("OK"));

    // Once the directory is gone, the next backup save writes the library file at its full
    // user-bank size.
    fs::remove(library);
    EXPECT_TRUE(R5EditBuffer::sharedInstance().saveBackup());
    EXPECT_EQ(fs::file_size(library), size_t(CVxHost::kUserBankFileSize));
}

// The SysEx import's own result is plain LoadSucceeded; the core only keeps a count of the
// sequences that were too long.
TEST(ImportFlow, ShortenedWaveSequencesAreListedBeforeTheResult) {
    ImportFixture f;
    // A dump with two sequences too long to keep whole: its own result says nothing of them.
    const fs::path dumpUrl = f.writeDocument(
        "Long.syx", dump::Join({dump::WaveSeqBank(4, dump::LongSequenceBank(5, 130, "Seq130!!")),
                                dump::WaveSeqBank(0, dump::LongSequenceBank(31, 200, "Edge len"))}));
    VMXDumpFileImporter::importSysExDump(dumpUrl, f.root());
    ASSERT_TRUE(f.answer("OK"));
    EXPECT_EQ(f.alertMessage(), en(LocalizedMessageId::LoadSucceeded));
    ASSERT_TRUE(f.answer("OK"));
    ASSERT_EQ(f.page.core()->GetTooLongWaveSeqCount(), 1);

    // The next session import lists them, one per line, and then shows its result.
    const std::string saved = R5EditBuffer::sharedInstance().saveAs("Older", "vmx");
    ASSERT_FALSE(saved.empty());
    // The session import first shows the list of truncated sequence names, one per line. Its own
    // result is queued behind that list, and the core's count is back to zero by then.
    VMXDumpFileImporter::importVmxDump(saved, f.root());
    ASSERT_TRUE(f.answer("OK"));
    EXPECT_EQ(f.alertTitle(), "iVELMORANTIX");
    EXPECT_EQ(f.alertMessage(),
              "The following wave sequences were more than 128 steps long, so they were truncated:\n\n"
              "Seq130!!\nEdge len\n");
    EXPECT_EQ(f.waitingAlerts(), 1u);  // the result waits its turn
    EXPECT_EQ(f.page.core()->GetTooLongWaveSeqCount(), 0);
    ASSERT_TRUE(f.answer("OK"));
    EXPECT_EQ(f.alertMessage(), en(LocalizedMessageId::LoadSucceeded));
    ASSERT_TRUE(f.answer("OK"));
    EXPECT_EQ(f.alert(), nullptr);
}

}  // namespace
}  // namespace vx
