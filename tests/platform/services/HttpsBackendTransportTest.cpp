/*
 * These tests run HttpsBackendTransport against the loopback TestHttpsServer. Queries and creates
 * must arrive as JSON POSTs with the application headers. Server errors, slow answers and
 * malformed answers come back as typed BackendErrors, untrusted certificates and plain http are
 * refused, and downloads respect a size cap. Results go to the fixture's HeldCompletions through
 * its poster, so each test calls drain on the transport and then pump to run the callbacks on the
 * test thread.
 */
#include <gtest/gtest.h>
#include <picojson.h>

#include "TestHttpsServer.h"
#include "TestSupport.h"
#include "platform/services/HttpsBackendTransport.h"

using namespace vx;

namespace {

// One folder per process, shared by every test in the suite.
std::filesystem::path certFolder() { return vxtest::loopbackCertificateFolder(); }

class HttpsBackendTransportTest : public ::testing::Test {
  protected:
    // The certificate is made once for the whole suite and removed after it. The assertion reports
    // an openssl run that failed.
    static void SetUpTestSuite() { ASSERT_TRUE(vxtest::makeLoopbackCertificate(certFolder())); }
    // Uses the error-code overload, so a failed removal doesn't throw during teardown.
    static void TearDownTestSuite() {
        std::error_code ec;
        std::filesystem::remove_all(certFolder(), ec);
    }

    // Builds a transport aimed at the server's /api/ path with fixed credentials and short
    // timeouts: 2 s to connect and 3 s in total. With trustCertificate false no CA file is set, so
    // the self-signed server certificate can't be verified. Downloads use the same limits.
    std::unique_ptr<HttpsBackendTransport> transportFor(const vxtest::TestHttpsServer& server,
                                                        bool trustCertificate = true) {
        HttpsBackendOptions o;
        o.endpoint = server.url("/api/");
        o.applicationId = "app-1";
        o.clientKey = "key-1";
        o.installationId = "inst-1";
        o.requestLimits.connectTimeoutMs = 2000;
        o.requestLimits.totalTimeoutMs = 3000;
        if (trustCertificate) o.requestLimits.caFile = server.certFile();
        o.downloadLimits = o.requestLimits;
        return std::make_unique<HttpsBackendTransport>(o, main.poster());
    }

    // Parses a request body as JSON and records a failure if parsing reports an error. It falls
    // back to an empty object when the top level is something else.
    picojson::object parseObject(const std::string& body) {
        picojson::value v;
        EXPECT_EQ(picojson::parse(v, body), "") << body;
        return v.is<picojson::object>() ? v.get<picojson::object>() : picojson::object{};
    }

    // Holds completions posted by the transport until pump runs them.
    vxtest::HeldCompletions main;
};

}  // namespace

TEST_F(HttpsBackendTransportTest, QueryAndCreateReachTheServerAsJson) {
    // The handler answers /api/query with one record and every other path with a created-object
    // reply.
    vxtest::TestHttpsServer server(certFolder(), [](const vxtest::HttpRequest& r) {
        vxtest::HttpReply reply;
        if (r.path == "/api/query")
            reply.body = R"({"results":[{"objectId":"o1","createdAt":5,"values":{"card":3,"index":12}}]})";
        else
            reply.body = R"({"objectId":"o2","createdAt":6})";
        return reply;
    });
    ASSERT_TRUE(server.ok());
    auto t = transportFor(server);

    BackendQuery q;
    q.className = "Combination";
    q.equalTo = std::make_pair(std::string("hash"), BackendValue(3012.0));
    std::vector<BackendRecord> got;
    // Starts as an engaged error, so the check below proves the callback ran and cleared it.
    std::optional<BackendError> queryError{BackendError{}};
    t->query(q, [&](std::vector<BackendRecord> r, std::optional<BackendError> e) {
        got = std::move(r);
        queryError = e;
    });
    std::optional<BackendRecord> created;
    t->create("Combination", {{"hash", 3012.0}, {"name", std::string("Pad")}, {"count", 1.0}},
              [&](std::optional<BackendRecord> r, std::optional<BackendError>) { created = r; });
    // drain waits for the requests to finish; pump then runs exactly the two posted completions.
    t->drain();
    EXPECT_EQ(main.pump(), 2u);

    EXPECT_FALSE(queryError);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].integer("card"), 3);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->objectId, "o2");

    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/api/query");
    EXPECT_TRUE(requests[0].hasHeader("Content-Type: application/json"));
    EXPECT_TRUE(requests[0].hasHeader("X-Vx-Application-Id: app-1"));
    EXPECT_TRUE(requests[0].hasHeader("X-Vx-Client-Key: key-1"));
    auto query = parseObject(requests[0].body);
    EXPECT_EQ(query["class"].to_str(), "Combination");
    // The hash must be sent as the JSON number 3012, with no fractional part.
    EXPECT_EQ(query["where"].get("hash").to_str(), "3012");
    EXPECT_EQ(requests[1].path, "/api/create");
    auto create = parseObject(requests[1].body);
    EXPECT_EQ(create["values"].get("name").to_str(), "Pad");
    EXPECT_EQ(create["values"].get("count").to_str(), "1");
}

TEST_F(HttpsBackendTransportTest, ServerErrorsTimeoutsAndMalformedAnswersGiveErrors) {
    struct Case {
        const char* what;
        vxtest::HttpReply reply;
        BackendErrorCode code;
    };
    const std::vector<Case> cases = {
        {"status 500", {500, R"({"results":[]})", 0}, BackendErrorCode::Server},
        {"timeout", {200, R"({"results":[]})", 4500}, BackendErrorCode::Network},
        {"malformed JSON", {200, R"({"results":[{"objectId":)", 0}, BackendErrorCode::BadAnswer},
        {"wrong shape", {200, R"({"results":"x"})", 0}, BackendErrorCode::BadAnswer},
        {"answer too large", {200, std::string(2u << 20, ' '), 0}, BackendErrorCode::BadAnswer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh server allowing two connections and a ten-second life. Destroying
        // it at the end of the case cuts the delayed reply short.
        vxtest::TestHttpsServer server(
            certFolder(), [&](const vxtest::HttpRequest&) { return c.reply; }, 2, 10);
        ASSERT_TRUE(server.ok());
        auto t = transportFor(server);
        std::optional<BackendError> err;
        bool called = false;
        BackendQuery q;
        q.className = "Program";
        t->query(q, [&](std::vector<BackendRecord> r, std::optional<BackendError> e) {
            called = true;
            err = e;
            // A failed query must deliver no records.
            EXPECT_TRUE(r.empty());
        });
        t->drain();
        main.pump();
        ASSERT_TRUE(called);
        ASSERT_TRUE(err);
        EXPECT_EQ(err->code, c.code) << err->message;
    }
}

TEST_F(HttpsBackendTransportTest, UntrustedCertificateAndPlainHttpAreRefused) {
    vxtest::TestHttpsServer server(
        certFolder(), [](const vxtest::HttpRequest&) { return vxtest::HttpReply{}; }, 4);
    ASSERT_TRUE(server.ok());

    // Without the certificate as trust anchor the connection fails: verification is never off.
    auto untrusting = transportFor(server, false);
    std::optional<BackendError> err;
    // The failed handshake never reaches readRequest, so the server records no request.
    untrusting->remove("Program", "o1", [&](std::optional<BackendError> e) { err = e; });
    untrusting->drain();
    main.pump();
    ASSERT_TRUE(err);
    EXPECT_EQ(err->code, BackendErrorCode::Network);
    EXPECT_TRUE(server.requests().empty());

    // An http:// address is refused before any connection is made.
    int before = server.connections();
    HttpsResponse response;
    HttpsLimits limits;
    limits.caFile = server.certFile();
    // Refused comes back for the http scheme even though a valid CA file is given.
    auto plain = httpsPostJson("http://127.0.0.1:" + std::to_string(server.port()) + "/api/query", "{}", {},
                               limits, response);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->code, BackendErrorCode::Refused);
    vxtest::ScratchFolder scratch("https_plain");
    auto download =
        httpsDownload("HTTP://127.0.0.1:" + std::to_string(server.port()) + "/f", scratch / "f", limits);
    ASSERT_TRUE(download);
    EXPECT_EQ(download->code, BackendErrorCode::Refused);
    EXPECT_FALSE(std::filesystem::exists(scratch / "f"));
    // Gives the server thread time to count a late connection before comparing.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(server.connections(), before);
}

// The third download argument is the byte cap. A 10-byte file passes under a cap of 100. A
// 5000-byte file over a cap of 1000 gives BadAnswer and its file is removed, and a 404 gives
// Server with no file left.
TEST_F(HttpsBackendTransportTest, DownloadsWithinTheCapAndRemovesFailedFiles) {
    vxtest::TestHttpsServer server(certFolder(), [](const vxtest::HttpRequest& r) {
        if (r.path == "/files/ok") return vxtest::HttpReply{200, "file-bytes", 0};
        if (r.path == "/files/big") return vxtest::HttpReply{200, std::string(5000, 'x'), 0};
        return vxtest::HttpReply{404, "missing", 0};
    });
    ASSERT_TRUE(server.ok());
    auto t = transportFor(server);
    vxtest::ScratchFolder scratch("https_download");

    // download returns an empty optional on success, so EXPECT_FALSE means it worked.
    EXPECT_FALSE(t->download(server.url("/files/ok"), scratch / "ok", 100));
    EXPECT_EQ(vxtest::readFile(scratch / "ok"), "file-bytes");

    auto big = t->download(server.url("/files/big"), scratch / "big", 1000);
    ASSERT_TRUE(big);
    EXPECT_EQ(big->code, BackendErrorCode::BadAnswer);
    EXPECT_FALSE(std::filesystem::exists(scratch / "big"));

    auto missing = t->download(server.url("/files/none"), scratch / "none", 1000);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->code, BackendErrorCode::Server);
    EXPECT_FALSE(std::filesystem::exists(scratch / "none"));
}
