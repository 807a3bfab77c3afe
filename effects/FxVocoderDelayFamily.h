#pragma once

// The eight-band stereo vocoders with a ping-pong delay (types 54 "Stereo Vocoder - Delay 1" and
// 55 "Stereo Vocoder - Delay 2"; the processor runs them in FX1 only). Selection, differencing,
// band filters, envelopes and sibilance work as in the small vocoders; bands 1..4 (+7/8) form the
// sum P and bands 5..8 (-7/8) the sum Q, each with the sibilance term added; "STEREO WIDTH"
// cross-feeds the previous sums, and a stereo delay with crossed feedback adds echoes that change
// sides on every repeat.

#include <cstdint>

#include "effects/FxFamilyDsp.h"
#include "effects/FxVocoderFamily.h"

namespace FxVocoderDelayParam {
enum : int { Width = 25, DelayTime, Feedback, DelayLevel, Count = 9 };
}

struct FxVocoderDelayState {
    FxVocoderFront front;
    float weight[8];  // +7/8 for bands 1..4, -7/8 for bands 5..8
    FxVocoderBankState<8> bank;
    float previousP, previousQ;
    float width;
    float feedback;
    float level;
    uint32_t n;           // ring position, runs down
    int32_t delayLength;  // frames
    float (*ring)[2];     // 128 frames of {modulator difference, carrier difference}
    float (*line)[2];     // 32,768 stereo frames
};

class CVxfxVCDLYDsp : public FxFamilyDsp<CVxfxVCDLYDsp, CVxfxVocoderDsp, FxVocoderDelayState> {
  public:
    static constexpr int kLineFrames = 32768;
    static constexpr int kSibilanceSourceDefault = 6;
    static constexpr int kSibilanceAmountDefault = 8;

    // type: 54 or 55.
    CVxfxVCDLYDsp(void* workMemory, int maxEvents, int type);

    float GetDefaultValue(int param) const override;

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

    int firstSet_ = 0;
};

extern template class FxFamilyDsp<CVxfxVCDLYDsp, CVxfxVocoderDsp, FxVocoderDelayState>;
