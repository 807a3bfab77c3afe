/*
 * Replaces files by writing a hidden temporary sibling, syncing it to disk and renaming it over
 * the target; it also reads whole files up to a size limit. An AtomicFileWriter owns its temporary
 * file from construction until commit() or abandon(). writeFileAtomically() uses one writer for a
 * single buffer. A process-wide counter records each successful commit.
 */
#include "platform/foundation/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

namespace vx {

namespace {

std::string describe(const std::string& what) { return what + ": " + std::strerror(errno); }

std::filesystem::path folderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path path) : path_(std::move(path)) {
    const std::filesystem::path folder = folderOf(path_);
    // The temporary name is "." + filename + ".tmp-XXXXXX" in the target's folder, so "/d/a.json"
    // gives something like "/d/.a.json.tmp-Ab12Cd". Keeping it in the same folder keeps the later
    // rename on one file system.
    std::string tempName = ".";
    tempName.append(path_.filename().string()).append(".tmp-XXXXXX");
    const std::string pattern = (folder / tempName).string();
    // mkstemp rewrites the X's in place, so it needs a writable, NUL-terminated copy of the
    // pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        error_ = describe("cannot create a temporary file in " + folder.string());
        return;
    }
    struct stat st {};
    // Copies the mode bits of an existing target (07777 keeps setuid, setgid and sticky as well),
    // else uses 0644. mkstemp itself creates the file as 0600.
    fchmod(fd, ::stat(path_.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
    stream_ = fdopen(fd, "wb");
    if (stream_ == nullptr) {
        error_ = describe("cannot open " + std::string(name.data()));
        ::close(fd);
        ::unlink(name.data());
        return;
    }
    tempPath_ = name.data();
}

AtomicFileWriter::~AtomicFileWriter() { abandon(); }

void AtomicFileWriter::abandon() {
    // Also returns at once after commit(), which has already cleared stream_. This keeps the
    // destructor from unlinking the temporary name again.
    if (stream_ == nullptr) return;
    std::fclose(stream_);
    stream_ = nullptr;
    ::unlink(tempPath_.c_str());
}

namespace {
std::atomic<uint64_t> commits{0};
}  // namespace

uint64_t atomicFileCommits() { return commits.load(std::memory_order_relaxed); }

bool AtomicFileWriter::commit(std::string* error) {
    if (stream_ == nullptr) {
        if (error) *error = error_.empty() ? "the file is not open" : error_;
        return false;
    }
    // failed_ comes from markFailed(), while ferror catches write errors the stream recorded on
    // its own.
    bool ok = !failed_ && std::ferror(stream_) == 0;
    if (!ok) error_ = "cannot write " + tempPath_;
    if (ok && (std::fflush(stream_) != 0 || fsync(fileno(stream_)) != 0)) {
        error_ = describe("cannot flush " + tempPath_);
        ok = false;
    }
    // The stream is gone after fclose whatever it answers; it is never closed twice.
    if (std::fclose(stream_) != 0 && ok) {
        error_ = describe("cannot close " + tempPath_);
        ok = false;
    }
    stream_ = nullptr;
    // The rename runs only when every earlier step succeeded; on any failure the target is never
    // touched.
    if (ok && std::rename(tempPath_.c_str(), path_.c_str()) != 0) {
        error_ = describe("cannot rename over " + path_.string());
        ok = false;
    }
    if (!ok) {
        ::unlink(tempPath_.c_str());
        if (error) *error = error_;
        return false;
    }
    // Counted before the folder sync. That sync's result is ignored and never turns a finished
    // rename into a failure.
    commits.fetch_add(1, std::memory_order_relaxed);
    // Make the rename itself durable.
    const int dirFd = ::open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    AtomicFileWriter out(path);
    if (!out.isOpen()) {
        if (error) *error = out.error();
        return false;
    }
    // An empty buffer writes nothing and still commits, leaving an empty file.
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), out.stream()) != bytes.size())
        out.markFailed();
    return out.commit(error);
}

std::optional<std::string> readFileLimited(const std::filesystem::path& path, size_t maxBytes) {
    std::error_code ec;
    // Also nullopt for a missing path, a folder or a device; a symlink to a regular file is
    // followed.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size > maxBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data(static_cast<size_t>(size), '\0');
    in.read(data.data(), static_cast<std::streamsize>(size));
    // A file that shrinks between file_size and the read gives a short count, and so nullopt.
    if (static_cast<uint64_t>(in.gcount()) != size) return std::nullopt;
    return data;
}

}  // namespace vx
