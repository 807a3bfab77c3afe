/*
 * Keeps a list of file records from one or more folders. fetch rebuilds files_ by scanning each
 * location with error codes, so an unreadable folder adds nothing and does not throw. renameFileAt
 * and removeFileAt change the disk first and the list after, then post a notification with the
 * row, which observers registered through addObserver receive. Every per-index accessor goes
 * through fileObjectAt, which checks the range.
 */
#include "ui/files/FileInDocumentsManagedContext.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "files/TrimmedText.h"
#include "platform/foundation/AppFolders.h"

namespace vx {

namespace fs = std::filesystem;

namespace {

std::string lowered(std::string s) {
    // The cast to unsigned char keeps bytes above 127 in the range tolower accepts.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The extension without its dot ("" for none; a leading-dot name such as ".vmx" has none).
std::string extensionOf(const fs::path& p) {
    const std::string e = p.extension().string();
    // "Kit.SYX" gives "SYX"; fetch lowercases it before matching.
    return e.empty() ? e : e.substr(1);
}

}  // namespace

FileInDocumentsManagedContext::FileInDocumentsManagedContext(std::vector<std::string> extensions)
    : FileInDocumentsManagedContext(std::move(extensions),
                                    std::vector<fs::path>{vx::AppFolders::documentsDirectory()}) {}

FileInDocumentsManagedContext::FileInDocumentsManagedContext(std::vector<std::string> extensions,
                                                             const fs::path& path)
    : extensions_(std::move(extensions)) {
    std::error_code ec;
    // A missing path, a plain file, or a status error all fall back to the Documents folder.
    locations_.push_back(fs::is_directory(path, ec) ? path : vx::AppFolders::documentsDirectory());
}

FileInDocumentsManagedContext::FileInDocumentsManagedContext(std::vector<std::string> extensions,
                                                             std::vector<fs::path> paths)
    : extensions_(std::move(extensions)), locations_(std::move(paths)) {}

FileInDocumentsManagedContext::~FileInDocumentsManagedContext() = default;

void FileInDocumentsManagedContext::fetch(const std::string& query, int sort) {
    const std::string needle = lowered(trimmedText(query));
    std::vector<std::string> accepted;
    for (const std::string& e : extensions_) accepted.push_back(lowered(e));

    std::vector<std::shared_ptr<FileInDocuments>> found;
    for (const fs::path& location : locations_) {
        std::error_code ec;
        // If a folder cannot be opened, or stepping through it fails, that folder contributes no
        // further entries.
        fs::directory_iterator it(location, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            const fs::path entry = it->path();
            const std::string entryName = entry.filename().string();
            // The query is matched against the whole name, extension included, so "syx" matches
            // "Kit.syx".
            if (!needle.empty() && lowered(entryName).find(needle) == std::string::npos) continue;
            const std::string ext = lowered(extensionOf(entry));
            // A name without an extension is never listed, even if the accepted list holds an
            // empty string.
            if (ext.empty() || std::find(accepted.begin(), accepted.end(), ext) == accepted.end()) continue;
            // Entries for which fileWithURL returns no record are skipped.
            if (auto record = FileInDocuments::fileWithURL(entry)) found.push_back(std::move(record));
        }
    }
    if (sort == kSortByDate) {
        // A stable sort keeps listing order among ties: newer dates come first, dated files before
        // undated ones, and undated files stay in listing order.
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
            const auto& da = a->modifiedDate();
            const auto& db = b->modifiedDate();
            if (da && db) return *da > *db;
            return da.has_value() && !db.has_value();
        });
    } else if (sort == kSortByName) {
        std::stable_sort(found.begin(), found.end(),
                         [](const auto& a, const auto& b) { return a->fileName() < b->fileName(); });
    }
    // files_ is replaced only once the new list is complete.
    files_ = std::move(found);
}

std::shared_ptr<FileInDocuments> FileInDocumentsManagedContext::fileObjectAt(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return files_[size_t(index)];
}

fs::path FileInDocumentsManagedContext::fileUrlAt(int index) const {
    auto f = fileObjectAt(index);
    return f ? f->URL() : fs::path();
}

std::string FileInDocumentsManagedContext::fileNameAt(int index) const {
    auto f = fileObjectAt(index);
    return f ? f->name() : std::string();
}

std::optional<FileInDocuments::Date> FileInDocumentsManagedContext::fileModifiedAt(int index) const {
    auto f = fileObjectAt(index);
    return f ? f->modifiedDate() : std::nullopt;
}

int FileInDocumentsManagedContext::indexForFileURL(const fs::path& url) const {
    // Only last components are compared, so the same name in another location matches whichever
    // comes first.
    const fs::path last = url.filename();
    for (int i = 0; i < count(); ++i)
        if (files_[size_t(i)]->URL().filename() == last) return i;
    return -1;
}

bool FileInDocumentsManagedContext::isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

std::string FileInDocumentsManagedContext::renameFileAt(int index, const std::string& name) {
    auto record = fileObjectAt(index);
    if (!record) return {};
    if (!isPlainFileName(name)) return record->name();
    const fs::path from = record->URL();
    const fs::path to = from.parent_path() / name;
    std::error_code ec;
    // Renaming to the same name changes nothing and posts nothing.
    if (to == from) return record->name();
    // Never over another file: a rename that would replace one is refused.
    if (fs::exists(fs::symlink_status(to, ec))) return record->name();
    fs::rename(from, to, ec);
    if (ec) return record->name();
    // The record keeps its row, so the notification carries the same row the file still occupies.
    record->setURL(to);
    post(kFileInDocumentsUpdated, index);
    return to.string();
}

bool FileInDocumentsManagedContext::removeFileAt(int index) {
    auto record = fileObjectAt(index);
    if (!record) return false;
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(record->URL(), ec))) return false;
    // remove returns false when nothing was there; in either failure the list is left as it was.
    if (!fs::remove(record->URL(), ec) || ec) return false;
    // The list changes only after the file is gone from disk; later rows move up by one.
    files_.erase(files_.begin() + index);
    post(kFileInDocumentsRemoved, index);
    return true;
}

void FileInDocumentsManagedContext::post(const char* name, int index) {
    vx::NotificationCenter::defaultCenter().post(
        name, this, vx::Dictionary{{kFileInDocumentsIndexPathKey, vx::Array{0, index}}});
}

std::optional<NSIndexPath> FileInDocumentsManagedContext::indexPathOf(const vx::Notification& notification) {
    const vx::Value* v = notification.userInfo.get(kFileInDocumentsIndexPathKey);
    if (v == nullptr || v->arrayValue().size() != 2) return std::nullopt;
    // The array is read back as row from [1] and section from [0].
    return NSIndexPath::indexPathForRow(v->arrayValue()[1].intValue(), v->arrayValue()[0].intValue());
}

void FileInDocumentsManagedContext::addObserver(FileInDocumentsObserver* observer) {
    if (observer == nullptr) return;
    auto& center = vx::NotificationCenter::defaultCenter();
    // Only this list's notifications are observed; the tokens are kept in the observer, so
    // registering again replaces its earlier tokens.
    observer->updated_ = center.addObserver(
        kFileInDocumentsUpdated, this,
        [observer](const vx::Notification& n) { observer->fileInDocumentsFileWasUpdated(n); });
    observer->removed_ = center.addObserver(
        kFileInDocumentsRemoved, this,
        [observer](const vx::Notification& n) { observer->fileInDocumentsFileWasRemoved(n); });
}

void FileInDocumentsManagedContext::removeObserver(FileInDocumentsObserver* observer) {
    if (observer == nullptr) return;
    // Resetting the tokens ends both registrations; no list is needed for this.
    observer->updated_.reset();
    observer->removed_.reset();
}

}  // namespace vx
