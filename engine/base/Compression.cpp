/*
 * Wraps LZ4 block encoding and decoding of in-memory buffers. Compression encodes into a scratch
 * area sized for the worst case, then copies the result into an allocation of exactly the encoded
 * length. Decompression writes into the caller's buffer and only reports to stderr when the
 * decoded size differs from the expected one.
 */
#include "engine/base/Compression.h"

#include <lz4.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

namespace vx {

namespace {

constexpr size_t kScratchExtra = 4096;

}  // namespace

uint8_t* CompressBuffer(const void* source, size_t length, size_t* encodedLength, int algorithm) {
    // Source length + 4,096 bytes, and never less than the encoder's worst case, so that no input the
    // encoder accepts fails for want of room.
    size_t scratchSize = length > SIZE_MAX - kScratchExtra ? 0 : length + kScratchExtra;
    // For inputs LZ4 accepts, the encoder's bound wins when it exceeds length + 4,096. A length
    // within 4,096 of SIZE_MAX leaves the size at 0, which takes the failure path below.
    if (scratchSize != 0 && length <= static_cast<size_t>(LZ4_MAX_INPUT_SIZE))
        scratchSize = std::max(scratchSize, static_cast<size_t>(LZ4_compressBound(static_cast<int>(length))));
    uint8_t* scratch = scratchSize != 0 ? new (std::nothrow) uint8_t[scratchSize] : nullptr;
    if (!scratch) {
        std::fprintf(stderr, "error: fail to allocate dst buffer (%zu bytes) \n",
                     scratchSize != 0 ? scratchSize : length + kScratchExtra);
        return nullptr;
    }
    size_t n = 0;
    // Any other algorithm, a null source, or sizes beyond int leave n at 0, which gives an empty
    // allocation rather than nullptr.
    if (algorithm == kCompressionLz4 && source && length <= static_cast<size_t>(LZ4_MAX_INPUT_SIZE) &&
        scratchSize <= static_cast<size_t>(INT_MAX)) {
        const int encoded =
            LZ4_compress_default(static_cast<const char*>(source), reinterpret_cast<char*>(scratch),
                                 static_cast<int>(length), static_cast<int>(scratchSize));
        n = encoded > 0 ? static_cast<size_t>(encoded) : 0;
    }
    // Allocating exactly n bytes leaves the caller no slack. When n is 0 this is an empty array
    // that still needs delete[].
    uint8_t* result = new (std::nothrow) uint8_t[n];
    if (!result) {
        delete[] scratch;
        std::fprintf(stderr, "error: fail to allocate dst buffer (%zu bytes) \n", n);
        return nullptr;
    }
    if (n) std::memcpy(result, scratch, n);
    delete[] scratch;
    if (encodedLength) *encodedLength = n;
    return result;
}

void DecompressBuffer(const void* source, size_t sourceLength, void* destination, size_t destinationLength,
                      int algorithm) {
    // This stays 0 when the guards fail, so any nonzero destinationLength is then reported as a
    // mismatch. LZ4_decompress_safe answers a negative value for malformed input.
    long long decoded = 0;
    if (algorithm == kCompressionLz4 && source && destination &&
        sourceLength <= static_cast<size_t>(INT_MAX) && destinationLength <= static_cast<size_t>(INT_MAX)) {
        decoded = LZ4_decompress_safe(static_cast<const char*>(source), static_cast<char*>(destination),
                                      static_cast<int>(sourceLength), static_cast<int>(destinationLength));
    }
    if (decoded < 0 || static_cast<size_t>(decoded) != destinationLength)
        std::fputs("something wrong\n", stderr);
}

}  // namespace vx
