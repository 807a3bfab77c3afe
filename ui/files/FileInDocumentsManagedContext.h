// FileInDocumentsManagedContext: a list of the files of some folders (not recursive) whose extension is
// one of a set, filtered by a query, sorted, and kept in step with the renames and removals made through
// it. Each successful rename posts "file_updated", each removal "file_remove" (object: the list; user
// info "FIDDUIIndexPath": section 0 and the file's row before the change).
//
//   FileInDocumentsManagedContext list({"syx"});          // the Documents folder
//   list.fetch("", FileInDocumentsManagedContext::kSortByName);
//   list.addObserver(this);                               // a FileInDocumentsObserver
//   std::string path = list.renameFileAt(0, "Kit.syx");   // the old name (no extension) when refused
//
// Renames take one plain file name: an empty name, ".", "..", a name with "/" or a zero byte is refused,
// so a rename never leaves the file's folder. A rename never replaces another file. Main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/FileInDocuments.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/NSIndexPath.h"

namespace vx {

inline constexpr const char* kFileInDocumentsUpdated = "file_updated";
inline constexpr const char* kFileInDocumentsRemoved = "file_remove";
inline constexpr const char* kFileInDocumentsIndexPathKey = "FIDDUIIndexPath";

// Registered with addObserver; its registrations end with it.
class FileInDocumentsObserver {
  public:
    virtual ~FileInDocumentsObserver() = default;
    virtual void fileInDocumentsFileWasUpdated(const vx::Notification& notification) { (void)notification; }
    virtual void fileInDocumentsFileWasRemoved(const vx::Notification& notification) { (void)notification; }

  private:
    friend class FileInDocumentsManagedContext;
    vx::ObserverToken updated_, removed_;
};

class FileInDocumentsManagedContext {
  public:
    static constexpr int kSortByDate = 0;  // newest first; files without a date last
    static constexpr int kSortByName = 1;  // file name with extension, byte order

    // initWithExtenstions: the Documents folder.
    explicit FileInDocumentsManagedContext(std::vector<std::string> extensions);
    // initWithExtenstions:path: the folder when it exists, else the Documents folder.
    FileInDocumentsManagedContext(std::vector<std::string> extensions, const std::filesystem::path& path);
    // initWithExtenstions:paths: the folders as given.
    FileInDocumentsManagedContext(std::vector<std::string> extensions,
                                  std::vector<std::filesystem::path> paths);
    ~FileInDocumentsManagedContext();
    FileInDocumentsManagedContext(const FileInDocumentsManagedContext&) = delete;
    FileInDocumentsManagedContext& operator=(const FileInDocumentsManagedContext&) = delete;

    const std::vector<std::string>& extensions() const { return extensions_; }
    const std::vector<std::filesystem::path>& locations() const { return locations_; }
    const std::vector<std::shared_ptr<FileInDocuments>>& files() const { return files_; }

    // Rebuilds the list: names containing the trimmed query (any case; empty: every name) with an
    // accepted extension (any case), in the given order (any other sort: the folders' listing order).
    void fetch(const std::string& query, int sort);

    int count() const { return static_cast<int>(files_.size()); }
    // nullptr / empty values for an index outside the list.
    std::shared_ptr<FileInDocuments> fileObjectAt(int index) const;
    std::filesystem::path fileUrlAt(int index) const;
    std::string fileNameAt(int index) const;  // without extension
    std::optional<FileInDocuments::Date> fileModifiedAt(int index) const;
    // The first file whose last path component equals the URL's, or -1.
    int indexForFileURL(const std::filesystem::path& url) const;

    // Moves the file to `name` in its folder: the new full path, or the old name without extension.
    std::string renameFileAt(int index, const std::string& name);
    bool removeFileAt(int index);

    void addObserver(FileInDocumentsObserver* observer);
    static void removeObserver(FileInDocumentsObserver* observer);

    // The row carried by a notification of a list, or std::nullopt.
    static std::optional<NSIndexPath> indexPathOf(const vx::Notification& notification);
    // One plain file name: not empty, not "." or "..", no "/" and no zero byte.
    static bool isPlainFileName(const std::string& name);

  private:
    void post(const char* name, int index);

    std::vector<std::string> extensions_;
    std::vector<std::filesystem::path> locations_;
    std::vector<std::shared_ptr<FileInDocuments>> files_;
};

}  // namespace vx
