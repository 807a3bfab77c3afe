/*
 * These tests cover InMemoryBackendTransport, which keeps records in memory. It answers queries,
 * increments and deletes through a poster, so callbacks run only when the held completions are
 * pumped. BackendSettings is checked for choosing the disabled transport for missing or non-https
 * endpoints. It is also checked for reading settings from UserDefaults and for creating the
 * installation id only once an endpoint is stored. The last test routes completions through a real
 * MainQueue via mainQueuePoster.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/BackendSettings.h"
#include "platform/services/InMemoryBackendTransport.h"

using namespace vx;

namespace {

// Builds a record not yet stored, with numeric hash, count, card and index and a fixed name.
// insert then gives it an object id and a creation time.
BackendRecord record(const std::string& cls, double hash, double count, double card, double index) {
    BackendRecord r;
    r.className = cls;
    r.values = {
        {"hash", hash}, {"count", count}, {"card", card}, {"index", index}, {"name", std::string("n")}};
    return r;
}

}  // namespace

TEST(InMemoryBackendTransport, QueryFiltersOrdersAndSelectsKeys) {
    vxtest::HeldCompletions main;
    InMemoryBackendTransport t(main.poster());
    // Two Program records share hash 1001. The Combination record has the same hash but a
    // different class, so it must not match.
    t.insert(record("Program", 1001, 5, 1, 1));
    t.insert(record("Program", 2002, 9, 2, 2));
    t.insert(record("Program", 1001, 7, 1, 1));
    t.insert(record("Combination", 1001, 100, 1, 1));

    std::vector<BackendRecord> got;
    bool called = false;
    BackendQuery q;
    q.className = "Program";
    q.equalTo = std::make_pair(std::string("hash"), BackendValue(1001.0));
    t.query(q, [&](std::vector<BackendRecord> r, std::optional<BackendError> e) {
        called = true;
        EXPECT_FALSE(e);
        got = std::move(r);
    });
    EXPECT_FALSE(called) << "completions never run inside the call";
    main.pump();
    ASSERT_TRUE(called);
    ASSERT_EQ(got.size(), 2u);
    // With no order requested, matches come back in creation order.
    EXPECT_LT(got[0].createdAt, got[1].createdAt);

    BackendQuery popular;
    popular.className = "Program";
    popular.selectKeys = {"card", "index"};
    // Sorting by count descending (9, 7, 5) puts the record with card 2 first. selectKeys leaves
    // count out of the results.
    popular.orderDescendingBy = "count";
    t.query(popular, [&](std::vector<BackendRecord> r, std::optional<BackendError>) { got = std::move(r); });
    main.pump();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].integer("card"), 2);
    EXPECT_EQ(got[1].integer("card"), 1);
    EXPECT_EQ(got[0].value("count"), nullptr) << "only the selected keys come back";

    // A string never equals a number of the same spelling.
    q.equalTo = std::make_pair(std::string("hash"), BackendValue(std::string("1001")));
    t.query(q, [&](std::vector<BackendRecord> r, std::optional<BackendError>) { got = std::move(r); });
    main.pump();
    EXPECT_TRUE(got.empty());
}

TEST(InMemoryBackendTransport, IncrementDeleteAndInjectedFailure) {
    vxtest::HeldCompletions main;
    InMemoryBackendTransport t(main.poster());
    // insert returns the stored record, including the object id used below.
    BackendRecord r = t.insert(record("Scale", 3, 1, 0, 3));
    // The increment is visible in the stored record at once (count 1 becomes 2) without a pump,
    // and a null completion is accepted.
    t.increment("Scale", r.objectId, "count", 1, nullptr);
    EXPECT_EQ(t.records("Scale")[0].number("count"), 2.0);
    std::optional<BackendError> err;
    // Removing an unknown id reports NotFound through the completion.
    t.remove("Scale", "nope", [&](std::optional<BackendError> e) { err = e; });
    main.pump();
    ASSERT_TRUE(err);
    EXPECT_EQ(err->code, BackendErrorCode::NotFound);

    // Once a failure is set, later calls fail with it and change nothing. Each call is still
    // logged by calls(), which is why "delete Scale" appears twice.
    t.setFailure(BackendError{BackendErrorCode::Network, "down"});
    t.remove("Scale", r.objectId, nullptr);
    EXPECT_EQ(t.records("Scale").size(), 1u);
    EXPECT_EQ(t.calls(), (std::vector<std::string>{"increment Scale", "delete Scale", "delete Scale"}));
}

TEST(BackendSettings, NoEndpointOrPlainHttpGivesTheDisabledTransport) {
    // An empty endpoint, plain http, another scheme, and https with no host each give a transport
    // that is not configured. Its create fails with Disabled, but only after the pump, never
    // inside the call.
    for (const char* endpoint : {"", "http://example.invalid/api", "ftp://x", "https://"}) {
        SCOPED_TRACE(endpoint);
        vxtest::HeldCompletions main;
        BackendSettings settings;
        settings.endpoint = endpoint;
        auto t = makeBackendTransport(settings, main.poster());
        EXPECT_FALSE(t->isConfigured());
        std::optional<BackendError> err;
        t->create("Info", {}, [&](std::optional<BackendRecord>, std::optional<BackendError> e) { err = e; });
        EXPECT_FALSE(err);
        main.pump();
        ASSERT_TRUE(err);
        EXPECT_EQ(err->code, BackendErrorCode::Disabled);
        EXPECT_STREQ(backendErrorName(err->code), "disabled");
    }
    BackendSettings https;
    https.endpoint = "https://127.0.0.1:9/api";
    vxtest::HeldCompletions main;
    // An https endpoint with a host gives a configured transport.
    EXPECT_TRUE(makeBackendTransport(https, main.poster())->isConfigured());
    // Installation ids are 32 characters long and differ from call to call.
    EXPECT_EQ(newInstallationId().size(), 32u);
    EXPECT_NE(newInstallationId(), newInstallationId());
}

// Loading with no endpoint stored leaves every field empty and writes no installation id. Once an
// endpoint is set, loading creates a 32-character id and stores it, so the reopened defaults file
// gives back the same id.
TEST(BackendSettings, ReadFromUserDefaultsWithAStableInstallationId) {
    vxtest::ScratchFolder scratch("settings");
    {
        UserDefaults defaults(scratch / "defaults.json");
        BackendSettings s = loadBackendSettings(defaults);
        EXPECT_EQ(s.endpoint, "");
        EXPECT_EQ(s.applicationId, "");
        EXPECT_EQ(s.clientKey, "");
        EXPECT_EQ(s.installationId, "") << "no identifier while there is no service";
        EXPECT_FALSE(defaults.objectExists(kBackendInstallationIdKey));
        defaults.setString("https://example.invalid/api", kBackendEndpointKey);
        EXPECT_EQ(loadBackendSettings(defaults).installationId.size(), 32u);
    }
    UserDefaults reopened(scratch / "defaults.json");
    std::string first = reopened.stringForKey(kBackendInstallationIdKey);
    BackendSettings s = loadBackendSettings(reopened);
    EXPECT_EQ(s.installationId, first);
    EXPECT_EQ(s.endpoint, "https://example.invalid/api");
}

// mainQueuePoster posts to the installed MainQueue, so the completion waits until runPending is
// called.
TEST(BackendSettings, MainQueuePosterRunsOnlyWhenTheQueueIsPumped) {
    FakeClock clock;
    MainQueue queue(clock);
    MainQueue::Installer installed(queue);
    InMemoryBackendTransport t(mainQueuePoster());
    int calls = 0;
    t.create("Info", {}, [&](std::optional<BackendRecord>, std::optional<BackendError>) { ++calls; });
    EXPECT_EQ(calls, 0);
    queue.runPending();
    EXPECT_EQ(calls, 1);
}
