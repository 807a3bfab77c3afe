// VMXErrorReporter: a process-wide record of internal error codes; each code is kept once.
// Nothing is shown or sent; the list lives until the process ends.
//
//   VMXErrorReporter::reportError(VMXInternalErrorLibraryMove);
//   bool seen = VMXErrorReporter::sharedInstance().isAlreadyReported(VMXInternalErrorLibraryMove);
//   std::string v = VMXErrorReporter::versionString();   // the app's short version, e.g. "1.7.0"
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

enum VMXInternalErrorCode : int32_t {
    // Moving the user-bank library into the shared container (after the copy and after the removal).
    VMXInternalErrorLibraryMove = 25,
};

class VMXErrorReporter {
  public:
    static VMXErrorReporter& sharedInstance();
    static void reportError(VMXInternalErrorCode code);
    static std::string versionString();

    // true when the code is already listed; otherwise lists it and answers false.
    bool isAlreadyReported(VMXInternalErrorCode code);
    std::vector<VMXInternalErrorCode> reportedErrors() const;
    void setReportedErrors(std::vector<VMXInternalErrorCode> codes);

  private:
    mutable std::mutex mutex_;
    std::vector<VMXInternalErrorCode> reported_;
};
