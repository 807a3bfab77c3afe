#pragma once

// CVxfxDLYDsp, the chorus family: a stereo modulated delay. Each channel passes the two-band
// shelving EQ, then a 16,384-frame line whose read position a table LFO sweeps, with feedback into
// the line; the output blends the equalised input with the delayed tap through ramps 1..3.
// Types 21 "Stereo Chorus", 22 "Quadrature Chorus", 23 "Crossover Chorus" (taps read the other
// channel's line), 41 "Delay/Chorus" and 42 "Delay/Flanger" (left a plain delay, right a modulated
// delay mixed in, or subtracted for the flanger).

#include <cstdint>

#include "effects/FxFamilyDsp.h"
#include "effects/FxLfoTables.h"
#include "effects/FxModParamDsp.h"

namespace FxChorusParam {
enum : int {
    DelayMix = 20,  // 41/42 "DELAY MIX" 1..11
    Footswitch,     // 21-23 "FOOTSWITCH"
    DelayLeft,      // "DELAY LEFT" / "DELAY TIME", ms
    FeedbackLeft,   // 41/42 "DELAY FEEDBACK"
    DelayRight,     // "DELAY RIGHT" / "MOD DELAY", ms
    LfoRate,        // 1..100
    LfoDepth,       // 0..100
    LfoShape,       // -21..20
    FeedbackRight,  // 41/42 "FEEDBACK"
    EqLow,
    EqHigh,
    Count = 11
};
}

struct FxChorusState {
    int32_t head[4];   // the last two are 1; not read by the loop
    int32_t masks[4];  // 16,383: write left, read left, read-next left, read-next right
    int32_t straight;  // nonzero: each tap reads its own line; 0: crossed
    int32_t spare[3];
    float depth[2];     // LFO swing in samples
    float shapeMix[2];  // weight of the double hump added to the base waveform
    float feedback[2];
    float effectGain[2];   // 4.0
    int32_t baseDelay[2];  // samples
    FxModShelfPair eq;
    FxModShelfHistory history;
    float fractionScale;  // 1/8192
    uint32_t phase;
    int32_t waveOffset;  // base waveform: bell (0) or triangle (258)
    int32_t increment;
    int32_t rightOffset;  // table steps added to the right channel's index
    uint32_t n;           // write counter, runs down
    const float* doubleHump;
    float* lines;  // 16,384 interleaved stereo frames
    const float* bell;
};

class CVxfxDLYDsp : public FxFamilyDsp<CVxfxDLYDsp, CVxfxModParamDsp, FxChorusState> {
  public:
    static constexpr int kFrames = 16384;

    // type: 21, 22, 23, 41 or 42.
    CVxfxDLYDsp(void* workMemory, int maxEvents, int type);

  protected:
    bool ApplyFamilyParam(int param, int sampleOffset, int d) override;
    void AfterCommonParam(int param, int sampleOffset) override;
    // Parameters 21 and 26 of types 41 and 42 (21 ignored, 26 the right depth only).
    bool SetComboParameter(int param, int sampleOffset, int d);
    bool IsDelayType() const { return type_ == 41 || type_ == 42; }

  private:
    friend Skeleton;

    template <bool kAdd>
    VX_FX_CLONES void Run(float** inputs, float** outputs, int frames, int channel);
    void LoadTemplate();
    void PlaceLines(uint8_t* area);
    void ReloadSettings();
    void ClearMemory();
    void PushIncrement(int sampleOffset);
    void PushBlend(int sampleOffset);
    void PushDelayMix(int sampleOffset, int v);

    int type_ = 21;
    int rate_ = 1;
    int footswitch_ = 0;
};

extern template class FxFamilyDsp<CVxfxDLYDsp, CVxfxModParamDsp, FxChorusState>;
