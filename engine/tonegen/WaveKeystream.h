#pragma once
// The keystream that scrambles the wave-data resource: the file holds memory XOR keystream, and
// loading applies the same XOR again. Header-only so the generator and the engine share it.

#include <cstddef>
#include <cstdint>

namespace vxwave {

constexpr uint64_t kKeystreamSeed = 0x7A6C3D91E5B80F24ull;

// XORs bytes [0, size) of data with the keystream from its start (the whole resource in one call).
inline void ApplyKeystream(uint8_t* data, size_t size) {
    uint64_t state = kKeystreamSeed;
    size_t i = 0;
    while (i < size) {
        state += 0x9E3779B97F4A7C15ull;
        uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        for (int b = 0; b < 8 && i < size; ++b, ++i) data[i] ^= uint8_t(z >> (8 * b));
    }
}

}  // namespace vxwave
