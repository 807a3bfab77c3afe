// Atomic file writes and bounded reads: the one way this program replaces a file.
//
//   std::string error;
//   if (!vx::writeFileAtomically(path, bytes, &error)) report(error);   // old file left whole
//   std::optional<std::string> text = vx::readFileLimited(path, 1 << 20);  // nullopt: missing/too big
//
//   vx::AtomicFileWriter out(path);          // a file written piece by piece (and seeked in)
//   std::fwrite(data, 1, n, out.stream());
//   if (!out.commit(&error)) report(error);  // old file left whole
//
// The new contents go to a temporary file in the same folder, which is flushed to disk and then renamed
// over the target, so a reader sees either the old file or the new one, never a mix. The folder must
// exist. The new file keeps the permissions of the file it replaces (0644 for a new one). On any failure,
// or when a writer is destroyed without commit, the temporary file is removed and the old file stays as
// it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr);

// How many files this process has replaced so far (a test's cheap way to see that something was written).
uint64_t atomicFileCommits();

// The whole file, or nullopt when it cannot be read or is larger than maxBytes.
std::optional<std::string> readFileLimited(const std::filesystem::path& path, size_t maxBytes);

class AtomicFileWriter {
  public:
    // Opens the temporary file (binary); isOpen() tells whether that worked, and error() why not.
    explicit AtomicFileWriter(std::filesystem::path path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool isOpen() const { return stream_ != nullptr; }
    // The temporary file's stream (null when not open). Not to be closed by the caller.
    std::FILE* stream() const { return stream_; }
    // A failed write through the stream that the writer should know of: commit then fails.
    void markFailed() { failed_ = true; }
    // Flushes and syncs the temporary file, then renames it over the target; false (with the old file
    // whole) when anything fails or the writer is not open. The writer is closed afterwards.
    bool commit(std::string* error = nullptr);
    // Closes and removes the temporary file; the target is left as it was.
    void abandon();
    const std::string& error() const { return error_; }

  private:
    std::filesystem::path path_;
    std::string tempPath_;
    std::FILE* stream_ = nullptr;
    bool failed_ = false;
    std::string error_;
};

}  // namespace vx
