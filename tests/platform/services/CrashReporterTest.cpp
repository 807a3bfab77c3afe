// The crash log: a process that dies of a fatal signal leaves one report in the log and still dies of
// that signal (its exit status and core dump are not hidden).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services/CrashReporter.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file into a string; a missing file gives an empty string.
std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(CrashReporter, AFatalSignalIsLoggedAndStillEndsTheProcess) {
    struct Case {
        int signal;
        const char* line;
    } cases[] = {
        {SIGABRT, "crash: signal 6 (ABRT)"},
        {SIGSEGV, "crash: signal 11 (SEGV)"},
        {SIGFPE, "crash: signal 8 (FPE)"},
    };
    const fs::path dir = fs::path(VX_TEST_OUT_DIR) / "crash-log";
    // Clears earlier runs, so each log read below holds only this run's reports.
    fs::remove_all(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Each signal gets its own folder, so a case's log holds only its own report.
        const fs::path log = dir / (std::to_string(c.signal) + "/crash.log");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child configures the shared reporter and raises the signal. _exit runs only if the
        // signal returned, and the WIFSIGNALED check then fails.
        if (child == 0) {
            vx::CrashReporter::sharedReporter().configure(log);
            raise(c.signal);
            _exit(0);  // not reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The child must end by the signal itself, not by an exit code, which shows the reporter
        // lets the signal through after writing.
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
        EXPECT_EQ(WTERMSIG(status), c.signal);
        const std::string text = readAll(log);
        // rfind at position 0 checks that the log starts with the expected line.
        EXPECT_EQ(text.rfind(c.line, 0), 0u) << text;
        EXPECT_NE(text.find('\n'), std::string::npos);
    }
}

// Two children write to the same log path. The second report must be added after the first, not
// replace it, so exactly two "crash: signal" markers appear.
TEST(CrashReporter, ReportsAppendToTheLog) {
    const fs::path log = fs::path(VX_TEST_OUT_DIR) / "crash-log-twice" / "crash.log";
    fs::remove_all(log.parent_path());
    for (int i = 0; i < 2; ++i) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            vx::CrashReporter::sharedReporter().configure(log);
            raise(SIGABRT);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
    }
    const std::string text = readAll(log);
    size_t reports = 0;
    // Each search starts one past the previous hit, so every occurrence is counted.
    for (size_t at = text.find("crash: signal"); at != std::string::npos;
         at = text.find("crash: signal", at + 1))
        ++reports;
    EXPECT_EQ(reports, 2u);
}
