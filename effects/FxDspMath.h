#pragma once

// Numeric building blocks shared by the effect processor and every effect family. Effects run at
// 31,250 Hz, keep gains on a grid of 1/512 (511/512 stands for unity) and flush tiny inputs to
// zero; these helpers hold those rules in one place.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/base/IeeeFloatGuard.h"
#include "engine/base/TargetClones.h"

// The sample loops of the effects (every family's Run and the processor's routing passes) are also built
// for processors with a fused multiply-add instruction: there the ramps' std::fma is one instruction
// instead of a library call that makes the loop save its registers, and std::trunc one rounding
// instruction. A hardware fused multiply-add rounds exactly as the library does.
#define VX_FX_CLONES VX_TARGET_CLONES("fma")

constexpr float kFxSampleRate = 31250.0f;
constexpr float kFxUnity = 0.998046875f;            // 511/512, the grid's "unity"
constexpr float kFxPoleScale = 0.966796875f;        // 495/512, scales shelving pole coefficients
constexpr float kFxClipHigh = 0.9999980926513672f;  // 1 - 2^-19
constexpr float kFxGridStep = 0.001953125f;         // 1/512
constexpr float kFxRampCoefficient = 0.995f;        // one-pole ramps: 200-sample lag
constexpr float kFxRampOffset = 0.01f;              // +0.01/-0.01 detour that drops denormal tails
constexpr float kFxModScale = 0.9921875f;           // 127/128: a modulation value's full scale

// Delay time in samples for a time in milliseconds: truncate(ms * 31.25).
inline int FxMsToSamples(float ms) { return static_cast<int>(ms * 31.25f); }

inline float FxClamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float FxClampUnit(float v) { return FxClamp(v, -1.0f, 1.0f); }

// Input flush: a sample below 2^-31 in magnitude (top three bits of its exponent field 0, 1 or 2:
// zeros, denormals and every value below 2^-31) becomes 0.0, also in the input buffer.
inline float FxFlushInput(float* sample) {
    uint32_t bits;
    std::memcpy(&bits, sample, sizeof bits);
    if (((bits >> 28) & 0x7u) <= 2u) {
        *sample = 0.0f;
        return 0.0f;
    }
    return *sample;
}

// The tail flush: recirculating stores (feedback lines, filter histories) pass through it so that
// a decaying tail ends in exact zeros instead of settling in the subnormal range, or on tiny values
// whose products are subnormal, which would cost far more per sample whatever the thread's FPU
// mode. Magnitudes below `floor` (and NaN) become 0.0; every other value is kept as it is.
constexpr float kFxTailFloor = 7.888609052210118e-31f;     // 2^-100: reverbs, delays, EQ, drive
constexpr float kFxModTailFloor = 8.673617379884035e-19f;  // 2^-60 (about -360 dB): modulation effects
inline float FxFlushTail(float v, float floor) { return std::fabs(v) >= floor ? v : 0.0f; }
inline float FxDenormalGuard(float v) { return FxFlushTail(v, kFxTailFloor); }
inline float FxModGuard(float v) { return FxFlushTail(v, kFxModTailFloor); }

// The output rule of every effect: clamp(511/512 * dry + wet level * (effect - dry), -1, 1).
inline float FxOutputMix(float dry, float wet, float wetLevel) {
    return FxClampUnit(kFxUnity * dry + wetLevel * (wet - dry));
}

// One step of a one-pole ramp whose step already holds (1 - coefficient) * target + 0.01:
// value := (coefficient * value + step) - 0.01, a fused multiply-add then the subtraction.
inline float FxAdvanceRamp(float value, float coefficient, float step) {
    return std::fma(coefficient, value, step) - kFxRampOffset;
}

// The 12-entry curve that turns a mix setting into a wet level (multiples of 1/512).
inline constexpr float FxMixCurve[12] = {0.0f,        0.052734375f, 0.111328125f, 0.18359375f,
                                         0.27734375f, 0.5f,         0.72265625f,  0.81640625f,
                                         0.88671875f, 0.947265625f, 0.998046875f, 0.998046875f};

// The curve read between its entries at m (0..10): FxMixCurve[i] + f * (FxMixCurve[i+1] - FxMixCurve[i]).
inline float FxMixCurveAt(float m) {
    if (!(m > 0.0f)) m = 0.0f;
    if (m > 10.0f) m = 10.0f;
    int i = static_cast<int>(m);
    float f = m - static_cast<float>(i);
    return FxMixCurve[i] + f * (FxMixCurve[i + 1] - FxMixCurve[i]);
}

// Depth rule of a modulation amount a (-15..15): (a + s) / 16 with s = +1 above 8, -1 below -8.
// So +-8 gives +-0.5, +-9 gives +-0.625 and +-15 gives +-1.0.
inline float FxModDepth(int amount) {
    int s = amount > 8 ? 1 : (amount < -8 ? -1 : 0);
    return static_cast<float>(amount + s) * 0.0625f;
}

// The depth of a normalized amount ((a + 15) / 30, as kept in the common state).
float FxModDepthFromNormalized(float normalizedAmount);

// What a modulation slot adds: depth * 127/128 * effective value (0..1).
inline float FxModContribution(float depth, float effectiveValue) {
    return depth * kFxModScale * effectiveValue;
}
