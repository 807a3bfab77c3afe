#pragma once
// A backend service held in memory, for tests and offline use. Operations take effect at once; their
// completions go through the poster like those of the network transport.

#include <map>
#include <mutex>

#include "platform/services/BackendTransport.h"

namespace vx {

class InMemoryBackendTransport final : public BackendTransport {
  public:
    explicit InMemoryBackendTransport(CompletionPoster poster, std::string installationId = "in-memory");

    bool isConfigured() const override { return true; }
    std::string installationId() const override { return installationId_; }
    void query(const BackendQuery& query, RecordsCompletion completion) override;
    void create(const std::string& className, const BackendValues& values,
                RecordCompletion completion) override;
    void increment(const std::string& className, const std::string& objectId, const std::string& key,
                   double amount, DoneCompletion completion) override;
    void remove(const std::string& className, const std::string& objectId,
                DoneCompletion completion) override;
    std::optional<BackendError> download(const std::string& url, const std::filesystem::path& destination,
                                         uint64_t maxBytes) override;

    // Direct access to the stored data.
    BackendRecord insert(BackendRecord record);  // assigns objectId when empty; keeps createdAt
    std::vector<BackendRecord> records(const std::string& className) const;
    void putFile(const std::string& url, std::string bytes);
    void removeFile(const std::string& url);
    // Every call made so far, one line each ("query Combination", "create Scale", "increment Program", ...).
    std::vector<std::string> calls() const;
    void clearCalls();
    // While set, every query, create, increment, delete and download fails with this error.
    void setFailure(std::optional<BackendError> error);

  private:
    template <class Fn>
    void post(Fn fn);
    using ObjectChange =
        std::function<void(std::vector<BackendRecord>& list, std::vector<BackendRecord>::iterator record)>;
    // Applies change to one stored record under the lock; NotFound when there is no such record.
    void changeObject(const std::string& verb, const std::string& className, const std::string& objectId,
                      const ObjectChange& change, DoneCompletion completion);

    CompletionPoster poster_;
    std::string installationId_;
    mutable std::mutex mutex_;
    std::map<std::string, std::vector<BackendRecord>> classes_;
    std::map<std::string, std::string> files_;
    std::vector<std::string> calls_;
    std::optional<BackendError> failure_;
    int64_t clock_ = 1000;
    uint64_t nextId_ = 1;
};

}  // namespace vx
