#pragma once

// Effect type 36, "Stereo Parametric EQ": three bands per channel. A mid band built as a lattice of
// two first-order allpass stages with feedback ("MID WIDTH"), whose coefficient glides through
// ramp 1 toward the "MID FREQ" setting (moved by modulation slot 2), mixed back with "MID LEVEL";
// then a low and a high shelf with selectable corners. The result is cross-faded with the dry
// input by the wet level (ramp 0, without the base's +0.01 detour in its step).

#include <cstdint>

#include "effects/FxFamilyDsp.h"
#include "effects/FxStereoShelves.h"

namespace FxParamEqParam {
enum : int { HighFreq = 20, HighLevel, MidFreq, MidLevel, MidWidth, LowFreq, LowLevel, Count = 7 };
}

struct FxParamEqState {
    float M[2], spareM[2];                    // mid level factor
    float G[2], spareG[2];                    // mid feedback
    float P[2], Q[2], C[2], spareHistory[2];  // lattice history
    FxStereoShelves shelves;                  // section 1 the low shelf, section 2 the high shelf
    FxStereoShelfHistory history;
};

class CVxfx036Dsp : public FxFamilyDsp<CVxfx036Dsp, CVxfxTableParamDsp, FxParamEqState> {
  public:
    static constexpr int kMidModSlot = 1;  // modulation slot 2 moves "MID FREQ"

    CVxfx036Dsp(void* workMemory, int maxEvents);

    float GetDefaultValue(int param) const override;
    void UpdateMix(int sampleOffset) override;

    // The mid-band coefficient that ramp 1 settles at for a "MID FREQ" value and no modulation.
    static float MidCoefficient(int midFreq);

  protected:
    bool ApplyFamilyParam(int param, int sampleOffset, int d) override;
    void AfterCommonParam(int param, int sampleOffset) override;

  private:
    friend Skeleton;

    template <bool kAdd>
    VX_FX_CLONES void Run(float** inputs, float** outputs, int frames, int channel);
    void LoadTemplate();
    void ReloadSettings();
    void ClearMemory();
    void LoadCurrentFromDefaults();
    void PushMidFrequency(int sampleOffset);

    int highFreq_ = 0;
    int highLevel_ = 0;
    int lowFreq_ = 0;
    int lowLevel_ = 0;
    int midFreq_ = 0;
};

extern template class FxFamilyDsp<CVxfx036Dsp, CVxfxTableParamDsp, FxParamEqState>;
