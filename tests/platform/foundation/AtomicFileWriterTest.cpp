// The file writer every writer of the program uses: a file written piece by piece replaces the old one
// only on commit, keeps its permissions, and leaves nothing behind when it is abandoned or fails.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "platform/foundation/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

struct AtomicWriterFolder : ::testing::Test {
    // A folder of each test's own: ctest runs the tests of this fixture at the same time.
    fs::path dir = fs::path(VX_TEST_OUT_DIR) / "atomic-writer" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::path file = dir / "data.bin";
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_TRUE(vx::writeFileAtomically(file, "old contents"));
    }
    void TearDown() override { fs::remove_all(dir); }
    size_t FilesInFolder() const {
        size_t n = 0;
        for (const auto& e : fs::directory_iterator(dir)) n += e.is_regular_file() ? 1 : 0;
        return n;
    }
    std::string Contents() const { return vx::readFileLimited(file, 1 << 16).value_or("<unreadable>"); }
};

TEST_F(AtomicWriterFolder, SeekedWritesReplaceTheFileOnCommit) {
    vx::AtomicFileWriter out(file);
    ASSERT_TRUE(out.isOpen());
    std::fputs("....BODY", out.stream());
    std::fseek(out.stream(), 0, SEEK_SET);
    std::fputs("HEAD", out.stream());
    EXPECT_EQ(Contents(), "old contents");  // nothing visible before the commit
    std::string error;
    const uint64_t commits = vx::atomicFileCommits();
    EXPECT_TRUE(out.commit(&error)) << error;
    EXPECT_EQ(vx::atomicFileCommits(), commits + 1);  // tests watch for writes by it
    EXPECT_FALSE(out.isOpen());
    EXPECT_EQ(Contents(), "HEADBODY");
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(AtomicWriterFolder, AnAbandonedOrFailedWriteLeavesTheOldFileAndNoTemporary) {
    const struct {
        const char* name;
        bool markFailed;
        bool commit;
    } cases[] = {{"destroyed without commit", false, false}, {"failed write", true, true}};
    for (const auto& c : cases) {
        const uint64_t commits = vx::atomicFileCommits();
        {
            vx::AtomicFileWriter out(file);
            ASSERT_TRUE(out.isOpen()) << c.name;
            std::fputs("half of the new", out.stream());
            if (c.markFailed) out.markFailed();
            if (c.commit) {
                std::string error;
                EXPECT_FALSE(out.commit(&error)) << c.name;
                EXPECT_FALSE(error.empty()) << c.name;
            }
        }
        EXPECT_EQ(Contents(), "old contents") << c.name;
        EXPECT_EQ(FilesInFolder(), 1u) << c.name;
        EXPECT_EQ(vx::atomicFileCommits(), commits) << c.name;  // nothing was written
    }
}

TEST_F(AtomicWriterFolder, TheNewFileKeepsThePermissionsOfTheOldOne) {
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    ASSERT_TRUE(vx::writeFileAtomically(file, "new"));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    const fs::path fresh = dir / "fresh.bin";
    ASSERT_TRUE(vx::writeFileAtomically(fresh, "x"));
    EXPECT_EQ(
        fs::status(fresh).permissions() & fs::perms::all,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(AtomicWriterFolder, AWriterInAMissingFolderIsNotOpenAndCannotCommit) {
    vx::AtomicFileWriter out(dir / "missing" / "f.bin");
    EXPECT_FALSE(out.isOpen());
    EXPECT_EQ(out.stream(), nullptr);
    EXPECT_FALSE(out.error().empty());
    std::string error;
    EXPECT_FALSE(out.commit(&error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
