#include "platform/uikit/URLOpener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool isExecutableFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

// In the grandchild: only async-signal-safe calls from here to exec.
[[noreturn]] void execDetached(const char* path, char* const argv[], int errorPipe) {
    // The error pipe moves to descriptor 3 (still closed on exec) before the standard streams are set,
    // so that neither can take the other's place; everything above 3 is closed.
    if (errorPipe != 3) {
        if (::dup3(errorPipe, 3, O_CLOEXEC) != 3) ::_exit(127);
        errorPipe = 3;
    }
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
    }
    ::close_range(4, ~0u, 0);
    ::execv(path, argv);
    const int error = errno;
    (void)!::write(errorPipe, &error, sizeof error);
    ::_exit(127);
}

}  // namespace

ExecURLOpener::ExecURLOpener(std::string program) : program_(std::move(program)) {}

std::optional<fs::path> ExecURLOpener::programPath() const {
    if (program_.empty()) return std::nullopt;
    if (program_.find('/') != std::string::npos)
        return isExecutableFile(program_) ? std::optional<fs::path>(program_) : std::nullopt;
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const size_t colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        if (!dir.empty() && dir.front() == '/') {
            fs::path candidate = fs::path(dir) / program_;
            if (isExecutableFile(candidate)) return candidate;
        }
        if (colon == std::string_view::npos) return std::nullopt;
        dirs.remove_prefix(colon + 1);
    }
}

bool ExecURLOpener::open(const std::string& url) {
    const auto program = programPath();
    if (!program || url.empty()) return false;
    // Everything the children need is made before the fork.
    std::string path = program->string();
    std::string arg = url;
    char* argv[] = {path.data(), arg.data(), nullptr};
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipe[0]);
        ::close(pipe[1]);
        return false;
    }
    if (child == 0) {
        // The middle process starts a session, forks the opener and leaves at once, so the opener is
        // adopted by init and never becomes our zombie.
        ::close(pipe[0]);
        ::setsid();
        const pid_t opener = ::fork();
        if (opener == 0) execDetached(argv[0], argv, pipe[1]);
        if (opener < 0) {
            const int error = errno;
            (void)!::write(pipe[1], &error, sizeof error);
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The pipe closes without a word when exec succeeded; an errno arrives when it failed.
    int error = 0;
    ssize_t got;
    do {
        got = ::read(pipe[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(pipe[0]);
    return got == 0;
}
