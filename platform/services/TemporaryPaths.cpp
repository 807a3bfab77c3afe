/*
 * Builds a mkstemp or mkdtemp template inside the given folder and lets the C library replace the
 * six X's with a unique suffix. Returns the created path, or an empty path on failure.
 */
#include "platform/services/TemporaryPaths.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace vx {

namespace {

std::vector<char> templateFor(const std::filesystem::path& folder, const std::string& stem) {
    std::string pattern = (folder / ("." + stem + ".tmp-XXXXXX")).string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    // mkstemp and mkdtemp rewrite the buffer in place, so it must be writable and NUL-terminated.
    buf.push_back('\0');
    return buf;
}

}  // namespace

std::filesystem::path createTemporaryFile(const std::filesystem::path& folder, const std::string& stem) {
    auto buf = templateFor(folder, stem);
    int fd = ::mkstemp(buf.data());
    if (fd < 0) return {};
    ::close(fd);
    return std::filesystem::path(buf.data());
}

std::filesystem::path createTemporaryFolder(const std::filesystem::path& folder, const std::string& stem) {
    auto buf = templateFor(folder, stem);
    if (!::mkdtemp(buf.data())) return {};
    return std::filesystem::path(buf.data());
}

}  // namespace vx
