// libFuzzer: the edit-state chunk restore (see ChunkFuzzEntries.h for the input format).
#include "ChunkFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vx::chunkfuzz::RunProgramChunk(vx::chunkfuzz::FuzzHost(), data, size);
    return 0;
}
