#include "engine/base/CPfwFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace tavo::ivelmorantix {

CPfwFile::~CPfwFile() {
    if (stream_) Close();
}

const char* CPfwFile::StreamMode(int mode) {
    const bool binary = (mode & kModeBinary) != 0;
    switch (mode & 3) {
        case kModeRead:
            return "r";
        case kModeReadText:
            return binary ? "rb" : "r";
        case kModeWrite:
            return binary ? "wb" : "w";
        default:
            return binary ? "r+b" : "r+";
    }
}

bool CPfwFile::Open(const char* path, int mode) {
    if (stream_) Close();
    if (!path) return false;
    if ((mode & 3) == kModeWrite) return OpenForReplace(path, (mode & kModeBinary) != 0);
    stream_ = std::fopen(path, StreamMode(mode));
    return stream_ != nullptr;
}

bool CPfwFile::OpenForReplace(const char* path, bool binary) {
    std::string target(path);
    std::vector<char> temp(target.begin(), target.end());
    const char suffix[] = ".tmp-XXXXXX";
    temp.insert(temp.end(), suffix, suffix + sizeof(suffix));  // with the terminating zero
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    // Keep the permissions of the file being replaced; a new file gets the usual 0644.
    struct stat st {};
    fchmod(fd, ::stat(path, &st) == 0 ? (st.st_mode & 07777) : 0644);
    stream_ = fdopen(fd, binary ? "wb" : "w");
    if (!stream_) {
        ::close(fd);
        ::unlink(temp.data());
        return false;
    }
    targetPath_ = std::move(target);
    tempPath_ = temp.data();
    writeFailed_ = false;
    return true;
}

bool CPfwFile::Close() {
    if (!stream_) return false;
    const bool replacing = !tempPath_.empty();
    bool ok = true;
    if (replacing) {
        ok = std::fflush(stream_) == 0 && fsync(fileno(stream_)) == 0 && !writeFailed_;
    }
    // The stream is gone after fclose whatever it answers; it is never closed twice.
    if (std::fclose(stream_) != 0) ok = false;
    stream_ = nullptr;
    if (replacing) {
        if (ok && std::rename(tempPath_.c_str(), targetPath_.c_str()) != 0) ok = false;
        if (!ok) ::unlink(tempPath_.c_str());
        tempPath_.clear();
        targetPath_.clear();
        writeFailed_ = false;
    }
    return ok;
}

int CPfwFile::Read(void* buffer, int count) {
    if (!stream_ || !buffer || count <= 0) return 0;
    return static_cast<int>(std::fread(buffer, 1, static_cast<size_t>(count), stream_));
}

int CPfwFile::Write(const void* buffer, int count) {
    if (!stream_ || !buffer || count <= 0) return 0;
    const size_t written = std::fwrite(buffer, 1, static_cast<size_t>(count), stream_);
    if (written != static_cast<size_t>(count)) writeFailed_ = true;
    return static_cast<int>(written);
}

bool CPfwFile::Seek(int offset, int origin) {
    if (!stream_) return false;
    const int whence = origin == kSeekStart ? SEEK_SET : origin == kSeekEnd ? SEEK_END : SEEK_CUR;
    return fseeko(stream_, static_cast<off_t>(offset), whence) == 0;
}

bool CPfwFile::IsOpen() { return stream_ != nullptr; }

int64_t CPfwFile::GetFileSize(const char* path) {
    struct stat st {};
    if (!path || ::stat(path, &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

}  // namespace tavo::ivelmorantix
