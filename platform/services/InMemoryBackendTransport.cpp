/*
 * Keeps each backend class as a list of records in a map keyed by class name, and file bytes in a
 * map keyed by URL, all under one mutex. Each operation logs a line in calls_, copies the injected
 * failure and applies its change while holding the lock. It then releases the lock before handing
 * the completion to the poster, so a completion never runs with the mutex held. increment and
 * remove share changeObject, which finds the record by objectId. insert, putFile and setFailure
 * let a caller seed data and errors directly, without going through the transport operations.
 */
#include "platform/services/InMemoryBackendTransport.h"

#include <algorithm>
#include <utility>

#include "platform/foundation/AtomicFile.h"

namespace vx {

namespace {

// Both values must hold the same alternative before their contents are compared.
bool valuesEqual(const BackendValue& a, const BackendValue& b) { return a.index() == b.index() && a == b; }

// An empty key list keeps the whole record. Otherwise the copy keeps every other field but only
// the named values and files. A key found in neither map is skipped, and one key can keep both a
// value and a file of that name.
BackendRecord selectKeys(const BackendRecord& record, const std::vector<std::string>& keys) {
    if (keys.empty()) return record;
    BackendRecord out = record;
    out.values.clear();
    out.files.clear();
    for (const auto& key : keys) {
        if (auto it = record.values.find(key); it != record.values.end()) out.values.insert(*it);
        if (auto it = record.files.find(key); it != record.files.end()) out.files.insert(*it);
    }
    return out;
}

}  // namespace

InMemoryBackendTransport::InMemoryBackendTransport(CompletionPoster poster, std::string installationId)
    : poster_(std::move(poster)), installationId_(std::move(installationId)) {}

// A transport built without a poster drops completions, but the operations still take effect.
template <class Fn>
void InMemoryBackendTransport::post(Fn fn) {
    if (poster_) poster_(std::move(fn));
}

// Works in a fixed order: filter by equalTo in stored order, sort, cut to limit, then project
// keys. Querying an unknown class leaves an empty list for it in classes_.
void InMemoryBackendTransport::query(const BackendQuery& q, RecordsCompletion completion) {
    std::vector<BackendRecord> found;
    std::optional<BackendError> error;
    {
        std::lock_guard lock(mutex_);
        calls_.push_back("query " + q.className);
        error = failure_;
        if (!error) {
            for (const auto& record : classes_[q.className]) {
                if (q.equalTo) {
                    const BackendValue* v = record.value(q.equalTo->first);
                    if (!v || !valuesEqual(*v, q.equalTo->second)) continue;
                }
                found.push_back(record);
            }
            if (!q.orderDescendingBy.empty()) {
                const std::string& key = q.orderDescendingBy;
                std::stable_sort(found.begin(), found.end(),
                                 [&](const BackendRecord& a, const BackendRecord& b) {
                                     // -1e300 is the fallback handed to number, so a record that
                                     // yields it sorts after records with ordinary numbers;
                                     // stable_sort keeps stored order among ties. Scores 5, none,
                                     // 9 come out as 9, 5, none.
                                     return a.number(key, -1e300) > b.number(key, -1e300);
                                 });
            }
            // A negative limit means no limit; a limit of 0 empties the result.
            if (q.limit >= 0 && found.size() > static_cast<size_t>(q.limit))
                found.resize(static_cast<size_t>(q.limit));
            // Projection comes after sorting so the sort key need not be among the selected keys.
            for (auto& record : found) record = selectKeys(record, q.selectKeys);
        }
    }
    // The error is the failure copied under the lock, so a later setFailure does not change what
    // this call reports.
    if (completion)
        post([completion = std::move(completion), found = std::move(found), error]() mutable {
            completion(std::move(found), error);
        });
}

void InMemoryBackendTransport::create(const std::string& className, const BackendValues& values,
                                      RecordCompletion completion) {
    std::optional<BackendRecord> created;
    std::optional<BackendError> error;
    {
        std::lock_guard lock(mutex_);
        calls_.push_back("create " + className);
        error = failure_;
        if (!error) {
            BackendRecord record;
            record.className = className;
            // Ids come from a counter shared with insert, giving "m1", "m2" and so on; the logical
            // clock starts at 1000, so the first record gets createdAt 1001.
            record.objectId = "m" + std::to_string(nextId_++);
            record.createdAt = ++clock_;
            record.values = values;
            // The stored record and the one handed to the completion are separate copies, so later
            // changes to the store do not reach the caller's copy.
            classes_[className].push_back(record);
            created = record;
        }
    }
    if (completion)
        post([completion = std::move(completion), created, error] { completion(created, error); });
}

void InMemoryBackendTransport::changeObject(const std::string& verb, const std::string& className,
                                            const std::string& objectId, const ObjectChange& change,
                                            DoneCompletion completion) {
    std::optional<BackendError> error;
    {
        std::lock_guard lock(mutex_);
        calls_.push_back(verb + " " + className);
        error = failure_;
        if (!error) {
            // operator[] gives an unknown class an empty list, so a missing class reports NotFound
            // just like a missing id.
            auto& list = classes_[className];
            auto it = std::find_if(list.begin(), list.end(),
                                   [&](const BackendRecord& r) { return r.objectId == objectId; });
            if (it == list.end())
                error = BackendError{BackendErrorCode::NotFound, "no object " + objectId};
            else
                change(list, it);
        }
    }
    if (completion) post([completion = std::move(completion), error] { completion(error); });
}

void InMemoryBackendTransport::increment(const std::string& className, const std::string& objectId,
                                         const std::string& key, double amount, DoneCompletion completion) {
    // Capturing key and amount by reference works because changeObject calls the lambda before
    // returning. A key with no number starts from the 0.0 fallback, so incrementing it by 3 stores
    // 3.
    changeObject(
        "increment", className, objectId,
        [&](std::vector<BackendRecord>&, std::vector<BackendRecord>::iterator it) {
            it->values[key] = it->number(key, 0.0) + amount;
        },
        std::move(completion));
}

void InMemoryBackendTransport::remove(const std::string& className, const std::string& objectId,
                                      DoneCompletion completion) {
    // Logged as "delete", the word setFailure's list uses.
    changeObject(
        "delete", className, objectId,
        [](std::vector<BackendRecord>& list, std::vector<BackendRecord>::iterator it) { list.erase(it); },
        std::move(completion));
}

// Copies the bytes out under the lock and writes the file after releasing it. Unlike the other
// operations it returns its error directly instead of posting a completion.
std::optional<BackendError> InMemoryBackendTransport::download(const std::string& url,
                                                               const std::filesystem::path& destination,
                                                               uint64_t maxBytes) {
    std::string bytes;
    {
        std::lock_guard lock(mutex_);
        calls_.push_back("download " + url);
        if (failure_) return failure_;
        auto it = files_.find(url);
        if (it == files_.end()) return BackendError{BackendErrorCode::Server, "no file at " + url};
        bytes = it->second;
    }
    // The cap is checked before anything is written: with maxBytes 10 and 11 stored bytes this
    // returns BadAnswer and destination is left untouched.
    if (bytes.size() > maxBytes) return BackendError{BackendErrorCode::BadAnswer, "file too large"};
    if (!writeFileAtomically(destination, bytes))
        return BackendError{BackendErrorCode::Io, "cannot write " + destination.string()};
    return std::nullopt;
}

// Keeps a preset objectId and a nonzero createdAt, otherwise draws from the same counters as
// create. It is not logged and ignores failure_. A preset id that repeats an existing one is
// stored anyway, and changeObject then acts on the first match.
BackendRecord InMemoryBackendTransport::insert(BackendRecord record) {
    std::lock_guard lock(mutex_);
    if (record.objectId.empty()) record.objectId = "m" + std::to_string(nextId_++);
    if (record.createdAt == 0) record.createdAt = ++clock_;
    classes_[record.className].push_back(record);
    return record;
}

// Uses find rather than operator[] because the method is const; an unknown class gives an empty
// vector.
std::vector<BackendRecord> InMemoryBackendTransport::records(const std::string& className) const {
    std::lock_guard lock(mutex_);
    auto it = classes_.find(className);
    return it == classes_.end() ? std::vector<BackendRecord>{} : it->second;
}

void InMemoryBackendTransport::putFile(const std::string& url, std::string bytes) {
    std::lock_guard lock(mutex_);
    files_[url] = std::move(bytes);
}

void InMemoryBackendTransport::removeFile(const std::string& url) {
    std::lock_guard lock(mutex_);
    files_.erase(url);
}

std::vector<std::string> InMemoryBackendTransport::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void InMemoryBackendTransport::clearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

// Passing std::nullopt clears the failure.
void InMemoryBackendTransport::setFailure(std::optional<BackendError> error) {
    std::lock_guard lock(mutex_);
    failure_ = std::move(error);
}

}  // namespace vx
