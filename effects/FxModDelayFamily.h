#pragma once

// CVxfxMODDLYDsp, chorus or flanger with stereo delay: the input pair is summed to mono and
// equalised, feeds a two-tap modulated delay swept by the triangle LFO (right tap three quarters of
// a cycle on), and the two modulated outputs feed a left and a right plain delay. "DRY/WET" sets
// the share of the modulated and the delayed signal; "FSW SAMPLE" with the effect switch off
// freezes the stereo delay. Types 37 "Chorus - Stereo Delay" and 38 "Flanger - Stereo Delay" (the
// equalised input subtracted from the modulated taps).

#include <cstdint>

#include "effects/FxFamilyDsp.h"
#include "effects/FxLfoTables.h"
#include "effects/FxModParamDsp.h"

namespace FxModDelayParam {
enum : int {
    ChoDelayTime = 20,
    LfoRate,
    LfoDepth,
    Feedback,
    DryWet,
    DelayTime,
    FswSample,
    DelayFeedback,
    LowEq,
    HighEq,
    Count = 10
};
}

struct FxModDelayState {
    float delayWeight[2];  // share of the stereo delay taps
    int32_t spareA[2];
    float modWeight[2];  // share of the modulated outputs
    int32_t spareB[2];
    int32_t masks[4];      // 16,383
    int32_t modOffset[4];  // read offsets: left, right, left next, right next
    float modFeedback[2];
    int32_t spareC[2];
    float drySign[2];  // +1 chorus, -1 flanger
    int32_t spareD[2];
    int32_t delay[2];  // stereo delay lengths
    int32_t spareE[2];
    float delayFeedback[2];
    int32_t spareF[2];
    float lowZero, lowPole, highZero, highPole, lowGain, highGain;
    int32_t spareG[2];
    float x1, y1, y2, spareH;  // EQ history
    float depth[2];            // LFO swing in samples
    int32_t spareI[2];
    float fractionScale;  // 1/8192
    uint32_t phase;
    int32_t increment;
    int32_t rightOffset;  // 96 table steps
    uint32_t n;           // write counter, runs down
    float* lines;         // 16,384 frames of four floats: modulated L, R, stereo delay L, R
    const float* bell;    // not read: the loop reads the triangle
};

class CVxfxMODDLYDsp : public FxFamilyDsp<CVxfxMODDLYDsp, CVxfxModParamDsp, FxModDelayState> {
  public:
    static constexpr int kFrames = 16384;

    // type: 37 or 38.
    CVxfxMODDLYDsp(void* workMemory, int maxEvents, int type);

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

    int type_ = 37;
    int freeze_ = 0;
};

extern template class FxFamilyDsp<CVxfxMODDLYDsp, CVxfxModParamDsp, FxModDelayState>;
