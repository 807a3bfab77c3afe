#pragma once

// The multi-tap delay family (types 18, 19, 20 "Multi-tap Delay 1..3"): a two-channel delay with
// two taps per side. The "DELAY TIME 2" tap feeds the line back, the "DELAY TIME 1" tap only adds
// to the output. Input level, input shelving, the family's "DRY/WET" with its modulation and the
// output stage are those of the stereo delays. Two routing flags make the types: whether each side
// writes its own lane, and whether each output's second tap reads its own lane.

#include <cstdint>

#include "effects/FxFamilyDsp.h"
#include "effects/FxStereoDelayFamily.h"

namespace FxMultiTapParam {
enum : int { DryWet = 20, DelayTime1, DelayTime2, Feedback, EqLow, EqHigh, Count = 6 };
}

struct FxMultiTapState {
    float outputGain[2], spareGain[2];  // 4.0
    int32_t feedbackMask;               // 16,383: the feedback tap and the write position
    int32_t secondMask;                 // 16,383
    int32_t spareMask[2];
    int32_t writeOwnLane;  // non-zero: each side writes its own lane; 0: exchanged
    int32_t spareWrite[3];
    int32_t secondOwnLane;  // non-zero: each output's second tap reads its own lane
    int32_t spareSecond[3];
    FxStereoShelves shelves;
    float feedback[2], spareFeedback[2];
    int32_t feedbackLength;  // "DELAY TIME 2"
    int32_t secondLength;    // "DELAY TIME 1"
    int32_t spareLength[2];
    FxStereoShelfHistory history;
    uint32_t n;  // write counter, runs down
    int32_t spareWord;
    float* memory;  // 16,384 frames of 2 floats
};

class CVxfxMTDDsp : public FxFamilyDsp<CVxfxMTDDsp, CVxfxTableParamDsp, FxMultiTapState> {
  public:
    static constexpr int kFrames = 16384;

    // type: 18, 19 or 20.
    CVxfxMTDDsp(void* workMemory, int maxEvents, int type);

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

    int type_ = 18;
    int dryWet_ = 0;
};

extern template class FxFamilyDsp<CVxfxMTDDsp, CVxfxTableParamDsp, FxMultiTapState>;
