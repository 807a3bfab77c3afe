#pragma once

// CVxfxTableParamDsp: the parameter frame of every effect family: its parameters from 20 on are
// described by one FxParamSpec row each (the reverbs, early reflections, gated reverbs, delay and
// reverb, stereo and multi-tap delays, parametric EQ, the drive families; the modulation effects
// through CVxfxModParamDsp, which adds their slot defaults). It quantises a written value to its row,
// keeps the normalized value in the object and hands the integer value to the family, and answers
// the getters, defaults and conversions from the rows. It also holds the small sample-loop helpers
// those families share: masked delay addressing, the denormal guard of their feedback stores and
// the shelving-coefficient writes.

#include <cmath>
#include <cstdint>

#include "effects/CVxfxDsp.h"
#include "effects/FxParamSpec.h"
#include "effects/FxShelf.h"

// Index of a delay line read `delay` samples behind the down-running write counter n.
inline uint32_t FxDelayIndex(uint32_t n, int32_t delay, int32_t mask) {
    return (n + static_cast<uint32_t>(delay)) & static_cast<uint32_t>(mask);
}

// Fills `count` masks of a delay memory of `frames` (a power of two) frames.
inline void FxFillMasks(int32_t* masks, int count, int frames) {
    for (int k = 0; k < count; ++k) masks[k] = frames - 1;
}

template <bool kAdd>
inline void FxStoreOutput(float* out, int i, float v) {
    if constexpr (kAdd) {
        out[i] += v;
    } else {
        out[i] = v;
    }
}

// "EQ LOW" / "EQ HIGH": the shelving section's b = q, a = p * -0.966796875, g = r + 1 written at
// sampleOffset into `lanes` consecutive floats at each target (one per channel).
void FxPushShelf(CVxfxDsp& fx, int sampleOffset, bool high, int gainDb, int corner, float* b, float* a,
                 float* g, int lanes = 1);
void FxPushFloatLanes(CVxfxDsp& fx, int sampleOffset, float* target, float value, int lanes);

class CVxfxTableParamDsp : public CVxfxDsp {
  public:
    static constexpr int kMaxFamilyParams = 11;

    CVxfxTableParamDsp(void* workMemory, int maxEvents) : CVxfxDsp(workMemory, maxEvents) {}

    float SetParameter(int param, int sampleOffset, float normalized) override;
    float GetParameter(int param) const override;
    float GetDefaultValue(int param) const override;
    float ValueToNormalized(int param, int value) const override;
    int NormalizedToValue(int param, float x) const override;

  protected:
    // The type's rows for parameters 20 .. 20 + count - 1 and its "DRY/WET" (parameter 3) default.
    void SetParamTable(const FxParamSpec* rows, int count, float mixDefault);
    // The row of a family parameter, or null outside the type's range.
    const FxParamSpec* Row(int param) const;
    int DefaultOf(int param) const;
    // The kept normalized values back to their rows' defaults (on attaching a work memory).
    void ResetKeptValues();

    // Applies the integer value d of family parameter `param` at sampleOffset. Returns false when the
    // type ignores the parameter: it then keeps and answers 0.
    virtual bool ApplyFamilyParam(int param, int sampleOffset, int d) = 0;
    // Called after the base has taken a common parameter (2..18).
    virtual void AfterCommonParam(int /*param*/, int /*sampleOffset*/) {}

    // FxPushShelf and FxPushFloatLanes on this effect.
    void PushShelf(int sampleOffset, bool high, int gainDb, int corner, float* b, float* a, float* g,
                   int lanes = 1) {
        FxPushShelf(*this, sampleOffset, high, gainDb, corner, b, a, g, lanes);
    }
    void PushFloatLanes(int sampleOffset, float* target, float value, int lanes) {
        FxPushFloatLanes(*this, sampleOffset, target, value, lanes);
    }

  private:
    const FxParamSpec* rows_ = nullptr;
    int rowCount_ = 0;
    float mixDefault_ = 100.0f;
    float kept_[kMaxFamilyParams] = {};
};
