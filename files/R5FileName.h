#pragma once
// R5FileName: user text made safe as a file name, and free file names found by counting up
// ("Song.vmx" -> "Song - 1.vmx" -> "Song - 2.vmx").

#include <filesystem>
#include <string>

namespace vx {

class R5FileName {
  public:
    // Each of  " \ / < > ? : * |  replaced by replacement.
    static std::string stringByReplacingIllegalPathCharactersWithString(const std::string& text,
                                                                        const std::string& replacement);
    // path itself when nothing (file or folder) is there, else the first free "<core> - <n>.<ext>".
    static std::filesystem::path getGoodPath(const std::filesystem::path& path);
    // The name without a trailing " - <digits>" counter, and the counter that follows it (1 when none).
    static std::string coreName(const std::string& name, long long* number);
};

}  // namespace vx
