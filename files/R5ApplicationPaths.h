#pragma once
// R5ApplicationPaths: the app's own folders. Documents and Library live under the app's data folder.

#include <filesystem>

namespace vx {

class R5ApplicationPaths {
  public:
    static std::filesystem::path documentsDirectory();
    static std::filesystem::path hiddenDataDirectory();  // the Library folder
    static std::filesystem::path editBufferDirectory();  // Library/EditBuffer
    static std::filesystem::path editBufferDirectory(bool create);
    static std::filesystem::path hiddenResourceDirectory();  // Library/Resource
    static std::filesystem::path hiddenResourceDirectory(bool create);
    static std::filesystem::path userProgramDirectory() { return {}; }  // none on this platform
    // Creates path with its parents when nothing is there; failures are left to the file operations.
    static void ensureDirectory(const std::filesystem::path& path);
};

}  // namespace vx
