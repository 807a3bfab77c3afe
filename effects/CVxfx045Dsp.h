#pragma once

// Effect type 45 "Delay/Phaser": the left channel goes through a mono feedback delay, the right
// through a twelve-stage all-pass phaser whose coefficient the triangle LFO sweeps below a centre
// value, with feedback from the chain output. The left output blends the delay by "DRY/WET", the
// right output the phased signal at a fixed half mix.

#include <cstdint>

#include "effects/FxFamilyDsp.h"
#include "effects/FxLfoTables.h"
#include "effects/FxModParamDsp.h"

namespace FxDelayPhaserParam {
enum : int { DryWet = 20, DelayTime, DelayFeedback, Center, LfoRate, LfoDepth, Feedback, Count = 7 };
}

struct FxDelayPhaserState {
    float delayWeight, phaserWeight;  // phaser weight 0.5
    int32_t spareA[2];
    float delayFeedback, phaserFeedback;
    int32_t spareB[2];
    float z[12];          // all-pass states
    float phasedGain;     // 8.0
    float chain;          // previous chain output (the feedback source)
    float centreOffset;   // -t
    float depthTerm;      // -depth
    int32_t delayLength;  // samples
    float fractionScale;  // 1/8192
    uint32_t phase;
    int32_t increment;
    uint32_t n;          // write counter, runs down
    float* line;         // 16,384 mono floats
    const float* waves;  // not read: the loop reads the triangle
};

class CVxfx045Dsp : public FxFamilyDsp<CVxfx045Dsp, CVxfxModParamDsp, FxDelayPhaserState> {
  public:
    static constexpr int kFrames = 16384;
    static constexpr float kDepthLimit = 0.9765625f;

    CVxfx045Dsp(void* workMemory, int maxEvents);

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
    void LoadSettings();
    void PushCentre(int sampleOffset);

    int centre_ = 35;
    float depth_ = 0.3f;
};

extern template class FxFamilyDsp<CVxfx045Dsp, CVxfxModParamDsp, FxDelayPhaserState>;
