#include "platform/services/CrashReporter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/foundation/AppFolders.h"

namespace vx {

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr size_t kPathCapacity = 4096;
constexpr int kMaxFrames = 64;

// Written before the handlers are installed, read only by the handler.
char gLogPath[kPathCapacity] = {};
void* gFrames[kMaxFrames];
char gAltStack[64 * 1024];

// Appends the decimal digits of value; returns the new end.
char* appendNumber(char* out, char* end, unsigned long value) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0 && n < 24);
    while (n > 0 && out < end) *out++ = digits[--n];
    return out;
}

char* appendText(char* out, char* end, const char* text) {
    while (*text != '\0' && out < end) *out++ = *text++;
    return out;
}

void onFatalSignal(int signal, siginfo_t* info, void*) {
    const int saved = errno;
    const int fd = ::open(gLogPath, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd >= 0) {
        char line[256];
        char* end = line + sizeof line;
        char* p = appendText(line, end, "crash: signal ");
        p = appendNumber(p, end, static_cast<unsigned long>(signal));
        p = appendText(p, end, " (");
        p = appendText(p, end, sigabbrev_np(signal) ? sigabbrev_np(signal) : "?");
        p = appendText(p, end, ") at time ");
        p = appendNumber(p, end, static_cast<unsigned long>(::time(nullptr)));
        p = appendText(p, end, ", address 0x");
        const auto address = reinterpret_cast<uintptr_t>(info ? info->si_addr : nullptr);
        for (int shift = 60; shift >= 0 && p < end; shift -= 4)
            *p++ = "0123456789abcdef"[(address >> shift) & 0xF];
        p = appendText(p, end, "\n");
        [[maybe_unused]] ssize_t written = ::write(fd, line, static_cast<size_t>(p - line));
        const int frames = ::backtrace(gFrames, kMaxFrames);
        ::backtrace_symbols_fd(gFrames, frames, fd);
        written = ::write(fd, "\n", 1);
        ::close(fd);
    }
    errno = saved;
    // SA_RESETHAND put the default action back: returning re-runs the faulting instruction, and a
    // raised or sent signal is raised again to end the process the usual way.
    if (info == nullptr || info->si_code <= 0) ::raise(signal);
}

}  // namespace

CrashReporter& CrashReporter::sharedReporter() {
    static CrashReporter reporter;
    return reporter;
}

void CrashReporter::configure() { configure(AppFolders::dataRoot() / "crash.log"); }

void CrashReporter::configure(const std::filesystem::path& logFile) {
    const std::string path = logFile.string();
    if (path.size() >= kPathCapacity) return;
    std::error_code ec;
    std::filesystem::create_directories(logFile.parent_path(), ec);
    std::memcpy(gLogPath, path.c_str(), path.size() + 1);
    // Loads the unwinder now: the first call may allocate, which a handler must not.
    ::backtrace(gFrames, 1);

    stack_t stack{};
    stack.ss_sp = gAltStack;
    stack.ss_size = sizeof gAltStack;
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_sigaction = &onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : kFatalSignals) ::sigaction(signal, &action, nullptr);
    configured_ = true;
}

std::filesystem::path CrashReporter::logFile() const { return gLogPath; }

}  // namespace vx
