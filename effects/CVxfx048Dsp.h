#pragma once

// Effect type 48 "Modulatable Pitch Shifter": one shift for both channels, -12..+12 semitones
// ("MAX SHIFT") scaled by a modulatable "SHIFT SCALER", with feedback of the blended output into the
// line and an internal dry/wet blend. Grains as in type 47, within a 1,024-sample window.

#include <cstdint>

#include "effects/FxFamilyDsp.h"
#include "effects/FxGrainClock.h"
#include "effects/FxModParamDsp.h"

namespace FxModPitchShiftParam {
enum : int { DryWet = 20, DelayLeft, DelayRight, Feedback, MaxShift, ShiftScaler, Count = 6 };
}

// Grain-clock increments for "MAX SHIFT" -12..12.
extern const int32_t FxShiftIncrementTable[25];

struct FxModPitchShiftState {
    float previous[2];  // previous blended output (the feedback source)
    int32_t spareA[2];
    float feedback[2];
    int32_t spareB[2];
    int32_t baseDelay[4];  // left A, right A, left B, right B
    int32_t masks[4];      // 32,767
    int32_t spareOnes[4];
    float grainOffset[4];  // 1,024: grain A, grain B
    int32_t wrapMask[4];   // 1,023
    float excursion;       // +896 (down) or -896 (up)
    uint32_t n;            // write counter, runs down
    float fractionScale;   // 1/8192
    uint32_t phase;
    int32_t increment;
    float scaler;        // smoothed scaler
    float smoothing;     // 31/32
    float* lines;        // 32,768 stereo frames
    const float* waves;  // not read by the loop
};

class CVxfx048Dsp : public FxFamilyDsp<CVxfx048Dsp, CVxfxModParamDsp, FxModPitchShiftState> {
  public:
    static constexpr int kFrames = 32768;

    CVxfx048Dsp(void* workMemory, int maxEvents);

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
    void SteerScaler(int sampleOffset);

    float scalerBase_ = 1.0f;
    int blend_ = 5;
};

extern template class FxFamilyDsp<CVxfx048Dsp, CVxfxModParamDsp, FxModPitchShiftState>;
