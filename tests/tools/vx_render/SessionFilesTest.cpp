// vx_render's --load and --save: sessions, bank and program files loaded through the core, one line of
// result, and refusals that change neither the sounds nor the current file.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/host/CVxHost.h"
#include "engine/shell/CVXCore.h"
#include "tests/support/FileBytes.h"
#include "tools/vx_render/SessionFiles.h"

namespace fs = std::filesystem;

namespace {

using vx::test::ReadAll;
using vx::test::WriteAll;

// Writes x big-endian into v[at..at+3], shifting by 24, 16, 8 and 0: 0x01020304 gives bytes 1, 2,
// 3, 4. The vector must already hold at + 4 bytes.
void PutBE32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + size_t(i)] = uint8_t(x >> (24 - 8 * i));
}

// A program file around the given chunk: "CcnK", "FPCh", the instrument's id, the chunk's size at 56.
std::vector<uint8_t> ProgramFile(CVXCore& core, const std::vector<uint8_t>& chunk) {
    // Header bytes not set below stay zero, and the chunk is appended after byte 60, so the file
    // is 60 + chunk.size() bytes long.
    std::vector<uint8_t> file(60, 0);
    PutBE32(file, 0, 0x43636E4B);  // CcnK
    PutBE32(file, 8, 0x46504368);  // FPCh
    PutBE32(file, 12, 1);
    PutBE32(file, 16, uint32_t(core.getUniqueID()));
    PutBE32(file, 20, 1);
    // The loader reads this size: a 12-byte chunk makes LoadStateFile refuse with "holds 12 bytes,
    // not an edit state of 71208".
    PutBE32(file, 56, uint32_t(chunk.size()));
    file.insert(file.end(), chunk.begin(), chunk.end());
    return file;
}

// One CVXCore serves every test in the suite, so its selection and current file path carry from
// test to test. Each test resets the path and works in its own folder named after the test.
class RenderStateFiles : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { core_ = new CVXCore(8); }
    static void TearDownTestSuite() { delete core_; }
    void SetUp() override {
        dir = fs::path(VX_TEST_OUT_DIR) /
              ("files_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Removing before creating clears what an earlier run left behind, so existing-file checks
        // start from nothing.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Tests compare GetCurrentFilePath against exact values, and the shared core would
        // otherwise keep the previous test's path.
        core_->setCurrentFilePath("", false);
    }
    void TearDown() override { fs::remove_all(dir); }

    static CVXCore& core() { return *core_; }
    static CVxHost& host() { return *core_->host(); }
    static void Select(int bank, int index) { ASSERT_TRUE(host().SelectPerformance(bank, index)); }
    // The bank and performance as the host's settings hold them, as a pair so they compare with
    // std::make_pair.
    static std::pair<int, int> Selection() {
        return {host().settings().currentBank, host().settings().currentPerformance};
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    fs::path dir;
    static inline CVXCore* core_ = nullptr;
};

TEST_F(RenderStateFiles, SavedSessionLoadsBackAsSessionOrBank) {
    Select(2, 7);
    std::string message;
    // The message must start with the path and the selection saved, and it must be one line.
    ASSERT_TRUE(SaveSessionFile(core(), Path("song.vmx"), message)) << message;
    EXPECT_EQ(message.rfind("saved session " + Path("song.vmx") + ": bank 2 performance 7", 0), 0u)
        << message;
    EXPECT_EQ(message.find('\n'), std::string::npos);
    // The saved session is a 160-byte header followed by the state chunk; the chunk's own magic
    // sits at byte 160, as the next test relies on.
    EXPECT_EQ(fs::file_size(Path("song.vmx")), 160u + 11688588u);
    fs::copy_file(Path("song.vmx"), Path("song.fxb"));

    for (const char* name : {"song.vmx", "song.fxb"}) {
        SCOPED_TRACE(name);
        // Moving the selection away before each load makes bank 2, performance 7 afterwards come
        // from the file. The .fxb copy of the same bytes loads just as well.
        Select(0, 0);
        ASSERT_TRUE(LoadStateFile(core(), Path(name), message)) << message;
        EXPECT_EQ(message.rfind("loaded ", 0), 0u) << message;
        EXPECT_NE(message.find("bank 2 performance 7"), std::string::npos) << message;
        EXPECT_EQ(Selection(), std::make_pair(2, 7));
        EXPECT_EQ(core().GetCurrentFilePath(), Path(name));
    }
}

TEST_F(RenderStateFiles, RefusedFilesSayWhyAndChangeNothing) {
    Select(2, 7);
    std::string message;
    ASSERT_TRUE(SaveSessionFile(core(), Path("good.vmx"), message));
    const std::vector<uint8_t> good = ReadAll(Path("good.vmx"));
    // One byte short of the saved file.
    std::vector<uint8_t> cut(good.begin(), good.end() - 1);
    std::vector<uint8_t> forgedMagic = good;
    forgedMagic[160] = 'X';  // the chunk's own magic
    std::vector<uint8_t> newerVersion = good;
    // The byte 8 into the chunk is raised to 2, and the engine refuses the state.
    newerVersion[160 + 8] = 2;
    WriteAll(Path("cut.vmx"), cut);
    WriteAll(Path("magic.vmx"), forgedMagic);
    WriteAll(Path("version.fxb"), newerVersion);
    WriteAll(Path("notes.txt"), {1, 2, 3});
    // A well-formed program header whose chunk is 12 bytes rather than an edit state's size.
    WriteAll(Path("odd.fxp"), ProgramFile(core(), std::vector<uint8_t>(12, 0)));
    // A folder with a session's extension, to be refused as "not a file".
    fs::create_directories(Path("folder.vmx"));

    struct Case {
        std::string name, reason;
    };
    const Case cases[] = {
        {"missing.vmx", "no such file"},
        {"folder.vmx", "not a file"},
        {"notes.txt", "not a session (.vmx), bank (.fxb) or program (.fxp)"},
        {"cut.vmx", "not a bank file of this instrument, or cut short"},
        {"magic.vmx", "the engine refused its state"},
        {"version.fxb", "the engine refused its state"},
        {"odd.fxp", "holds 12 bytes, not an edit state of 71208"},
    };
    // The path and the selection are set first, so each refused case can show that neither moved.
    core().setCurrentFilePath("before.vmx", false);
    Select(1, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(LoadStateFile(core(), Path(c.name), message));
        EXPECT_EQ(message.rfind("refused " + Path(c.name) + ": " + c.reason, 0), 0u) << message;
        EXPECT_EQ(Selection(), std::make_pair(1, 3));
        EXPECT_EQ(core().GetCurrentFilePath(), "before.vmx");
    }
    // A failed load must not create the file it was asked to read.
    EXPECT_FALSE(fs::exists(Path("missing.vmx")));
}

// The edit state from GetProgramChunk, wrapped as a program file, carries the selection. A copy
// whose first byte is changed is refused and leaves the selection where it was.
TEST_F(RenderStateFiles, ProgramFileCarriesTheEditState) {
    Select(4, 11);
    void* data = nullptr;
    const int size = host().GetProgramChunk(&data);
    ASSERT_EQ(size, CVXCore::kBackupSize);
    const auto* p = static_cast<const uint8_t*>(data);
    const std::vector<uint8_t> chunk(p, p + size);
    WriteAll(Path("edit.fxp"), ProgramFile(core(), chunk));
    std::vector<uint8_t> wrongMagic = chunk;
    wrongMagic[0] = 'Q';
    WriteAll(Path("wrong.fxp"), ProgramFile(core(), wrongMagic));

    Select(0, 5);
    std::string message;
    EXPECT_FALSE(LoadStateFile(core(), Path("wrong.fxp"), message));
    EXPECT_EQ(message.rfind("refused ", 0), 0u) << message;
    EXPECT_EQ(Selection(), std::make_pair(0, 5));

    // Bank 4, performance 11 here come from the file, since the selection was moved to 0, 5 before
    // loading.
    ASSERT_TRUE(LoadStateFile(core(), Path("edit.fxp"), message)) << message;
    EXPECT_EQ(message.rfind("loaded program " + Path("edit.fxp") + ": bank 4 performance 11", 0), 0u)
        << message;
    EXPECT_EQ(Selection(), std::make_pair(4, 11));
}

// The engine writes a program file as its 60-byte header alone: it loads, and says that nothing changed.
TEST_F(RenderStateFiles, EngineWrittenProgramFileLoadsAndChangesNothing) {
    Select(6, 21);
    ASSERT_TRUE(core().saveFxFile(Path("engine.fxp").c_str(), true, false));
    ASSERT_EQ(fs::file_size(Path("engine.fxp")), 60u);
    // Set after saving, so the final check shows whether loading changed the path.
    core().setCurrentFilePath("before.vmx", false);
    void* data = nullptr;
    ASSERT_EQ(host().GetProgramChunk(&data), CVXCore::kBackupSize);
    const std::vector<uint8_t> before(static_cast<uint8_t*>(data),
                                      static_cast<uint8_t*>(data) + CVXCore::kBackupSize);

    std::string message;
    ASSERT_TRUE(LoadStateFile(core(), Path("engine.fxp"), message)) << message;
    const std::string said = "loaded program " + Path("engine.fxp") +
                             ": no edit state in it, nothing changed (bank 6 performance 21 \"";
    EXPECT_EQ(message.rfind(said, 0), 0u) << message;
    ASSERT_EQ(host().GetProgramChunk(&data), CVXCore::kBackupSize);
    // The edit state is byte for byte what it was before the load.
    EXPECT_EQ(std::memcmp(data, before.data(), before.size()), 0);
    EXPECT_EQ(core().GetCurrentFilePath(), "before.vmx");  // program files are not remembered
}

// An empty name, a name of only whitespace before ".vmx", and an existing folder are refused by
// name. A folder that does not exist gives "cannot save" instead.
TEST_F(RenderStateFiles, SaveRefusesBlankNamesAndFolders) {
    std::string message;
    fs::create_directories(Path("taken.vmx"));
    for (const std::string& name : {std::string(""), Path(" .vmx"), Path("\t.vmx"), Path("taken.vmx")}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(SaveSessionFile(core(), name, message));
        EXPECT_EQ(message.rfind("refused ", 0), 0u) << message;
    }
    EXPECT_FALSE(SaveSessionFile(core(), Path("no/such/folder/x.vmx"), message));
    EXPECT_EQ(message.rfind("cannot save ", 0), 0u) << message;
    // No save succeeded, so the path SetUp cleared is still empty.
    EXPECT_EQ(core().GetCurrentFilePath(), "");
}

}  // namespace
