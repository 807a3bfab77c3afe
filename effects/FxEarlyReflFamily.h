#pragma once

// The early-reflection family (types 10..12) and the reflection pattern it shares with the gated
// reverbs: 25 taps of a 32,768-sample line spread over a pattern whose length follows "DECAY TIME"
// (tap j at (k_j * decay time + pre-delay) ms), summed and passed through two series allpass
// diffusers and a left and a right output allpass. The types differ only in the tap gains.

#include <cstddef>
#include <cstdint>

#include "effects/FxFamilyDsp.h"
#include "effects/FxShelf.h"
#include "effects/FxTableParamDsp.h"

constexpr int kFxReflectionTaps = 25;
constexpr int kFxReflectionLineFrames = 32768;
constexpr int kFxReflectionDiffuserFrames = 1024;    // addressed
constexpr int kFxReflectionDiffuserCleared = 32768;  // frames zeroed by Clear
constexpr int kFxReflectionTapLimit = 31259;

// The tap gains of one pattern: 0 the nearly constant, 1 the falling and rising, 2 the rising one.
const float* FxReflectionGains(int pattern);

// The part of the state that the early reflections and the gated reverbs share, in record order.
struct FxReflectionPattern {
    float g1, g2, gL, gR;  // diffuser gains
    float tapGain[kFxReflectionTaps];
    float spareGain[3];
    int32_t lineMask[4];  // 32,767
    int32_t diffMask[4];  // 1,023
    int32_t tap[kFxReflectionTaps];
    int32_t spareTap[3];
    int32_t D1, D2, DL, DR;  // diffuser lengths
};

// The template: diffuser gains, masks and the gains of `pattern`; taps and lengths zero.
void FxLoadReflectionPattern(FxReflectionPattern& p, int pattern);

// Taps for a pre-delay and a decay time (each needs the other), and the diffuser lengths of a
// decay time, written at sampleOffset through the effect's deferred writes.
void FxPushReflectionTaps(CVxfxDsp& fx, int sampleOffset, FxReflectionPattern& p, int preDelay,
                          int decayTime);
void FxPushReflectionDiffusers(CVxfxDsp& fx, int sampleOffset, FxReflectionPattern& p, int decayTime);

// The line and the diffuser memory sit after a state record of kFxReflectionStateBytes.
constexpr size_t kFxReflectionStateBytes = 1024;
inline float* FxReflectionLine(uint8_t* familyArea) {
    return reinterpret_cast<float*>(familyArea + kFxReflectionStateBytes);
}
inline float* FxReflectionDiffuser(uint8_t* familyArea) {
    return FxReflectionLine(familyArea) + kFxReflectionLineFrames;
}
// Silences the line and the whole diffuser region.
void FxClearReflectionMemory(float* line, float* diffuser);

// Sum of the 25 taps of the line at write counter n.
inline float FxReflectionSum(const FxReflectionPattern& p, const float* line, uint32_t n) {
    float s = 0.0f;
    for (int j = 0; j < kFxReflectionTaps; ++j)
        s += p.tapGain[j] * line[FxDelayIndex(n, p.tap[j], p.lineMask[0])];
    return s;
}

// The four diffusers at write counter n: s is the tap sum, gate scales the diffused signal
// before the output allpasses (1 for the early reflections). Stores their inputs, answers yL, yR.
inline void FxReflectionDiffuse(const FxReflectionPattern& p, float* diff, uint32_t n, float s, float gate,
                                float* yl, float* yr) {
    const float t0 = diff[4 * FxDelayIndex(n, p.D1, p.diffMask[0]) + 0];
    const float t1 = diff[4 * FxDelayIndex(n, p.D2, p.diffMask[1]) + 1];
    const float t2 = diff[4 * FxDelayIndex(n, p.DL, p.diffMask[2]) + 2];
    const float t3 = diff[4 * FxDelayIndex(n, p.DR, p.diffMask[3]) + 3];
    const float w0 = s - p.g1 * t0;
    const float w1 = t0 + p.g1 * w0 - p.g2 * t1;
    const float v = (t1 + p.g2 * w1) * gate;
    const float wl = v - p.gL * t2;
    const float wr = v - p.gR * t3;
    float* f = diff + 4 * (n & static_cast<uint32_t>(p.diffMask[0]));
    f[0] = FxDenormalGuard(w0);
    f[1] = FxDenormalGuard(w1);
    f[2] = FxDenormalGuard(wl);
    f[3] = FxDenormalGuard(wr);
    *yl = t2 + p.gL * wl;
    *yr = t3 + p.gR * wr;
}

namespace FxEarlyReflParam {
enum : int { PreDelay = 20, DecayTime, EqLow, EqHigh, Count = 4 };
}

struct FxEarlyReflState {
    FxReflectionPattern pattern;
    float B1, C1, B2, C2, A1, A2, spareCoef[2];  // input shelving sections
    float x1, y1, spareHistory[2];
    uint32_t n;  // write counter, runs down
    int32_t spareWord;
    float* line;      // 32,768 floats
    float* diffuser;  // frames of 4 floats
};

class CVxfxERDsp : public FxFamilyDsp<CVxfxERDsp, CVxfxTableParamDsp, FxEarlyReflState> {
  public:
    // pattern: 0 for type 10, 1 for type 11, 2 for type 12.
    CVxfxERDsp(void* workMemory, int maxEvents, int pattern);

  protected:
    bool ApplyFamilyParam(int param, int sampleOffset, int d) override;

  private:
    friend Skeleton;

    template <bool kAdd>
    VX_FX_CLONES void Run(float** inputs, float** outputs, int frames, int channel);
    void LoadTemplate();
    void PlaceLines(uint8_t* area);
    void ReloadSettings();
    void ClearMemory();
    void LoadCurrentFromDefaults();

    int pattern_ = 0;
    int preDelay_ = 0;
    int decayTime_ = 0;
};

extern template class FxFamilyDsp<CVxfxERDsp, CVxfxTableParamDsp, FxEarlyReflState>;
