/*
 * Implements the backend over HTTPS. Each asynchronous call encodes its JSON body on the caller's
 * thread. It then posts a job to the single worker thread, and that job sends the request, decodes
 * the answer and hands the completion to the poster. The worker runs jobs in order, so requests go
 * out in the order they were made. download is the exception: it runs on the calling thread.
 */
#include "platform/services/HttpsBackendTransport.h"

#include <algorithm>

#include "platform/services/BackendProtocol.h"

namespace vx {

namespace protocol = backend_protocol;

HttpsBackendTransport::HttpsBackendTransport(HttpsBackendOptions options, CompletionPoster poster)
    : options_(std::move(options)), poster_(std::move(poster)) {
    while (!options_.endpoint.empty() && options_.endpoint.back() == '/') options_.endpoint.pop_back();
}

HttpsBackendTransport::~HttpsBackendTransport() = default;

void HttpsBackendTransport::deliver(std::function<void()> fn) const {
    if (poster_) poster_(std::move(fn));
}

std::optional<BackendError> HttpsBackendTransport::post(const std::string& path, const std::string& body,
                                                        std::string& answer) const {
    std::vector<std::string> headers;
    // Identity headers are added only when their value is non-empty.
    if (!options_.applicationId.empty()) headers.push_back("X-Vx-Application-Id: " + options_.applicationId);
    if (!options_.clientKey.empty()) headers.push_back("X-Vx-Client-Key: " + options_.clientKey);
    if (!options_.installationId.empty())
        headers.push_back("X-Vx-Installation-Id: " + options_.installationId);
    HttpsResponse response;
    auto error = httpsPostJson(options_.endpoint + path, body, headers, options_.requestLimits, response);
    // The body is passed back even when there is an error, so callers can inspect what a failing
    // server answered.
    answer = std::move(response.body);
    return error;
}

void HttpsBackendTransport::query(const BackendQuery& q, RecordsCompletion completion) {
    std::string body = protocol::encodeQuery(q);
    // The job captures its own copy of the encoded body, and keeps className because
    // decodeQueryAnswer needs it.
    worker_.post([this, body, className = q.className, completion = std::move(completion)]() mutable {
        std::string answer;
        std::vector<BackendRecord> records;
        auto error = post("/query", body, answer);
        if (!error) {
            auto decoded = protocol::decodeQueryAnswer(answer, className);
            // A successful exchange whose answer cannot be decoded becomes BadAnswer, and records
            // stays empty.
            if (decoded)
                records = std::move(*decoded);
            else
                error = BackendError{BackendErrorCode::BadAnswer, "malformed query answer"};
        }
        // The request is sent even when the completion is empty; only the delivery is skipped.
        if (completion)
            deliver([completion = std::move(completion), records = std::move(records), error]() mutable {
                completion(std::move(records), error);
            });
    });
}

void HttpsBackendTransport::create(const std::string& className, const BackendValues& values,
                                   RecordCompletion completion) {
    std::string body = protocol::encodeCreate(className, values);
    worker_.post([this, body, className, values, completion = std::move(completion)]() mutable {
        std::string answer;
        std::optional<BackendRecord> record;
        auto error = post("/create", body, answer);
        if (!error) {
            // The values that were sent go to decodeCreateAnswer together with the answer; a null
            // result turns a successful exchange into BadAnswer.
            record = protocol::decodeCreateAnswer(answer, className, values);
            if (!record) error = BackendError{BackendErrorCode::BadAnswer, "malformed create answer"};
        }
        if (completion)
            deliver([completion = std::move(completion), record, error] { completion(record, error); });
    });
}

void HttpsBackendTransport::postForDone(const std::string& path, std::string body,
                                        DoneCompletion completion) {
    worker_.post([this, path, body = std::move(body), completion = std::move(completion)]() mutable {
        std::string answer;
        auto error = post(path, body, answer);
        // Success needs both a 2xx status and an answer that isObjectAnswer accepts; nothing else
        // in the answer is used.
        if (!error && !protocol::isObjectAnswer(answer))
            error = BackendError{BackendErrorCode::BadAnswer, "malformed answer"};
        if (completion) deliver([completion = std::move(completion), error] { completion(error); });
    });
}

void HttpsBackendTransport::increment(const std::string& className, const std::string& objectId,
                                      const std::string& key, double amount, DoneCompletion completion) {
    postForDone("/increment", protocol::encodeIncrement(className, objectId, key, amount),
                std::move(completion));
}

void HttpsBackendTransport::remove(const std::string& className, const std::string& objectId,
                                   DoneCompletion completion) {
    postForDone("/delete", protocol::encodeDelete(className, objectId), std::move(completion));
}

std::optional<BackendError> HttpsBackendTransport::download(const std::string& url,
                                                            const std::filesystem::path& destination,
                                                            uint64_t maxBytes) {
    HttpsLimits limits = options_.downloadLimits;
    // The per-call cap can only lower the configured ceiling. With a 32 MiB ceiling, a call asking
    // for 1 MiB gets 1 MiB, and a call asking for 64 MiB still gets 32 MiB.
    limits.maxBytes = std::min(limits.maxBytes, maxBytes);
    return httpsDownload(url, destination, limits);
}

}  // namespace vx
