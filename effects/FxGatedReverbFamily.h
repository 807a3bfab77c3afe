#pragma once

// The gated-reverb family (types 13 "Forward Gated Reverb", 14 "Reverse Gated Reverb"): the
// reflection pattern of the early reflections without input shelving, behind a gate. A triggered
// envelope scales the mono input before the line and the diffused signal before the output
// allpasses. The trigger is modulation slot 2 ("KEY SOURCE"): the gate opens when its value
// reaches "THRESHOLD" and closes "HOLD TIME" after it falls below, sample-accurately.

#include <cstdint>

#include "effects/FxEarlyReflFamily.h"
#include "effects/FxFamilyDsp.h"

namespace FxGatedReverbParam {
enum : int { PreDelay = 20, DecayTime, HoldTime, Threshold, Count = 4 };
}

struct FxGatedReverbState {
    FxReflectionPattern pattern;
    float gateIncrement;    // 0.03125 while open, 0 when closed
    float gateCoefficient;  // 0.9375
    float gateGain;
    uint32_t n;       // write counter, runs down
    float* line;      // 32,768 floats
    float* diffuser;  // frames of 4 floats
};

class CVxfxKRDsp : public FxFamilyDsp<CVxfxKRDsp, CVxfxTableParamDsp, FxGatedReverbState> {
  public:
    static constexpr float kOpenIncrement = 0.03125f;
    static constexpr float kGateCoefficient = 0.9375f;
    static constexpr float kHoldSamplesPerStep = 312.5f;  // "HOLD TIME" counts 10 ms

    // type: 13 or 14.
    CVxfxKRDsp(void* workMemory, int maxEvents, int type);

    float GetDefaultValue(int param) const override;

    bool IsGateOpen() const { return gateOpen_; }
    int PendingClose() const { return pendingClose_; }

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
    void ResetGate();
    void EvaluateGate(int sampleOffset);
    void SchedulePendingClose(int frames);

    int pattern_ = 0;
    int preDelay_ = 0;
    int decayTime_ = 0;
    float holdTime_ = 0.0f;
    float threshold_ = 0.0f;
    int pendingClose_ = -1;
    bool gateOpen_ = false;
};

extern template class FxFamilyDsp<CVxfxKRDsp, CVxfxTableParamDsp, FxGatedReverbState>;
