/*
 * Keeps one local copy per resource in a folder, finding a resource's entries by the prefix
 * "name.ext." and reading its version as the text after the last dot. save downloads into a
 * temporary file, renames it into place and only then deletes the other entries of that resource;
 * prepare later unpacks zip resources into the ".dir" folder next to the file. Every lookup lists
 * the folder afresh, and filesystem errors turn into empty results or false.
 */
#include "app/backend/ResourceFolder.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "platform/services/TemporaryPaths.h"

namespace vx {

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Listing errors are ignored, so a missing or unreadable folder gives an empty list; sorting makes
// the first prefix match in versionOf independent of directory order.
std::vector<std::string> sortedEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Limits tokens to 1 to 64 characters from [A-Za-z0-9_-], so no dot or path separator can enter a
// file name and shift the prefix or point outside the folder.
bool isSafeResourceToken(const std::string& token) {
    if (token.empty() || token.size() > 64) return false;
    return std::all_of(token.begin(), token.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

ResourceFolder::ResourceFolder(std::filesystem::path folder, std::shared_ptr<BackendTransport> transport,
                               ResourceLimits limits)
    : folder_(std::move(folder)), transport_(std::move(transport)), limits_(limits) {}

bool ResourceFolder::ensureFolder() const {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    return std::filesystem::is_directory(folder_, ec);
}

std::optional<std::string> ResourceFolder::versionOf(const std::string& name, const std::string& ext) const {
    ensureFolder();
    const std::string p = prefix(name, ext);
    for (const auto& entry : sortedEntries(folder_)) {
        // Skips unpacked folders; e.g. with "info.json.7" and "info.json.7.dir" present the answer
        // is "7".
        if (entry.rfind(p, 0) != 0 || endsWith(entry, ".dir")) continue;
        return entry.substr(entry.rfind('.') + 1);
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> ResourceFolder::filePath(const std::string& name,
                                                              const std::string& ext) const {
    auto version = versionOf(name, ext);
    if (!version) return std::nullopt;
    return folder_ / (prefix(name, ext) + *version);
}

std::optional<std::filesystem::path> ResourceFolder::dirPath(const std::string& name,
                                                             const std::string& ext) const {
    auto file = filePath(name, ext);
    if (!file) return std::nullopt;
    std::filesystem::path dir = file->string() + ".dir";
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return std::nullopt;
    return dir;
}

// An entry survives only if it starts with the prefix of some kept resource, so files and ".dir"
// folders of unlisted resources are removed recursively.
void ResourceFolder::removeUnused(const ResourceList& keep) const {
    ensureFolder();
    for (const auto& entry : sortedEntries(folder_)) {
        bool used = std::any_of(keep.begin(), keep.end(), [&](const auto& r) {
            return entry.rfind(prefix(r.first, r.second), 0) == 0;
        });
        if (!used) {
            std::error_code ec;
            std::filesystem::remove_all(folder_ / entry, ec);
        }
    }
}

// Only the exact entry keep is spared, so the ".dir" folder of that same version is deleted too;
// prepare recreates it.
void ResourceFolder::remove(const std::string& name, const std::string& ext, const std::string& keep) const {
    const std::string p = prefix(name, ext);
    for (const auto& entry : sortedEntries(folder_)) {
        if (entry.rfind(p, 0) != 0 || entry == keep) continue;
        std::error_code ec;
        std::filesystem::remove_all(folder_ / entry, ec);
    }
}

bool ResourceFolder::save(const std::string& name, const std::string& ext, const std::string& version,
                          const std::string& url) const {
    if (!isSafeResourceToken(name) || !isSafeResourceToken(ext) || !isSafeResourceToken(version) ||
        url.empty() || !transport_ || !ensureFolder())
        return false;
    const std::string finalName = prefix(name, ext) + version;
    std::filesystem::path temp = createTemporaryFile(folder_, finalName);
    if (temp.empty()) return false;
    std::error_code ec;
    // On a download error the partial temporary file is deleted before returning false.
    if (auto error = transport_->download(url, temp, limits_.maxDownloadBytes)) {
        std::fprintf(stderr, "backend: download of %s failed: %s\n", finalName.c_str(),
                     error->message.c_str());
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, folder_ / finalName, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    // Cleanup runs only after the rename succeeded, so the old version and its unpacked folder
    // disappear only once the new file is in place.
    remove(name, ext, finalName);
    return true;
}

bool ResourceFolder::prepare(const ResourceList& list) const {
    bool ok = true;
    for (const auto& [name, ext] : list) {
        // Only "zip" resources are unpacked; one without a local file is skipped and does not
        // count as a failure.
        if (ext != "zip") continue;
        auto file = filePath(name, ext);
        if (!file) continue;
        ZipResult result = extractZipArchive(*file, file->string() + ".dir", limits_.zip);
        if (!result.ok) {
            // A refused archive is logged and makes the result false, but the loop still unpacks
            // the remaining resources.
            std::fprintf(stderr, "backend: %s refused: %s\n", file->filename().c_str(), result.error.c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace vx
