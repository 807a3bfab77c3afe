/*
 * Tests extractZipArchive and isSafeArchiveEntryName with archives built in memory by makeZip
 * inside a per-process scratch folder. A good archive must replace whatever the destination folder
 * held and report its file and byte counts. A hostile or broken archive must fail with a reason
 * and leave the old destination, and everything beside it, exactly as it was. listTree takes a
 * snapshot of the whole scratch tree, so any stray file or leftover temporary folder shows up as a
 * mismatch against the expected list.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/services/ZipExtractor.h"

using namespace vx;
using vxtest::makeZip;
using vxtest::readFile;
using vxtest::ScratchFolder;
using vxtest::writeFile;
using vxtest::ZipEntry;

namespace {

// Every entry of a folder tree, relative, sorted.
std::vector<std::string> listTree(const std::filesystem::path& root) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
        out.push_back(std::filesystem::relative(e.path(), root).string());
    // The iteration order of recursive_directory_iterator is unspecified, so the list is sorted
    // before tests compare it with literal vectors.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(ZipExtractor, UnpacksFilesAndFoldersAndReplacesTheOldFolder) {
    ScratchFolder scratch("zip_good");
    // makeZip builds its archive as built.zip in the scratch folder and deletes it again, so only
    // a.zip shows up in the tree listing.
    writeFile(scratch / "a.zip",
              makeZip(scratch.path(), {{"icons/", ""}, {"icons/one.png", "PNG1"}, {"readme.txt", "hello"}}));
    std::filesystem::create_directories(scratch / "out.dir");
    writeFile(scratch / "out.dir" / "stale.txt", "old");

    ZipResult r = extractZipArchive(scratch / "a.zip", scratch / "out.dir");
    ASSERT_TRUE(r.ok) << r.error;
    // The folder entry "icons/" is not counted, which leaves 2 files.
    EXPECT_EQ(r.files, 2u);
    // 4 bytes of "PNG1" plus 5 of "hello" make 9.
    EXPECT_EQ(r.bytes, 9u);
    EXPECT_EQ(readFile(scratch / "out.dir" / "icons" / "one.png"), "PNG1");
    EXPECT_EQ(readFile(scratch / "out.dir" / "readme.txt"), "hello");
    // The destination is replaced, not merged, so the stale file from before is gone.
    EXPECT_FALSE(std::filesystem::exists(scratch / "out.dir" / "stale.txt"));
    // No temporary folder is left beside the destination.
    EXPECT_EQ(listTree(scratch.path()),
              (std::vector<std::string>{"a.zip", "out.dir", "out.dir/icons", "out.dir/icons/one.png",
                                        "out.dir/readme.txt"}));
}

TEST(ZipExtractor, RefusesHostileArchivesWithoutWritingAnything) {
    struct Case {
        const char* what;
        std::vector<ZipEntry> entries;
        ZipLimits limits;
        const char* reason;
    };
    ZipLimits small;
    // Two 6-byte entries total 12 bytes, which is over this cap even though each one alone fits.
    small.maxTotalBytes = 10;
    ZipLimits few;
    // Three entries against a cap of 2.
    few.maxEntries = 2;
    const std::vector<Case> cases = {
        {"parent escape", {{"ok.txt", "1"}, {"../evil", "x"}}, {}, "unsafe entry name"},
        {"nested escape", {{"a/../../evil", "x"}}, {}, "unsafe entry name"},
        {"absolute path", {{"/tmp/evil", "x"}}, {}, "unsafe entry name"},
        {"backslash path", {{"..\\evil", "x"}}, {}, "unsafe entry name"},
        {"symbolic link", {{"ok.txt", "1"}, {"link", "../../evil", true}}, {}, "link or special file"},
        {"total over cap", {{"a.bin", "123456"}, {"b.bin", "123456"}}, small, "too large"},
        {"too many entries", {{"a", "1"}, {"b", "2"}, {"c", "3"}}, few, "too many entries"},
        {"duplicate name", {{"a", "1"}, {"./a", "2"}}, {}, "cannot create"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh scratch folder, so one case's leftovers cannot fail the next.
        ScratchFolder scratch("zip_hostile");
        // With the archive one level down, an escape such as "../evil" from out.dir would land
        // inside the scratch tree, where listTree sees it.
        std::filesystem::create_directories(scratch / "inner");
        writeFile(scratch / "inner" / "a.zip", makeZip(scratch.path(), c.entries));
        std::filesystem::create_directories(scratch / "inner" / "out.dir");
        writeFile(scratch / "inner" / "out.dir" / "kept.txt", "previous");

        ZipResult r = extractZipArchive(scratch / "inner" / "a.zip", scratch / "inner" / "out.dir", c.limits);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
        // The previous folder stays whole and nothing appears anywhere else.
        EXPECT_EQ(readFile(scratch / "inner" / "out.dir" / "kept.txt"), "previous");
        EXPECT_EQ(listTree(scratch.path()), (std::vector<std::string>{"inner", "inner/a.zip", "inner/out.dir",
                                                                      "inner/out.dir/kept.txt"}));
    }
}

TEST(ZipExtractor, RefusesFilesThatAreNoArchive) {
    ScratchFolder scratch("zip_bad");
    writeFile(scratch / "a.zip", "this is not a zip archive");
    // Both garbage bytes and a path that does not exist must fail before the destination is
    // created.
    EXPECT_FALSE(extractZipArchive(scratch / "a.zip", scratch / "out.dir").ok);
    EXPECT_FALSE(extractZipArchive(scratch / "missing.zip", scratch / "out.dir").ok);
    EXPECT_FALSE(std::filesystem::exists(scratch / "out.dir"));
}

TEST(ZipExtractor, EntryNames) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"a.txt", true}, {"dir/a.txt", true}, {"dir/", true}, {"./a", true},   {"a/./b", true},
        {"", false},     {"/a", false},       {"..", false},  {"../a", false}, {"a/../b", false},
        {"a/..", false}, {"a\\b", false},     {"./", false},  {"...", true},   {"..a", true},
    };
    // "./a" and "a/./b" pass, while any whole ".." component, a backslash, a leading slash, an
    // empty name and a bare "./" are refused; "..." and "..a" pass because they are not ".."
    // components.
    for (const auto& [name, safe] : cases) EXPECT_EQ(isSafeArchiveEntryName(name), safe) << name;
}
