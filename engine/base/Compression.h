#pragma once
// In-memory compression of sound records (LZ4 blocks). The compressed bytes never leave the process:
// files and chunks hold the expanded records.

#include <cstddef>
#include <cstdint>

namespace vx {

// The algorithm every caller passes.
constexpr int kCompressionLz4 = 0x100;

// Encodes length bytes of source. Answers an allocation of exactly the encoded length (owned by the
// caller, released with delete[]) and stores that length in *encodedLength. When the scratch area cannot
// be allocated it writes "error: fail to allocate dst buffer (<size> bytes) \n" to stderr and answers
// nullptr without touching *encodedLength. A failed encode (or an algorithm other than LZ4) answers an
// empty allocation and length 0.
uint8_t* CompressBuffer(const void* source, size_t length, size_t* encodedLength, int algorithm);

// Decodes source into destination; when the decoded length differs from destinationLength it writes
// "something wrong\n" to stderr. The destination holds whatever was decoded; decoding never writes
// past destinationLength.
void DecompressBuffer(const void* source, size_t sourceLength, void* destination, size_t destinationLength,
                      int algorithm);

}  // namespace vx
