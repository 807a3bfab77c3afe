/*
 * Checks where the app's folders land when XDG_DATA_HOME points at a scratch folder, that the
 * shared container keeps copied items inside named subfolders, and that the backend singleton does
 * nothing outwardly when no service is configured. Each test sets its own scratch folder and
 * environment overrides before it calls the code under test. The last test reopens the standard
 * user defaults inside its override block and again after it, so the store is read against the
 * current environment both times.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/backend/VMXParse.h"
#include "files/R5ApplicationPaths.h"
#include "files/VMXAppGroupContainer.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/platform/services/TestSupport.h"

using vx::R5ApplicationPaths;
using vx::VMXAppGroupContainer;

TEST(ParseFolders, FoldersLiveInTheAppsLibraryFolder) {
    vxtest::ScratchFolder scratch("parse_paths");
    vxtest::ScopedEnv data("XDG_DATA_HOME", scratch.path().string());
    auto editBuffer = R5ApplicationPaths::editBufferDirectory(true);
    // Without `true` the resource folder is only named, not made: the test expects it to be absent
    // until the call at 211 creates it.
    auto resource = R5ApplicationPaths::hiddenResourceDirectory();
    EXPECT_EQ(editBuffer, scratch / "iVelmorantix" / "Library" / "EditBuffer");
    EXPECT_TRUE(std::filesystem::is_directory(editBuffer));
    EXPECT_EQ(resource.filename(), "Resource");
    EXPECT_FALSE(std::filesystem::exists(resource));
    EXPECT_TRUE(std::filesystem::is_directory(R5ApplicationPaths::hiddenResourceDirectory(true)));
    // The shared container sits beside the app's data folder, where the host app finds it.
    EXPECT_EQ(VMXAppGroupContainer::moduleContainer().rootdir().parent_path(), scratch.path());
}

TEST(ParseFolders, ContainerItemsStayInsideTheirFolder) {
    vxtest::ScratchFolder scratch("parse_container");
    vxtest::ScopedEnv data("XDG_DATA_HOME", scratch.path().string());
    VMXAppGroupContainer container("group");
    // The source file lives outside the container; copyItem is what brings it into "group/vMX".
    vxtest::writeFile(scratch / "popular.program", "abc");
    EXPECT_FALSE(container.hasItem("vMX", "popular.program"));
    ASSERT_TRUE(container.copyItem("vMX", scratch / "popular.program"));
    EXPECT_TRUE(container.hasItem("vMX", "/anything/popular.program"))
        << "only the last path component counts";
    EXPECT_EQ(vxtest::readFile(scratch / "group" / "vMX" / "popular.program"), "abc");
    // A ".." folder name and a missing source file are both refused with false rather than writing
    // anywhere.
    EXPECT_FALSE(container.copyItem("..", scratch / "popular.program"));
    EXPECT_FALSE(container.copyItem("vMX", scratch / "missing"));
    EXPECT_FALSE(container.hasItem("vMX", ".."));
    EXPECT_TRUE(container.removeItem("vMX", "popular.program"));
    // A second remove of the same item reports false, so removal is not idempotent in its result.
    EXPECT_FALSE(container.removeItem("vMX", "popular.program"));
    EXPECT_FALSE(std::filesystem::exists(scratch / "group" / "vMX" / "popular.program"));
}

TEST(VMXParseShared, OneInstanceWithoutAServiceByDefault) {
    vxtest::ScratchFolder scratch("parse_shared");
    {
        vxtest::ScopedEnv data("XDG_DATA_HOME", (scratch / "data").string());
        vxtest::ScopedEnv config("XDG_CONFIG_HOME", (scratch / "config").string());
        // Reopening after both overrides makes the defaults read from the scratch config folder,
        // not the user's.
        vx::UserDefaults::standardUserDefaults().reopen();

        VMXParse::prepareInstance();
        VMXParse& parse = VMXParse::sharedInstance();
        EXPECT_EQ(&parse, &VMXParse::sharedInstance());
        EXPECT_FALSE(parse.isEnabled());
        parse.fetch();
        EXPECT_TRUE(parse.isFetched());
        // Nothing configured: no identifier is stored and nothing is sent.
        EXPECT_FALSE(vx::UserDefaults::standardUserDefaults().objectExists("backend_installation_id"));
        EXPECT_TRUE(
            std::filesystem::is_directory(scratch / "data" / "iVelmorantix" / "Library" / "EditBuffer"));
    }
    // Reopened outside the block so the store is read again against the environment the block
    // leaves behind.
    vx::UserDefaults::standardUserDefaults().reopen();
}
