#pragma once

// The LFO waveforms and rate increments shared by the modulation effects (choruses, flangers,
// phasers, modulated pans, harmonic chorus, delay with phaser, pitch shifters, rotary speakers).
//
// FxLfoWaveTable holds four waveforms of 129 floats each (values are multiples of 1/512): a phase
// reads entry i (0..127) and i + 1 with a fraction; entry 128 is the guard for i = 127.
// FxLfoRateTable maps LFO rate settings 1..100 to phase increments per sample, one LFO cycle being
// 2^20: the 7-bit table index is bits 13..19 of a 32-bit accumulator, the fraction bits 0..12.

#include <cstdint>

namespace FxLfoWave {
enum : int {
    kBell = 0,          // smooth rise and fall, 0 at both ends, 511/512 at 63 and 64
    kDoubleHump = 129,  // two rises and falls per cycle
    kTriangle = 258,    // 8i up to 504/512, then down
    kRamp = 387,        // 4i, falling from 508/512 to 0 on the last step
    kEntries = 129,
    kTableSize = 516,
};
}  // namespace FxLfoWave

extern const float FxLfoWaveTable[FxLfoWave::kTableSize];
extern const int32_t FxLfoRateTable[100];

constexpr float kFxLfoFractionScale = 1.0f / 8192.0f;
constexpr int kFxLfoCycle = 1 << 20;

// Increment of LFO rate setting 1..100 (clamped into the table).
inline int32_t FxLfoRateIncrement(int rate) {
    return FxLfoRateTable[rate < 1 ? 0 : (rate > 100 ? 99 : rate - 1)];
}

// Table index (bits 13..19) and fraction (bits 0..12) of a phase accumulator.
inline uint32_t FxLfoIndex(uint32_t phase) { return (phase >> 13) & 127u; }
inline float FxLfoFraction(uint32_t phase) { return static_cast<float>(phase & 8191u) * kFxLfoFractionScale; }

// Waveform `wave` (an offset from FxLfoWave) read at index i (0..127) with fraction f.
inline float FxLfoRead(const float* wave, uint32_t i, float f) {
    const float a = wave[i];
    return a + (wave[i + 1] - a) * f;
}
inline float FxLfoRead(int waveOffset, uint32_t i, float f) {
    return FxLfoRead(FxLfoWaveTable + waveOffset, i, f);
}

// Integer part toward zero, 0 for negative values (the delay swing never reads ahead of the write).
inline int32_t FxSwingWhole(float s) { return s > 0.0f ? static_cast<int32_t>(s) : 0; }
