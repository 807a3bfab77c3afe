/*
 * Checks a usage-report and popular-list component against a fixture that supplies a fake backend
 * (it logs each call as "verb Class" and holds records), a background worker and a main queue.
 * Reports go out only when enabled. Card reports go out only for banks 0 to 17. Each report first
 * queries for records with its hash on the worker; the answer is handled when the main queue is
 * pumped, which creates a record or increments and merges the existing ones. Popular lists
 * round-trip through count-prefixed files, with a second copy in the app group folder, and damaged
 * files are rejected.
 */
#include <gtest/gtest.h>

#include "VMXParseFixture.h"
#include "app/backend/VMXParse.h"

using namespace vx;
using VMXParseTest = vxtest::VMXParseFixture;
using vxtest::readFile;
using vxtest::writeFile;

// The factory banks are 0 through 17 inclusive, so the expected list has 18 entries.
TEST_F(VMXParseTest, StartsEmptyAndDisabledWithTheFactoryBanks) {
    EXPECT_FALSE(parse->isEnabled());
    EXPECT_FALSE(parse->isFetched());
    std::vector<int> banks;
    for (int i = 0; i <= 17; ++i) banks.push_back(i);
    EXPECT_EQ(parse->factoryBanks(), banks);
    EXPECT_TRUE(parse->programs().empty());
    EXPECT_FALSE(parse->isPopularProgramFetched());
}

// With consent off, no report kind reaches the service, not even the internal error or the
// app-opened report.
TEST_F(VMXParseTest, ConsentOffSendsNothing) {
    parse->reportCombinationSelected("Pad", 3, 12);
    parse->reportProgramSelected("Bass", 1, 2);
    parse->reportMultiSampleSelected("m", 1, 2);
    parse->reportDrumSampleSelected("d", 1, 2);
    parse->reportDrumKitSelected("k", 1, 2);
    parse->reportMfxSelected(0, "Reverb", 5);
    parse->reportIfxSelected(1, "Delay", 5);
    parse->reportScaleSelected("Major", 4);
    parse->reportInfoSelected("links", "readme");
    parse->reportInternalError("crash", 3, "1.7.0");
    parse->reportAppOpened("1.7.0");
    runUntilQuiet();
    EXPECT_TRUE(service->calls().empty());

    // The resource sync and the cache still work without consent.
    parse->fetch();
    runUntilQuiet();
    // The fetch runs exactly one call, the Resource query, even though reporting is off.
    EXPECT_EQ(service->calls(), (std::vector<std::string>{"query Resource"}));
}

TEST_F(VMXParseTest, OnlyFactoryBanksAreReported) {
    parse->setIsEnabled(true);
    // Cards 18 to 21 and -1 are all dropped before any query, so the service sees no call at all.
    for (int card : {18, 19, 20, -1, 21}) parse->reportCombinationSelected("User", card, 0);
    runUntilQuiet();
    EXPECT_TRUE(service->calls().empty());
    parse->reportCombinationSelected("Card", 17, 0);
    parse->reportScaleSelected("Scale 30", 30);  // scales are not card reports
    runUntilQuiet();
    // Both queries come before either create: the lookups run on the worker, and the creates
    // happen only once their completions are pumped on the main queue.
    EXPECT_EQ(service->calls(), (std::vector<std::string>{"query Combination", "query Scale",
                                                          "create Combination", "create Scale"}));
}

// Card hashes are card × 1000 + index: 3 and 12 give 3012, 0 and 7 give 7, 11 and 1 give 11001.
// The Info hash is the string "category/name", and the Error record takes its installationId from
// the fixture rather than from the report.
TEST_F(VMXParseTest, EveryReportKindHasItsHashAndRecord) {
    parse->setIsEnabled(true);
    parse->reportCombinationSelected("Pad", 3, 12);
    parse->reportProgramSelected("Bass", 0, 7);
    parse->reportMultiSampleSelected("Multi", 11, 1);
    parse->reportDrumSampleSelected("Snare", 2, 34);
    parse->reportDrumKitSelected("Kit", 5, 0);
    parse->reportMfxSelected(0, "Hall", 5);
    parse->reportScaleSelected("Dorian", 4);
    parse->reportInfoSelected("links", "readme");
    parse->reportInternalError("boom", 42, "1.7.0");
    runUntilQuiet();

    struct Card {
        const char* cls;
        double hash;
        const char* name;
        int card, index;
    };
    for (const Card& c : {Card{"Combination", 3012, "Pad", 3, 12}, Card{"Program", 7, "Bass", 0, 7},
                          Card{"MultiSample", 11001, "Multi", 11, 1},
                          Card{"DrumSample", 2034, "Snare", 2, 34}, Card{"DrumKit", 5000, "Kit", 5, 0}}) {
        SCOPED_TRACE(c.cls);
        BackendRecord r = created(c.cls);
        EXPECT_EQ(r.number("hash"), c.hash);
        EXPECT_EQ(r.string("name"), c.name);
        EXPECT_EQ(r.integer("card"), c.card);
        EXPECT_EQ(r.integer("index"), c.index);
        // A record created for a first report starts with a count of 1.
        EXPECT_EQ(r.number("count"), 1.0);
    }
    BackendRecord mfx = created("Effect");
    EXPECT_EQ(mfx.number("hash"), 5.0);
    EXPECT_EQ(mfx.string("type"), "MFX 1");
    EXPECT_EQ(mfx.string("name"), "Hall");
    EXPECT_EQ(mfx.number("count"), 1.0);
    BackendRecord scale = created("Scale");
    EXPECT_EQ(scale.number("hash"), 4.0);
    EXPECT_EQ(scale.string("name"), "Dorian");
    EXPECT_EQ(scale.integer("index"), 4);
    BackendRecord info = created("Info");
    EXPECT_EQ(info.string("hash"), "links/readme");
    EXPECT_EQ(info.string("category"), "links");
    BackendRecord error = created("Error");
    EXPECT_EQ(error.string("name"), "boom");
    EXPECT_EQ(error.number("code"), 42.0);
    EXPECT_EQ(error.string("version"), "1.7.0");
    EXPECT_EQ(error.string("installationId"), "inst-7");

    parse->reportIfxSelected(2, "Chorus", 7);
    runUntilQuiet();
    auto effects = service->records("Effect");
    ASSERT_EQ(effects.size(), 2u);
    // IFX slot 2 with effect 7 hashes to 1207 and is typed "IFX 3", while MFX slot 0 with effect 5
    // hashes to plain 5; the slot is shown one-based.
    EXPECT_EQ(effects[1].number("hash"), 1207.0);
    EXPECT_EQ(effects[1].string("type"), "IFX 3");
}

// The lookup finishes on the worker, but no record exists until queue.runPending runs the posted
// completion.
TEST_F(VMXParseTest, CompletionsRunOnlyWhenTheMainQueueIsPumped) {
    parse->setIsEnabled(true);
    parse->reportCombinationSelected("Pad", 3, 12);
    background.waitUntilIdle();
    EXPECT_EQ(service->calls(), (std::vector<std::string>{"query Combination"}));
    EXPECT_TRUE(service->records("Combination").empty());
    queue.runPending();
    EXPECT_EQ(service->records("Combination").size(), 1u);
}

// Three records already share hash 3012, created at 30, 10 and 20 with counts 5, 7 and 9. Each
// match is incremented, which gives three increments. Then every match except the earliest-created
// one is deleted, which gives two deletes. The 3013 record is a different item and is untouched.
TEST_F(VMXParseTest, ExistingRecordsAreCountedAndLaterDuplicatesDeleted) {
    auto add = [&](int64_t createdAt, double count, double hash = 3012.0) {
        BackendRecord r;
        r.className = "Combination";
        r.createdAt = createdAt;
        r.values = {{"hash", hash}, {"count", count}};
        return service->insert(r).objectId;
    };
    add(30, 5);
    std::string first = add(10, 7);
    add(20, 9);
    add(5, 100, 3013.0);  // another item
    service->clearCalls();
    parse->setIsEnabled(true);
    parse->reportCombinationSelected("Pad", 3, 12);
    runUntilQuiet();
    EXPECT_EQ(service->calls(), (std::vector<std::string>{"query Combination", "increment Combination",
                                                          "increment Combination", "increment Combination",
                                                          "delete Combination", "delete Combination"}));
    auto left = service->records("Combination");
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].objectId, first);
    // The kept record goes from 7 to 7 + 1 = 8: the counts of the deleted duplicates are not added
    // to it.
    EXPECT_EQ(left[0].number("count"), 8.0);
    EXPECT_EQ(left[1].number("count"), 100.0);
}

// When two matches share createdAt 50, the first one inserted is kept and the other is deleted.
TEST_F(VMXParseTest, MergeKeepsTheFirstOfEqualCreationDates) {
    BackendRecord r;
    r.className = "Scale";
    r.createdAt = 50;
    r.values = {{"hash", 4.0}, {"count", 1.0}};
    std::string first = service->insert(r).objectId;
    service->insert(r);
    parse->setIsEnabled(true);
    parse->reportScaleSelected("Dorian", 4);
    runUntilQuiet();
    auto left = service->records("Scale");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].objectId, first);
}

// A failed query leads to no create and no increment. The failure is cleared only after the run,
// so the call log holds just the query.
TEST_F(VMXParseTest, FailedLookupCountsNothing) {
    service->setFailure(BackendError{BackendErrorCode::Network, "down"});
    parse->setIsEnabled(true);
    parse->reportCombinationSelected("Pad", 3, 12);
    runUntilQuiet();
    service->setFailure(std::nullopt);
    EXPECT_EQ(service->calls(), (std::vector<std::string>{"query Combination"}));
    EXPECT_TRUE(service->records("Combination").empty());
}

// save(true) writes the program list and save(false) the combination list. Each file is a 4-byte
// count followed by 8 bytes per entry, and the expected prefix shows the count and the first card
// as 32-bit little-endian values. The extreme values -1 and 2147483647 survive the round trip.
TEST_F(VMXParseTest, PopularCacheRoundTripAndSharedCopy) {
    parse->setPrograms({{3, 12}, {17, 0}, {-1, 2147483647}});
    parse->setCombinations({});
    parse->save(true);
    parse->save(false);
    auto file = scratch / "Library" / "EditBuffer" / "popular.program";
    std::string bytes = readFile(file);
    // 4 + 8 × 3 = 28 bytes for three entries.
    ASSERT_EQ(bytes.size(), 4u + 8u * 3u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x03\0\0\0\x03\0\0\0", 8));
    EXPECT_EQ(readFile(scratch / "AppGroup" / "vMX" / "popular.program"), bytes);
    // An empty list is still written, as a count of zero.
    EXPECT_EQ(readFile(scratch / "Library" / "EditBuffer" / "popular.combination"), std::string(4, '\0'));

    auto again = make();
    again->loadPopularCache();
    EXPECT_EQ(again->programs(), (std::vector<VMXParse::CardIndex>{{3, 12}, {17, 0}, {-1, 2147483647}}));
    EXPECT_TRUE(again->combinations().empty());
    // Loading a non-empty program list marks the popular programs as fetched; after the empty save
    // below, a fresh instance is not marked.
    EXPECT_TRUE(again->isPopularProgramFetched());

    // Both empty: nothing fetched.
    again->setPrograms({});
    again->save(true);
    auto third = make();
    third->loadPopularCache();
    EXPECT_FALSE(third->isPopularProgramFetched());
}

TEST_F(VMXParseTest, DamagedOrMissingCacheFilesLeaveTheListAlone) {
    auto file = scratch / "Library" / "EditBuffer" / "popular.combination";
    std::filesystem::create_directories(file.parent_path());
    // Four kinds of damage. Two bytes are too short even for the count. A count of 2 needs 16 data
    // bytes but has 8. A count of 1 needs 8 bytes but has 12. A count of 0x7fffffff is over the
    // cap. Each leaves the list at {1,1}, and so does a missing file.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"too short", std::string("\x01\0", 2)},
        {"count larger than the data", std::string("\x02\0\0\0", 4) + std::string(8, '\x01')},
        {"trailing bytes", std::string("\x01\0\0\0", 4) + std::string(12, '\x01')},
        {"count over the cap", std::string("\xff\xff\xff\x7f", 4)},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        writeFile(file, bytes);
        parse->setCombinations({{1, 1}});
        parse->loadPopularSound(false);
        EXPECT_EQ(parse->combinations(), (std::vector<VMXParse::CardIndex>{{1, 1}}));
    }
    std::filesystem::remove(file);
    parse->loadPopularSound(false);
    EXPECT_EQ(parse->combinations(), (std::vector<VMXParse::CardIndex>{{1, 1}}));
}

// The stored counts 5, 50 and 20 belong to cards 1, 2 and 3. A successful query replaces the list
// sorted by count, highest first. A failed query changes neither the list, nor the file, nor
// popularFetches.
TEST_F(VMXParseTest, PopularQueryReplacesTheListOrKeepsItOnFailure) {
    for (auto [count, card] : {std::pair{5.0, 1.0}, {50.0, 2.0}, {20.0, 3.0}}) {
        BackendRecord r;
        r.className = "Program";
        r.values = {{"count", count}, {"card", card}, {"index", card * 10}};
        service->insert(r);
    }
    parse->setPrograms({{9, 9}});
    parse->save(true);
    auto file = scratch / "Library" / "EditBuffer" / "popular.program";
    std::string before = readFile(file);

    service->setFailure(BackendError{BackendErrorCode::Server, "HTTP 500"});
    parse->fetchPopularSound("Program", true);
    runUntilQuiet();
    EXPECT_EQ(parse->programs(), (std::vector<VMXParse::CardIndex>{{9, 9}}));
    EXPECT_EQ(readFile(file), before);
    EXPECT_EQ(popularFetches, 0);

    service->setFailure(std::nullopt);
    parse->fetchPopularSound("Program", true);
    runUntilQuiet();
    // 50, then 20, then 5 gives cards 2, 3, 1, with each index being card × 10.
    EXPECT_EQ(parse->programs(), (std::vector<VMXParse::CardIndex>{{2, 20}, {3, 30}, {1, 10}}));
    // Three entries make 28 bytes, so the fetched list is written through to the cache file.
    EXPECT_EQ(readFile(file).size(), 28u);
    EXPECT_EQ(popularFetches, 1);
}
