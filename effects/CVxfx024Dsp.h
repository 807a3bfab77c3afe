#pragma once

// Effect type 24 "Stereo Harmonic Chorus": a first-order crossover at "SPLIT POINT" splits each
// channel; the low band passes, the high band goes into a stereo line, and each output adds two
// chorus taps of its own line, swept by a left and a right triangle a quarter cycle apart. The
// LFO phase moves on every 95th sample and is smoothed twice.

#include <cstdint>

#include "effects/FxFamilyDsp.h"
#include "effects/FxLfoTables.h"
#include "effects/FxModParamDsp.h"

namespace FxHarmonicChorusParam {
enum : int { Footswitch = 20, DelayLeft, DelayRight, LfoRate, LfoDepth, SplitPoint, Count = 6 };
}

// Split settings 0..18 (multiples of 1/512).
extern const float FxSplitTable[19];

struct FxHarmonicChorusState {
    float lowZero[2], highZero[2];   // 511/512, -511/512
    float lowGain[2], highGain[2];   // 495/512, -495/512
    float split[4];                  // low left, low right, high left, high right
    float previousInput[2], low[2];  // filter states
    float triangleScale[4];          // 1/16384
    uint32_t phaseMask[4];           // 32,767
    float depth[2];                  // samples
    float coarse[2], fine[2];
    float fineCoefficient[4];  // 0.9921875
    int32_t tapDelay[4];       // left line/left sweep, right/left, left/right sweep, right/right
    int32_t masks[4];          // 16,383
    int32_t nextOffset[4];     // 1
    int32_t spare;
    int32_t counter;
    int32_t period;           // 94
    float coarseCoefficient;  // 1/16
    uint32_t phase;           // runs on modulo 2^32; its low 15 bits are the triangle's cycle
    int32_t increment;
    uint32_t n;    // write counter, runs down
    float* lines;  // 16,384 stereo frames of the high band
};

class CVxfx024Dsp : public FxFamilyDsp<CVxfx024Dsp, CVxfxModParamDsp, FxHarmonicChorusState> {
  public:
    static constexpr int kFrames = 16384;

    CVxfx024Dsp(void* workMemory, int maxEvents);

  protected:
    bool ApplyFamilyParam(int param, int sampleOffset, int d) override;
    void AfterCommonParam(int param, int sampleOffset) override;

  private:
    friend Skeleton;

    template <bool kAdd>
    VX_FX_CLONES void Run(float** inputs, float** outputs, int frames, int channel);
    void LoadTemplate();
    void PlaceLines(uint8_t* area);
    void ReloadSettings();
    void ClearMemory();
    void LoadSettings();
    void PushIncrement(int sampleOffset);
    void PushDepths(int sampleOffset);

    int rateIncrement_ = 0;
    float depthBase_ = 0.0f;
    int footswitch_ = 0;
};

extern template class FxFamilyDsp<CVxfx024Dsp, CVxfxModParamDsp, FxHarmonicChorusState>;
