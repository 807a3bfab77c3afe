// Free file names, illegal characters, the app's folders and the shared container, in a temporary home.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "files/R5ApplicationPaths.h"
#include "files/R5FileName.h"
#include "files/VMXAppGroupContainer.h"

namespace fs = std::filesystem;
using vx::R5FileName;

namespace {

// Each test gets its own empty folder, named by process id and test name so runs and tests never
// share one. HOME and the XDG data and config variables point into it, so every path the code
// under test derives lands there.
class TempHome : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::path(VX_TEST_OUT_DIR) / ("home-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        // The last argument 1 makes setenv overwrite a value already set.
        setenv("HOME", root_.c_str(), 1);
        setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(root_); }
    void Touch(const fs::path& p) { std::ofstream(p) << "x"; }
    fs::path root_;
};

// Each of the nine characters in the second case becomes one "_", so the output keeps the input's
// length.
TEST(FileName, IllegalCharactersReplaced) {
    EXPECT_EQ(R5FileName::stringByReplacingIllegalPathCharactersWithString("a:b/c", "_"), "a_b_c");
    EXPECT_EQ(R5FileName::stringByReplacingIllegalPathCharactersWithString("\"\\/<>?:*|", "_"), "_________");
    EXPECT_EQ(R5FileName::stringByReplacingIllegalPathCharactersWithString("Plain name 1", "_"),
              "Plain name 1");
}

// coreName strips a trailing " - N" counter and writes the next number to use through its pointer.
// "Song - 007" reads as 7, giving "Song" and 8. "Song-3" lacks the spaced dash and "Song - 3x" is
// not all digits, so both stay whole with 1. "A - b - 2" loses only its last counter.
TEST(FileName, CoreNameAndCounter) {
    struct Case {
        const char* name;
        const char* core;
        long long next;
    };
    const Case cases[] = {
        {"Song", "Song", 1},           {"Song - 7", "Song", 8},   {"Song - 007", "Song", 8},
        {"Song-3", "Song-3", 1},       {"Song - ", "Song - ", 1}, {"A - b - 2", "A - b", 3},
        {"Song - 3x", "Song - 3x", 1},
    };
    for (const Case& c : cases) {
        long long n = 0;
        EXPECT_EQ(R5FileName::coreName(c.name, &n), c.core) << c.name;
        EXPECT_EQ(n, c.next) << c.name;
    }
}

// A free path comes back unchanged. A taken one gets the counter coreName gives, raised until a
// free name is found, with the extension kept.
TEST_F(TempHome, GoodPathCountsUpPastTakenNames) {
    const fs::path song = root_ / "Song.vmx";
    EXPECT_EQ(R5FileName::getGoodPath(song), song);
    Touch(song);
    EXPECT_EQ(R5FileName::getGoodPath(song), root_ / "Song - 1.vmx");
    Touch(root_ / "Song - 1.vmx");
    EXPECT_EQ(R5FileName::getGoodPath(song), root_ / "Song - 2.vmx");

    Touch(root_ / "Song - 7.vmx");
    EXPECT_EQ(R5FileName::getGoodPath(root_ / "Song - 7.vmx"), root_ / "Song - 8.vmx");
    // Leading zeros are dropped: "Song - 007" continues as "Song - 8", the same as "Song - 7".
    Touch(root_ / "Song - 007.vmx");
    EXPECT_EQ(R5FileName::getGoodPath(root_ / "Song - 007.vmx"), root_ / "Song - 8.vmx");
    Touch(root_ / "Song-3.vmx");
    EXPECT_EQ(R5FileName::getGoodPath(root_ / "Song-3.vmx"), root_ / "Song-3 - 1.vmx");

    fs::create_directories(root_ / "Folder.vmx");  // a folder counts as taken
    EXPECT_EQ(R5FileName::getGoodPath(root_ / "Folder.vmx"), root_ / "Folder - 1.vmx");
}

// The hidden data folder lies two levels below XDG_DATA_HOME. Its subfolders are created only when
// true is passed; without it, only the path is returned.
TEST_F(TempHome, AppFoldersUnderTheDataFolder) {
    using vx::R5ApplicationPaths;
    EXPECT_EQ(R5ApplicationPaths::userProgramDirectory(), fs::path());
    const fs::path library = R5ApplicationPaths::hiddenDataDirectory();
    EXPECT_EQ(library.parent_path().parent_path(), root_ / "data");
    EXPECT_EQ(R5ApplicationPaths::editBufferDirectory(), library / "EditBuffer");
    EXPECT_FALSE(fs::exists(library / "EditBuffer"));
    EXPECT_TRUE(fs::is_directory(R5ApplicationPaths::editBufferDirectory(true)));
    EXPECT_TRUE(fs::is_directory(R5ApplicationPaths::hiddenResourceDirectory(true)));
    EXPECT_EQ(R5ApplicationPaths::hiddenResourceDirectory(), library / "Resource");
}

TEST_F(TempHome, ContainerAddressesOnlyTheLastComponent) {
    const vx::VMXAppGroupContainer box = vx::VMXAppGroupContainer::moduleContainer();
    const fs::path root = box.rootdir();
    EXPECT_EQ(root, root_ / "data" / vx::VMXAppGroupContainer::kModuleGroupName);
    EXPECT_EQ(box.rooturl(), "file://" + root.string());
    EXPECT_EQ(vx::VMXAppGroupContainer::initWithGroupName("g").rooturl(),
              "file://" + (root_ / "data" / "g").string());
    // Only the name's last component is used, so "x/y/library.cards" lands directly in UserBanks.
    EXPECT_EQ(box.filePath("UserBanks", "x/y/library.cards"), root / "UserBanks" / "library.cards");
    // Names that would leave the container address nothing.
    EXPECT_EQ(box.directoryPath(".."), fs::path());
    EXPECT_EQ(box.directoryPath("a/b"), fs::path());
    EXPECT_EQ(box.filePath("UserBanks", ".."), fs::path());
    EXPECT_EQ(vx::VMXAppGroupContainer::containerForName("../evil").rootdir(), fs::path());
    EXPECT_FALSE(vx::VMXAppGroupContainer::containerForName("").hasItem("d", "n"));
}

// The group folder starts empty, so listing a folder that does not exist yet gives nullopt rather
// than an empty list.
TEST_F(TempHome, ContainerCopyListRemove) {
    const vx::VMXAppGroupContainer box = vx::VMXAppGroupContainer::containerForName("group.test");
    EXPECT_FALSE(box.contentsOfDirectory("Banks").has_value());
    const fs::path source = root_ / "library.cards";
    Touch(source);
    EXPECT_TRUE(box.copyItem("Banks", source));
    EXPECT_TRUE(box.hasItem("Banks", "library.cards"));
    EXPECT_FALSE(box.copyItem("Banks", source));  // never over an existing item
    const auto names = box.contentsOfDirectory("Banks");
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(*names, std::vector<std::string>{"library.cards"});
    // A missing source makes copyItem fail just as an existing target does.
    EXPECT_FALSE(box.copyItem("Banks", root_ / "missing.cards"));
    EXPECT_TRUE(box.removeItem("Banks", "library.cards"));
    EXPECT_FALSE(box.hasItem("Banks", "library.cards"));
    // Removing an item that is already gone reports false.
    EXPECT_FALSE(box.removeItem("Banks", "library.cards"));
}

}  // namespace
