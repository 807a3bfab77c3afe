#pragma once
// The backend service as the app sees it: queries, record creation, atomic increments, deletions and
// file downloads. Three implementations: none (nothing leaves the machine), in-memory and HTTPS.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/BackendRecord.h"

namespace vx {

// Hands a completion to the thread that must run it (the main queue in the app).
using CompletionPoster = std::function<void(std::function<void()>)>;

class BackendTransport {
  public:
    using RecordsCompletion = std::function<void(std::vector<BackendRecord>, std::optional<BackendError>)>;
    using RecordCompletion = std::function<void(std::optional<BackendRecord>, std::optional<BackendError>)>;
    using DoneCompletion = std::function<void(std::optional<BackendError>)>;

    virtual ~BackendTransport() = default;

    // False for the "none" transport: no service is configured.
    virtual bool isConfigured() const = 0;
    // The identifier of this installation, sent with error reports.
    virtual std::string installationId() const = 0;

    // Asynchronous operations. Each completion (may be empty) runs through the poster, never inside the call.
    virtual void query(const BackendQuery& query, RecordsCompletion completion) = 0;
    virtual void create(const std::string& className, const BackendValues& values,
                        RecordCompletion completion) = 0;
    virtual void increment(const std::string& className, const std::string& objectId, const std::string& key,
                           double amount, DoneCompletion completion) = 0;
    virtual void remove(const std::string& className, const std::string& objectId,
                        DoneCompletion completion) = 0;

    // Synchronous download of url into destination (created or replaced), at most maxBytes; blocks, so it is
    // called off the main thread. On failure destination does not exist afterwards.
    virtual std::optional<BackendError> download(const std::string& url,
                                                 const std::filesystem::path& destination,
                                                 uint64_t maxBytes) = 0;
};

// The transport that is used when no service is configured: every call completes with a "disabled" error.
class NoBackendTransport final : public BackendTransport {
  public:
    explicit NoBackendTransport(CompletionPoster poster);
    bool isConfigured() const override { return false; }
    std::string installationId() const override { return {}; }
    void query(const BackendQuery& query, RecordsCompletion completion) override;
    void create(const std::string& className, const BackendValues& values,
                RecordCompletion completion) override;
    void increment(const std::string& className, const std::string& objectId, const std::string& key,
                   double amount, DoneCompletion completion) override;
    void remove(const std::string& className, const std::string& objectId,
                DoneCompletion completion) override;
    std::optional<BackendError> download(const std::string& url, const std::filesystem::path& destination,
                                         uint64_t maxBytes) override;

  private:
    CompletionPoster poster_;
};

BackendError disabledError();

}  // namespace vx
