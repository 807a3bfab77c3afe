#pragma once
// Unpacks a zip archive into a folder with path checks: absolute names, "..", symbolic links and
// special files are refused, and the entry count and unpacked total are capped. The archive is unpacked
// into a temporary folder beside the destination, which replaces the destination only when every entry
// was written.

#include <cstdint>
#include <filesystem>
#include <string>

namespace vx {

struct ZipLimits {
    uint64_t maxTotalBytes = 64ull << 20;
    uint32_t maxEntries = 4096;
};

struct ZipResult {
    bool ok = false;
    std::string error;  // why the archive was refused, when not ok
    uint32_t files = 0;
    uint64_t bytes = 0;
};

ZipResult extractZipArchive(const std::filesystem::path& archive, const std::filesystem::path& destination,
                            const ZipLimits& limits = {});

// Whether an archive entry name stays inside the folder it is unpacked into: relative, no "..",
// no backslash, no NUL.
bool isSafeArchiveEntryName(const std::string& name);

}  // namespace vx
