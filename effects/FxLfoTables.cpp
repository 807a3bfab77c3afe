/*
 * Builds, at compile time, the four waveforms that LFO phases read: the bell and double-hump
 * shapes are mirrored from their half tables, and the triangle and ramp come from formulas. The
 * results are then spelled out into the exported table, next to the rate increments.
 */
#include "effects/FxLfoTables.h"

#include <array>

namespace {

// First halves (entries 0..63) of the two symmetric waveforms, in units of 1/512.
constexpr int kBellHalf[64] = {0,   1,   2,   4,   6,   9,   13,  17,  22,  27,  33,  40,  47,
                               54,  62,  70,  79,  88,  98,  108, 119, 130, 141, 152, 163, 175,
                               187, 199, 212, 224, 237, 249, 262, 274, 287, 299, 312, 324, 336,
                               348, 359, 370, 381, 392, 403, 413, 423, 432, 441, 449, 457, 464,
                               471, 478, 484, 489, 494, 498, 502, 505, 507, 509, 510, 511};
constexpr int kDoubleHumpHalf[64] = {0,   3,   6,   12,  18,  27,  39,  51,  66,  81,  99,  120, 140,
                                     160, 181, 202, 225, 251, 272, 295, 319, 343, 364, 384, 402, 422,
                                     439, 455, 471, 483, 494, 500, 507, 509, 511, 508, 503, 499, 490,
                                     476, 463, 445, 427, 407, 384, 363, 336, 312, 283, 257, 230, 202,
                                     175, 151, 127, 103, 82,  62,  46,  31,  18,  9,   3,   1};

// The index m mirrors the second half of each cycle, so entry 64 equals entry 63 (the bell is
// 511/512 at both). The triangle reaches 504/512 at i = 63 and 64 and falls back to 0 at i = 127.
// The ramp reaches 508/512 at i = 127, and the zero guard provides its fall.
constexpr std::array<float, FxLfoWave::kTableSize> BuildWaves() {
    std::array<float, FxLfoWave::kTableSize> t{};
    constexpr float kUnit = 1.0f / 512.0f;
    for (int i = 0; i < 128; ++i) {
        const int m = i < 64 ? i : 127 - i;
        t[FxLfoWave::kBell + i] = static_cast<float>(kBellHalf[m]) * kUnit;
        t[FxLfoWave::kDoubleHump + i] = static_cast<float>(kDoubleHumpHalf[m]) * kUnit;
        t[FxLfoWave::kTriangle + i] = static_cast<float>(8 * m) * kUnit;
        t[FxLfoWave::kRamp + i] = static_cast<float>(4 * i) * kUnit;
    }
    // Entry 128 of every waveform (the guard) stays 0.
    return t;
}

constexpr std::array<float, FxLfoWave::kTableSize> kWaves = BuildWaves();

}  // namespace

// Eight groups of 64 entries plus one group of 4 give 516 entries, which is exactly kTableSize.
const float FxLfoWaveTable[FxLfoWave::kTableSize] = {
#define VX_W(k) kWaves[k], kWaves[k + 1], kWaves[k + 2], kWaves[k + 3]
#define VX_W16(k) VX_W(k), VX_W(k + 4), VX_W(k + 8), VX_W(k + 12)
#define VX_W64(k) VX_W16(k), VX_W16(k + 16), VX_W16(k + 32), VX_W16(k + 48)
    VX_W64(0),   VX_W64(64),  VX_W64(128), VX_W64(192), VX_W64(256),
    VX_W64(320), VX_W64(384), VX_W64(448), VX_W(512)
#undef VX_W64
#undef VX_W16
#undef VX_W
};

// With a cycle of 2^20, setting 1 takes 1,048,576 samples per cycle. Setting 100 takes about 1,041
// samples.
const int32_t FxLfoRateTable[100] = {
    1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,
    21,  22,  23,  24,  26,  27,  28,  30,  31,  33,  34,  36,  38,  40,  42,  44,  46,  48,  51,  53,
    56,  59,  62,  65,  68,  71,  75,  79,  83,  87,  91,  96,  101, 106, 111, 117, 123, 129, 135, 142,
    149, 156, 164, 173, 181, 190, 200, 210, 221, 232, 243, 255, 268, 282, 296, 311, 326, 343, 360, 378,
    397, 417, 438, 460, 483, 507, 533, 559, 587, 617, 648, 680, 714, 750, 788, 828, 869, 913, 959, 1007};
