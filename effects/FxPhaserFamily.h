#pragma once

// CVxfxPHASERDsp, the stereo phasers: each channel runs through three first-order all-pass sections
// that share one coefficient; the triangle LFO sweeps the coefficient below a centre value, the
// chain output feeds back into its input, and the output blends the phased and the direct signal.
// Types 31 "Stereo Phaser 1" and 32 "Stereo Phaser 2" (the right channel's sweep mirrored).
// Its ramps use the plain form: step = (1 - coefficient) * target, then a +-0.01 detour.

#include <cstdint>

#include "effects/FxFamilyDsp.h"
#include "effects/FxLfoTables.h"
#include "effects/FxModParamDsp.h"

namespace FxPhaserParam {
enum : int { DryWet = 20, Footswitch, Center, LfoRate, LfoDepth, Feedback, Count = 6 };
}

struct FxPhaserState {
    float head[4];  // -0.0, not read
    int32_t spareA;
    int32_t mirror;  // nonzero: the right channel's sweep runs mirrored
    int32_t spareB[2];
    float lowerBound[4];         // -(0.9765625 - depth base)
    float coefficientOffset[4];  // left, right (and copies)
    float phasedWeight[2];
    int32_t spareC[2];
    float directWeight[2];
    int32_t spareD[2];
    float centreOffset[4];  // -t
    float z[3][2];          // all-pass sections, left and right
    float chain[2];         // chain output (feedback source)
    float feedback[2];
    int32_t spareE[2];
    float fractionScale;  // 1/8192
    uint32_t phase;
    int32_t increment;
    const float* waves;  // not read: the loop reads the triangle
};

class CVxfxPHASERDsp : public FxFamilyDsp<CVxfxPHASERDsp, CVxfxModParamDsp, FxPhaserState> {
  public:
    static constexpr float kDepthLimit = 0.9765625f;
    static constexpr float kInputScale = 0.125f;

    // type: 31 or 32.
    CVxfxPHASERDsp(void* workMemory, int maxEvents, int type);

    void UpdateMix(int sampleOffset) override;

    float DepthCeiling() const { return depthCeiling_; }

  protected:
    bool ApplyFamilyParam(int param, int sampleOffset, int d) override;
    void AfterCommonParam(int param, int sampleOffset) override;
    void UpdateRate(int sampleOffset);
    void UpdateDepth(int sampleOffset);
    void UpdateCenter(int sampleOffset);

  private:
    friend Skeleton;

    template <bool kAdd>
    VX_FX_CLONES void Run(float** inputs, float** outputs, int frames, int channel);
    void LoadTemplate();
    void PlaceLines(uint8_t* area);
    void ReloadSettings();
    void ClearMemory();
    void LoadSettings();
    void SteerPlainRamp(int k, int sampleOffset, float target);
    void ApplyFootswitchMix(int sampleOffset);

    int type_ = 31;
    int rate_ = 0;
    int centre_ = 0;
    int depthSetting_ = 0;
    float depthBase_ = 0.0f;
    float depthCeiling_ = kDepthLimit;
    int footswitch_ = 0;
};

extern template class FxFamilyDsp<CVxfxPHASERDsp, CVxfxModParamDsp, FxPhaserState>;
