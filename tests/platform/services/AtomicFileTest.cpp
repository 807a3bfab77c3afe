/*
 * These tests check writeFileAtomically. A successful write replaces an existing file's content
 * byte for byte and leaves only the target in the folder. A failed write returns false and leaves
 * whatever was already there.
 */
#include "platform/services/AtomicFile.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace vx;

TEST(AtomicFile, ReplacesTheFileAndLeavesNoTemporaryFile)
{
    vxtest::ScratchFolder scratch("atomic");
    vxtest::writeFile(scratch / "f", "old");
    // The content holds an embedded NUL, with its length of 9 given explicitly, so the write must
    // take the whole string rather than stop at the zero byte.
    ASSERT_TRUE(writeFileAtomically(scratch / "f", std::string("new\0bytes", 9)));
    EXPECT_EQ(vxtest::readFile(scratch / "f"), std::string("new\0bytes", 9));
    // Counting the folder's entries catches any temporary file left beside the target.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(scratch.path()))
        ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST(AtomicFile, FailureKeepsTheOldFile)
{
    vxtest::ScratchFolder scratch("atomic_fail");
    // A parent folder that doesn't exist makes the write fail.
    EXPECT_FALSE(writeFileAtomically(scratch / "missing-folder" / "f", "x"));
    // A folder in the way of the rename: the write fails and the folder stays.
    std::filesystem::create_directories(scratch / "taken" / "inside");
    EXPECT_FALSE(writeFileAtomically(scratch / "taken", "x"));
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "taken" / "inside"));
}
