/*
 * SetUp counts the two broadcast notifications on the fixture's own center and then builds parse.
 * make can build further instances over the same folders, center and queues, optionally on another
 * transport. runUntilQuiet drives both queues so that completions land before a test checks them,
 * and publish seeds the in-memory service with Resource records. Members are destroyed in reverse
 * declaration order, so parse goes before the background queue and the observer tokens go before
 * the center.
 */
#pragma once
// A VMXParse on the in-memory service, with a main queue on a fake clock, a notification center and a
// background queue of its own, and its folders in a scratch folder.

#include <gtest/gtest.h>

#include "app/backend/VMXParse.h"
#include "platform/foundation/BackgroundQueue.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/BackendSettings.h"
#include "platform/services/InMemoryBackendTransport.h"
#include "tests/platform/services/TestSupport.h"

namespace vxtest {

using namespace vx;

class VMXParseFixture : public ::testing::Test {
  public:
    void SetUp() override {
        updates = center.addObserver(kParseResourceFileDidUpdate, nullptr,
                                     [this](const Notification&) { ++resourceUpdates; });
        popular = center.addObserver(kParsePopularProgramsDidFetch, nullptr,
                                     [this](const Notification&) { ++popularFetches; });
        parse = make();
    }

    // A null transport means the fixture's in-memory service; a test passes its own transport to
    // try an unreachable or HTTPS backend.
    std::unique_ptr<VMXParse> make(std::shared_ptr<BackendTransport> transport = nullptr) {
        VMXParseEnvironment env;
        env.transport = transport ? transport : service;
        env.editBufferDirectory = scratch / "Library" / "EditBuffer";
        env.resourceDirectory = scratch / "Library" / "Resource";
        env.sharedContainerGroup = "AppGroup";  // the container is $XDG_DATA_HOME/AppGroup
        env.center = &center;
        // Background work must be started from the main queue's thread. The job then runs on the
        // fixture's background queue, not inline.
        env.runInBackground = [this](std::function<void()> job) {
            EXPECT_TRUE(queue.isCurrentThread());
            background.async(std::move(job));
        };
        env.postToMain = mainQueuePoster();
        // Sets the zip limit to 1 << 20, which is 1048576 bytes.
        env.limits.zip.maxTotalBytes = 1 << 20;
        return std::make_unique<VMXParse>(std::move(env));
    }

    // Runs the main queue and the background queue until both are quiet.
    void runUntilQuiet() {
        // Each round runs the main queue and then waits for background jobs, so work that hops
        // between the two up to eight times settles. The last runPending delivers whatever the
        // final background jobs posted back.
        for (int i = 0; i < 8; ++i) {
            queue.runPending();
            background.waitUntilIdle();
        }
        queue.runPending();
    }

    // Expects exactly one record of the class. When there is none it returns an empty record, so
    // the test still reaches its other checks.
    BackendRecord created(const std::string& cls) {
        auto records = service->records(cls);
        EXPECT_EQ(records.size(), 1u) << cls;
        return records.empty() ? BackendRecord{} : records.front();
    }

    std::filesystem::path resourceDir() const { return scratch / "Library" / "Resource"; }

    // The URL carries name, ext and version, so each published version has its own file. With
    // withFile false, the record points at a file the service does not hold.
    void publish(const std::string& name, const std::string& ext, const std::string& version,
                 const std::string& bytes, bool withFile = true) {
        BackendRecord r;
        r.className = "Resource";
        r.values = {{"name", name}, {"ext", ext}, {"version", version}};
        std::string url = "https://files.invalid/" + name + "." + ext + "." + version;
        r.files["data"] = url;
        if (withFile) service->putFile(url, bytes);
        service->insert(r);
    }

    FakeClock clock;
    MainQueue queue{clock};
    MainQueue::Installer installed{queue};
    NotificationCenter center;
    ScratchFolder scratch{"parse"};
    ScopedEnv dataHome{"XDG_DATA_HOME", scratch.path().string()};
    std::shared_ptr<InMemoryBackendTransport> service =
        std::make_shared<InMemoryBackendTransport>(mainQueuePoster(), "inst-7");
    int resourceUpdates = 0;
    int popularFetches = 0;
    ObserverToken updates;
    ObserverToken popular;
    BackgroundQueue background;
    std::unique_ptr<VMXParse> parse;
};

}  // namespace vxtest
