#pragma once

// The delay-and-reverb family (types 39 "Delay/Hall", 40 "Delay/Room"): a split effect. The left
// input runs through a feedback delay and comes out on the left; the right input runs through a
// compact reverb (fixed input sections, a pre-delay line with two reflection taps, two series
// allpass diffusers, four damped combs, one output allpass) and comes out on the right. Each side
// has its own mix ("DELAY MIX", "REVERB MIX") on top of the base's wet level.

#include <cstdint>

#include "effects/FxFamilyDsp.h"
#include "effects/FxReverbFamily.h"

namespace FxDelayReverbParam {
enum : int { DelayMix = 20, DelayTime, DelayFeedback, ReverbMix, PreDelay, DecayTime, HfDamping, Count = 7 };
}

struct FxDelayReverbState {
    float g1, gO, g2, spareGain;  // diffuser 1, output allpass, diffuser 2
    float e2, e3, spareRefl[2];   // reflection tap gains
    float tapGain[4];             // output tap gains of combs 0..3
    int32_t historyTap;           // 1: the input section's previous output, one sample back
    int32_t T0, T2, T3;           // pre-delay taps
    int32_t D1, DO, D2, spareLength;
    int32_t L[4];                                // comb loop lengths
    int32_t tap[4];                              // output taps on combs 0..3
    int32_t preMask[4];                          // 16,383
    int32_t diffMask[4];                         // 1,023
    int32_t combMask[4];                         // 4,095
    float a[4], b[4], G[4];                      // damping and comb feedback
    float B1, C1, B2, C2, A1, A2, spareCoef[2];  // fixed input sections
    float x1, y1, spareHistory[2];
    float delayMix, reverbMix, spareMix[2];
    float feedback, feed;
    int32_t delayLength;
    uint32_t n;       // write counter, runs down
    float* preDelay;  // 16,384 floats
    float* diffuser;  // 1,024 frames of 4 floats
    float* comb;      // 4,096 frames of 4 floats
    float* delay;     // 16,384 floats
};

struct FxDelayReverbTypeTable {
    FxParamSpec params[FxDelayReverbParam::Count];
    int32_t tapBase[3];  // T0, T2, T3 in 1/100 ms
    float e2, e3;
    int32_t D1, DO, D2;
    int32_t L[4];
    int32_t tap[4];
    float tapGain[4];
    float B1, C1, B2, C2, A1, A2;
    int16_t decay[4][16];
    int16_t damping[4][16];
};

class CVxfxRVBDLYDsp : public FxFamilyDsp<CVxfxRVBDLYDsp, CVxfxTableParamDsp, FxDelayReverbState> {
  public:
    static constexpr int kPreDelayFrames = 16384;
    static constexpr int kDiffuserFrames = 1024;
    static constexpr int kCombFrames = 4096;
    static constexpr int kDelayFrames = 16384;
    static constexpr FxReverbMemory kMemory{kPreDelayFrames, kDiffuserFrames, kCombFrames};

    // type: 39 or 40.
    CVxfxRVBDLYDsp(void* workMemory, int maxEvents, int type);

  protected:
    bool ApplyFamilyParam(int param, int sampleOffset, int d) override;

  private:
    friend Skeleton;

    template <bool kAdd>
    VX_FX_CLONES void Run(float** inputs, float** outputs, int frames, int channel);
    void LoadTemplate();
    void PlaceLines(uint8_t* area);
    void ClearMemory();

    const FxDelayReverbTypeTable* table_ = nullptr;
};

extern template class FxFamilyDsp<CVxfxRVBDLYDsp, CVxfxTableParamDsp, FxDelayReverbState>;
