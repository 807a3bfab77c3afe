#pragma once

// CVxfxPANDsp, the modulated pans: after the two-band shelving EQ each output channel is
// crossfaded toward the other channel by an amount the bell LFO sweeps, so the stereo image moves
// back and forth. Types 34 "Stereo Mod" (both channels on one LFO phase) and 35 "Quadrature Mod"
// (the right channel a quarter cycle later).

#include <cstdint>

#include "effects/FxFamilyDsp.h"
#include "effects/FxLfoTables.h"
#include "effects/FxModParamDsp.h"

namespace FxModPanParam {
enum : int { DryWet = 20, LfoRate, LfoDepth, EqLow, EqHigh, Count = 5 };
}

// Depth settings 0..10 (multiples of 1/512).
extern const float FxPanDepthTable[11];

struct FxModPanState {
    float effectGain[4];  // 4.0
    FxModShelfPair eq;
    FxModShelfHistory history;
    float fractionScale;  // 1/8192
    uint32_t phase;
    int32_t increment;
    int32_t rightOffset;  // table steps
    const float* waves;   // not read: the loop reads the bell
};

class CVxfxPANDsp : public FxFamilyDsp<CVxfxPANDsp, CVxfxModParamDsp, FxModPanState> {
  public:
    // type: 34 or 35.
    CVxfxPANDsp(void* workMemory, int maxEvents, int type);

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
    void SteerBlend(int sampleOffset);
    void SteerDepth(int sampleOffset);

    int type_ = 34;
    int blend_ = 11;
    int depth_ = 10;
};

extern template class FxFamilyDsp<CVxfxPANDsp, CVxfxModParamDsp, FxModPanState>;
