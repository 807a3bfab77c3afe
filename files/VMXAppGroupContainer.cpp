/*
 * Maps a group name, one folder level and a file name onto paths beside the app's data root, and
 * refuses any component that is empty, "." or "..", or holds '/' or NUL, so no path leaves the
 * container. rootdir feeds directoryPath, which feeds filePath, and every query and change goes
 * through them; an empty path from any of them makes the caller answer false or nullopt. copyItem
 * stages a copy in a hidden temporary file in the target folder, links it into place and then
 * calls excludeFromBackup, which only checks that the item exists.
 */
#include "files/VMXAppGroupContainer.h"

#include <unistd.h>

#include <system_error>

#include "platform/foundation/AppFolders.h"

namespace vx {

namespace {

// A single path component that cannot climb out of its parent.
bool IsPlainComponent(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// symlink_status does not follow links, so a dangling link counts as present; an error leaves the
// status unknown, which reads as absent.
bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

}  // namespace

std::filesystem::path VMXAppGroupContainer::rootdir() const {
    if (!IsPlainComponent(groupName_)) return {};
    // The data root is <XDG_DATA_HOME>/<app>; the group folder sits beside it so the host app finds it.
    return AppFolders::dataRoot().parent_path() / groupName_;
}

std::string VMXAppGroupContainer::rooturl() const {
    const std::filesystem::path root = rootdir();
    return root.empty() ? std::string() : "file://" + root.string();
}

std::filesystem::path VMXAppGroupContainer::directoryPath(const std::string& directory) const {
    const std::filesystem::path root = rootdir();
    if (root.empty() || !IsPlainComponent(directory)) return {};
    return root / directory;
}

std::filesystem::path VMXAppGroupContainer::filePath(const std::string& directory,
                                                     const std::string& name) const {
    const std::filesystem::path folder = directoryPath(directory);
    // filename() keeps the last component: "a/b.syx" becomes "b.syx", while "dir/" yields an empty
    // name and ".." stays "..", and both are refused below.
    const std::string last = std::filesystem::path(name).filename().string();
    if (folder.empty() || !IsPlainComponent(last)) return {};
    return folder / last;
}

bool VMXAppGroupContainer::hasItem(const std::string& directory, const std::string& name) const {
    return Exists(filePath(directory, name));
}

std::optional<std::vector<std::string>> VMXAppGroupContainer::contentsOfDirectory(
    const std::string& directory) const {
    const std::filesystem::path folder = directoryPath(directory);
    if (folder.empty()) return std::nullopt;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    // A missing or unreadable folder gives nullopt, while an empty folder gives an empty list.
    if (ec) return std::nullopt;
    std::vector<std::string> names;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        // An error partway through discards the names gathered so far.
        if (ec) return std::nullopt;
        names.push_back(it->path().filename().string());
    }
    return names;
}

bool VMXAppGroupContainer::copyItem(const std::string& directory,
                                    const std::filesystem::path& sourcePath) const {
    const std::filesystem::path folder = directoryPath(directory);
    if (folder.empty()) return false;
    std::error_code ec;
    if (!Exists(folder)) {
        std::filesystem::create_directories(folder, ec);
        if (ec) return false;
    }
    const std::string name = sourcePath.filename().string();
    const std::filesystem::path target = filePath(directory, name);
    bool copied = false;
    if (!target.empty() && !Exists(target)) {
        // With name "a.syx" and pid 4242 the temporary is ".a.syx.tmp4242"; the leading dot hides
        // it and the pid keeps two processes apart. copy_file refuses an existing file, so any
        // leftover is removed first.
        const std::filesystem::path temp = folder / ("." + name + ".tmp" + std::to_string(::getpid()));
        std::filesystem::remove(temp, ec);
        ec.clear();
        if (std::filesystem::copy_file(sourcePath, temp, ec) && !ec) {
            // link() refuses an existing target, so a file that appeared meanwhile is never replaced.
            copied = ::link(temp.c_str(), target.c_str()) == 0;
        }
        // The target holds its own link to the data, so removing the temporary leaves it intact;
        // this runs whether or not the link succeeded.
        std::filesystem::remove(temp, ec);
    }
    // Runs even when nothing was copied, and an item that already existed still makes the result
    // false.
    const bool marked = excludeFromBackup(directory, name);
    return copied && marked;
}

bool VMXAppGroupContainer::removeItem(const std::string& directory, const std::string& name) const {
    const std::filesystem::path path = filePath(directory, name);
    if (path.empty()) return false;
    std::error_code ec;
    return std::filesystem::remove(path, ec) && !ec;
}

bool VMXAppGroupContainer::excludeFromBackup(const std::string& directory, const std::string& name) const {
    return hasItem(directory, name);
}

}  // namespace vx
