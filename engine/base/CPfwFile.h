#pragma once
// CPfwFile: the engine's file object, a thin wrapper of a C standard-library stream.
//
// Open modes: the low two bits choose the access, bit 3 (8) asks for binary mode.
//   0 read ("r")  1 read ("r"/"rb")  2 write, create or replace ("w"/"wb")  3 read and write an existing
//   file ("r+"/"r+b"). The engine uses 9 (binary read) and 10 (binary write).
// A file opened for writing (low bits 2) is written through the atomic file writer: a temporary file in
// the same folder replaces the named file only when it is closed after every write succeeded; otherwise
// the old file stays whole and Close answers false.

#include <cstdint>
#include <cstdio>
#include <memory>

namespace vx {
class AtomicFileWriter;
}

namespace tavo::ivelmorantix {

class CPfwFile {
  public:
    static constexpr int kModeRead = 0;
    static constexpr int kModeReadText = 1;
    static constexpr int kModeWrite = 2;
    static constexpr int kModeReadWrite = 3;
    static constexpr int kModeBinary = 8;
    static constexpr int kModeBinaryRead = kModeBinary | kModeReadText;  // 9
    static constexpr int kModeBinaryWrite = kModeBinary | kModeWrite;    // 10

    // Seek origins.
    static constexpr int kSeekCurrent = 0;
    static constexpr int kSeekEnd = 1;
    static constexpr int kSeekStart = 2;

    CPfwFile();
    CPfwFile(const CPfwFile&) = delete;
    CPfwFile& operator=(const CPfwFile&) = delete;
    // Closes an open file.
    virtual ~CPfwFile();

    // Closes an open file first, then opens path with the mode's stream mode; true when a stream was
    // obtained.
    virtual bool Open(const char* path, int mode);
    // False when no file is open or closing (for a written file: committing it) fails.
    virtual bool Close();
    // Bytes read, up to count; 0 when no file is open, buffer is absent or count is 0 or less.
    virtual int Read(void* buffer, int count);
    // Bytes written; the same guards as Read.
    virtual int Write(const void* buffer, int count);
    // Origin 2 positions from the start, 1 from the end, any other value from the current position.
    virtual bool Seek(int offset, int origin);
    virtual bool IsOpen();

    // The file's size in bytes; -1 when the path cannot be examined.
    static int64_t GetFileSize(const char* path);

    // The stream mode of an open mode ("r", "rb", "w", "wb", "r+", "r+b").
    static const char* StreamMode(int mode);

  private:
    bool OpenForReplace(const char* path);

    std::FILE* stream_ = nullptr;
    std::unique_ptr<vx::AtomicFileWriter> writer_;  // write mode: the file being written
};

}  // namespace tavo::ivelmorantix
