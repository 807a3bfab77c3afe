/*
 * These tests cover createTemporaryFile and createTemporaryFolder. Each call makes a new hidden
 * entry in the given folder, named after the final name with a leading dot and a ".tmp-" part. An
 * empty path comes back when the folder doesn't exist.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/services/TemporaryPaths.h"

using namespace vx;

TEST(TemporaryPaths, MakesDistinctHiddenEntriesBesideTheirFinalPlace) {
    vxtest::ScratchFolder scratch("temporary");
    auto a = createTemporaryFile(scratch.path(), "info.json.3");
    auto b = createTemporaryFile(scratch.path(), "info.json.3");
    auto d = createTemporaryFolder(scratch.path(), "info-icon.zip.3.dir");
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(d.empty());
    EXPECT_NE(a, b);
    EXPECT_EQ(a.parent_path(), scratch.path());
    // For example, "info.json.3" becomes a name starting with ".info.json.3.tmp-", followed by a
    // tail that keeps two calls apart.
    EXPECT_EQ(a.filename().string().rfind(".info.json.3.tmp-", 0), 0u);
    EXPECT_TRUE(std::filesystem::is_regular_file(a));
    // The temporary file is created empty.
    EXPECT_EQ(std::filesystem::file_size(a), 0u);
    EXPECT_TRUE(std::filesystem::is_directory(d));
    EXPECT_TRUE(createTemporaryFile(scratch / "missing", "x").empty());
    EXPECT_TRUE(createTemporaryFolder(scratch / "missing", "x").empty());
}
