/*
 * Checks the information-table decoder on inline JSON and on the bundled resource. decodeTable
 * turns a JSON array into flat records and picks Japanese or English fields once, by its flag.
 * group then splits those records into a list of section records and a parallel list of row lists,
 * filtered by device and sorted by whole-number order. readTable and retrieve do the same from a
 * file or from the main bundle. Malformed input is expected to give empty results rather than
 * partial ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/foundation/Bundle.h"
#include "tests/platform/services/TestSupport.h"
#include "ui/extras/information/TAVInformationDecoder.h"

using tavo::vmxapp::InformationCellContent;
using tavo::vmxapp::InformationTableContent;

namespace {

// Reduces rows to their names in order, so one vector comparison checks both which rows are
// present and how they are sorted.
std::vector<std::string> names(const std::vector<InformationCellContent>& list) {
    std::vector<std::string> out;
    for (const auto& r : list) out.push_back(r.name);
    return out;
}

// Two sections whose orders put links (0) ahead of app (1). The app rows carry device types, and
// the links rows carry fractional orders and mixed or missing types. The orphan names a section
// that does not exist, so it appears in neither grouping below.
const char* kAppTable = R"([
  {"type": "section", "name": "app", "order": 1},
  {"section": "app", "name": "pad-only", "type": "ipad", "order": 3},
  {"section": "app", "name": "phone-only", "type": "iphone", "order": 2},
  {"section": "app", "name": "everywhere", "type": "all", "order": 1},
  {"section": "app", "name": "tv", "type": "tv", "order": 0},
  {"type": "section", "name": "links", "order": 0},
  {"section": "links", "name": "b", "type": "ipad", "order": 2.9},
  {"section": "links", "name": "a", "order": -1.5},
  {"section": "links", "name": "c", "order": 2.95e0},
  {"section": "nowhere", "name": "orphan", "order": 0}
])";

}  // namespace

// A record with only type and name keeps its array position as index and leaves every other field
// at zero or empty. Grouped, it gives one section with an empty row list, not a missing entry in
// Contents.
TEST(TAVInformationDecoder, SectionRecordWithOnlyTypeAndName) {
    auto records = TAVInformationDecoder::decodeTable(R"([{"type": "section", "name": "app"}])", false);
    ASSERT_EQ(records.size(), 1u);
    const auto& r = records[0];
    EXPECT_EQ(r.index, 0);
    EXPECT_EQ(r.name, "app");
    EXPECT_EQ(r.type, "section");
    EXPECT_EQ(r.order, 0);
    EXPECT_EQ(r.appid, 0);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.detail, "");
    EXPECT_EQ(r.section, "");
    auto table = TAVInformationDecoder::group(records, false);
    ASSERT_EQ(table.Sections.size(), 1u);
    ASSERT_EQ(table.Contents.size(), 1u);
    EXPECT_TRUE(table.Contents[0].empty());
}

TEST(TAVInformationDecoder, GroupsFiltersByDeviceAndSortsByTruncatedOrder) {
    auto records = TAVInformationDecoder::decodeTable(kAppTable, false);
    ASSERT_EQ(records.size(), 10u);
    // Records keep their array position, so index 1 is pad-only even though a section record comes
    // before it.
    EXPECT_EQ(records[1].index, 1) << "index counts section records too";
    // Fractional orders are truncated toward zero: 2.9 becomes 2, and -1.5 becomes -1, not -2.
    EXPECT_EQ(records[6].order, 2);
    EXPECT_EQ(records[7].order, -1);

    // With the pad flag false, app keeps only its all and iphone rows; the ipad and tv rows are
    // dropped.
    auto phone = TAVInformationDecoder::group(records, false);
    EXPECT_EQ(names(phone.Sections), (std::vector<std::string>{"links", "app"}));
    ASSERT_EQ(phone.Contents.size(), 2u);
    EXPECT_EQ(phone.Contents[0].front().name, "a");  // -1.5 sorts as -1, before 2.9 and 2.95 (both 2)
    EXPECT_EQ(phone.Contents[0].size(), 3u);         // other sections keep rows whatever their type
    EXPECT_EQ(names(phone.Contents[1]), (std::vector<std::string>{"everywhere", "phone-only"}));

    // With the flag true, the ipad row takes the iphone row's place, and the tv row is dropped on
    // both devices.
    auto pad = TAVInformationDecoder::group(records, true);
    EXPECT_EQ(names(pad.Contents[1]), (std::vector<std::string>{"everywhere", "pad-only"}));
    // Section records never appear among the rows of any section.
    for (const auto& rows : pad.Contents)
        for (const auto& r : rows) EXPECT_NE(r.type, "section");
}

// The flag picks one language for every text, detail, link and browse field of every record at
// decode time.
TEST(TAVInformationDecoder, PicksTheLanguageOnce) {
    const char* json = R"([{"name": "x", "jptext": "日本語", "entext": "English", "jpdetail": "詳細",
                            "jplink": "jp-link", "enlink": "en-link", "jpbrowse": "jb", "enbrowse": "eb"},
                           {"name": "y", "jptext": "だけ"}])";
    auto ja = TAVInformationDecoder::decodeTable(json, true);
    ASSERT_EQ(ja.size(), 2u);
    EXPECT_EQ(ja[0].text, "日本語");
    EXPECT_EQ(ja[0].detail, "詳細");
    EXPECT_EQ(ja[0].link, "jp-link");
    EXPECT_EQ(ja[0].browse, "jb");
    auto en = TAVInformationDecoder::decodeTable(json, false);
    EXPECT_EQ(en[0].text, "English");
    // Only jpdetail exists, so the English detail stays empty.
    EXPECT_EQ(en[0].detail, "");
    EXPECT_EQ(en[0].link, "en-link");
    EXPECT_EQ(en[1].text, "") << "no English text: empty, never the Japanese one";

    {
        // prefersJapanese reads the LANGUAGE variable. A list led by a Japanese entry counts; a
        // list that names Japanese only after English does not.
        vxtest::ScopedEnv language("LANGUAGE", "ja_JP.UTF-8:en");
        EXPECT_TRUE(TAVInformationDecoder::prefersJapanese());
    }
    vxtest::ScopedEnv language("LANGUAGE", "en_GB:ja");
    EXPECT_FALSE(TAVInformationDecoder::prefersJapanese());
}

// Anything but a JSON array of objects yields no records at all. A single string element in an
// otherwise valid array, as in the sixth case, rejects the whole table, and grouping nothing
// yields no sections and no contents.
TEST(TAVInformationDecoder, MalformedResourcesGiveAnEmptyTableAndWrongTypesCountAsMissing) {
    const char* empty[] = {"",    "not json", "{}", R"({"name": "x"})", "[1, 2]", R"([{"name": "x"}, "y"])",
                           "[[]]"};
    for (const char* json : empty) {
        EXPECT_TRUE(TAVInformationDecoder::decodeTable(json, false).empty()) << json;
        auto table = TAVInformationDecoder::group(TAVInformationDecoder::decodeTable(json, false), false);
        EXPECT_TRUE(table.Sections.empty());
        EXPECT_TRUE(table.Contents.empty());
    }
    // Fields of the wrong JSON type read as missing, so name, type, text and order fall back to
    // empty or 0. Numbers outside int are clamped, 1e40 to 2147483647 and -1e40 to the int
    // minimum, and 123456789.9 is truncated to 123456789.
    auto r = TAVInformationDecoder::decodeTable(
        R"([{"name": 5, "order": "3", "appid": 1e40, "type": ["section"], "entext": null, "section": {}},
            {"order": -1e40, "appid": 123456789.9}])",
        false);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].name, "");
    EXPECT_EQ(r[0].order, 0);
    EXPECT_EQ(r[0].appid, 2147483647);
    EXPECT_EQ(r[0].type, "");
    EXPECT_EQ(r[0].text, "");
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit in int, so negating
    // it would not give an int.
    EXPECT_EQ(r[1].order, -2147483647 - 1);
    EXPECT_EQ(r[1].appid, 123456789);

    // No path and a path to a missing file both give an empty record list.
    EXPECT_TRUE(TAVInformationDecoder::readTable(std::nullopt, false).empty());
    EXPECT_TRUE(TAVInformationDecoder::readTable(std::filesystem::path(VX_TEST_OUT_DIR) / "none.json", false)
                    .empty());
}

// Loads the built resource through a bundle rooted at the build folder and groups it for the pad.
// It then requires at least three sections, each with header text and only rows that have text.
TEST(TAVInformationDecoder, TheBundledResourceDecodes) {
    vx::Bundle bundle({VX_RESOURCE_BUILD_DIR});
    auto path = bundle.pathForResource("TavoAppInfo", "json");
    ASSERT_TRUE(path);
    auto records = TAVInformationDecoder::readTable(path, false);
    auto table = TAVInformationDecoder::group(records, true);
    ASSERT_GE(table.Sections.size(), 3u);
    ASSERT_EQ(table.Contents.size(), table.Sections.size());
    for (size_t i = 0; i < table.Sections.size(); ++i) {
        EXPECT_FALSE(table.Sections[i].text.empty());
        EXPECT_FALSE(table.Contents[i].empty()) << table.Sections[i].name;
        for (const auto& row : table.Contents[i]) EXPECT_FALSE(row.text.empty()) << row.name;
    }
    auto credits = std::find_if(table.Sections.begin(), table.Sections.end(),
                                [](const InformationCellContent& s) { return s.name == "credits"; });
    ASSERT_NE(credits, table.Sections.end());
    // Contents runs parallel to Sections, so the offset of the found section also indexes its
    // rows.
    auto& rows = table.Contents[static_cast<size_t>(credits - table.Sections.begin())];
    auto curl = std::find_if(rows.begin(), rows.end(),
                             [](const InformationCellContent& r) { return r.name == "curl"; });
    ASSERT_NE(curl, rows.end());
    EXPECT_FALSE(curl->link.empty());
    // Japanese texts are present as well.
    auto ja = TAVInformationDecoder::group(TAVInformationDecoder::readTable(path, true), true);
    // With the Japanese flag, the first section's header still has text.
    EXPECT_NE(ja.Sections.front().text, "");
    // The main bundle finds it from the build tree.
    EXPECT_FALSE(TAVInformationDecoder::retrieve().Sections.empty());
}
