#pragma once

// The rotary-speaker core of types 33 "Stereo Rotary Speaker" and 46 "Delay/Rotary". The input is
// split into a high band (two one-pole highpass stages, written into a 128-sample ring) and a low
// band (a one-pole lowpass). Two taps read the ring with a delay that swings with a bell-shaped
// rotor LFO in quadrature (Doppler); each passes a filter whose strength follows the LFO (the horn
// turning towards and away from the listener); fixed reflection taps are added, scaled by the LFO,
// and the low band unmodulated. The rotor glides between "SLOW" and "FAST" by "ACCELERATION"
// steps every 95 samples, steered by modulation slot 2 ("ROTOR MOD", 0 slow .. 127 fast).
// Type 33 is stereo (mono sum in, one horn tap per side); type 46 runs a mono rotary from its right
// input into its right output and a feedback delay from its left input into its left output.

#include <cstdint>

#include "effects/FxDriveShared.h"
#include "effects/FxFamilyDsp.h"
#include "effects/FxTableParamDsp.h"

namespace FxRotaryParam {
// Type 33: DryWet, Footswitch, Depth, Acceleration, SlowSpeed, FastSpeed.
// Type 46: DryWet (delay side), DelayTime, Feedback, Acceleration, SlowSpeed, FastSpeed.
enum : int { DryWet = 20, Footswitch = 21, Depth = 22, DelayTime = 21, Feedback = 22, Acceleration = 23 };
enum : int { SlowSpeed = 24, FastSpeed = 25, Count = 6 };
}  // namespace FxRotaryParam

struct FxRotaryState {
    float x1;          // previous input
    float h;           // highpass output, kept negated
    float p;           // lowpass output
    float zh, qh, gh;  // highpass zero, pole term, gain
    float zl, ql, gl;  // lowpass zero, pole term, gain
    float c1, c2;      // ring input: on the previous ring sample, on the previous h
    float tapA, tapB;  // previous interpolated swinging taps
    float hornA, hornB;
    float hornDepth;
    float swingDepth;  // samples, both taps
    float fixedGain;
    float lowGain;
    float hornGain;
    float wetGain;  // type 33: from "DRY/WET"; type 46: the delay side's wet gain
    int32_t fixedTap[2];
    int32_t baseOffset;  // of the swinging taps
    int32_t speedOffset;
    int32_t accelerationStep;
    int32_t speedTarget;
    int32_t accelerationCounter;
    uint32_t phase;
    int32_t slowIncrement;
    uint32_t n;           // ring position, runs down
    int32_t delayLength;  // type 46
    float delayFeedback;  // type 46
    float* ring;          // 128 floats
    float* line;          // type 46: 16,384 floats
};

class CVxfxRotaryDsp : public FxFamilyDsp<CVxfxRotaryDsp, CVxfxDriveDsp, FxRotaryState> {
  public:
    static constexpr int kRotorSlot = 1;  // modulation slot 2
    static constexpr int kRotorSourceDefault = 12;
    static constexpr int kRingFrames = 128;
    static constexpr int kLineFrames = 16384;
    static constexpr int kAccelerationWrap = 94;  // the speed moves once every 95 samples
    static constexpr int32_t kAccelerationUnit = 4096;

    // type: 33 or 46.
    CVxfxRotaryDsp(void* workMemory, int maxEvents, int type);

    float GetDefaultValue(int param) const override;

    bool IsDelayRotary() const { return delayRotary_; }

  protected:
    bool ApplyFamilyParam(int param, int sampleOffset, int d) override;
    void AfterCommonParam(int param, int sampleOffset) override;

  private:
    friend Skeleton;

    template <bool kAdd>
    VX_FX_CLONES void Run(float** inputs, float** outputs, int frames, int channel);
    template <bool kAdd, bool kDelayRotary>
    void RunRotor(float** inputs, float** outputs, int frames, int channel);
    void LoadTemplate();
    void PlaceLines(uint8_t* area);
    void ReloadSettings();
    void ClearMemory();
    void LoadIncrementsFromDefaults();
    void PushSpeedTarget(int sampleOffset);

    bool delayRotary_ = false;
    int32_t slow_ = 0;
    int32_t fast_ = 0;
    int footswitch_ = 0;
};

extern template class FxFamilyDsp<CVxfxRotaryDsp, CVxfxDriveDsp, FxRotaryState>;
