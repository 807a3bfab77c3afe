// CrashReporter: the app's crash log. configure() installs handlers for the fatal signals (SIGSEGV,
// SIGBUS, SIGILL, SIGFPE, SIGABRT) that append one report to a log file of ours and then let the signal
// end the process as it would have (the default action, so the exit status and any core dump stay
// the same). Nothing leaves the machine.
//
//   vx::CrashReporter::sharedReporter().configure();          // <data folder>/crash.log
//   vx::CrashReporter::sharedReporter().configure(path);      // tests: a file of their own
//
// The handler is async-signal-safe: the path is fixed beforehand, the report is built in a static
// buffer and written with open/write/close; the stack is written by backtrace_symbols_fd, loaded before
// any crash, on an alternate signal stack (a stack overflow still gets its report).
#pragma once

#include <filesystem>

namespace vx {

class CrashReporter {
  public:
    static CrashReporter& sharedReporter();

    // Installs the handlers (again, with the new path, when called twice).
    void configure();
    void configure(const std::filesystem::path& logFile);
    bool configured() const { return configured_; }
    // The log the next crash is written to.
    std::filesystem::path logFile() const;

  private:
    CrashReporter() = default;
    bool configured_ = false;
};

}  // namespace vx
