// Sessions: names and paths, save, save-as, load and new, refusals that write nothing, and a save cut
// short by a failing write that leaves the old file whole.

#include "SessionFixture.h"
#include "app/scale/ScaleNotifications.h"
#include "platform/foundation/NotificationCenter.h"

namespace session_test {
namespace {

// Every whole session written by save or by saveAs with the vmx extension has exactly this size,
// whatever is selected, so a size check catches a truncated or partial write.
constexpr size_t kSessionFileSize = 160 + 11688588;

using SessionFiles = SessionTest;

TEST_F(SessionFiles, FreshSessionIsNamedNewSessionInDocuments) {
    const fs::path fresh = Documents() / "New Session.vmxall";
    EXPECT_EQ(core().GetCurrentFilePath(), fresh.string());
    EXPECT_EQ(state->mainFileName(), fresh.string());
    EXPECT_EQ(buffer->name(), "New Session");
    // setName does not change what name() returns; in these tests name() always matches the stem
    // of the current file path, which setName leaves alone.
    buffer->setName("Other");
    EXPECT_EQ(buffer->name(), "New Session");
    EXPECT_FALSE(fs::exists(fresh));  // a path only

    // A file of that name already there: the fresh name counts on.
    WriteAll(fresh, {1});
    // Relaunch builds a new session object, which picks the fresh name again and counts past the
    // file written above: New Session.vmxall is taken, so the path becomes New Session - 1.vmxall.
    Relaunch();
    EXPECT_EQ(core().GetCurrentFilePath(), (Documents() / "New Session - 1.vmxall").string());

    EXPECT_EQ(R5EditBuffer::backupPath(), EditBufferFolder() / "backup.vmxall");
    EXPECT_EQ(R5EditBuffer::libraryPath(), EditBufferFolder() / "library.cards");
    EXPECT_TRUE(fs::is_directory(EditBufferFolder()));
    EXPECT_EQ(R5EditBuffer::bestExportPath(), Documents() / "preset_best.cards");
    // fullDocumentPathFrom turns each ':' and '/' of the name into '_' and adds the extension, so
    // "a:b/c" with "Ext" gives a_b_c.Ext in Documents.
    EXPECT_EQ(R5EditBuffer::fullDocumentPathFrom("a:b/c", "Ext"), Documents() / "a_b_c.Ext");
}

TEST_F(SessionFiles, SaveAfterLaunchWritesANewFileThenOverwritesIt) {
    // A file already holds the fresh name with the vmx extension, so the first save must count
    // past it rather than overwrite it.
    WriteAll(Documents() / "New Session.vmx", {7, 7, 7});
    ASSERT_TRUE(buffer->save());
    const fs::path first = Documents() / "New Session - 1.vmx";
    EXPECT_EQ(ReadAll(Documents() / "New Session.vmx"),
              std::vector<uint8_t>({7, 7, 7}));  // never overwritten
    ASSERT_TRUE(fs::exists(first));
    EXPECT_EQ(fs::file_size(first), kSessionFileSize);
    EXPECT_EQ(core().GetCurrentFilePath(), first.string());
    EXPECT_EQ(state->mainFileName(), first.string());
    EXPECT_EQ(buffer->name(), "New Session - 1");

    // The second save overwrites the file the first one wrote, and makes no other.
    ASSERT_TRUE(buffer->save());
    // Names sorts its result, and ' ' sorts before '.', so "New Session - 1.vmx" comes before "New
    // Session.vmx".
    EXPECT_EQ(Names(Documents()), std::vector<std::string>({"New Session - 1.vmx", "New Session.vmx"}));
}

TEST_F(SessionFiles, SaveOfASessionOutsideDocumentsMakesANewFileInDocuments) {
    const fs::path outside = home / "elsewhere" / "Tune.vmx";
    fs::create_directories(outside.parent_path());
    core().setCurrentFilePath(outside.c_str(), false);
    ASSERT_TRUE(buffer->save());
    EXPECT_EQ(core().GetCurrentFilePath(), (Documents() / "Tune.vmx").string());
    // The outside path is never created: save writes a file of the same stem under Documents and
    // switches the current path there.
    EXPECT_FALSE(fs::exists(outside));
}

TEST_F(SessionFiles, SaveAsVmxCountsPastTakenNamesAndBecomesTheSession) {
    WriteAll(Documents() / "Song.vmx", {1});
    WriteAll(Documents() / "Song - 1.vmx", {2});
    // Song.vmx and Song - 1.vmx are taken, so the counter moves on to 2, and the existing files
    // keep their bytes.
    const std::string path = buffer->saveAs("Song", "vmx");
    EXPECT_EQ(path, (Documents() / "Song - 2.vmx").string());
    EXPECT_EQ(fs::file_size(path), kSessionFileSize);
    EXPECT_EQ(core().GetCurrentFilePath(), path);
    EXPECT_EQ(buffer->name(), "Song - 2");
    EXPECT_EQ(ReadAll(Documents() / "Song.vmx"), std::vector<uint8_t>({1}));
}

TEST_F(SessionFiles, SaveAsOtherExtensionWritesTheEditStateOnly) {
    const std::string before = core().GetCurrentFilePath();
    // The slash in A/B becomes an underscore; a vmxall holds the edit state alone, 71208 bytes
    // starting with VXAL, the same size as kBackupSize in the library tests, and neither the
    // current path nor the stored file name moves to it.
    const std::string path = buffer->saveAs("A/B", "vmxall");
    EXPECT_EQ(path, (Documents() / "A_B.vmxall").string());
    const std::vector<uint8_t> bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), 71208u);
    EXPECT_EQ(std::memcmp(bytes.data(), "VXAL", 4), 0);
    EXPECT_EQ(core().GetCurrentFilePath(), before);
    EXPECT_EQ(state->mainFileName(), before);
}

TEST_F(SessionFiles, EmptyOrBlankNamesAndUnsafeExtensionsWriteNothing) {
    const std::string before = core().GetCurrentFilePath();
    struct Case {
        std::string name, ext;
    };
    // Each row must make saveAs answer an empty string: empty or whitespace-only names, a name
    // with an embedded NUL (built with its length so the NUL stays in), an empty extension,
    // extensions holding "..", '/' or a trailing space, and a 300-character name.
    const Case cases[] = {{"", "vmx"},
                          {" ", "vmx"},
                          {" \t\n", "vmx"},
                          {std::string("a\0b", 3), "vmx"},
                          {"x", ""},
                          {"x", "../up"},
                          {"x", "v/x"},
                          {"x", "vmx "},
                          {"", "vmxall"},
                          {"   ", "vmxall"},
                          {std::string(300, 'n'), "vmx"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("name '" + c.name + "' ext '" + c.ext + "'");
        EXPECT_EQ(buffer->saveAs(c.name, c.ext), "");
        // createNew takes only a name and always makes a vmx session, so it is checked just for
        // the vmx rows.
        if (c.ext == "vmx") {
            EXPECT_FALSE(buffer->createNew(c.name));
        }
    }
    // Nothing at all may reach Documents; Names also returns empty when the folder does not exist,
    // since it ignores the iterator's error code.
    EXPECT_TRUE(Names(Documents()).empty());
    EXPECT_EQ(core().GetCurrentFilePath(), before);

    // A current session whose name is blank cannot be saved either.
    core().setCurrentFilePath((Documents() / "  .vmx").c_str(), false);
    // The stem of "  .vmx" is blank, so save refuses it just as saveAs refuses a blank name.
    EXPECT_FALSE(buffer->save());
    EXPECT_TRUE(Names(Documents()).empty());
}

TEST_F(SessionFiles, SessionRoundTripBringsBackTheSoundsAndTheName) {
    Select(2, 7);
    ASSERT_TRUE(host().SetMasterTune(447.0f));
    const std::string path = buffer->saveAs("Trip", "vmx");
    ASSERT_FALSE(path.empty());

    Select(0, 0);
    ASSERT_TRUE(host().SetMasterTune(440.0f));
    // initialize moves the session off Trip, so bank, performance, tuning and name can only come
    // back from the file itself.
    buffer->initialize();
    ASSERT_NE(buffer->name(), "Trip");

    ASSERT_TRUE(buffer->loadFrom(path));
    EXPECT_EQ(CurrentBank(), 2);
    EXPECT_EQ(CurrentPerformance(), 7);
    EXPECT_FLOAT_EQ(host().GetMasterTune(), 447.0f);
    EXPECT_EQ(buffer->name(), "Trip");
    EXPECT_EQ(state->mainFileName(), path);
    // The core is shared by the whole suite, so the tuning is put back for the tests that follow.
    host().SetMasterTune(440.0f);
}

TEST_F(SessionFiles, LoadFromAMissingOrRefusedFileAnswersNoAndChangesNothing) {
    // A real session cut short by one byte.
    const std::string good = buffer->saveAs("Cut", "vmx");
    ASSERT_FALSE(good.empty());
    std::vector<uint8_t> cut = ReadAll(good);
    cut.pop_back();
    WriteAll(Documents() / "Short.vmx", cut);
    // initialize moves the session off Cut, so each failed load has a different current state it
    // must keep.
    buffer->initialize();

    Select(1, 4);
    const std::string before = core().GetCurrentFilePath();
    const std::string stateBefore = state->mainFileName();

    // Each failing load must leave the current path, the stored file name and the selection as
    // they were; a missing file is not created by the attempt.
    EXPECT_FALSE(buffer->loadFrom(Documents() / "Nowhere.vmx"));
    EXPECT_FALSE(fs::exists(Documents() / "Nowhere.vmx"));
    WriteAll(Documents() / "Garbage.vmx", std::vector<uint8_t>(4096, 0x5A));
    EXPECT_FALSE(buffer->loadFrom(Documents() / "Garbage.vmx"));
    EXPECT_FALSE(buffer->loadFrom(Documents() / "Short.vmx"));
    // A folder, and a path longer than the core keeps.
    fs::create_directories(Documents() / "Folder.vmx");
    EXPECT_FALSE(buffer->loadFrom(Documents() / "Folder.vmx"));
    // 1100 characters plus the extension are more than the core keeps for a path, so the load is
    // refused.
    EXPECT_FALSE(buffer->loadFrom(Documents() / (std::string(1100, 'p') + ".vmx")));

    EXPECT_EQ(core().GetCurrentFilePath(), before);
    EXPECT_EQ(state->mainFileName(), stateBefore);
    EXPECT_EQ(CurrentBank(), 1);
    EXPECT_EQ(CurrentPerformance(), 4);
}

TEST_F(SessionFiles, CreateNewNamesTheSessionAndResetsTheScaleWithoutWriting) {
    buffer->scaleHost()->SetScaleType(5);
    buffer->scaleHost()->SetKey(3);
    ASSERT_EQ(buffer->scaleHost()->listener(), buffer->scaleHostEventListener());
    // Each of the six defaults is posted, in the setters' order, so every keyboard follows the reset.
    std::vector<std::string> posted;
    // The observer takes every notification, whatever its name or sender, and keeps in order only
    // those whose name starts with Scale.
    vx::ObserverToken token =
        vx::NotificationCenter::defaultCenter().addObserver("", nullptr, [&](const vx::Notification& n) {
            if (n.name.rfind("Scale", 0) == 0) posted.push_back(n.name);
        });
    // The colon in Fresh:Idea becomes an underscore in the path.
    ASSERT_TRUE(buffer->createNew("Fresh:Idea"));
    EXPECT_EQ(posted, (std::vector<std::string>{
                          vx::ScaleScaleChangedNotification, vx::ScaleKeyChangedNotification,
                          vx::ScaleOctPositionChangedNotification, vx::ScaleOctRangeChangedNotification,
                          vx::ScaleScaleStepChangedNotification, vx::ScaleChordModeChangedNotification}));
    EXPECT_EQ(core().GetCurrentFilePath(), (Documents() / "Fresh_Idea.vmx").string());
    EXPECT_EQ(state->mainFileName(), (Documents() / "Fresh_Idea.vmx").string());
    EXPECT_EQ(buffer->scaleHost()->scaleType(), 0);
    EXPECT_EQ(buffer->scaleHost()->key(), 0);
    EXPECT_EQ(buffer->scaleHost()->octPosition(), 4);
    EXPECT_EQ(buffer->scaleHost()->octRange(), 2);
    EXPECT_EQ(buffer->scaleHost()->scaleSteps(), 12);
    EXPECT_FALSE(buffer->scaleHost()->chordMode());
    // createNew only sets the path and resets the scale; nothing is written until a save.
    EXPECT_TRUE(Names(Documents()).empty());
}

TEST_F(SessionFiles, NoFactoryBankIsReadFromTheWorkingDirectory) {
    // A valid bank file named like the factory bank, with a selection of its own, in the working folder.
    Select(3, 9);
    const fs::path folder = home / "cwd";
    fs::create_directories(folder);
    // The file carries the 3,9 selection and 0,1 is selected afterwards, so 0,1 surviving
    // createNew shows that the file was not read.
    ASSERT_TRUE(core().saveFxFile((folder / "VELMORANTIX.fxb").c_str(), false, false));
    Select(0, 1);

    const fs::path old = fs::current_path();
    fs::current_path(folder);
    const bool made = buffer->createNew("Clean");
    // The working folder is restored before the assertion, so a failure cannot leave later tests
    // running in it.
    fs::current_path(old);
    ASSERT_TRUE(made);
    EXPECT_EQ(CurrentBank(), 0);
    EXPECT_EQ(CurrentPerformance(), 1);
}

TEST_F(SessionFiles, AFailingWriteLeavesTheOldSessionWhole) {
    ASSERT_TRUE(buffer->createNew("Keep"));
    Select(1, 1);
    ASSERT_TRUE(buffer->save());
    const fs::path path = Documents() / "Keep.vmx";
    const std::vector<uint8_t> before = ReadAll(path);
    ASSERT_EQ(before.size(), kSessionFileSize);

    Select(4, 2);  // a different state that would change the file
    {
        FileSizeLimit limit(32 << 10);  // below both the edit state and a session
        EXPECT_FALSE(buffer->save());
        EXPECT_EQ(buffer->saveAs("Raw", "vmxall"), "");
    }
    // Both failed writes leave the old file byte for byte and no stray file in Documents, and the
    // session stays on Keep.vmx.
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(Names(Documents()), std::vector<std::string>({"Keep.vmx"}));  // no temporary left behind
    EXPECT_EQ(core().GetCurrentFilePath(), path.string());
}

}  // namespace
}  // namespace session_test

namespace session_test {
namespace {

// The process-wide instance over the standard editor state; without an engine nothing is written.
TEST(SessionShared, OneInstanceThatWritesNothingWithoutAnEngine) {
    const fs::path home = fs::path(VX_TEST_OUT_DIR) / "home_shared";
    fs::remove_all(home);
    {
        EnvGuard env;
        env.set("HOME", home.string());
        env.set("XDG_DATA_HOME", (home / "data").string());
        env.set("XDG_CONFIG_HOME", (home / "config").string());
        // reopen makes the process-wide defaults read their file again under the temporary HOME;
        // they are reopened once more after the block, once EnvGuard has put the real environment
        // back.
        vx::UserDefaults::standardUserDefaults().reopen();
        R5EditBuffer::setSharedCoreSource(nullptr);  // a program without the app environment

        // prepareInstance runs before the first sharedInstance call, and every later call returns
        // the same object.
        R5EditBuffer::prepareInstance();
        R5EditBuffer& shared = R5EditBuffer::sharedInstance();
        EXPECT_EQ(&shared, &R5EditBuffer::sharedInstance());
        EXPECT_EQ(shared.core(), nullptr);
        EXPECT_EQ(shared.host(), nullptr);
        EXPECT_EQ(shared.name(), "");
        EXPECT_FALSE(shared.save());
        EXPECT_EQ(shared.saveAs("Song", "vmx"), "");
        EXPECT_FALSE(shared.loadFrom(home / "x.vmx"));
        // With no core every operation answers no or empty, and loadBackup writes no backup and
        // creates no container folder.
        shared.loadBackup();
        EXPECT_FALSE(shared.saveBackup());
        EXPECT_FALSE(fs::exists(home / "data" / "iVelmorantix" / "Library" / "EditBuffer" / "backup.vmxall"));
        EXPECT_FALSE(fs::exists(home / "data" / "group.com.pavilo.modules"));
        // The crash-guard flags stay clear, since no restore began.
        EXPECT_FALSE(R5EditState::sharedInstance().isLoadingEditBuffer());
        EXPECT_FALSE(R5EditState::sharedInstance().isLoadingLibrary());
    }
    vx::UserDefaults::standardUserDefaults().reopen();
    fs::remove_all(home);
}

}  // namespace
}  // namespace session_test
