/*
 * Implements a stereo three-band EQ that is processed per frame. Each frame applies the queued
 * writes that are due, advances ramp 0 (wet level) and ramp 1 (mid coefficient), runs the allpass
 * lattice, adds its output scaled by the mid level, then runs both shelves and cross-fades the
 * result with the dry input. Parameter changes only queue float writes at a sample offset. The
 * cached integer settings let a change to one half of a frequency/level pair recompute its shelf
 * using the other half's current value.
 */
#include "effects/CVxfx036Dsp.h"

#include <cstring>

#include "effects/FxTypeRegistry.h"

namespace {

// The whole record, both shelf sections and their history included, must fit the family's share of
// the work memory.
static_assert(sizeof(FxParamEqState) <= CVxfxDsp::kWorkMemoryFamilyBytes, "parametric EQ state");

// This type's parameter table.
constexpr FxParamSpec kParamEqParams[FxParamEqParam::Count] = {
    {0, 29, 20}, {-12, 12, 12}, {0, 100, 8}, {-12, 12, 12}, {0, 100, 50}, {0, 29, 12}, {-12, 12, 12}};

// "MID LEVEL" -12..12 -> mid level factor (negated when stored), multiples of 1/512.
constexpr float kMidLevel[25] = {-0.998046875f, -0.9140625f,   -0.83203125f,  -0.748046875f, -0.666015625f,
                                 -0.58203125f,  -0.5f,         -0.416015625f, -0.33203125f,  -0.25f,
                                 -0.166015625f, -0.083984375f, 0.0f,          0.083984375f,  0.166015625f,
                                 0.25f,         0.33203125f,   0.416015625f,  0.5f,          0.58203125f,
                                 0.666015625f,  0.748046875f,  0.83203125f,   0.9140625f,    0.998046875f};

// Defaults for modulation slot 2, which moves "MID FREQ"; GetDefaultValue normalizes these over
// 0..15 and -15..15.
constexpr int kMidSourceDefault = 12;
constexpr int kMidAmountDefault = 6;

// One step of this type's ramps: value := coefficient * value + step, then the +-0.01 detour
// toward zero on the value's own side, so that magnitudes far below 0.01 become exactly 0.
float AdvanceEqRamp(FxCommonState& c, int k) {
    // The ramp converges to step / (1 - coefficient), so a step of target * (1 - coefficient)
    // makes it settle exactly at the target.
    float v = c.rampCoefficient[k] * c.rampValue[k] + c.rampStep[k];
    v = v >= 0.0f ? (v + kFxRampOffset) - kFxRampOffset : (v - kFxRampOffset) + kFxRampOffset;
    c.rampValue[k] = v;
    return v;
}

}  // namespace

// The table is installed first because the cached settings loaded afterwards come from its
// defaults.
CVxfx036Dsp::CVxfx036Dsp(void* workMemory, int maxEvents) : Skeleton(workMemory, maxEvents) {
    SetParamTable(kParamEqParams, FxParamEqParam::Count, 100.0f);
    PlaceState();
    LoadCurrentFromDefaults();
}

// Maps 0..100 to 0..1, floors the result at kFxGridStep and subtracts one: 100 gives 1.0 - 1 = 0,
// and 0 gives kFxGridStep - 1.
float CVxfx036Dsp::MidCoefficient(int midFreq) {
    return FxClamp(static_cast<float>(midFreq) * 0.01f, kFxGridStep, 1.0f) - 1.0f;
}

void CVxfx036Dsp::LoadCurrentFromDefaults() {
    highFreq_ = DefaultOf(FxParamEqParam::HighFreq);
    highLevel_ = DefaultOf(FxParamEqParam::HighLevel);
    lowFreq_ = DefaultOf(FxParamEqParam::LowFreq);
    lowLevel_ = DefaultOf(FxParamEqParam::LowLevel);
    midFreq_ = DefaultOf(FxParamEqParam::MidFreq);
}

// Resets only the cached integers; no coefficient writes are queued here.
void CVxfx036Dsp::ReloadSettings() { LoadCurrentFromDefaults(); }

// Zeros only the lattice and shelf histories, so level, feedback and shelf coefficients survive;
// LoadTemplate instead zeros the whole record.
void CVxfx036Dsp::ClearMemory() {
    FxParamEqState& s = *state_;
    std::memset(s.P, 0, sizeof s.P);
    std::memset(s.Q, 0, sizeof s.Q);
    std::memset(s.C, 0, sizeof s.C);
    std::memset(s.spareHistory, 0, sizeof s.spareHistory);
    std::memset(&s.history, 0, sizeof s.history);
}

void CVxfx036Dsp::LoadTemplate() { std::memset(state_, 0, sizeof *state_); }

float CVxfx036Dsp::GetDefaultValue(int param) const {
    // Slot 2 gets its own defaults (source 12, amount 6); every other parameter falls back to the
    // table.
    if (param == FxModSourceParam(kMidModSlot)) return NormalizeValue(kMidSourceDefault, 0.0f, 15.0f);
    if (param == FxModAmountParam(kMidModSlot)) return NormalizeValue(kMidAmountDefault, -15.0f, 15.0f);
    return CVxfxTableParamDsp::GetDefaultValue(param);
}

// The base's wet target, but a step without the +0.01 that this type's ramp does not remove.
void CVxfx036Dsp::UpdateMix(int sampleOffset) {
    FxCommonState& c = Common();
    float w = FxMixCurveAt(c.mix * 10.0f) + MixModDepth() * kFxModScale * c.effectiveModValue[0];
    w = FxClamp(w, 0.0f, kFxUnity);
    // Gives w * (1 - coefficient), so ramp 0 settles exactly at w.
    PushFloatWrite(sampleOffset, &c.rampStep[0], w - c.rampCoefficient[0] * w);
}

void CVxfx036Dsp::PushMidFrequency(int sampleOffset) {
    FxCommonState& c = Common();
    // Uses the same mapping as MidCoefficient plus slot 2's modulation, so with no modulation ramp
    // 1 settles at MidCoefficient(midFreq_).
    const float x = static_cast<float>(midFreq_) * 0.01f + ModContribution(kMidModSlot);
    const float step = (FxClamp(x, kFxGridStep, 1.0f) - 1.0f) * (1.0f - c.rampCoefficient[1]);
    PushFloatWrite(sampleOffset, &c.rampStep[1], step);
}

void CVxfx036Dsp::AfterCommonParam(int param, int sampleOffset) {
    // The modulation contribution depends on the slot's source, amount and value, so a change to
    // any of the three re-steers ramp 1.
    if (param == FxModSourceParam(kMidModSlot) || param == FxModAmountParam(kMidModSlot) ||
        param == FxModValueParam(kMidModSlot))
        PushMidFrequency(sampleOffset);
}

bool CVxfx036Dsp::ApplyFamilyParam(int param, int offset, int d) {
    FxParamEqState& s = *state_;
    FxStereoShelves& k = s.shelves;
    switch (param) {
        case FxParamEqParam::HighFreq:
        case FxParamEqParam::HighLevel:
            (param == FxParamEqParam::HighFreq ? highFreq_ : highLevel_) = d;
            FxPushStereoShelf(*this, offset, true, highLevel_, highFreq_, k);
            return true;
        case FxParamEqParam::LowFreq:
        case FxParamEqParam::LowLevel:
            (param == FxParamEqParam::LowFreq ? lowFreq_ : lowLevel_) = d;
            FxPushStereoShelf(*this, offset, false, lowLevel_, lowFreq_, k);
            return true;
        case FxParamEqParam::MidFreq:
            midFreq_ = d;
            PushMidFrequency(offset);
            return true;
        case FxParamEqParam::MidLevel:
            // d in -12..12 selects row d + 12 (0..24); the factor is stored negated in both
            // channels' lanes.
            FxPushFloatLanes(*this, offset, s.M, -kMidLevel[d + 12], 2);
            return true;
        case FxParamEqParam::MidWidth:
            // "MID WIDTH" 0..100 becomes 0..1 feedback, clamped to kFxUnity and stored negated for
            // both channels.
            FxPushFloatLanes(*this, offset, s.G, -FxClamp(static_cast<float>(d) * 0.01f, -kFxUnity, kFxUnity),
                             2);
            return true;
        default:
            return false;
    }
}

template <bool kAdd>
void CVxfx036Dsp::Run(float** inputs, float** outputs, int frames, int channel) {
    FxParamEqState& s = *state_;
    FxCommonState& c = Common();
    float* in[2] = {inputs[channel], inputs[channel + 1]};
    float* out[2] = {outputs[channel], outputs[channel + 1]};
    for (int i = 0; i < frames; ++i) {
        ApplyDueWrites(i);
        const float x[2] = {FxFlushInput(&in[0][i]), FxFlushInput(&in[1][i])};
        const float w = AdvanceEqRamp(c, 0);
        const float v = AdvanceEqRamp(c, 1);
        for (int ch = 0; ch < 2; ++ch) {
            // Mid band: two first-order allpass stages with feedback around them.
            const float u = FxDenormalGuard(FxClamp(x[ch] + s.G[ch] * s.C[ch], -1.0f, kFxClipHigh));
            // cc needs the old Q and C, so all three states are computed before any is stored;
            // storing q first would feed cc the current sample's value.
            const float q = FxDenormalGuard(-kFxPoleScale * (s.P[ch] + v * (s.Q[ch] + u)));
            const float cc = FxDenormalGuard(-kFxPoleScale * (s.Q[ch] + v * (q + s.C[ch])));
            s.P[ch] = u;
            s.Q[ch] = q;
            s.C[ch] = cc;
            // A mid factor of 0 leaves the signal equal to x.
            const float m = x[ch] + s.M[ch] * cc;
            const float y = FxRunStereoShelves(s.shelves, s.history, ch, m);
            // The shelved signal gets the two-section make-up gain before the cross-fade by ramp
            // 0.
            FxStoreOutput<kAdd>(out[ch], i, FxOutputMix(x[ch], kFxTwoSectionMakeUp * y, w));
        }
    }
}

// Explicit instantiation matching the extern template declaration.
template class FxFamilyDsp<CVxfx036Dsp, CVxfxTableParamDsp, FxParamEqState>;

VX_FX_TYPE_MAKER(036)
