// Nothing imported or edited is lost to a crash, in the program as it is built: an import is on disk when
// its result is shown, with the edits made before it, so a launch on the files as they were at that moment
// (no quit in between) finds them; losing the focus saves what changed (only that) and the sound goes on;
// a user-bank library the launch refuses is told once, kept, and never written over.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/VMXLocalizedMessage.h"
#include "engine/host/CVxHost.h"
#include "ivelmorantix/HeadlessApp.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIAlertController.h"
#include "tests/engine/sysex/SysExDumpBuilder.h"
#include "tests/engine/sysex/SysExTestHost.h"
#include "tests/ivelmorantix/AppHome.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Screens.h"
#include "ui/files/VMXDumpFileImporter.h"

namespace fs = std::filesystem;

namespace {

fs::path libraryFile() { return R5EditBuffer::containerLibraryPath(); }

UIAlertController* shownAlert(HeadlessApp& app) {
    return dynamic_cast<UIAlertController*>(app.host().window()->presentations().topmost());
}

// What the program launched on a home of the test's own shows and keeps.
struct Launched {
    Launched(const vx::test::AppHome::Folder& folder, const DeviceProfile& profile = DeviceProfile::tablet())
        : home(folder), app(home.defaultsFile(), HeadlessApp::Options{profile}) {
        app.launch();
        vx::test::settle(app);
    }
    CVxHost& engine() { return *app.environment().host(); }

    vx::test::AppHome home;
    HeadlessApp app;
};

vx::test::AppHome::Folder testFolder(const std::string& leaf, bool keepFiles = false) {
    return {fs::path(VX_TEST_OUT_DIR) / "session-saving" /
                (testing::UnitTest::GetInstance()->current_test_info()->name() + std::string("-") + leaf),
            keepFiles};
}

TEST(SessionSaving, AnImportIsOnDiskWhenItIsReportedAndALaunchOnThoseFilesFindsIt) {
    const fs::path copy = testFolder("at-report").dir;
    fs::remove_all(copy);
    ImportFingerprint imported;
    {
        Launched first(testFolder("running"));
        // Edits made before the import: another performance, another key for the play scale.
        ASSERT_TRUE(first.engine().SelectPerformance(2, 7));
        first.app.editBuffer().scaleHost()->SetKey(5);
        const fs::path dump = first.home.dir() / "Banks.syx";
        vx::test::WriteAll(dump, dump::Join({dump::PerformanceBank(0, dump::FactoryPerformanceBank(3)),
                                             dump::ProgramBank(1, dump::FactoryProgramBank(4))}));
        const ImportFingerprint before = Fingerprint(first.engine());

        // The moment the result is shown, the home is copied as it is on disk: what a kill would leave.
        int reports = 0;
        vx::ObserverToken watch = vx::NotificationCenter::defaultCenter().addObserver(
            vx::VMXImportDidReport, nullptr, [&](const vx::Notification& n) {
                ++reports;
                EXPECT_TRUE(n.userInfo.getBool(vx::VMXImportLoadedInfo));
                EXPECT_TRUE(n.userInfo.getBool(vx::VMXImportSavedInfo));
                fs::copy(first.home.dir(), copy, fs::copy_options::recursive);
            });
        ASSERT_TRUE(first.app.application().openDocument(dump));
        vx::test::settle(first.app, 0.5);
        ASSERT_NE(shownAlert(first.app), nullptr);
        EXPECT_TRUE(first.app.host().pressKey(UIKeyCode::Return)) << "Return answers OK";
        vx::test::settle(first.app, 0.5);  // the question leaves, then the import runs
        EXPECT_EQ(reports, 0) << "told only once on disk";
        first.app.editBuffer().waitForSaves();
        vx::test::settle(first.app, 0.5);
        ASSERT_EQ(reports, 1);
        ASSERT_NE(shownAlert(first.app), nullptr);
        EXPECT_EQ(shownAlert(first.app)->message(),
                  VMXLocalizedMessage::getText(LocalizedMessageId::LoadSucceeded));
        imported = Fingerprint(first.engine());
        EXPECT_FALSE(imported == before);
    }
    // Started again on the copy: the imported sounds in their user banks, the edits before them.
    Launched again(vx::test::AppHome::Folder{copy, true});
    EXPECT_TRUE(Fingerprint(again.engine()) == imported);
    EXPECT_EQ(again.engine().settings().currentBank, 2);
    EXPECT_EQ(again.engine().settings().currentPerformance, 7);
    EXPECT_EQ(again.app.editBuffer().scaleHost()->key(), 5);
    EXPECT_EQ(shownAlert(again.app), nullptr);
}

TEST(SessionSaving, LosingTheFocusSavesWhatChangedAndTheSoundGoesOn) {
    Launched l(testFolder("home"));
    ASSERT_TRUE(l.app.audioIO().isRunning());
    const fs::path backup = R5EditBuffer::backupPath();
    ASSERT_FALSE(fs::exists(backup));
    ASSERT_TRUE(l.engine().SelectPerformance(4, 2));
    auto loseFocus = [&l] {
        l.app.clearTrace();
        l.app.application().resignActive();
        EXPECT_EQ(l.app.trace(), std::vector<std::string>{"R5EditBuffer::keep"});
        EXPECT_TRUE(l.app.editBuffer().waitForSaves());
        l.app.application().becomeActive();
    };

    // The first time: the edit state, and the library the container lacked.
    loseFocus();
    EXPECT_TRUE(l.app.audioIO().isRunning()) << "not the background";
    EXPECT_TRUE(l.app.audioIO().session().isActive());
    ASSERT_EQ(vx::test::ReadAll(backup).size(), size_t(CVXCore::kBackupSize));
    ASSERT_EQ(fs::file_size(libraryFile()), size_t(CVxHost::kUserBankFileSize));
    const ino_t library = vx::test::InodeOf(libraryFile());
    ino_t edits = vx::test::InodeOf(backup);

    // Nothing changed: nothing written.
    loseFocus();
    EXPECT_EQ(vx::test::InodeOf(backup), edits);
    EXPECT_EQ(vx::test::InodeOf(libraryFile()), library);

    // An edit: the backup alone.
    ASSERT_TRUE(l.engine().SelectPerformance(6, 1));
    loseFocus();
    EXPECT_NE(vx::test::InodeOf(backup), edits);
    EXPECT_EQ(vx::test::InodeOf(libraryFile()), library);
    edits = vx::test::InodeOf(backup);

    // The user banks written: the library too.
    ASSERT_TRUE(l.engine().WritePerformance(19, 3, "Focus Kept"));
    l.app.editBuffer().keep(R5EditBuffer::SessionChange::UserBanks);
    loseFocus();
    EXPECT_NE(vx::test::InodeOf(libraryFile()), library);

    // A launch on these files has all of it.
    Launched again(vx::test::AppHome::Folder{l.home.dir(), true});
    EXPECT_EQ(again.engine().settings().currentBank, 19);
    EXPECT_EQ(again.engine().settings().currentPerformance, 3);
    EXPECT_EQ(again.engine().PerformanceName(19, 3), "Focus Kept");
}

TEST(SessionSaving, ARefusedLibraryIsToldOnceInTheUsersLanguageAndNeverWrittenOver) {
    for (const char* language : {"en", "ja"}) {
        SCOPED_TRACE(language);
        std::optional<Launched> l;
        const vx::test::AppHome::Folder folder = testFolder(language);
        fs::remove_all(folder.dir);
        std::vector<uint8_t> refused(1000, 0x5A);
        {
            vx::test::AppHome prepare(vx::test::AppHome::Folder{folder.dir, true});
            vx::test::WriteAll(libraryFile(), refused);
        }
        EnvGuard lang;
        lang.set("LANGUAGE", language);
        l.emplace(vx::test::AppHome::Folder{folder.dir, true});
        HeadlessApp& app = l->app;

        const fs::path kept = app.editBuffer().refusedLibrary();
        ASSERT_FALSE(kept.empty());
        EXPECT_NE(kept, libraryFile());
        EXPECT_EQ(kept.parent_path(), libraryFile().parent_path());
        EXPECT_EQ(vx::test::ReadAll(kept), refused);
        EXPECT_FALSE(fs::exists(libraryFile())) << "nothing written in its place yet";
        EXPECT_EQ(std::count(app.trace().begin(), app.trace().end(), "refusedLibraryAlert"), 1);
        UIAlertController* alert = shownAlert(app);
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->message(),
                  VMXLocalizedMessage::getText(LocalizedMessageId::LibraryKeptAside) + "\n" + kept.string());
        EXPECT_EQ(VMXLocalizedMessage::isPreferredLanguageJapanese(), std::string(language) == "ja");
        EXPECT_TRUE(vx::test::writeScreen(app.host(), std::string("library-refused-") + language));
        EXPECT_TRUE(app.host().pressKey(UIKeyCode::Return));
        vx::test::settle(app);
        EXPECT_EQ(shownAlert(app), nullptr);

        // The next save writes a new library beside the kept one.
        ASSERT_TRUE(app.editBuffer().saveBackup());
        EXPECT_EQ(fs::file_size(libraryFile()), size_t(CVxHost::kUserBankFileSize));
        EXPECT_EQ(vx::test::ReadAll(kept), refused);

        // Told once: the launch after finds the new library and says nothing.
        l.reset();
        l.emplace(vx::test::AppHome::Folder{folder.dir, true});
        EXPECT_TRUE(l->app.editBuffer().refusedLibrary().empty());
        EXPECT_EQ(shownAlert(l->app), nullptr);
        EXPECT_EQ(vx::test::ReadAll(kept), refused);
    }
}

}  // namespace
