// The layer check against the project's own table: includes that point down pass, wrong-way includes,
// sibling pages, demo code in the product, host headers not named for pages and direct calls into outside
// libraries are reported with file and line.

#include <gtest/gtest.h>

#include <string>

#include "tests/tools/vx_layers/FileTree.h"
#include "tools/vx_layers/LayerCheck.h"
#include "tools/vx_layers/LayerTable.h"

using namespace vx::layers;
using vx::layers::test::FileTree;

namespace {

// One LayerCheck built from the project's table on first use and handed out by reference to every
// test in this file.
const LayerCheck& Check() {
    static const LayerCheck check(ProjectLayerRules(), ProjectLibraries(), ProjectFaces());
    return check;
}

// from is the folder of the including source, where the loop places a File.cpp. header is the name
// written in the include, quoted chooses quotes over angle brackets, and allowed means no
// violation is expected.
struct IncludeCase {
    const char* from;
    const char* header;
    bool quoted;
    bool allowed;
};

}  // namespace

// Each case is one include from one folder, checked against the project table. engine/base may
// include platform/foundation/AtomicFile.h but nothing else of that folder, and engine/records not
// even that. ui/waveseq/editor may include ui/files, but not the reverse. Outside libraries pass
// only in the folders named for them, while standard headers such as <vector> and <sys/stat.h>
// pass anywhere.
TEST(LayerCheck, ProjectIncludesFollowTheTable) {
    const IncludeCase cases[] = {
        // Downward, directly and through the layers between.
        {"engine/shell", "engine/host/CVxHost.h", true, true},
        {"engine/tonegen", "engine/base/Compression.h", true, true},
        {"app/host", "engine/tonegen/CVxToneGenerator.h", true, true},
        {"app/host", "app/midi/MidiInputListener.h", true, true},
        {"ui/kit", "platform/graphics/UIColor.h", true, true},
        {"ui/extras/information", "platform/services/BackendRecord.h", true, true},
        // Upward or sideways between libraries.
        {"engine/host", "engine/shell/CVXCore.h", true, false},
        {"effects", "engine/host/CVxHost.h", true, false},
        // The engine writes files through the atomic writer, and uses nothing else of the foundation.
        {"engine/base", "platform/foundation/AtomicFile.h", true, true},
        {"engine/base", "platform/foundation/NotificationCenter.h", true, false},
        {"engine/records", "platform/foundation/AtomicFile.h", true, false},
        {"app/midi", "app/host/AppEnvironment.h", true, false},
        {"files", "app/R5AppGlobal.h", true, false},
        {"app/host", "ui/kit/VMXButton.h", true, false},
        {"platform/foundation", "platform/graphics/UIColor.h", true, false},
        {"ui/kit", "app/R5AppGlobal.h", true, false},
        {"ui/kit", "ui/waveseq/WaveSequenceEditor.h", true, false},
        {"app/midi", "platform/services/BackendRecord.h", true, false},
        // Inside ui/: kit, then shared views, then pages; pages never include each other.
        {"ui/shared", "ui/kit/VMXButton.h", true, true},
        {"ui/main/performance", "ui/shared/ScreenPage.h", true, true},
        {"ui/main/browser", "ui/shared/select/R5SoundSelector.h", true, true},
        {"ui/shared/select", "ui/shared/ScreenPage.h", true, true},
        {"ui/shared", "ui/shared/select/R5SoundSelector.h", true, false},
        {"ui/patch/container", "ui/shared/ScreenPage.h", true, true},
        {"ui/patch/container", "ui/patch/pages/PatchPage.h", true, true},
        {"ui/patch/pages", "ui/patch/container/PatchContainer.h", true, false},
        {"ui/patch/mix", "ui/patch/shared/OscPage.h", true, true},
        {"ui/keyboard", "app/scale/ScaleHost.h", true, true},
        {"app", "app/scale/ScaleHost.h", true, true},
        {"app/scale", "platform/foundation/NotificationCenter.h", true, true},
        {"app/scale", "app/R5EditState.h", true, false},
        {"app/scale", "platform/uikit/UIView.h", true, false},
        {"ui/kit", "ui/shared/ScreenPage.h", true, false},
        {"ui/shared", "ui/main/performance/PartListPage.h", true, false},
        {"ui/patch/mix", "ui/main/performance/PartListPage.h", true, false},
        {"ui/shared", "ui/patch/shared/OscRow.h", true, false},
        {"ui/kit", "tools/vx_uidemo/kit/KitBoard.h", true, false},
        {"ui/keyboard/chooser", "app/backend/VMXParse.h", true, true},
        {"ui/keyboard", "ui/extras/settings/VMXSettingsMenuViewController.h", true, false},
        // A page that shows another page's views sits above it by a rule of its own; nothing else does.
        {"ui/extras/settings", "ui/keyboard/R5KeyboardViewController.h", true, false},
        {"ui/extras/settings", "ui/extras/information/TAInfoViewController.h", true, false},
        {"ui/waveseq/editor", "ui/files/ProgramWritePopover.h", true, true},
        {"ui/effects", "ui/files/ProgramWritePopover.h", true, false},
        {"ui/files", "ui/waveseq/editor/VMXWaveSeqEditViewController.h", true, false},
        {"ui/patch/container", "ui/waveseq/editor/VMXWaveSeqEditViewController.h", true, true},
        {"ui/patch/container", "ui/files/ProgramWritePopover.h", true, true},
        {"ui/patch/container", "ui/main/performance/VMXPartListViewController.h", true, false},
        {"ui/main/morph", "ui/patch/mix/VMXMorphEditViewController.h", true, true},
        {"ui/main/morph", "ui/main/performance/VMXPartListViewController.h", true, false},
        {"ui/main/morph", "ui/keyboard/R5KeyboardViewController.h", true, false},
        {"ui/main/screen", "ui/files/VMXFileMenuViewController.h", true, true},
        {"ui/main/screen", "ui/extras/settings/VMXSettingsMenuViewController.h", true, true},
        {"files", "ui/files/FileAlerts.h", true, false},
        {"app", "ui/files/FileAlerts.h", true, false},
        // The pages include of the engine's host only the headers named for them.
        {"ui/main/performance", "engine/host/ParamIds.h", true, true},
        {"ui/shared", "app/host/AppEnvironment.h", true, true},
        {"ui/shared", "app/host/VstiWrapper.h", true, false},
        {"ui/patch/mix", "engine/host/VoiceAllocator.h", true, false},
        // They call the engine through its face for pages, never the host, core, tone generator or effects.
        {"ui/patch/pages", "app/host/PageEngine.h", true, true},
        {"ui/files", "engine/shell/SysExImportReport.h", true, true},
        {"ui/main/performance", "engine/host/CVxHost.h", true, false},
        {"ui/waveseq/step", "engine/host/HostEngineLock.h", true, false},
        {"ui/files", "engine/shell/CVXCore.h", true, false},
        {"ui/shared", "engine/tonegen/CVxToneGenerator.h", true, false},
        {"ui/effects", "effects/CVxfx.h", true, false},
        {"ivelmorantix", "app/host/VstiWrapper.h", true, true},
        {"tools/vx_uidemo", "app/host/VstiWrapper.h", true, true},
        {"app/backend", "ui/extras/information/TAVInformationDecoder.h", true, false},
        // Tools: on top of everything; nothing below includes them.
        {"tools/vx_play", "tools/vx_render/NoteEvents.h", true, true},
        {"tools/vx_uidemo/pages", "tools/vx_uidemo/scenes/Scene.h", true, true},
        {"tools/vx_uidemo", "ui/extras/information/TAVInformationDecoder.h", true, true},
        {"tools/vxgen", "content/WaveCatalogue.h", true, true},
        {"engine/shell", "tools/vx_render/NoteEvents.h", true, false},
        {"ui/main", "tools/vx_uidemo/DemoPages.h", true, false},
        {"ivelmorantix", "tools/vx_uidemo/stage/PageStageController.h", true, false},
        // Outside libraries only where the table names them; the standard library anywhere.
        {"platform/foundation", "picojson.h", false, true},
        {"platform/uikit", "SDL.h", false, true},
        {"tools/vx_render", "smf.h", false, true},
        {"engine/shell", "smf.h", false, false},
        {"ui/extras", "picojson.h", false, false},
        {"engine/host", "cairo.h", false, false},
        {"ui/main", "SDL.h", false, false},
        {"app/audio", "jack/jack.h", false, false},
        {"ui/kit", "picojson.h", true, false},
        {"ui/kit", "vector", false, true},
        {"engine/base", "sys/stat.h", false, true},
    };
    for (const IncludeCase& c : cases) {
        // Builds a one-line source such as #include "engine/host/CVxHost.h" or #include <smf.h>,
        // so the quote form is part of what is checked.
        const std::string text =
            std::string("#include ") + (c.quoted ? "\"" : "<") + c.header + (c.quoted ? "\"" : ">") + "\n";
        // The file name carries only the folder; the include lines come from the text.
        const auto found = Check().CheckSource(std::string(c.from) + "/File.cpp", text, CheckedTopFolders());
        // Any finding counts as a refusal, so an allowed case must yield none; the streamed pair
        // names which case broke.
        EXPECT_EQ(found.empty(), c.allowed) << c.from << " -> " << c.header;
    }
}

// CheckProjectInclude returns a message when the include is refused and nothing when it passes. A
// source in docs/, which the table does not place, is refused with a message containing no layer.
// An include of a resources/ header from a placed folder is refused as well.
TEST(LayerCheck, FoldersOutsideTheTableAreReported) {
    const auto fromNowhere = Check().CheckProjectInclude("docs/notes", "engine/base/Compression.h");
    ASSERT_TRUE(fromNowhere.has_value());
    EXPECT_NE(fromNowhere->find("no layer"), std::string::npos);
    EXPECT_TRUE(Check().CheckProjectInclude("ui/main", "resources/Nothing.h").has_value());
}

// Place maps a folder to the unit its rule covers. ui/main/performance joins ui/main while
// ui/main/morph is a unit of its own. ui/waveseq/editor joins ui/waveseq, and both tools/vx_uidemo
// folders join tools/vx_uidemo.
TEST(LayerCheck, WildcardRulesPlaceEachFolderInItsOwnUnit) {
    const struct {
        const char* folder;
        const char* unit;
    } cases[] = {
        {"ui/main/performance", "ui/main"},
        {"ui/shared", "ui/shared"},
        {"ui/shared/select", "ui/shared/select"},
        {"ui/patch/container", "ui/patch/container"},
        {"ui/extras/game", "ui/extras/game"},
        {"ui/extras/settings", "ui/extras/settings"},
        {"ui/files", "ui/files"},
        {"ui/patch/pages", "ui/patch/pages"},
        {"ui/waveseq/editor", "ui/waveseq"},
        {"ui/main/morph", "ui/main/morph"},
        {"tools/vx_uidemo/stage", "tools/vx_uidemo"},
        {"tools/vx_uidemo/pages", "tools/vx_uidemo"},
        {"engine/host", "engine/host"},
    };
    for (const auto& c : cases) {
        const auto placed = Check().Place(c.folder);
        // ASSERT so that an unplaced folder stops before placed is dereferenced.
        ASSERT_TRUE(placed.has_value()) << c.folder;
        EXPECT_EQ(placed->unit, c.unit) << c.folder;
    }
}

// Five lines from a source in engine/records. The include inside a line comment is ignored, and
// Compression.h points down and passes. The spaced form of the ui/kit include is read and refused.
// <cairo.h> written without a space is read and refused. The bare "Local.h" yields nothing. The
// two findings keep their 1-based line numbers, 3 and 4.
TEST(LayerCheck, IncludeLinesAreReadInEveryForm) {
    const std::string text =
        "// #include \"ui/kit/VMXButton.h\" in a comment is no include\n"
        "#include \"engine/base/Compression.h\"\n"
        "  #  include   \"ui/kit/VMXButton.h\"\n"
        "#include<cairo.h>\n"
        "#include \"Local.h\"\n";
    const auto found = Check().CheckSource("engine/records/Records.cpp", text, CheckedTopFolders());
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[0].included, "ui/kit/VMXButton.h");
    EXPECT_EQ(found[1].line, 4);
    EXPECT_EQ(found[1].included, "cairo.h");
}

TEST(LayerCheck, TreeWithAWrongWayIncludeFails) {
    const FileTree tree({
        {"engine/base/Lower.h", "#pragma once\n#include <vector>\n"},
        {"engine/records/Upper.cpp",
         "#include \"engine/records/Upper.h\"\n#include \"engine/base/Lower.h\"\n"},
        {"engine/records/Upper.h", "#pragma once\n"},
        {"engine/base/Wrong.cpp",
         "#include \"engine/base/Lower.h\"\n\n#include \"engine/records/Upper.h\"\n"},
        {"engine/base/notes.txt", "#include \"ui/kit/VMXButton.h\"\n"},
        {"tests/engine/AnyTest.cpp", "#include \"ui/kit/VMXButton.h\"\n"},
    });

    size_t files = 0;
    const auto found = Check().CheckTree(tree.root, CheckedTopFolders(), &files);
    EXPECT_EQ(files, 4u);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Describe(),
              "engine/base/Wrong.cpp:3: engine/base may not include engine/records/Upper.h "
              "(engine/records is not below engine/base)");
}

TEST(LayerCheck, AFaceLimitsTheHeadersOfItsFoldersForTheSourcesBelowItsUsersAlone) {
    // One entry keeps the array valid, but the span built from it below takes none of it, so low
    // depends on nothing.
    static constexpr std::string_view kNoNames[] = {""};
    static constexpr std::string_view kOnLow[] = {"low"};
    static constexpr std::string_view kOnMid[] = {"mid"};
    static constexpr std::string_view kLowFolders[] = {"low"};
    static constexpr NamedHeader kOpen[] = {{"low/Open.h", "what the top may see"}};
    static constexpr LayerRule kRules[] = {
        {"low", "", std::span<const std::string_view>(kNoNames, 0), {}},
        {"mid", "", kOnLow, {}},
        {"top", "", kOnMid, {}},
    };
    static constexpr FolderFace kFaces[] = {{"top", kLowFolders, kOpen, "the top's view of low"}};
    // No libraries are passed, since only includes are checked here.
    const LayerCheck check(kRules, {}, kFaces);
    const IncludeCase cases[] = {
        {"top", "low/Open.h", true, true},
        {"top", "low/Closed.h", true, false},
        {"top/inner", "low/Closed.h", true, false},   // every folder below the users
        {"top", "low/deeper/Closed.h", true, false},  // and every folder below the limited one
        {"top", "mid/Any.h", true, true},             // other folders as the layers say
        {"mid", "low/Closed.h", true, true},          // other users as the layers say
        {"topmost", "low/Closed.h", true, false},     // no layer at all
    };
    for (const IncludeCase& c : cases) {
        const std::string text = std::string("#include \"") + c.header + "\"\n";
        // topmost is among the checked top folders, so its source is read and refused rather than
        // skipped.
        static constexpr std::string_view kTops[] = {"low", "mid", "top", "topmost"};
        const auto found = check.CheckSource(std::string(c.from) + "/File.cpp", text, kTops);
        EXPECT_EQ(found.empty(), c.allowed) << c.from << " -> " << c.header;
    }
    // CheckFace applies the face rule alone and returns the refusal, which names the user, the
    // limited folder and the refused header.
    const auto refused = check.CheckFace("top", "low/Closed.h");
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(*refused, "top may include of low only the headers the table names for top/, not low/Closed.h");
}
