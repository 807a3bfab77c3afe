/*
 * Tests CPfwFile, a file wrapper opened with a numeric mode, through its open, read, write, seek,
 * close and size calls. StreamMode maps mode numbers to C stream strings. In replacing write mode
 * the target keeps its old contents and permissions until Close succeeds, and no temporary file is
 * left behind. A failed write makes Close return false and leaves the old file as it was. The
 * fixture gives each test an empty folder of its own, so leftover files can be counted.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/CPfwFile.h"

using tavo::ivelmorantix::CPfwFile;
namespace fs = std::filesystem;

namespace {

class CPfwFileTest : public testing::Test {
  protected:
    fs::path dir;

    void SetUp() override {
        // Naming the folder after the test keeps tests apart. Removing it first clears files left
        // by an aborted earlier run.
        dir = fs::path(VX_TEST_OUT_DIR) /
              ("pfwfile-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string PathOf(const char* name) const { return (dir / name).string(); }
    static void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
    static std::string ReadText(const std::string& path) {
        std::ifstream in(path);
        // Reads the whole file; a missing file gives an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Files in the folder other than the given one (temporaries left behind).
    int OtherFiles(const std::string& keep) const {
        int n = 0;
        // Compares full path strings, so passing "" counts every file in the folder.
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().string() != keep) ++n;
        return n;
    }
};

}  // namespace

TEST_F(CPfwFileTest, StreamModes) {
    // Modes 9 to 11 are modes 1 to 3 with "b" appended, while 0, 1 and 8 all give "r".
    const std::pair<int, const char*> cases[] = {{0, "r"}, {1, "r"},  {2, "w"},   {3, "r+"},
                                                 {8, "r"}, {9, "rb"}, {10, "wb"}, {11, "r+b"}};
    for (auto [mode, stream] : cases) EXPECT_STREQ(CPfwFile::StreamMode(mode), stream) << mode;
}

TEST_F(CPfwFileTest, WritesThenReadsBack) {
    const std::string path = PathOf("bank.bin");
    const std::vector<uint8_t> data = {1, 2, 3, 0, 255, 7};
    CPfwFile file;
    EXPECT_FALSE(file.IsOpen());
    ASSERT_TRUE(file.Open(path.c_str(), CPfwFile::kModeBinaryWrite));
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.Write(data.data(), int(data.size())), int(data.size()));
    ASSERT_TRUE(file.Close());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(CPfwFile::GetFileSize(path.c_str()), int64_t(data.size()));
    EXPECT_EQ(OtherFiles(path), 0) << "no temporary left behind";

    ASSERT_TRUE(file.Open(path.c_str(), CPfwFile::kModeBinaryRead));
    // The 0xEE fill shows that only the six bytes reported as read were written.
    std::vector<uint8_t> back(16, 0xEE);
    // Asking for 16 bytes at the end of a six-byte file returns the count actually read.
    EXPECT_EQ(file.Read(back.data(), 16), int(data.size()));
    back.resize(data.size());
    EXPECT_EQ(back, data);
}

TEST_F(CPfwFileTest, GuardsAndRefusals) {
    CPfwFile file;
    char buffer[4] = {};
    // Every call on a file that was never opened fails or returns 0.
    EXPECT_FALSE(file.Close());
    EXPECT_EQ(file.Read(buffer, 4), 0);
    EXPECT_EQ(file.Write(buffer, 4), 0);
    EXPECT_FALSE(file.Seek(0, 2));
    EXPECT_FALSE(file.Open(nullptr, 9));
    EXPECT_FALSE(file.Open(PathOf("missing").c_str(), 9));
    EXPECT_FALSE(file.IsOpen());
    // Modes 9 and 3 both need an existing file, and mode 10 cannot create one in a missing folder.
    // The check below shows that none of these attempts left a file behind.
    EXPECT_FALSE(file.Open(PathOf("missing").c_str(), 3)) << "read and write needs an existing file";
    EXPECT_FALSE(file.Open(PathOf("no/such/folder/file").c_str(), 10));
    EXPECT_EQ(OtherFiles(""), 0);

    const std::string path = PathOf("data");
    WriteText(path, "abcdef");
    ASSERT_TRUE(file.Open(path.c_str(), 9));
    // A null buffer, a negative count and a zero count all return 0 without moving the position.
    EXPECT_EQ(file.Read(nullptr, 4), 0);
    EXPECT_EQ(file.Read(buffer, -1), 0);
    EXPECT_EQ(file.Read(buffer, 0), 0);
    EXPECT_EQ(file.Read(buffer, 2), 2) << "count 0 did not move the position";
    EXPECT_EQ(std::string(buffer, 2), "ab");
    EXPECT_EQ(file.Write(nullptr, 3), 0);
}

TEST_F(CPfwFileTest, SeekOrigins) {
    const std::string path = PathOf("data");
    WriteText(path, "0123456789");
    CPfwFile file;
    ASSERT_TRUE(file.Open(path.c_str(), 9));
    char c = 0;
    // Origin 1 is the end, so this seeks to position 10. Seek(-3, 1) then gives 7, and reading '7'
    // leaves the position at 8.
    ASSERT_TRUE(file.Seek(0, CPfwFile::kSeekEnd));
    EXPECT_EQ(file.Read(&c, 1), 0) << "(0, 1) is the end";
    ASSERT_TRUE(file.Seek(-3, 1));
    EXPECT_EQ(file.Read(&c, 1), 1);
    EXPECT_EQ(c, '7');
    ASSERT_TRUE(file.Seek(0, CPfwFile::kSeekStart));
    EXPECT_EQ(file.Read(&c, 1), 1);
    EXPECT_EQ(c, '0') << "(0, 2) is the start";
    // Seeks to 4 from the start, then 2 forward from the current position, giving 6. After reading
    // '6', origin 7 moves 1 forward from 7, giving 8.
    ASSERT_TRUE(file.Seek(4, 2));
    ASSERT_TRUE(file.Seek(2, 0)) << "any other origin is the current position";
    EXPECT_EQ(file.Read(&c, 1), 1);
    EXPECT_EQ(c, '6');
    ASSERT_TRUE(file.Seek(1, 7));
    EXPECT_EQ(file.Read(&c, 1), 1);
    EXPECT_EQ(c, '8');
    // A position before the start is refused.
    EXPECT_FALSE(file.Seek(-100, 2));
}

TEST_F(CPfwFileTest, OpeningAgainClosesTheFirstFileEvenWhenTheSecondFails) {
    const std::string first = PathOf("first");
    CPfwFile file;
    ASSERT_TRUE(file.Open(first.c_str(), 10));
    ASSERT_EQ(file.Write("abc", 3), 3);
    // The failed second open still closed the first file, which committed "abc".
    EXPECT_FALSE(file.Open(PathOf("missing").c_str(), 9));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(ReadText(first), "abc") << "the first file was closed and kept";
}

TEST_F(CPfwFileTest, ReplacingWriteKeepsTheOldFileUntilClose) {
    const std::string path = PathOf("library.cards");
    WriteText(path, "old contents");
    // A mode other than the default, so the replaced file's kept permissions can be told apart.
    chmod(path.c_str(), 0640);
    {
        CPfwFile file;
        ASSERT_TRUE(file.Open(path.c_str(), 10));
        ASSERT_EQ(file.Write("new", 3), 3);
        EXPECT_EQ(ReadText(path), "old contents") << "nothing replaced while writing";
    }  // the destructor closes
    EXPECT_EQ(ReadText(path), "new");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "permissions of the replaced file kept";
    EXPECT_EQ(OtherFiles(path), 0);
}

TEST_F(CPfwFileTest, FailedWriteLeavesTheOldFileAndCloseReportsIt) {
    const std::string path = PathOf("backup.vmxall");
    WriteText(path, "old contents");
    // A file-size limit makes the writes fail the way a full disk would.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    CPfwFile file;
    bool opened = file.Open(path.c_str(), 10);
    std::vector<char> big(100000, 'x');
    int written = opened ? file.Write(big.data(), int(big.size())) : 0;
    bool closed = opened && file.Close();
    // The limit and handler are restored before any ASSERT can return early, so later tests never
    // run under the 1024-byte limit.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_TRUE(opened);
    EXPECT_LT(written, int(big.size()));
    EXPECT_FALSE(closed);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(ReadText(path), "old contents");
    EXPECT_EQ(OtherFiles(path), 0);
}

TEST_F(CPfwFileTest, ReadWriteModeChangesAnExistingFileInPlace) {
    const std::string path = PathOf("data");
    WriteText(path, "0123456789");
    CPfwFile file;
    // Mode 11 edits in place. Seek(2, 2) sets position 2, so "ab" overwrites "23".
    ASSERT_TRUE(file.Open(path.c_str(), 11));
    ASSERT_TRUE(file.Seek(2, 2));
    ASSERT_EQ(file.Write("ab", 2), 2);
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(ReadText(path), "01ab456789");
}

TEST_F(CPfwFileTest, FileSize) {
    const std::string path = PathOf("sized");
    WriteText(path, std::string(71208, 'z'));
    EXPECT_EQ(CPfwFile::GetFileSize(path.c_str()), 71208);
    // A missing path and a null path both give -1.
    EXPECT_EQ(CPfwFile::GetFileSize(PathOf("missing").c_str()), -1);
    EXPECT_EQ(CPfwFile::GetFileSize(nullptr), -1);
}
