#pragma once
// VMXAppGroupContainer: files in the folder the app shares with the maker's host app. The container of a
// group is $XDG_DATA_HOME/<group>; every item is addressed by a folder one level under it and a name.
// Paths come back empty when the group or folder name is unusable (empty, "." or "..", or holding '/').

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vx {

class VMXAppGroupContainer {
  public:
    static constexpr const char* kModuleGroupName = "group.com.pavilo.modules";

    explicit VMXAppGroupContainer(std::string groupName) : groupName_(std::move(groupName)) {}
    static VMXAppGroupContainer initWithGroupName(const std::string& groupName) {
        return VMXAppGroupContainer(groupName);
    }
    static VMXAppGroupContainer moduleContainer() { return VMXAppGroupContainer(kModuleGroupName); }
    static VMXAppGroupContainer containerForName(const std::string& groupName) {
        return VMXAppGroupContainer(groupName);
    }

    const std::string& groupName() const { return groupName_; }
    const std::string& group() const { return groupName_; }
    std::filesystem::path rootdir() const;
    // rootdir as a "file://" URL; empty when there is no container.
    std::string rooturl() const;
    std::filesystem::path directoryPath(const std::string& directory) const;
    // Only the last component of name is used.
    std::filesystem::path filePath(const std::string& directory, const std::string& name) const;
    bool hasItem(const std::string& directory, const std::string& name) const;
    std::optional<std::vector<std::string>> contentsOfDirectory(const std::string& directory) const;
    // Copies sourcePath into the folder under its own name (never over an existing item), by way of a
    // temporary file and a rename, so the shared folder never holds half a file.
    bool copyItem(const std::string& directory, const std::filesystem::path& sourcePath) const;
    bool removeItem(const std::string& directory, const std::string& name) const;
    // Backups do not exist on this platform: true whenever the item is there.
    bool excludeFromBackup(const std::string& directory, const std::string& name) const;

  private:
    std::string groupName_;
};

}  // namespace vx
