// libFuzzer: the bank chunk restore of every layout (see ChunkFuzzEntries.h for the input format).
#include "ChunkFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vx::chunkfuzz::RunBankChunk(vx::chunkfuzz::FuzzHost(), data, size);
    return 0;
}
