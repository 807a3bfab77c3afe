#pragma once
// Forging stored chunks: a little-endian word or float written in place at a byte offset.

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/records/ByteOrder.h"

namespace vx::test {

inline void PutLE(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    vx::WriteLE32(bytes.data() + at, value);
}

inline void PutFloat(std::vector<uint8_t>& bytes, size_t at, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    PutLE(bytes, at, bits);
}

}  // namespace vx::test
