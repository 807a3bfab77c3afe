// libFuzzer: the user-bank library loader, each input through a file (see ChunkFuzzEntries.h).
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "ChunkFuzzEntries.h"

namespace {
// The file each input goes through, in memory when /dev/shm exists; removed when the run ends.
std::string LibraryFolder() {
    struct stat st {};
    return ::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm/" : "";
}
struct LibraryPath {
    std::string path = LibraryFolder() + "fuzz-library-" + std::to_string(::getpid()) + ".cards";
    ~LibraryPath() { ::unlink(path.c_str()); }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const LibraryPath file;
    vx::chunkfuzz::RunLibraryFile(vx::chunkfuzz::FuzzHost(), file.path, data, size);
    return 0;
}
