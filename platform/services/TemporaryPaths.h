#pragma once
// Fresh temporary files and folders beside their final place, so a rename can move them in.

#include <filesystem>
#include <string>

namespace vx {

// A new, empty file or folder "<folder>/.<stem>.tmp-XXXXXX" (mode 0600 / 0700); an empty path on failure.
std::filesystem::path createTemporaryFile(const std::filesystem::path& folder, const std::string& stem);
std::filesystem::path createTemporaryFolder(const std::filesystem::path& folder, const std::string& stem);

}  // namespace vx
