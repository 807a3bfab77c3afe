#pragma once

// The grain clock of the pitch shifters: two grains half a cycle apart, each with a sawtooth delay
// position (the ramp waveform) and a triangle window that is at its top while the other grain's
// sawtooth wraps.

#include <cstdint>

#include "effects/FxLfoTables.h"

struct FxGrainClock {
    float rampA, rampB;      // sawtooth positions 0..508/512
    float windowA, windowB;  // triangle windows 0..504/512
};

// Advances the phase by one sample and reads both grains.
inline FxGrainClock FxAdvanceGrainClock(uint32_t& phase, int32_t increment, float fractionScale) {
    phase += static_cast<uint32_t>(increment);
    const float f = static_cast<float>(phase & 8191u) * fractionScale;
    const uint32_t i = FxLfoIndex(phase);
    const uint32_t j = (i + 64u) & 127u;
    const float* ramp = FxLfoWaveTable + FxLfoWave::kRamp;
    const float* triangle = FxLfoWaveTable + FxLfoWave::kTriangle;
    return {FxLfoRead(ramp, i, f), FxLfoRead(ramp, j, f), FxLfoRead(triangle, i, f),
            FxLfoRead(triangle, j, f)};
}

// Frame `channel` of an interleaved stereo line at p, interpolated toward p + 1 by frac.
inline float FxReadStereoLine(const float* line, uint32_t p, uint32_t mask, int channel, float frac) {
    const float a = line[2 * (p & mask) + channel];
    const float b = line[2 * ((p + 1u) & mask) + channel];
    return a + (b - a) * frac;
}
