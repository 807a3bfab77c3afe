#pragma once
// The app's folders and the container shared with the sibling apps, as the backend client uses them.
// Small stand-ins until the session layer provides its own; they sit in a namespace of their own so the
// real classes can take their names later.

#include <filesystem>
#include <string>

namespace vx::parse_standin {

class R5ApplicationPaths {
public:
    // "<Library>/EditBuffer", created when asked and missing.
    static std::filesystem::path editBufferDirectory(bool create);
    // "<Library>/Resource"; the second form creates it when asked and missing.
    static std::filesystem::path hiddenResourceDirectory();
    static std::filesystem::path hiddenResourceDirectory(bool create);
};

// A folder shared with the sibling apps; items are addressed by folder and the last path component.
class VMXAppGroupContainer {
public:
    explicit VMXAppGroupContainer(std::filesystem::path root) : root_(std::move(root)) {}
    static VMXAppGroupContainer moduleContainer();

    const std::filesystem::path& root() const { return root_; }
    bool hasItem(const std::string& folder, const std::string& name) const;
    bool removeItem(const std::string& folder, const std::string& name) const;
    // Creates the folder when missing and copies the file in (atomically) under its own name.
    bool copyItem(const std::string& folder, const std::filesystem::path& fromPath) const;

private:
    std::filesystem::path itemPath(const std::string& folder, const std::string& name) const;

    std::filesystem::path root_;
};

} // namespace vx::parse_standin
