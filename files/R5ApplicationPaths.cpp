/*
 * Resolves the app's folders from the platform's documents and library folders. The edit buffer
 * and resource folders sit under the library folder. Their `create` overloads make the folder on
 * demand through ensureDirectory, then return the same path as the plain overload.
 */
#include "files/R5ApplicationPaths.h"

#include <system_error>

#include "platform/foundation/AppFolders.h"

namespace vx {

std::filesystem::path R5ApplicationPaths::documentsDirectory() { return AppFolders::documentsDirectory(); }

std::filesystem::path R5ApplicationPaths::hiddenDataDirectory() { return AppFolders::libraryDirectory(); }

std::filesystem::path R5ApplicationPaths::editBufferDirectory() {
    return hiddenDataDirectory() / "EditBuffer";
}

std::filesystem::path R5ApplicationPaths::editBufferDirectory(bool create) {
    std::filesystem::path path = editBufferDirectory();
    if (create) ensureDirectory(path);
    return path;
}

std::filesystem::path R5ApplicationPaths::hiddenResourceDirectory() {
    return hiddenDataDirectory() / "Resource";
}

std::filesystem::path R5ApplicationPaths::hiddenResourceDirectory(bool create) {
    std::filesystem::path path = hiddenResourceDirectory();
    if (create) ensureDirectory(path);
    return path;
}

void R5ApplicationPaths::ensureDirectory(const std::filesystem::path& path) {
    if (path.empty()) return;
    std::error_code ec;
    // symlink_status makes a dangling link or a plain file at the path count as present, so it is
    // left alone. Errors from both calls go into ec and are ignored.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;
    std::filesystem::create_directories(path, ec);
}

}  // namespace vx
