// FloatHash: a 64-bit FNV-1a hash of float samples, bit for bit (the four bytes of each sample, low byte
// first), for the tests that hold rendered output to a table taken earlier:
//
//   uint64_t h = vx::test::kFloatHashSeed;
//   h = vx::test::HashFloats(left.data(), left.size(), h);
//   h = vx::test::HashFloats(right.data(), right.size(), h);
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vx::test {

inline constexpr uint64_t kFloatHashSeed = 1469598103934665603ull;

inline uint64_t HashFloats(const float* x, size_t n, uint64_t h = kFloatHashSeed) {
    for (size_t i = 0; i < n; ++i) {
        uint32_t bits;
        std::memcpy(&bits, &x[i], sizeof bits);
        for (int b = 0; b < 4; ++b) {
            h ^= (bits >> (8 * b)) & 0xFF;
            h *= 1099511628211ull;
        }
    }
    return h;
}

}  // namespace vx::test
