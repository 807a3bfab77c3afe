#pragma once

// Effect type 47 "Pitch Shifter": a fixed stereo detune with delay-line grains. Each channel is read
// by two taps whose delays follow the sawtooth half a cycle apart, crossfaded by triangle windows;
// the left grains shorten their delay (pitch up), the right ones lengthen it (pitch down), by
// "SHIFT". Its "DRY/WET" (parameter 3) moves in eleven steps.

#include <cstdint>

#include "effects/FxFamilyDsp.h"
#include "effects/FxGrainClock.h"
#include "effects/FxModParamDsp.h"

namespace FxPitchShiftParam {
enum : int { DelayLeft = 20, DelayRight, Shift, Count = 3 };
}

struct FxPitchShiftState {
    float excursion[4];    // 512: left A, right A, left B, right B
    int32_t baseDelay[4];  // left A, right A, left B, right B
    int32_t masks[4];      // 16,383
    int32_t spareOnes[4];
    float fractionScale;  // 1/8192
    uint32_t phase;
    int32_t increment;
    uint32_t n;          // write counter, runs down
    float* lines;        // 16,384 stereo frames
    const float* waves;  // not read by the loop
};

class CVxfx047Dsp : public FxFamilyDsp<CVxfx047Dsp, CVxfxModParamDsp, FxPitchShiftState> {
  public:
    static constexpr int kFrames = 16384;

    CVxfx047Dsp(void* workMemory, int maxEvents);

    float ValueToNormalized(int param, int value) const override;
    int NormalizedToValue(int param, float x) const override;
    float SetParameter(int param, int sampleOffset, float normalized) override;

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
};

extern template class FxFamilyDsp<CVxfx047Dsp, CVxfxModParamDsp, FxPitchShiftState>;
