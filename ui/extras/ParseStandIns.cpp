/*
 * Provides Library folder paths and an app-group container for sharing files. Library paths are
 * built under AppFolders::libraryDirectory and created only on request. Creation errors are
 * ignored, so the path is returned either way. The container keeps one root, and every item is
 * addressed as root/folder/name, with both parts cut to their last path component.
 */
#include "ui/extras/ParseStandIns.h"

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AtomicFile.h"

#include <system_error>

namespace vx::parse_standin {

namespace {

constexpr const char* kAppGroupId = "group.iVelmorantix";
// This is the cap handed to readFileLimited: 16 << 20 bytes, which is 16 MiB.
constexpr size_t kMaxSharedItemBytes = 16u << 20;

std::filesystem::path libraryFolder(const char* name, bool create)
{
    std::filesystem::path path = AppFolders::libraryDirectory() / name;
    if (create) {
        std::error_code ec;
        std::filesystem::create_directories(path, ec);
    }
    return path;
}

} // namespace

std::filesystem::path R5ApplicationPaths::editBufferDirectory(bool create)
{
    return libraryFolder("EditBuffer", create);
}

std::filesystem::path R5ApplicationPaths::hiddenResourceDirectory()
{
    // The form without an argument never creates the folder.
    return libraryFolder("Resource", false);
}

std::filesystem::path R5ApplicationPaths::hiddenResourceDirectory(bool create)
{
    return libraryFolder("Resource", create);
}

VMXAppGroupContainer VMXAppGroupContainer::moduleContainer()
{
    return VMXAppGroupContainer(AppFolders::appGroupContainer(kAppGroupId));
}

std::filesystem::path VMXAppGroupContainer::itemPath(const std::string& folder, const std::string& name) const
{
    // filename() drops any leading directories, so "../x" becomes "x". A part that ends up empty,
    // "." or ".." gives an empty path, which every caller here treats as failure.
    std::filesystem::path leaf = std::filesystem::path(name).filename();
    std::filesystem::path sub = std::filesystem::path(folder).filename();
    if (leaf.empty() || leaf == "." || leaf == ".." || sub.empty() || sub == "." || sub == "..")
        return {};
    return root_ / sub / leaf;
}

bool VMXAppGroupContainer::hasItem(const std::string& folder, const std::string& name) const
{
    std::filesystem::path path = itemPath(folder, name);
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

bool VMXAppGroupContainer::removeItem(const std::string& folder, const std::string& name) const
{
    std::filesystem::path path = itemPath(folder, name);
    std::error_code ec;
    // remove returns false for a missing file, so removing an absent item reports false.
    return !path.empty() && std::filesystem::remove(path, ec) && !ec;
}

bool VMXAppGroupContainer::copyItem(const std::string& folder, const std::filesystem::path& fromPath) const
{
    std::filesystem::path target = itemPath(folder, fromPath.filename().string());
    if (target.empty() || root_.empty())
        return false;
    std::error_code ec;
    // The folder under the root is created before the write. The copy fails if that step, the
    // size-limited read or the write fails.
    std::filesystem::create_directories(target.parent_path(), ec);
    if (ec)
        return false;
    auto bytes = readFileLimited(fromPath, kMaxSharedItemBytes);
    return bytes && writeFileAtomically(target, *bytes);
}

} // namespace vx::parse_standin
