// libFuzzer: zip extraction of any archive into a scratch folder. Whatever the archive, nothing may be
// written outside the destination: the scratch folder holds only the destination (or nothing) afterwards, and
// an extraction that succeeds stays within its limits.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/services/ZipExtractor.h"

namespace fs = std::filesystem;

namespace {
std::string Base() {
    struct stat st {};
    const std::string shm = ::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm" : "/tmp";
    return shm + "/fuzz-zip-" + std::to_string(::getpid());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path base = Base();
    const fs::path archive = base.string() + ".zip";
    const fs::path scratch = base;
    const fs::path destination = scratch / "out";
    std::error_code ec;
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch, ec);
    std::FILE* f = std::fopen(archive.c_str(), "wb");
    if (f == nullptr) return 0;
    const bool written = std::fwrite(data, 1, size, f) == size;
    std::fclose(f);
    if (!written) return 0;
    vx::ZipLimits limits;
    limits.maxTotalBytes = 1 << 20;
    limits.maxEntries = 64;
    const vx::ZipResult r = vx::extractZipArchive(archive, destination, limits);
    if (r.ok && (r.files > limits.maxEntries || r.bytes > limits.maxTotalBytes)) std::abort();
    for (const auto& entry : fs::directory_iterator(scratch, ec))
        if (entry.path() != destination) std::abort();  // something escaped the destination
    fs::remove_all(scratch, ec);
    fs::remove(archive, ec);
    return 0;
}
