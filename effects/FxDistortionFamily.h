#pragma once

// The distortion family (types 29 "Distortion", 30 "Overdrive"): the input pair summed to mono goes
// through a resonant hot-spot filter (two first-order allpass stages with negative feedback and a
// one-pole lowpass), the quartic soft clipper with an output level, a low and a high shelf, and is
// mixed into both outputs. Ramp 0 is the wet level, ramp 1 the hot-spot coefficient (moved by
// modulation slot 2), ramp 2 the output level (moved by modulation slot 3).

#include "effects/FxDriveShared.h"
#include "effects/FxFamilyDsp.h"
#include "effects/FxTableParamDsp.h"

namespace FxDistortionParam {
enum : int { DryWet = 20, Footswitch, Edge, HotSpot, Resonance, Level, EqLow, EqHigh, Count = 8 };
}

struct FxDistortionState {
    float x1;        // previous clamped input of the filter chain
    float allpass1;  // output of allpass stage 1
    float allpass2;  // output of allpass stage 2
    float lowB, lowA, lowG;
    float highB, highA, highG;
    float shaperMemory;  // previous shaper output (low-shelf input memory)
    float lowOut;
    float highOut;
    float wetGain;       // from "DRY/WET"
    float shaperOffset;  // 507/512
    float drive;         // -k
    float feedback;      // stored negative
    float lowpass;       // one-pole lowpass output
};

class CVxfxDST2Dsp : public FxFamilyDsp<CVxfxDST2Dsp, CVxfxDriveDsp, FxDistortionState> {
  public:
    static constexpr int kHotSpotSlot = 1;  // modulation slot 2 moves "HOT SPOT"
    static constexpr int kLevelSlot = 2;    // modulation slot 3 moves "LEVEL"
    static constexpr float kSlewStep = 0.005f;

    // type: 29 or 30.
    CVxfxDST2Dsp(void* workMemory, int maxEvents, int type);

    float GetDefaultValue(int param) const override;
    void UpdateMix(int sampleOffset) override;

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
    void LoadSettingsFromDefaults();
    void PushHotSpot(int sampleOffset);
    void PushLevel(int sampleOffset);

    int typeIndex_ = 0;
    int hotSpot_ = 0;
    int level_ = 0;
    int footswitch_ = 0;
};

extern template class FxFamilyDsp<CVxfxDST2Dsp, CVxfxDriveDsp, FxDistortionState>;
