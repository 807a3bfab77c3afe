#pragma once

// Effect type 28, "Stereo Enhancer": per channel a low and a high shelf, then a short comb
// ("HOT SPOT" samples) that adds harmonic density, scaled back to full level by 4, then widened by
// subtracting a delayed copy ("DELAY" samples) of the other channel's enhanced signal.

#include <cstdint>

#include "effects/FxDriveShared.h"
#include "effects/FxFamilyDsp.h"
#include "effects/FxTableParamDsp.h"

namespace FxEnhancerParam {
enum : int { DryWet = 20, Density, HotSpot, Width, Delay, EqLow, EqHigh, Count = 7 };
}

// One frame of ring A: the high-shelf output and the comb difference of both channels.
struct FxEnhancerFrame {
    float y2[2];
    float e[2];
};

struct FxEnhancerState {
    float lowB[2], highB[2], lowA[2], highA[2], lowG[2], highG[2];
    float x1[2];  // previous input
    float y1[2];  // low-shelf output
    float density[2];
    float densityMix[2];     // from "DRY/WET"
    float outputScale;       // 4.0
    float width[2];          // stored negative
    int32_t hotSpot;         // h, 1..20 samples
    int32_t crossDelay;      // c, 0..100 samples
    uint32_t n;              // position, runs down
    FxEnhancerFrame* ringA;  // 32 frames
    float (*ringB)[2];       // 128 frames of {left, right}
};

class CVxfx028Dsp : public FxFamilyDsp<CVxfx028Dsp, CVxfxDriveDsp, FxEnhancerState> {
  public:
    static constexpr int kRingAFrames = 32;
    static constexpr int kRingBFrames = 128;
    static constexpr float kOutputScale = 4.0f;

    CVxfx028Dsp(void* workMemory, int maxEvents);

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

extern template class FxFamilyDsp<CVxfx028Dsp, CVxfxDriveDsp, FxEnhancerState>;
