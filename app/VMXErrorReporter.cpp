/*
 * Keeps a mutex-guarded list of error codes in one function-local static reporter; reportError
 * only records a code through isAlreadyReported and discards whether it was new.
 */
#include "app/VMXErrorReporter.h"

#include <algorithm>

#include "platform/foundation/Bundle.h"

VMXErrorReporter& VMXErrorReporter::sharedInstance() {
    static VMXErrorReporter reporter;
    return reporter;
}

void VMXErrorReporter::reportError(VMXInternalErrorCode code) {
    (void)sharedInstance().isAlreadyReported(code);
}

std::string VMXErrorReporter::versionString() {
    auto v = vx::Bundle::mainBundle().objectForInfoDictionaryKey("CFBundleShortVersionString");
    return v ? v->stringValue() : std::string();
}

bool VMXErrorReporter::isAlreadyReported(VMXInternalErrorCode code) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Linear search; a repeated code returns true without being added again.
    if (std::find(reported_.begin(), reported_.end(), code) != reported_.end()) return true;
    reported_.push_back(code);
    return false;
}

std::vector<VMXInternalErrorCode> VMXErrorReporter::reportedErrors() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return reported_;
}

void VMXErrorReporter::setReportedErrors(std::vector<VMXInternalErrorCode> codes) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The given list replaces the record as it is; duplicates in it are kept.
    reported_ = std::move(codes);
}
