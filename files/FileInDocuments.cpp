/*
 * Builds the records behind the Documents list. fileWithURL first checks through isValid that the
 * path names something that exists and is not a folder. The constructor goes through setURL, so
 * the modification date is read again each time the path is set.
 */
#include "files/FileInDocuments.h"

#include <system_error>

namespace vx {

namespace fs = std::filesystem;

namespace {

std::optional<FileInDocuments::Date> readModificationDate(const fs::path& path) {
    std::error_code ec;
    const fs::file_time_type t = fs::last_write_time(path, ec);
    // An error reading the time leaves the date empty instead of throwing, so a file that has gone
    // still keeps its record, just without a date.
    if (ec) return std::nullopt;
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        std::chrono::file_clock::to_sys(t));
}

}  // namespace

std::shared_ptr<FileInDocuments> FileInDocuments::fileWithURL(const fs::path& url) {
    if (!isValid(url)) return nullptr;
    return std::make_shared<FileInDocuments>(url);
}

bool FileInDocuments::isValid(const fs::path& url) {
    std::error_code ec;
    const fs::file_status s = fs::status(url, ec);
    return !ec && fs::exists(s) && !fs::is_directory(s);
}

FileInDocuments::FileInDocuments(const fs::path& url) { setURL(url); }

void FileInDocuments::setURL(const fs::path& url) {
    url_ = url;
    modified_ = readModificationDate(url);
}

std::string FileInDocuments::fileName() const { return url_.filename().string(); }

std::string FileInDocuments::name() const { return url_.stem().string(); }

}  // namespace vx
