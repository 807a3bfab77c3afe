#pragma once

// The delay-with-distortion family (types 43 "Delay/Distortion", 44 "Delay/Overdrive"): two
// effects side by side. The left input runs through a mono feedback delay into the left output;
// the right input, doubled, through the distortion family's hot-spot filter and soft clipper
// (without equaliser and modulation) and a one-pole tone filter into the right output. "DRY/WET"
// acts on the delay side only.

#include <cstdint>

#include "effects/FxDriveShared.h"
#include "effects/FxFamilyDsp.h"
#include "effects/FxTableParamDsp.h"

namespace FxDelayDistortionParam {
enum : int { DryWet = 20, DelayTime, Feedback, Edge, HotSpot, Resonance, Level, Count = 7 };
}

struct FxDelayDistortionState {
    float delayFeedback;
    float resonance;   // stored negative
    float hotSpot[2];  // u, the same value twice
    float x1;          // previous clamped input of the distortion chain
    float allpass1;
    float allpass2;
    float shaperOffset;  // 507/512
    float delayWet;      // from "DRY/WET"
    float drive;         // -k
    float level;
    float lowpass;
    float tone;
    int32_t delayLength;
    uint32_t n;  // write position, runs down
    float* line;
};

class CVxfxDSTDLYDsp : public FxFamilyDsp<CVxfxDSTDLYDsp, CVxfxDriveDsp, FxDelayDistortionState> {
  public:
    static constexpr int kLineFrames = 16384;
    static constexpr float kDistortionInputGain = 2.0f;

    // type: 43 or 44.
    CVxfxDSTDLYDsp(void* workMemory, int maxEvents, int type);

  protected:
    bool ApplyFamilyParam(int param, int sampleOffset, int d) override;

  private:
    friend Skeleton;

    template <bool kAdd>
    VX_FX_CLONES void Run(float** inputs, float** outputs, int frames, int channel);
    void LoadTemplate();
    void PlaceLines(uint8_t* area);
    void ClearMemory();
};

extern template class FxFamilyDsp<CVxfxDSTDLYDsp, CVxfxDriveDsp, FxDelayDistortionState>;
