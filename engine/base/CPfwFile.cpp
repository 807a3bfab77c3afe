/*
 * Wraps a C stream that is opened according to the mode bits. Write mode gets its stream from an
 * atomic writer instead of fopen, and Close either closes the stream or commits the writer. Reads,
 * writes and seeks all work on whichever stream is open.
 */
#include "engine/base/CPfwFile.h"

#include <sys/stat.h>

#include "platform/foundation/AtomicFile.h"

namespace tavo::ivelmorantix {

CPfwFile::CPfwFile() = default;

CPfwFile::~CPfwFile() {
    // Closing here also commits a file that is still open for writing.
    if (stream_) Close();
}

const char* CPfwFile::StreamMode(int mode) {
    const bool binary = (mode & kModeBinary) != 0;
    switch (mode & 3) {
        case kModeRead:
            // Mode 0 reads in text mode even when the binary bit is set.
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
    // Write mode never reaches fopen, because the writer supplies the stream.
    if ((mode & 3) == kModeWrite) return OpenForReplace(path);
    stream_ = std::fopen(path, StreamMode(mode));
    return stream_ != nullptr;
}

bool CPfwFile::OpenForReplace(const char* path) {
    auto writer = std::make_unique<vx::AtomicFileWriter>(path);
    if (!writer->isOpen()) return false;
    writer_ = std::move(writer);
    stream_ = writer_->stream();
    return true;
}

bool CPfwFile::Close() {
    if (!stream_) return false;
    std::FILE* stream = stream_;
    // The stream is forgotten before it is closed or committed, so a second Close answers false.
    stream_ = nullptr;
    if (!writer_) return std::fclose(stream) == 0;
    // The writer owns a written file's stream: it closes it and puts the file in place, or leaves the
    // old one whole.
    const bool ok = writer_->commit();
    writer_.reset();
    return ok;
}

int CPfwFile::Read(void* buffer, int count) {
    if (!stream_ || !buffer || count <= 0) return 0;
    return static_cast<int>(std::fread(buffer, 1, static_cast<size_t>(count), stream_));
}

int CPfwFile::Write(const void* buffer, int count) {
    if (!stream_ || !buffer || count <= 0) return 0;
    const size_t written = std::fwrite(buffer, 1, static_cast<size_t>(count), stream_);
    // A short write marks the writer failed, so the later commit keeps the old file.
    if (written != static_cast<size_t>(count) && writer_) writer_->markFailed();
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
    // The size comes from stat on the path, so the file need not be open.
    return static_cast<int64_t>(st.st_size);
}

}  // namespace tavo::ivelmorantix
