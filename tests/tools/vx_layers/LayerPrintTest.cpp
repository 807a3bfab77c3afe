// The layer table printed for README's Layout section, and that section read back from README.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tools/vx_layers/LayerPrint.h"
#include "tools/vx_layers/LayerTable.h"

using namespace vx::layers;

// Reading the expected text: each rule's pattern is padded to the longest pattern plus two spaces
// ("top/level" is 9 characters, so text starts in column 11). The reason wraps at the width, and
// its continuation lines take the same indent. Libraries print as "calls", and uses and single
// includes join with "; " on one line.
TEST(LayerPrint, RulesBottomUpWithReasonUsesAndLibrariesWrappedAtTheWidth) {
    // C++ has no zero-length arrays, so the empty spans below are views of length 0 over this
    // one-element array.
    static constexpr std::string_view kNoNames[] = {""};
    static constexpr std::string_view kOnLow[] = {"low", "side/*"};
    static constexpr std::string_view kLibs[] = {"cairo"};
    static constexpr std::string_view kSingle[] = {"side/x/One.h"};
    static constexpr std::string_view kFolders[] = {"low"};
    static constexpr NamedHeader kHeaders[] = {{"low/Open.h", "what the top sees"}};
    // The fields go pattern, reason, uses, libraries, then single includes: the first rule has no
    // uses but calls cairo, and the second has uses and an include but no libraries.
    static constexpr LayerRule kRules[] = {
        {"low", "the bottom", std::span<const std::string_view>(kNoNames, 0), kLibs},
        {"top/level",
         "a reason long enough to run past the width of a line so that its last words go on the next line, "
         "under the first",
         kOnLow, std::span<const std::string_view>(kNoNames, 0), kSingle},
    };
    // A face prints after a blank line as "<folder>/ includes of <folders> only these (<view>):",
    // with each header indented two spaces and padded like the rules.
    static constexpr FolderFace kFaces[] = {{"top", kFolders, kHeaders, "its view"}};
    EXPECT_EQ(
        PrintedTable(kRules, kFaces),
        "```text\n"
        "low        the bottom\n"
        "           calls cairo\n"
        "top/level  a reason long enough to run past the width of a line so that its last words go on the "
        "next line,\n"
        "           under the first\n"
        "           uses low, side/*; includes side/x/One.h\n"
        "\n"
        "top/ includes of low only these (its view):\n"
        "  low/Open.h  what the top sees\n"
        "```\n");
}

TEST(LayerPrint, TheProjectTableFitsTheReadme) {
    const std::string printed = PrintedTable(ProjectLayerRules(), ProjectFaces());
    size_t start = 0;
    while (start < printed.size()) {
        const size_t end = printed.find('\n', start);
        // Every line, the last one included, must end in '\n'; otherwise find returns npos and the
        // scan stops here.
        ASSERT_NE(end, std::string::npos);
        EXPECT_LE(end - start, 110u) << printed.substr(start, end - start);
        start = end + 1;
    }
    for (const LayerRule& rule : ProjectLayerRules()) {
        EXPECT_FALSE(rule.reason.empty()) << rule.pattern;  // every rule says why it is there
        // Searching for "\n" + pattern + " " matches only the start of the rule's own row, not the
        // pattern named inside another rule's uses. The first row also qualifies, because it
        // follows "```text\n".
        EXPECT_NE(printed.find("\n" + std::string(rule.pattern) + " "), std::string::npos) << rule.pattern;
    }
}

// A marker counts only as a whole line. Line endings inside the section are kept as they are
// ("\r\n" stays). Markers on adjacent lines give an empty section. A missing end marker, reversed
// markers or empty text give no section at all.
TEST(LayerPrint, TheReadmeSectionIsWhatLiesBetweenTheMarkerLines) {
    const std::string begin(kReadmeBegin), end(kReadmeEnd);
    struct Case {
        std::string readme;
        std::optional<std::string> section;
    };
    const Case cases[] = {
        {"# Title\n" + begin + "\nline one\nline two\n" + end + "\nafter\n", "line one\nline two\n"},
        {begin + "\r\nshown\r\n" + end + "\r\n", "shown\r\n"},
        {begin + "\n" + end, ""},
        {"text " + begin + "\nshown\n" + end + "\n", std::nullopt},  // a marker is a line of its own
        {begin + "\nshown\n", std::nullopt},
        {end + "\nshown\n" + begin + "\n", std::nullopt},
        {"", std::nullopt},
    };
    // SCOPED_TRACE prints the README text with any failure, so the failing case can be told apart.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readme);
        EXPECT_EQ(ReadmeLayoutSection(c.readme), c.section);
    }
}
