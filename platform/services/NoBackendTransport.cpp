/*
 * Stands in for a backend that is switched off. Every asynchronous operation posts its completion
 * with a Disabled error and no data, and download returns that error at once. Nothing is stored or
 * sent.
 */
#include <utility>

#include "platform/services/BackendTransport.h"

namespace vx {

// Built anew for each call, so every completion gets its own error value.
BackendError disabledError() { return {BackendErrorCode::Disabled, "disabled"}; }

NoBackendTransport::NoBackendTransport(CompletionPoster poster) : poster_(std::move(poster)) {}

// The completion is dropped when either it or the poster is empty.
void NoBackendTransport::query(const BackendQuery&, RecordsCompletion completion) {
    if (completion && poster_)
        poster_([completion = std::move(completion)] { completion({}, disabledError()); });
}

void NoBackendTransport::create(const std::string&, const BackendValues&, RecordCompletion completion) {
    if (completion && poster_)
        poster_([completion = std::move(completion)] { completion(std::nullopt, disabledError()); });
}

void NoBackendTransport::increment(const std::string&, const std::string&, const std::string&, double,
                                   DoneCompletion completion) {
    if (completion && poster_) poster_([completion = std::move(completion)] { completion(disabledError()); });
}

void NoBackendTransport::remove(const std::string&, const std::string&, DoneCompletion completion) {
    if (completion && poster_) poster_([completion = std::move(completion)] { completion(disabledError()); });
}

std::optional<BackendError> NoBackendTransport::download(const std::string&, const std::filesystem::path&,
                                                         uint64_t) {
    return disabledError();
}

}  // namespace vx
