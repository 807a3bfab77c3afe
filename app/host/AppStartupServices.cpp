/*
 * Implements the startup services by recording rather than doing: each method appends the names of
 * the calls it covers, in call order, to a list guarded by a mutex.
 */
#include "app/host/AppStartupServices.h"

void RecordingStartupServices::prepareBackendClient() {
    record("VMXParse::prepareInstance");
    record("VMXParse::sharedInstance");
}

void RecordingStartupServices::fetchBackendResources() { record("VMXParse::fetch"); }

void RecordingStartupServices::prepareEditBuffer() { record("R5EditBuffer::prepareInstance"); }

// Returns a copy made under the lock, so a reader on another thread gets a whole list.
std::vector<std::string> RecordingStartupServices::calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

void RecordingStartupServices::record(const char* call) {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.emplace_back(call);
}
