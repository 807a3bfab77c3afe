#pragma once

// Pieces shared by the distortion, delay-with-distortion, rotary-speaker and vocoder families: the
// "EDGE" drive and the quartic soft clipper, the "FOOTSWITCH" rule, the delay-time and feedback
// conversions of the combination effects, the sibilance table and the ramps that round their
// tails away on the value's own side.

#include <cstdint>
#include <cstring>

#include "effects/CVxfxDsp.h"
#include "effects/FxDspMath.h"
#include "effects/FxTableParamDsp.h"

constexpr float kFxShaperOffset = 0.990234375f;  // the shaper's output at full drive, 507/512

// "EDGE" 1..111 -> drive factor k: (1 + (v - 1) / 100)^4 * 511/512 up to 101, then the boost table
// on top: 1 gives 0.998, 101 about 15.9 and 111 about 63.5.
inline float FxEdgeDrive(int v) {
    static constexpr float kBoost[11] = {0.0f,         0.08203125f,  0.19921875f,  0.30078125f,
                                         0.400390625f, 0.5f,         0.599609375f, 0.69921875f,
                                         0.80078125f,  0.900390625f, 0.998046875f};
    const int o = v < 102 ? v - 1 : 100;
    const float m = 1.0f + FxClamp(static_cast<float>(o) / 100.0f, -kFxUnity, kFxUnity);
    int bi = v - 1 - o;
    bi = bi < 0 ? 0 : (bi > 10 ? 10 : bi);
    const float e = 1.0f + kBoost[bi];
    return kFxUnity * (m * m) * (m * m) * (e * e);
}

// The quartic soft clipper: t = 511/512 - min(k|y|, 511/512), s = offset - 511/512 * t^4, with the
// sign of y. At y = 0 it leaves offset - (511/512)^5, a tiny negative constant.
inline float FxSoftClip(float y, float k, float offset) {
    float a = k * (y < 0.0f ? -y : y);
    a = a < kFxUnity ? a : kFxUnity;
    const float t = kFxUnity - a;
    const float t2 = t * t;
    const float s = offset - kFxUnity * (t2 * t2);
    return y >= 0.0f ? s : -s;
}

// "FOOTSWITCH" 1: the effect is heard only while the effects switch is on (mix 100, else 0).
inline void FxApplyFootswitch(CVxfxDsp& fx, int footswitch, int sampleOffset) {
    const bool heard = footswitch == 0 || fx.Common().switchOn != 0;
    fx.SetParameter(FxDspParam::Mix, sampleOffset, heard ? 1.0f : 0.0f);
}

// "DELAY TIME" in ms -> delay length in samples: truncate(ms * 31.25) + 1.
inline int FxDelayLengthFromMs(int ms) { return FxMsToSamples(static_cast<float>(ms)) + 1; }

// A value of -100..100 as a gain on the grid: clamp(v / 100, -511/512, 511/512).
inline float FxPercentGain(int v) { return FxClamp(static_cast<float>(v) / 100.0f, -kFxUnity, kFxUnity); }

// "FEEDBACK" -100..100 of the combination delays: 495/512 * clamp(v / 100).
inline float FxComboFeedback(int v) { return kFxPoleScale * FxPercentGain(v); }

// Sibilance (and vocoder width) settings 0..10 -> level, multiples of 1/512.
inline constexpr float FxSibilanceTable[11] = {0.0f,         0.1015625f,   0.19921875f,  0.30078125f,
                                               0.400390625f, 0.5f,         0.599609375f, 0.69921875f,
                                               0.80078125f,  0.900390625f, 0.998046875f};

// One step of a ramp whose step holds (1 - coefficient) * target (no +0.01): value := coefficient *
// value + step, then the +-0.01 round trip on the value's own side, so that magnitudes far below
// 0.01 become exactly 0.
inline float FxAdvanceSignedRamp(FxCommonState& c, int k) {
    float v = c.rampCoefficient[k] * c.rampValue[k] + c.rampStep[k];
    v = v >= 0.0f ? (v + kFxRampOffset) - kFxRampOffset : (v - kFxRampOffset) + kFxRampOffset;
    c.rampValue[k] = v;
    return v;
}

// A bit mask that selects a sample (all ones) or turns it into +0.0 (zero).
inline float FxMaskSample(float x, uint32_t mask) {
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    bits &= mask;
    float y;
    std::memcpy(&y, &bits, sizeof y);
    return y;
}

// The frame of these families: the parameter rows of CVxfxTableParamDsp.
class CVxfxDriveDsp : public CVxfxTableParamDsp {
  public:
    using CVxfxTableParamDsp::CVxfxTableParamDsp;
};
