#pragma once

// The stereo-delay family (types 15 "Stereo Delay", 16 "Ping-pong Delay", 17 "Dual Mono Delay"):
// a two-channel feedback delay whose lines live interleaved in one memory, with a modulatable input
// level, a shelving pair per channel at the input, a delay-time modulation that glides toward its
// target with linear interpolation between samples, and a mix of its own ("DRY/WET", parameter 20)
// that modulation slot 2 can move. Types 15 and 16 derive both lengths from one time and a
// left/right ratio (16 reads each side from the other side's line); type 17 sets both sides apart.

#include <cstdint>

#include "effects/FxFamilyDsp.h"
#include "effects/FxStereoShelves.h"

namespace FxStereoDelayParam {
enum : int {
    DryWet = 20,
    MixLeft,
    MixRight,
    DelayTime,
    DelayTimeRight,
    Ratio,
    Feedback,
    FeedbackRight,
    EqLow,
    EqHigh,
    Count = 10
};
}

// Pieces the multi-tap delays share.
// The family's own "DRY/WET" level for a value 0..100, moved by modulation slot 2.
float FxDelayDryWetTarget(const FxCommonState& c, int value);
// The input level that modulation slot 3 ("INPUT LEVEL MOD") sets (0.998046875 without a source).
float FxDelayInputLevelTarget(const FxCommonState& c);
// The step of a base ramp that settles at target (the ramp removes the 0.01 again).
inline float FxRampStepFor(float target, float coefficient) {
    return target - coefficient * target + kFxRampOffset;
}
// Ramp 1 (the family's "DRY/WET" level, value 0..100) toward its target, at sampleOffset.
void FxPushDryWetRamp(CVxfxDsp& fx, int sampleOffset, int dryWet);
// Ramp 2 (the input level) toward its target, at sampleOffset.
void FxPushInputLevelRamp(CVxfxDsp& fx, int sampleOffset);
// After a common parameter: ramp 1 or ramp 2 again when it belongs to their modulation slot.
// Answers whether it did.
bool FxPushDelayModRamps(CVxfxDsp& fx, int param, int sampleOffset, int dryWet);
// Modulation slot of a common parameter 4..18 (0..3), -1 for others.
inline int FxModSlotOf(int param) { return param >= 4 && param <= 18 ? (param - 4) / 4 : -1; }
constexpr int kFxDryWetModSlot = 1;      // "MIX MODULATION"
constexpr int kFxInputLevelModSlot = 2;  // "INPUT LEVEL MOD"
struct FxStereoDelayState {
    FxStereoShelves shelves;
    FxStereoShelfHistory history;
    float feedback[2], spareFeedback[2];
    float mix[2], spareMix[2];  // parameters 21, 22
    int32_t length[2];          // delay lengths in samples
    int32_t spareWords[6];
    int32_t masks[4];                  // 16,383: left tap, right tap, left tap + 1, right tap + 1
    float modScale[2], spareScale[2];  // 0.82
    float smoothCoefficient;           // 1/128
    float smoothed;                    // smoothed modulation offset
    int32_t targetOffset;              // 0..511
    int32_t currentOffset;
    int32_t largestStep;  // 7
    int32_t periodCounter;
    int32_t period;  // 94: a step every 95 samples
    int32_t stepMask;
    int32_t spareGlide;
    uint32_t n;       // write counter, runs down
    float* memory;    // 16,384 frames of 2 floats
    float* leftLane;  // lane each output side reads
    float* rightLane;
};

class CVxfxFIXDLY1Dsp : public FxFamilyDsp<CVxfxFIXDLY1Dsp, CVxfxTableParamDsp, FxStereoDelayState> {
  public:
    static constexpr int kFrames = 16384;
    enum Kind { kStereo, kPingPong, kDualMono };

    // type: 15, 16 or 17.
    CVxfxFIXDLY1Dsp(void* workMemory, int maxEvents, int type);

    // Points each output side at the lane it reads (the family's own does nothing).
    virtual void ResetTapPointers() {}

  protected:
    bool ApplyFamilyParam(int param, int sampleOffset, int d) override;
    void AfterCommonParam(int param, int sampleOffset) override;
    FxStereoDelayState& MutableState() { return *state_; }

  private:
    friend Skeleton;

    template <bool kAdd>
    VX_FX_CLONES void Run(float** inputs, float** outputs, int frames, int channel);
    void LoadTemplate();
    void PlaceLines(uint8_t* area);
    void ReloadSettings();
    void ClearMemory();
    void LoadCurrentFromDefaults();
    void SetRatios(int index);
    void PushDerivedLengths(int sampleOffset);

    Kind kind_ = kStereo;
    int dryWet_ = 0;
    int feedback_ = 0;
    int delayTime_ = 0;
    float leftRatio_ = 1.0f;
    float rightRatio_ = 1.0f;
};

extern template class FxFamilyDsp<CVxfxFIXDLY1Dsp, CVxfxTableParamDsp, FxStereoDelayState>;
