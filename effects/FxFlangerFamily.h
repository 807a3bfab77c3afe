#pragma once

// CVxfxFIXDLY2Dsp, the flanger family: each channel passes the two-band shelving EQ, then a short
// 4,096-frame line whose delay a stepped triangular ramp sweeps (a step every 95th sample, then a
// coarse and a fine smoothing), with feedback ("RESONANCE") and a signed output blend ("OUTPUT
// MIX"). Types 25 "Stereo Flanger 1", 26 "Stereo Flanger 2" (left delay swept down from 256
// samples) and 27 "Crossover Flanger" (each tap reads the other channel's line).

#include <cstdint>

#include "effects/FxFamilyDsp.h"
#include "effects/FxLfoTables.h"
#include "effects/FxModParamDsp.h"

namespace FxFlangerParam {
enum : int { TopDelay = 20, Footswitch, Range, RampSpeed, OutputMix, Resonance, EqLow, EqHigh, Count = 8 };
}

struct FxFlangerState {
    float sweepScale[2];
    FxModShelfPair eq;
    FxModShelfHistory history;
    float feedback[2];
    float blend[2];
    int32_t baseDelay[2];
    int32_t spareOnes[2];
    int32_t masks[4];       // 4,095: read left, read right, read-next left, read-next right
    float fineCoefficient;  // 1/128
    float fine;
    float coarseCoefficient;  // 1/16 on update samples, else 0
    float coarse;
    float ceiling;          // the range in sweep units
    float leftSweepOffset;  // samples
    int32_t position;
    int32_t top;  // range * 32
    int32_t step;
    int32_t direction;  // +1 or -1
    int32_t counter;
    int32_t period;  // 94: the ramp moves on every 95th sample
    int32_t updateMask;
    uint32_t n;      // write counter, runs down
    float* lines;    // 4,096 interleaved stereo frames
    float* leftTap;  // channel of the line each output tap reads
    float* rightTap;
};

class CVxfxFIXDLY2Dsp : public FxFamilyDsp<CVxfxFIXDLY2Dsp, CVxfxModParamDsp, FxFlangerState> {
  public:
    static constexpr int kFrames = 4096;

    // type: 25, 26 or 27.
    CVxfxFIXDLY2Dsp(void* workMemory, int maxEvents, int type);

    // Points each output tap at the line channel it reads; each type fills it in.
    virtual void ResetTapPointers() {}

  protected:
    bool ApplyFamilyParam(int param, int sampleOffset, int d) override;
    void AfterCommonParam(int param, int sampleOffset) override;
    // straight: each tap reads its own channel; otherwise crossed.
    void SetTapRouting(bool straight);
    void UpdateRampStep(int sampleOffset);

  private:
    friend Skeleton;

    template <bool kAdd>
    VX_FX_CLONES void Run(float** inputs, float** outputs, int frames, int channel);
    void LoadTemplate();
    void PlaceLines(uint8_t* area);
    void ReloadSettings();
    void ClearMemory();
    void LoadSettings();

    int type_ = 25;
    int footswitch_ = 0;
    int speed_ = 0;
};

extern template class FxFamilyDsp<CVxfxFIXDLY2Dsp, CVxfxModParamDsp, FxFlangerState>;
