// The launch restore and its two crash guards, the backup, the library in the shared container (refused
// when too short, kept aside after a crash, moved in from the old location) and the stored editor state.

#include <cmath>

#include "SessionFixture.h"
#include "app/VMXErrorReporter.h"
#include "app/backend/PopularListFile.h"
#include "app/backend/VMXParse.h"
#include "platform/foundation/AtomicFile.h"

namespace session_test {
namespace {

constexpr size_t kBackupSize = 71208;
constexpr size_t kLibrarySize = 11617428;

class BackupLibrary : public SessionTest {
  protected:
    fs::path Backup() const { return EditBufferFolder() / "backup.vmxall"; }
    fs::path Library() const { return LibraryFolder() / "library.cards"; }
    // Files of the container folder other than the library: the ones kept aside.
    std::vector<std::string> KeptAside() const {
        std::vector<std::string> out;
        for (const std::string& n : Names(LibraryFolder()))
            if (n != "library.cards") out.push_back(n);
        return out;
    }
    // Names the first performance of user bank 18 (the library's content we can see).
    static void NameUserPerformance(const std::string& name) {
        Select(18, 0);
        ASSERT_TRUE(host().WritePerformance(18, 0, name));
    }
    bool StoredFlag(const char* key) const { return StoredState().getBool(key); }
};

TEST_F(BackupLibrary, FirstLaunchSelectsTheFirstPerformanceAndLoadsNothing) {
    // The backend client of this home, with a popular-programs list cached by an earlier launch.
    VMXParseEnvironment parseEnv;
    parseEnv.editBufferDirectory = EditBufferFolder();
    parseEnv.resourceDirectory = home / "data" / "iVelmorantix" / "Library" / "Resource";
    VMXParse parse(std::move(parseEnv));
    VMXParse::SharedInstanceOverride useParse(&parse);
    fs::create_directories(EditBufferFolder());
    ASSERT_TRUE(vx::writeFileAtomically(EditBufferFolder() / "popular.program",
                                        vx::encodePopularList({{3, 7}, {0, 1}})));
    Select(5, 9);
    const std::string userName = PerformanceName(18, 0);
    buffer->loadBackup();

    EXPECT_EQ(CurrentBank(), 0);
    EXPECT_EQ(CurrentPerformance(), 0);
    EXPECT_DOUBLE_EQ(host().GetTempo(), 104.5);
    const auto* scale = buffer->scaleHost();
    EXPECT_EQ(scale->scaleType(), 0);
    EXPECT_EQ(scale->key(), 0);
    EXPECT_EQ(scale->octPosition(), 4);
    EXPECT_EQ(scale->octRange(), 2);
    EXPECT_EQ(scale->scaleSteps(), 12);
    EXPECT_TRUE(scale->chordMode());
    EXPECT_EQ(PerformanceName(18, 0), userName);
    EXPECT_FALSE(fs::exists(Library()));
    EXPECT_FALSE(fs::exists(Backup()));
    EXPECT_FALSE(StoredFlag(R5EditState::kLoadingEditBufferKey));
    EXPECT_FALSE(StoredFlag(R5EditState::kLoadingLibraryKey));
    EXPECT_TRUE(parse.isPopularProgramFetched());  // the cached lists are read at launch, no network
}

TEST_F(BackupLibrary, BackupRoundTripAndBackupsOfTheWrongSize) {
    Select(2, 7);
    ASSERT_TRUE(buffer->saveBackup());
    const std::vector<uint8_t> good = ReadAll(Backup());
    ASSERT_EQ(good.size(), kBackupSize);

    Select(0, 3);
    Relaunch();
    buffer->loadBackup();
    EXPECT_EQ(CurrentBank(), 2);
    EXPECT_EQ(CurrentPerformance(), 7);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> shorter(good.begin(), good.end() - 1), longer = good, wrongMagic = good;
    longer.push_back(0);
    wrongMagic[0] = 'X';
    const Case cases[] = {{"71,207 bytes", shorter}, {"71,209 bytes", longer}, {"wrong magic", wrongMagic}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(Backup(), c.bytes);
        Select(3, 3);
        Relaunch();
        buffer->loadBackup();
        EXPECT_EQ(CurrentBank(), 0);
        EXPECT_EQ(CurrentPerformance(), 0);
        EXPECT_FALSE(StoredFlag(R5EditState::kLoadingEditBufferKey));
    }
}

TEST_F(BackupLibrary, EditBufferFlagLeftSetSkipsTheBackupOnce) {
    Select(2, 7);
    ASSERT_TRUE(buffer->saveBackup());
    const std::vector<uint8_t> backup = ReadAll(Backup());

    // The previous launch died inside its restore, after storing a tempo and a scale.
    vx::Dictionary d = state->dict();
    d.set(R5EditState::kLoadingEditBufferKey, true);
    d.set(R5EditState::kTempoKey, 133.0);
    d.set(R5EditState::kScaleKeyKey, 5);
    d.set(R5EditState::kFileNameKey, (Documents() / "Old.vmx").string());
    StoreState(d);
    Select(4, 4);
    buffer->loadBackup();

    EXPECT_EQ(CurrentBank(), 4);  // the backup was not read
    EXPECT_EQ(CurrentPerformance(), 4);
    EXPECT_EQ(ReadAll(Backup()), backup);
    EXPECT_EQ(core().GetCurrentFilePath(), (Documents() / "New Session.vmxall").string());
    EXPECT_DOUBLE_EQ(host().GetTempo(), 133.0);  // tempo and scale still restored
    EXPECT_EQ(buffer->scaleHost()->key(), 5);
    EXPECT_FALSE(StoredFlag(R5EditState::kLoadingEditBufferKey));

    // The next backup overwrites the file; the launch after restores normally.
    ASSERT_TRUE(buffer->saveBackup());
    EXPECT_NE(ReadAll(Backup()), backup);
    Select(0, 0);
    Relaunch();
    buffer->loadBackup();
    EXPECT_EQ(CurrentBank(), 4);
    EXPECT_EQ(CurrentPerformance(), 4);
}

TEST_F(BackupLibrary, SaveBackupStoresTheEditorStateAndStoredValuesAreBoundedOnRestore) {
    buffer->scaleHost()->SetScaleType(7);
    buffer->scaleHost()->SetKey(11);
    buffer->scaleHost()->SetOctPosition(6);
    buffer->scaleHost()->SetOctRange(3);
    buffer->scaleHost()->SetScaleStep(5);
    buffer->scaleHost()->SetChordMode(0);
    host().SetTempo(98.0);
    ASSERT_TRUE(buffer->createNew("Kept"));
    buffer->scaleHost()->SetScaleType(7);
    ASSERT_TRUE(buffer->saveBackup());

    vx::Dictionary d = StoredState();
    EXPECT_EQ(d.getString(R5EditState::kFileNameKey), (Documents() / "Kept.vmx").string());
    EXPECT_EQ(d.getInt(R5EditState::kScaleTypeKey), 7);
    EXPECT_EQ(d.getInt(R5EditState::kScaleStepsKey), 7);  // Locrian's seven in use, not the twelve last set
    EXPECT_FALSE(d.getBool(R5EditState::kScaleChordKey));
    EXPECT_DOUBLE_EQ(d.getDouble(R5EditState::kTempoKey), 98.0);
    EXPECT_FALSE(d.getBool(R5EditState::kLoadingEditBufferKey));

    // Values out of range in the stored state are brought into range before use.
    struct Case {
        int type, key, position, range, steps;
        double tempo;
        int wantType, wantKey, wantPosition, wantRange, wantSteps;
        double wantTempo;
    };
    const Case cases[] = {
        {99, -5, 40, 0, 0, 1e9, 34, 0, 7, 1, 1, 400.0},
        {-3, 12, -1, 9, 400, -20.0, 0, 11, 0, 4, 12, 0.0},
    };
    for (const Case& c : cases) {
        d.set(R5EditState::kScaleTypeKey, c.type);
        d.set(R5EditState::kScaleKeyKey, c.key);
        d.set(R5EditState::kScalePositionKey, c.position);
        d.set(R5EditState::kScaleRangeKey, c.range);
        d.set(R5EditState::kScaleStepsKey, c.steps);
        d.set(R5EditState::kTempoKey, c.tempo);
        StoreState(d);
        buffer->loadBackup();
        const auto* s = buffer->scaleHost();
        EXPECT_EQ(s->scaleType(), c.wantType);
        EXPECT_EQ(s->key(), c.wantKey);
        EXPECT_EQ(s->octPosition(), c.wantPosition);
        EXPECT_EQ(s->octRange(), c.wantRange);
        EXPECT_EQ(s->scaleSteps(), c.wantSteps);
        EXPECT_DOUBLE_EQ(host().GetTempo(), c.wantTempo);
    }

    // A stored state without the scale settings (written before they existed) gives a fresh session's
    // scale, not one of no steps and no octaves.
    StoreState(vx::Dictionary{{R5EditState::kTempoKey, 104.5}, {R5EditState::kScaleKeyKey, 4}});
    buffer->loadBackup();
    const vx::ScaleSettings fresh = buffer->scaleHost()->Settings();
    EXPECT_EQ(fresh.key, 4);
    EXPECT_EQ(fresh.scaleType, 0);
    EXPECT_EQ(fresh.octPosition, 4);
    EXPECT_EQ(fresh.octRange, 2);
    EXPECT_EQ(fresh.scaleSteps, 12);
    EXPECT_FALSE(fresh.chordMode);
    host().SetTempo(120.0);
}

TEST_F(BackupLibrary, LibraryRoundTripThroughTheContainer) {
    NameUserPerformance("LIBRARY ONE");
    ASSERT_TRUE(buffer->saveLibrary());
    ASSERT_EQ(fs::file_size(Library()), kLibrarySize);
    const std::vector<uint8_t> bytes = ReadAll(Library());
    EXPECT_EQ(std::memcmp(bytes.data(), "VMUA", 4), 0);

    NameUserPerformance("CHANGED");
    Relaunch();
    buffer->loadBackup();
    EXPECT_EQ(PerformanceName(18, 0), "LIBRARY ONE");
    EXPECT_FALSE(StoredFlag(R5EditState::kLoadingLibraryKey));
    EXPECT_TRUE(KeptAside().empty());

    // A longer file is read up to the library's length.
    std::vector<uint8_t> longer = bytes;
    longer.resize(kLibrarySize + 100, 0xEE);
    WriteAll(Library(), longer);
    NameUserPerformance("CHANGED AGAIN");
    Relaunch();
    buffer->loadBackup();
    EXPECT_EQ(PerformanceName(18, 0), "LIBRARY ONE");
    EXPECT_TRUE(KeptAside().empty());
}

TEST_F(BackupLibrary, LibraryTooShortIsRefusedAndKeptAsideBeforeTheNextSave) {
    NameUserPerformance("IN ENGINE");
    std::vector<uint8_t> shortLibrary(kLibrarySize - 1, 0x11);
    std::memcpy(shortLibrary.data(), "VMUA", 4);
    WriteAll(Library(), shortLibrary);

    buffer->loadBackup();
    EXPECT_EQ(PerformanceName(18, 0), "IN ENGINE");
    const std::vector<std::string> aside = KeptAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].rfind("library ", 0), 0u);
    EXPECT_EQ(ReadAll(LibraryFolder() / aside[0]), shortLibrary);
    EXPECT_FALSE(StoredFlag(R5EditState::kLoadingLibraryKey));

    // The next save writes a new library; the refused one stays as it was.
    ASSERT_TRUE(buffer->saveBackup());
    EXPECT_EQ(fs::file_size(Library()), kLibrarySize);
    EXPECT_EQ(ReadAll(LibraryFolder() / aside[0]), shortLibrary);
}

TEST_F(BackupLibrary, LibraryFlagLeftSetKeepsTheLibraryAsideUnread) {
    NameUserPerformance("STORED");
    ASSERT_TRUE(buffer->saveLibrary());
    const std::vector<uint8_t> stored = ReadAll(Library());

    vx::Dictionary d = state->dict();
    d.set(R5EditState::kLoadingLibraryKey, true);
    StoreState(d);
    NameUserPerformance("BUILT IN");
    buffer->loadBackup();

    EXPECT_EQ(PerformanceName(18, 0), "BUILT IN");  // not loaded
    const std::vector<std::string> aside = KeptAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadAll(LibraryFolder() / aside[0]), stored);  // not overwritten
    EXPECT_EQ(fs::file_size(Library()), kLibrarySize);       // a new one from the engine's banks
    EXPECT_FALSE(StoredFlag(R5EditState::kLoadingLibraryKey));

    // The next launch loads the new library normally.
    NameUserPerformance("SOMETHING ELSE");
    Relaunch();
    buffer->loadBackup();
    EXPECT_EQ(PerformanceName(18, 0), "BUILT IN");
}

TEST_F(BackupLibrary, OldLibraryMovesIntoAnEmptyContainerOnly) {
    NameUserPerformance("MIGRATED");
    ASSERT_TRUE(buffer->saveLibrary());
    const std::vector<uint8_t> library = ReadAll(Library());
    fs::remove_all(LibraryFolder());
    WriteAll(EditBufferFolder() / "library.cards", library);
    VMXErrorReporter::sharedInstance().setReportedErrors({});

    NameUserPerformance("BEFORE");
    buffer->loadBackup();
    EXPECT_EQ(PerformanceName(18, 0), "MIGRATED");
    EXPECT_EQ(ReadAll(Library()), library);
    EXPECT_FALSE(fs::exists(EditBufferFolder() / "library.cards"));
    EXPECT_EQ(VMXErrorReporter::sharedInstance().reportedErrors(),
              std::vector<VMXInternalErrorCode>({VMXInternalErrorLibraryMove}));

    // With a library in the container, an old file is neither moved nor read, and replaces nothing.
    const std::vector<uint8_t> old(kLibrarySize, 0);
    WriteAll(EditBufferFolder() / "library.cards", old);
    NameUserPerformance("OTHER");
    Relaunch();
    buffer->loadBackup();
    EXPECT_EQ(PerformanceName(18, 0), "MIGRATED");
    EXPECT_EQ(ReadAll(Library()), library);
    EXPECT_TRUE(fs::exists(EditBufferFolder() / "library.cards"));
}

TEST_F(BackupLibrary, FailedLibraryWriteLeavesTheOldLibraryWholeAndIsReported) {
    NameUserPerformance("FIRST");
    ASSERT_TRUE(buffer->saveLibrary());
    const std::vector<uint8_t> before = ReadAll(Library());
    NameUserPerformance("SECOND");
    {
        FileSizeLimit limit(1 << 20);
        EXPECT_FALSE(buffer->saveLibrary());
    }
    EXPECT_EQ(ReadAll(Library()), before);
    EXPECT_TRUE(KeptAside().empty());  // no temporary left behind

    // Another item of the library's name is left alone.
    fs::remove(Library());
    fs::create_directories(Library());
    EXPECT_FALSE(buffer->saveLibrary());
    EXPECT_TRUE(fs::is_directory(Library()));
}

}  // namespace
}  // namespace session_test
