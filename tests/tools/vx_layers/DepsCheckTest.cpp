// The CMake side of the layer check: the targets read from CMakeLists.txt texts, and the check of their
// DEPS against what their files include and against the table, on small trees of files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/vx_layers/FileTree.h"
#include "tools/vx_layers/CMakeTargets.h"
#include "tools/vx_layers/DepsCheck.h"
#include "tools/vx_layers/LayerTable.h"

using namespace vx::layers;
using vx::layers::test::FileTree;

namespace {

// Builds the project's LayerCheck and runs a DepsCheck over the tree's root, limited to
// CheckedTopFolders(). The unlinked list names headers that may be included without linking their
// library; it is empty unless a test passes its own, as HeadersNamedAsUnlinkedNeedNoLibrary does.
DepsReport CheckDeps(const FileTree& tree, std::span<const NamedHeader> unlinked = {}) {
    // A function-local static, built on the first call and shared by every test here. Its rules
    // come from the project's real table, so each tree must use real folder names such as
    // engine/base for the expected verdicts to hold.
    static const LayerCheck layers(ProjectLayerRules(), ProjectLibraries(), ProjectFaces());
    return DepsCheck(layers, unlinked).CheckTree(tree.root, CheckedTopFolders());
}

// Turns each violation into its one-line text, in the report's own order. A test therefore
// compares whole messages, file and line included, and a change of order shows as a failure.
std::vector<std::string> Described(const std::vector<Violation>& found) {
    std::vector<std::string> out;
    for (const Violation& v : found) out.push_back(v.Describe());
    return out;
}

}  // namespace

TEST(CMakeTargets, CallsAreReadWithTheirListsLinesAndOwnSources) {
    const char* text =
        "# vx_library(commented DEPS nothing)\n"
        "set(x \"a # not a comment\")\n"
        "vx_library(tools_lib UNITY EXCLUDE main.cpp\n"
        "           DEPS engine_shell vx::smf  # the renderer's engine\n"
        "           PRIVATE_DEPS platform_foundation)\n"
        "vx_tool(tool SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp DEPS tools_lib)\n"
        "VX_TOOL (globbed SOURCES ${sources} DEPS tools_lib)\n"
        "add_custom_target(vx_tool_like ALL)\n";
    // Each target records the folder passed here and the line its call starts on, counted from 1.
    const std::vector<CMakeTarget> targets = ReadCMakeTargets(text, "tools/x");
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[0].name, "tools_lib");
    EXPECT_EQ(targets[0].folder, "tools/x");
    EXPECT_EQ(targets[0].line, 3);
    EXPECT_TRUE(targets[0].library);
    // DEPS and PRIVATE_DEPS end up in one list, DEPS first, and the trailing comment after vx::smf
    // adds no entry.
    EXPECT_EQ(targets[0].deps, (std::vector<std::string>{"engine_shell", "vx::smf", "platform_foundation"}));
    EXPECT_EQ(targets[0].excluded, std::vector<std::string>{"main.cpp"});
    EXPECT_EQ(targets[1].name, "tool");
    EXPECT_EQ(targets[1].line, 6);
    EXPECT_FALSE(targets[1].library);
    // The ${CMAKE_CURRENT_SOURCE_DIR}/ prefix is dropped, leaving the source named relative to the
    // target's folder.
    EXPECT_EQ(targets[1].sources, std::vector<std::string>{"main.cpp"});
    EXPECT_TRUE(targets[1].ownSources);
    EXPECT_EQ(targets[2].name, "globbed");  // a source list in a variable: the folder's files, as the glob
    EXPECT_FALSE(targets[2].ownSources);
}

// engine_tonegen's Voice.cpp includes Base.h while linking only engine_records, which links
// engine_base, so reaching a library through another link is enough. effects links nothing and
// both its files include Base.h, yet one failure is expected for the missing library, not one per
// include.
TEST(DepsCheck, AnIncludedLibraryMustBeLinkedDirectlyOrThroughAnother) {
    const FileTree tree({
        {"engine/base/CMakeLists.txt", "vx_library(engine_base)\n"},
        {"engine/base/Base.h", "#pragma once\n"},
        {"engine/records/CMakeLists.txt", "vx_library(engine_records DEPS engine_base)\n"},
        {"engine/records/Records.h", "#pragma once\n#include \"engine/base/Base.h\"\n"},
        // Reaches engine_base through engine_records: passes.
        {"engine/tonegen/CMakeLists.txt", "vx_library(engine_tonegen DEPS engine_records)\n"},
        {"engine/tonegen/Voice.cpp",
         "#include \"engine/base/Base.h\"\n#include \"engine/records/Records.h\"\n"},
        // Links nothing, includes a library in a header: fails once for the library, at the first include.
        {"effects/CMakeLists.txt", "\nvx_library(effects)\n"},
        {"effects/Fx.h", "#pragma once\n#include <vector>\n\n#include \"engine/base/Base.h\"\n"},
        {"effects/Fx.cpp", "#include \"effects/Fx.h\"\n#include \"engine/base/Base.h\"\n"},
    });
    const DepsReport report = CheckDeps(tree);
    EXPECT_EQ(report.targets, 4u);
    // The CMakeLists line is 2 because that file opens with a blank line, putting the call on its
    // second line.
    EXPECT_EQ(Described(report.failures),
              std::vector<std::string>{"effects/CMakeLists.txt:2: effects does not link engine_base, yet "
                                       "effects/Fx.cpp:2 includes engine/base/Base.h"});
    // unused stays empty: each link in this tree leads to something a file includes.
    EXPECT_TRUE(report.unused.empty());
}

// Here a link fails by the table alone, whatever the files include. The outside links vx::lz4 and
// Threads::Threads draw no failure. engine_host links platform_foundation for AtomicFile.h, which
// the table grants to engine/base only, so that grant does not carry over. The tool vx_demo may
// link vx_demo_stage; ivelmorantix_app may link neither that library nor the executable.
TEST(DepsCheck, ALinkTheTableDoesNotAllowFailsWhetherUsedOrNot) {
    const FileTree tree({
        {"engine/base/CMakeLists.txt",
         "vx_library(engine_base DEPS engine_records vx::lz4 Threads::Threads)\n"},
        {"engine/base/Base.cpp", "#include \"engine/records/Records.h\"\n"},
        {"engine/records/CMakeLists.txt", "vx_library(engine_records)\n"},
        {"engine/records/Records.h", "#pragma once\n"},
        // A single header the table names for engine/base (the atomic writer) allows its library.
        {"platform/foundation/CMakeLists.txt", "vx_library(platform_foundation)\n"},
        {"platform/foundation/AtomicFile.h", "#pragma once\n"},
        {"engine/shell/CMakeLists.txt",
         "vx_library(engine_shell DEPS engine_base PRIVATE_DEPS engine_records test_support)\n"},
        {"engine/shell/Shell.cpp", "#include \"engine/base/Base.h\"\n"},
        {"engine/host/CMakeLists.txt", "vx_library(engine_host DEPS platform_foundation)\n"},
        {"engine/host/Host.cpp", "#include \"platform/foundation/AtomicFile.h\"\n"},
        {"ivelmorantix/CMakeLists.txt", "vx_library(ivelmorantix_app DEPS vx_demo_stage vx_demo)\n"},
        {"ivelmorantix/App.cpp", "#include \"tools/vx_demo/stage/Stage.h\"\n"},
        {"tools/vx_demo/CMakeLists.txt", "vx_tool(vx_demo DEPS vx_demo_stage)\n"},
        {"tools/vx_demo/main.cpp", "#include \"tools/vx_demo/stage/Stage.h\"\n"},
        {"tools/vx_demo/stage/CMakeLists.txt", "vx_library(vx_demo_stage)\n"},
        {"tools/vx_demo/stage/Stage.h", "#pragma once\n"},
    });
    // The expected failures run in folder path order, and ivelmorantix_app's two follow the order
    // of its DEPS. test_support fails because no CMakeLists.txt of the tree declares it.
    const DepsReport report = CheckDeps(tree);
    EXPECT_EQ(
        Described(report.failures),
        (std::vector<std::string>{
            "engine/base/CMakeLists.txt:1: engine_base links engine_records, which engine/base may not use "
            "(engine/records is not below it in the layer table)",
            "engine/host/CMakeLists.txt:1: engine_host links platform_foundation, which engine/host may not "
            "use (platform/foundation is not below it in the layer table)",
            "engine/shell/CMakeLists.txt:1: engine_shell links test_support, which is no library of the "
            "checked folders",
            "ivelmorantix/CMakeLists.txt:1: ivelmorantix_app links vx_demo_stage, which ivelmorantix may "
            "not use (tools/vx_demo/stage is not below it in the layer table)",
            "ivelmorantix/CMakeLists.txt:1: ivelmorantix_app links the executable vx_demo",
        }));
    // engine_shell may link engine_records and includes nothing of it: listed, not failed.
    EXPECT_EQ(Described(report.unused),
              std::vector<std::string>{"engine/shell/CMakeLists.txt:1: engine_shell need not link "
                                       "engine_records (it includes nothing of engine/records)"});
}

// engine_host's files include Base.h and Records.h. Without engine_tonegen, engine_records would
// be unreached, since engine_base and effects link nothing, so that link stays. engine_base is
// included directly, which keeps it. Dropping effects loses nothing, so only effects is listed.
TEST(DepsCheck, ALinkIsUnusedOnlyWhenEverythingNeededIsReachedWithoutIt) {
    const FileTree tree({
        {"engine/base/CMakeLists.txt", "vx_library(engine_base)\n"},
        {"engine/base/Base.h", "#pragma once\n"},
        {"engine/records/CMakeLists.txt", "vx_library(engine_records DEPS engine_base)\n"},
        {"engine/records/Records.h", "#pragma once\n#include \"engine/base/Base.h\"\n"},
        {"engine/tonegen/CMakeLists.txt", "vx_library(engine_tonegen DEPS engine_records)\n"},
        {"engine/tonegen/Tone.h", "#pragma once\n#include \"engine/records/Records.h\"\n"},
        {"effects/CMakeLists.txt", "vx_library(effects)\n"},
        {"effects/Fx.h", "#pragma once\n"},
        // engine_tonegen: nothing of it included, but the only road to engine_records, which is.
        // engine_base: included, though reached through engine_tonegen too: a direct use is never unused.
        // effects: nothing of it included, and all the rest reached without it: unused.
        {"engine/host/CMakeLists.txt", "vx_library(engine_host DEPS engine_tonegen engine_base effects)\n"},
        {"engine/host/Host.cpp", "#include \"engine/base/Base.h\"\n#include \"engine/records/Records.h\"\n"},
    });
    const DepsReport report = CheckDeps(tree);
    // No failures: the table allows every link in this tree.
    EXPECT_EQ(Described(report.failures), std::vector<std::string>{});
    EXPECT_EQ(Described(report.unused),
              std::vector<std::string>{"engine/host/CMakeLists.txt:1: engine_host need not link effects (it "
                                       "includes nothing of effects)"});
}

// Ownership decides whose links a file's includes count against. main.cpp is excluded from x_lib
// and named by vx_x, so its includes are vx_x's needs: x_lib for Lib.h and engine_records for
// Records.h. x_lib needs only engine_base, which it links. vx_y's ${sources} takes the folder's
// files, pages/ included, since pages/ has no CMakeLists.txt.
TEST(DepsCheck, FilesBelongToTheTargetThatBuildsThem) {
    const FileTree tree({
        {"engine/records/CMakeLists.txt", "vx_library(engine_records)\n"},
        {"engine/records/Records.h", "#pragma once\n"},
        {"engine/base/CMakeLists.txt", "vx_library(engine_base)\n"},
        {"engine/base/Base.h", "#pragma once\n"},
        // The library excludes main.cpp, which the tool names: only the tool needs engine_records; the
        // library's header is the tool's need of the library.
        {"tools/vx_x/CMakeLists.txt",
         "vx_library(x_lib EXCLUDE main.cpp DEPS engine_base)\n"
         "vx_tool(vx_x SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)\n"},
        {"tools/vx_x/Lib.h", "#pragma once\n#include \"engine/base/Base.h\"\n"},
        {"tools/vx_x/main.cpp", "#include \"tools/vx_x/Lib.h\"\n#include \"engine/records/Records.h\"\n"},
        // A folder without a CMakeLists.txt belongs to the nearest one above it: here, the one tool.
        {"tools/vx_y/CMakeLists.txt", "vx_tool(vx_y SOURCES ${sources})\n"},
        {"tools/vx_y/pages/Page.cpp",
         "#include \"tools/vx_y/pages/Page.h\"\n#include \"engine/base/Base.h\"\n"},
        {"tools/vx_y/pages/Page.h", "#pragma once\n"},
        // A header of no library's folder cannot be linked.
        {"tools/vx_z/CMakeLists.txt", "vx_tool(vx_z DEPS x_lib)\n"},
        {"tools/vx_z/main.cpp", "#include \"tools/vx_y/pages/Page.h\"\n#include \"content/Nowhere.h\"\n"},
    });
    const DepsReport report = CheckDeps(tree);
    EXPECT_EQ(
        Described(report.failures),
        (std::vector<std::string>{
            "tools/vx_z/main.cpp:1: vx_z includes tools/vx_y/pages/Page.h, which no library of the tree "
            "builds",
            "tools/vx_z/main.cpp:2: vx_z includes content/Nowhere.h, which no library of the tree builds",
            "tools/vx_x/CMakeLists.txt:2: vx_x does not link x_lib, yet tools/vx_x/main.cpp:1 includes "
            "tools/vx_x/Lib.h",
            "tools/vx_x/CMakeLists.txt:2: vx_x does not link engine_records, yet tools/vx_x/main.cpp:2 "
            "includes engine/records/Records.h",
            "tools/vx_y/CMakeLists.txt:1: vx_y does not link engine_base, yet tools/vx_y/pages/Page.cpp:2 "
            "includes engine/base/Base.h",
        }));
}

TEST(DepsCheck, HeadersNamedAsUnlinkedNeedNoLibrary) {
    const FileTree tree({
        {"engine/tonegen/CMakeLists.txt", "vx_library(engine_tonegen)\n"},
        {"engine/tonegen/Layout.h", "#pragma once\n"},
        {"engine/tonegen/Voice.h", "#pragma once\n"},
        {"tools/vxgen/CMakeLists.txt", "vx_tool(vxgen)\n"},
        {"tools/vxgen/main.cpp",
         "#include \"engine/tonegen/Layout.h\"\n#include \"engine/tonegen/Voice.h\"\n"},
    });
    // A NamedHeader pairs a path with a reason, and the reason text does not appear in the
    // expected failure.
    static constexpr NamedHeader kUnlinked[] = {{"engine/tonegen/Layout.h", "shared with the generator"}};
    EXPECT_EQ(
        Described(CheckDeps(tree, kUnlinked).failures),
        std::vector<std::string>{"tools/vxgen/CMakeLists.txt:1: vxgen does not link engine_tonegen, yet "
                                 "tools/vxgen/main.cpp:2 includes engine/tonegen/Voice.h"});
}
