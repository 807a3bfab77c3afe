/*
 * Drives VMXParse's resource sync against the in-memory service and, in the last test, a local
 * HTTPS server. A fetch queries Resource records and sweeps unused entries from the resource
 * folder. It downloads each newer version as name.ext.version, unpacks archives into a sibling
 * .dir folder and posts one update notification. The tests also check that path-like names and
 * hostile archives write nothing outside the resource folder, that no service means no sweep, and
 * that a failed query or download leaves old files in place.
 */
#include <gtest/gtest.h>

#include "VMXParseFixture.h"
#include "app/backend/VMXParse.h"
#include "tests/platform/services/TestHttpsServer.h"

using namespace vx;
using vxtest::makeZip;
using vxtest::readFile;
using vxtest::writeFile;

namespace {

class VMXParseResourceTest : public vxtest::VMXParseFixture {
  protected:
    // Top-level names in the resource folder, sorted so comparisons do not depend on directory
    // order.
    std::vector<std::string> entries() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(resourceDir()))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Everything under the scratch folder that is not inside the resource or cache folders.
    std::vector<std::string> outside() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(scratch.path())) {
            auto rel = std::filesystem::relative(e.path(), scratch.path()).string();
            // rfind with position 0 is a prefix test. Library itself is skipped as the resource
            // folder's parent.
            if (rel != "Library" && rel.rfind("Library/Resource", 0) != 0) out.push_back(rel);
        }
        // Walks every ancestor of the scratch folder up to the root, catching an evil file written
        // above it by a path that escaped.
        for (auto up = scratch.path().parent_path(); up != up.parent_path(); up = up.parent_path())
            if (std::filesystem::exists(up / "evil")) out.push_back((up / "evil").string());
        return out;
    }
    // A directory entry plus one file, which unpacks to icons/a.png.
    std::string iconZip() { return makeZip(scratch.path(), {{"icons/", ""}, {"icons/a.png", "A"}}); }
};

}  // namespace

// On disk, info.json.2 is older than the published version 3, and stray.txt matches no resource.
TEST_F(VMXParseResourceTest, DownloadsNewVersionsUnpacksArchivesAndAnnounces) {
    publish("info", "json", "3", R"({"info": 3})");
    publish("info-icon", "zip", "2", iconZip());
    std::filesystem::create_directories(resourceDir());
    writeFile(resourceDir() / "info.json.2", "old");
    writeFile(resourceDir() / "stray.txt", "x");

    parse->fetch();
    // isFetched is true as soon as fetch returns, before either queue has run.
    EXPECT_TRUE(parse->isFetched());
    EXPECT_FALSE(std::filesystem::exists(resourceDir() / "stray.txt")) << "unused entries are swept first";
    runUntilQuiet();
    // The outdated info.json.2 is gone, and the archive stays beside its unpacked folder.
    EXPECT_EQ(entries(), (std::vector<std::string>{"info-icon.zip.2", "info-icon.zip.2.dir", "info.json.3"}));
    EXPECT_EQ(readFile(resourceDir() / "info.json.3"), R"({"info": 3})");
    EXPECT_EQ(readFile(resourceDir() / "info-icon.zip.2.dir" / "icons" / "a.png"), "A");
    EXPECT_EQ(parse->versionOfResourceFile("info", "json"), "3");
    EXPECT_EQ(parse->versionOfResourceFile("info-icon", "zip"), "2") << "the archive counts, not its folder";
    EXPECT_EQ(parse->getResourceFilePath("info", "json"), resourceDir() / "info.json.3");
    EXPECT_EQ(parse->getResourceDirPath("info-icon", "zip"), resourceDir() / "info-icon.zip.2.dir");
    // A plain file has no unpacked folder.
    EXPECT_EQ(parse->getResourceDirPath("info", "json"), std::nullopt);
    // Two resources changed, yet only one notification was posted.
    EXPECT_EQ(resourceUpdates, 1);

    // Once per process.
    service->clearCalls();
    parse->fetch();
    runUntilQuiet();
    EXPECT_TRUE(service->calls().empty());
}

// The local archive already has version 2, so only the query goes out. Its .dir is still rebuilt
// from the local file, and the update is still announced.
TEST_F(VMXParseResourceTest, SameVersionIsNotDownloadedButTheArchiveIsUnpackedAgain) {
    publish("info-icon", "zip", "2", iconZip());
    std::filesystem::create_directories(resourceDir());
    writeFile(resourceDir() / "info-icon.zip.2", iconZip());
    service->clearCalls();
    parse->fetch();
    runUntilQuiet();
    EXPECT_EQ(service->calls(), (std::vector<std::string>{"query Resource"}));
    EXPECT_EQ(readFile(resourceDir() / "info-icon.zip.2.dir" / "icons" / "a.png"), "A");
    EXPECT_EQ(resourceUpdates, 1);
}

TEST_F(VMXParseResourceTest, FailedDownloadKeepsTheOldFile) {
    publish("info", "json", "4", "", false);  // the record names a file the service cannot deliver
    std::filesystem::create_directories(resourceDir());
    writeFile(resourceDir() / "info.json.3", "kept");
    parse->fetch();
    runUntilQuiet();
    // The failed download leaves no info.json.4 beside the old file and posts nothing.
    EXPECT_EQ(entries(), (std::vector<std::string>{"info.json.3"}));
    EXPECT_EQ(readFile(resourceDir() / "info.json.3"), "kept");
    EXPECT_EQ(resourceUpdates, 0);
}

// Each of the first four records puts a parent step or a separator into name, ext or version, and
// each is refused before any download. The record named other is not one of the resources fetched.
TEST_F(VMXParseResourceTest, HostileNamesAreRefusedAndNothingIsWrittenOutside) {
    publish("../evil", "json", "1", "x");
    publish("info", "../../evil", "1", "x");
    publish("info", "json", "../../../evil", "x");
    publish("info", "json", "1/2", "x");
    publish("other", "json", "1", "x");  // not asked for
    service->clearCalls();
    parse->fetch();
    runUntilQuiet();
    EXPECT_EQ(service->calls(), (std::vector<std::string>{"query Resource"})) << "no download was tried";
    EXPECT_TRUE(entries().empty());
    EXPECT_TRUE(outside().empty());
    EXPECT_EQ(resourceUpdates, 0);
}

TEST_F(VMXParseResourceTest, HostileArchivesAreRefusedWithNothingWrittenOutside) {
    // The third field marks an entry as a symbolic link, here pointing outside the scratch folder.
    const std::vector<std::pair<const char*, std::vector<vxtest::ZipEntry>>> cases = {
        {"parent escape", {{"a.png", "A"}, {"../evil", "x"}}},
        {"deep escape", {{"../../../evil", "x"}}},
        {"symbolic link", {{"link", "/etc/passwd", true}}},
    };
    // Each case publishes a higher version, so its archive is newer than anything left from the
    // previous case.
    int version = 1;
    for (const auto& [what, zipEntries] : cases) {
        SCOPED_TRACE(what);
        // A fresh instance per case, since a second fetch on the same instance makes no calls.
        auto fresh = make();
        resourceUpdates = 0;
        publish("info-icon", "zip", std::to_string(version++), makeZip(scratch.path(), zipEntries));
        fresh->fetch();
        runUntilQuiet();
        EXPECT_TRUE(outside().empty());
        // Only unpacked folders are checked; a refused archive must leave none.
        for (const auto& e : entries()) EXPECT_EQ(e.find(".dir"), std::string::npos) << e;
        EXPECT_EQ(resourceUpdates, 0);
        // Clears the folder and the published records, then runs the queues so the removals finish
        // before the next case.
        std::filesystem::remove_all(resourceDir());
        for (const auto& r : service->records("Resource")) service->remove("Resource", r.objectId, nullptr);
        runUntilQuiet();
    }
}

TEST_F(VMXParseResourceTest, NoServiceNoSyncAndAFailedQueryChangesNothing) {
    // A transport with no backend: fetch still reports isFetched but leaves the folder untouched.
    auto none = std::make_shared<NoBackendTransport>(mainQueuePoster());
    auto offline = make(none);
    std::filesystem::create_directories(resourceDir());
    writeFile(resourceDir() / "stray.txt", "x");
    offline->fetch();
    runUntilQuiet();
    EXPECT_TRUE(offline->isFetched());
    EXPECT_TRUE(std::filesystem::exists(resourceDir() / "stray.txt")) << "no sweep without a service";

    writeFile(resourceDir() / "info.json.3", "kept");
    publish("info", "json", "4", "new");
    // Every call now fails with a network error, so the query for version 4 never succeeds and the
    // kept file and the zero count stand.
    service->setFailure(BackendError{BackendErrorCode::Network, "down"});
    parse->fetch();
    runUntilQuiet();
    EXPECT_EQ(readFile(resourceDir() / "info.json.3"), "kept");
    EXPECT_EQ(resourceUpdates, 0);
}

TEST_F(VMXParseResourceTest, OverHttpsReportsAndDownloadsReachTheServer) {
    // The server uses a self-signed certificate made for the loopback address, and the transport
    // trusts it through caFile.
    vxtest::ScratchFolder certs("loopback-cert");
    ASSERT_TRUE(vxtest::makeLoopbackCertificate(certs.path()));
    // base is captured by reference and filled in only after the server starts, because its URL is
    // not known before then. The handler reads it when each request arrives.
    std::string base;
    std::string zip = iconZip();
    vxtest::TestHttpsServer server(
        certs.path(),
        [&](const vxtest::HttpRequest& r) {
            // A query naming Resource gets two records: info with its file under data, and
            // info-icon with its file under subdata. The icon is still expected to be unpacked
            // below.
            if (r.path == "/api/query" && r.body.find("\"Resource\"") != std::string::npos)
                return vxtest::HttpReply{
                    200,
                    R"({"results":[{"objectId":"r1","values":{"name":"info","ext":"json","version":"5"},)"
                    R"("files":{"data":")" +
                        base +
                        R"(/files/info"}},)"
                        R"({"objectId":"r2","values":{"name":"info-icon","ext":"zip","version":"9"},)"
                        R"("files":{"subdata":")" +
                        base + R"(/files/icon"}}]})",
                    0};
            // Other queries find nothing, and any other path, including /api/create, gets an
            // object id.
            if (r.path == "/api/query") return vxtest::HttpReply{200, R"({"results":[]})", 0};
            if (r.path == "/files/info") return vxtest::HttpReply{200, R"({"remote": true})", 0};
            if (r.path == "/files/icon") return vxtest::HttpReply{200, zip, 0};
            return vxtest::HttpReply{200, R"({"objectId":"new1"})", 0};
        },
        16, 90);
    ASSERT_TRUE(server.ok());
    base = server.url();

    BackendSettings settings;
    settings.endpoint = server.url("/api");
    settings.caFile = server.certFile();
    settings.installationId = "inst-https";
    std::shared_ptr<BackendTransport> https = makeBackendTransport(settings, mainQueuePoster());
    auto online = make(https);
    online->setIsEnabled(true);
    online->reportScaleSelected("Dorian", 4);
    online->fetch();
    // TLS handshakes under the sanitizers on a loaded machine take seconds: wait generously for both
    // the resources and the report, which travel on requests of their own.
    const auto sawCreate = [&] {
        // True once a create request carrying the scale name has reached the server, which records
        // every request.
        for (const auto& r : server.requests())
            if (r.path == "/api/create" && r.body.find("\"Dorian\"") != std::string::npos) return true;
        return false;
    };
    // The loop allows up to 60 seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Runs both queues on each pass so completions posted to the main queue are delivered. It
    // stops as soon as the update count moves and the create has arrived.
    while ((resourceUpdates == 0 || !sawCreate()) && std::chrono::steady_clock::now() < deadline) {
        runUntilQuiet();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    runUntilQuiet();
    // One notification covers both downloaded resources.
    EXPECT_EQ(resourceUpdates, 1);
    EXPECT_EQ(readFile(resourceDir() / "info.json.5"), R"({"remote": true})");
    EXPECT_EQ(readFile(resourceDir() / "info-icon.zip.9.dir" / "icons" / "a.png"), "A");
    EXPECT_TRUE(sawCreate());
}
