// FileInDocuments: one file of the Documents folder as a list shows it: its path, its name with and
// without extension, and its modification date read from the file system whenever the path is set.
//
//   auto f = FileInDocuments::fileWithURL(docs / "Song.vmx");   // nullptr: missing or a folder
//   f->name();            // "Song"
//   f->modifiedDate();    // std::nullopt when the attributes cannot be read
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace vx {

class FileInDocuments {
  public:
    using Date = std::chrono::system_clock::time_point;

    // A record for an existing file that is not a folder, else nullptr.
    static std::shared_ptr<FileInDocuments> fileWithURL(const std::filesystem::path& url);
    static bool isValid(const std::filesystem::path& url);

    explicit FileInDocuments(const std::filesystem::path& url);  // initWithURL:

    const std::filesystem::path& URL() const { return url_; }
    void setURL(const std::filesystem::path& url);  // reads the modification date again
    std::string fileName() const;                   // last path component
    std::string name() const;                       // last path component without extension
    const std::optional<Date>& modifiedDate() const { return modified_; }

    // A new record for the same path (nullptr once the file has gone).
    std::shared_ptr<FileInDocuments> copy() const { return fileWithURL(url_); }

  private:
    std::filesystem::path url_;
    std::optional<Date> modified_;
};

}  // namespace vx
