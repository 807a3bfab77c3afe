// libFuzzer: the user-bank library loader, through a file in the working folder (see ChunkFuzzEntries.h).
#include <unistd.h>

#include <string>

#include "ChunkFuzzEntries.h"

namespace {
// The file each input goes through; removed when the run ends.
struct LibraryPath {
    std::string path = "fuzz-library-" + std::to_string(::getpid()) + ".cards";
    ~LibraryPath() { ::unlink(path.c_str()); }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const LibraryPath file;
    vx::chunkfuzz::RunLibraryFile(vx::chunkfuzz::FuzzHost(), file.path, data, size);
    return 0;
}
