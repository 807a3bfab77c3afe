#pragma once
// The backend service over HTTPS with the JSON messages of BackendProtocol.h. Requests run on a worker
// thread; completions go through the poster.

#include "platform/services/BackendTransport.h"
#include "platform/services/BackgroundWorker.h"
#include "platform/services/HttpsClient.h"

namespace vx {

struct HttpsBackendOptions {
    std::string endpoint;       // https://host[:port]/path, without a trailing slash
    std::string applicationId;  // sent as X-Vx-Application-Id when set
    std::string clientKey;      // sent as X-Vx-Client-Key when set
    std::string installationId;
    HttpsLimits requestLimits;   // JSON requests
    HttpsLimits downloadLimits;  // file downloads (maxBytes is lowered further by each call's cap)
};

class HttpsBackendTransport final : public BackendTransport {
  public:
    HttpsBackendTransport(HttpsBackendOptions options, CompletionPoster poster);
    ~HttpsBackendTransport() override;

    bool isConfigured() const override { return true; }
    std::string installationId() const override { return options_.installationId; }
    void query(const BackendQuery& query, RecordsCompletion completion) override;
    void create(const std::string& className, const BackendValues& values,
                RecordCompletion completion) override;
    void increment(const std::string& className, const std::string& objectId, const std::string& key,
                   double amount, DoneCompletion completion) override;
    void remove(const std::string& className, const std::string& objectId,
                DoneCompletion completion) override;
    std::optional<BackendError> download(const std::string& url, const std::filesystem::path& destination,
                                         uint64_t maxBytes) override;

    // Waits until every request made so far has completed and its completion was posted.
    void drain() { worker_.drain(); }

  private:
    std::optional<BackendError> post(const std::string& path, const std::string& body,
                                     std::string& answer) const;
    void deliver(std::function<void()> fn) const;
    // Requests whose answer carries nothing but success.
    void postForDone(const std::string& path, std::string body, DoneCompletion completion);

    HttpsBackendOptions options_;
    CompletionPoster poster_;
    BackgroundWorker worker_;  // last member: joined before the rest is destroyed
};

}  // namespace vx
