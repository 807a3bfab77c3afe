// Atomic file writes and bounded reads.
//
//   std::string error;
//   if (!vx::writeFileAtomically(path, bytes, &error)) report(error);   // old file left whole
//   std::optional<std::string> text = vx::readFileLimited(path, 1 << 20);  // nullopt: missing/too big
//
// writeFileAtomically writes a temporary file in the same folder, flushes it to disk, then renames
// it over the target, so a reader sees either the old file or the new one, never a mix. The folder
// must exist. On any failure the temporary file is removed and the old file stays as it was.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr);

// The whole file, or nullopt when it cannot be read or is larger than maxBytes.
std::optional<std::string> readFileLimited(const std::filesystem::path& path, size_t maxBytes);

}  // namespace vx
