#pragma once
// Whole-file writes that never leave a half-written file behind.

#include <filesystem>
#include <string>
#include <string_view>

namespace vx {

// Writes bytes to a temporary file in the folder of path, flushes it and renames it over path.
// On failure the old file (if any) is untouched, the temporary file is removed and false is returned.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// A fresh, empty temporary file or folder name beside path's folder entries: "<folder>/.<stem>.tmp-XXXXXX".
// createTemporaryFile creates the file (mode 0600) and returns its path, or an empty path on failure.
std::filesystem::path createTemporaryFile(const std::filesystem::path& folder, const std::string& stem);
std::filesystem::path createTemporaryFolder(const std::filesystem::path& folder, const std::string& stem);

} // namespace vx
