/*
 * Writes whole files through a temporary sibling and creates named temporary files and folders.
 * All three build a "<folder>/.<stem>.tmp-XXXXXX" template and let mkstemp or mkdtemp replace the
 * Xs. writeFileAtomically fills that file, makes it durable with fsync, then renames it over the
 * target. Because the temporary file sits in the target's folder, the rename stays within one
 * filesystem.
 */
#include "platform/services/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace vx {

namespace {

// mkstemp and mkdtemp rewrite the Xs in place, so the pattern must be a writable, NUL-terminated
// buffer. For "docs/a.txt" the template is "docs/.a.txt.tmp-XXXXXX".
std::vector<char> templateFor(const std::filesystem::path& folder, const std::string& stem)
{
    std::string pattern = (folder / ("." + stem + ".tmp-XXXXXX")).string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    return buf;
}

} // namespace

std::filesystem::path createTemporaryFile(const std::filesystem::path& folder, const std::string& stem)
{
    auto buf = templateFor(folder, stem);
    int fd = ::mkstemp(buf.data());
    if (fd < 0)
        return {};
    ::close(fd);
    return std::filesystem::path(buf.data());
}

std::filesystem::path createTemporaryFolder(const std::filesystem::path& folder, const std::string& stem)
{
    auto buf = templateFor(folder, stem);
    if (!::mkdtemp(buf.data()))
        return {};
    return std::filesystem::path(buf.data());
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes)
{
    std::filesystem::path folder = path.parent_path();
    // A bare filename has an empty parent, so the temporary file goes in the current folder.
    if (folder.empty())
        folder = ".";
    auto buf = templateFor(folder, path.filename().string());
    int fd = ::mkstemp(buf.data());
    if (fd < 0)
        return false;
    std::filesystem::path temp(buf.data());
    bool ok = true;
    size_t done = 0;
    while (ok && done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A write interrupted by a signal is retried. Partial writes advance `done`, and a
        // zero-byte write counts as failure so the loop cannot spin.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ok = false;
        else
            done += static_cast<size_t>(n);
    }
    // mkstemp creates files with mode 0600, so the permissions are widened before the file
    // replaces the target.
    if (ok && ::fchmod(fd, 0644) != 0)
        ok = false;
    if (ok && ::fsync(fd) != 0)
        ok = false;
    // close is checked even after an earlier failure, and its error also fails the write. The
    // rename runs only when every step succeeded.
    if (::close(fd) != 0)
        ok = false;
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0)
        ok = false;
    if (!ok) {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing.
        std::filesystem::remove(temp, ec);
    }
    return ok;
}

} // namespace vx
