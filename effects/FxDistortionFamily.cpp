/*
 * Implements types 29 and 30, a mono distortion. The sum of both inputs passes a resonant
 * two-stage allpass hot-spot filter and a one-pole lowpass, then a soft clipper and low and high
 * shelves, and the doubled result is mixed into both outputs. Wet level, hot-spot coefficient and
 * output level come from ramps 0..2 in the common state, advanced once per frame. PushHotSpot and
 * PushLevel drive ramps 1 and 2 from cached "HOT SPOT" and "LEVEL" values plus modulation slots 2
 * and 3, so AfterCommonParam re-pushes them when those slots change.
 */
#include "effects/FxDistortionFamily.h"

#include <cstring>

#include "effects/FxDriveShared.h"

namespace {

// This family has no delay memory, so only the state record must fit.
static_assert(sizeof(FxDistortionState) <= CVxfxDsp::kWorkMemoryFamilyBytes, "distortion state");

// Types 29 "Distortion" and 30 "Overdrive".
constexpr FxParamSpec kDistortionParams[2][FxDistortionParam::Count] = {{{0, 10, 10},
                                                                         {0, 1, 0},
                                                                         {1, 111, 111},
                                                                         {0, 100, 5},
                                                                         {0, 100, 80},
                                                                         {0, 100, 10},
                                                                         {-12, 12, 2},
                                                                         {-12, 12, -12}},
                                                                        {{0, 10, 10},
                                                                         {0, 1, 0},
                                                                         {1, 111, 50},
                                                                         {0, 100, 45},
                                                                         {0, 100, 0},
                                                                         {0, 100, 20},
                                                                         {-12, 12, 3},
                                                                         {-12, 12, -3}}};

// Default source and amount of modulation slots 2 ("HOT SPOT MOD") and 3 ("LEVEL MOD").
constexpr int kDefaultSource[2][2] = {{5, 0}, {0, 0}};
// Only type 29's "HOT SPOT MOD" has a non-zero default, with source 5 and amount 5.
constexpr int kDefaultAmount[2][2] = {{5, 0}, {0, 0}};

}  // namespace

CVxfxDST2Dsp::CVxfxDST2Dsp(void* workMemory, int maxEvents, int type)
    : Skeleton(workMemory, maxEvents), typeIndex_(type == 30 ? 1 : 0) {
    SetParamTable(kDistortionParams[typeIndex_], FxDistortionParam::Count, 100.0f);
    PlaceState();
    // The cached values start from the type defaults, so the first ramp pushes have values to work
    // from.
    LoadSettingsFromDefaults();
}

void CVxfxDST2Dsp::PlaceLines(uint8_t* /*area*/) {
    Common().inputGain[0] = 1.0f;
    Common().inputGain[1] = 1.0f;
}

void CVxfxDST2Dsp::LoadSettingsFromDefaults() {
    hotSpot_ = DefaultOf(FxDistortionParam::HotSpot);
    level_ = DefaultOf(FxDistortionParam::Level);
    footswitch_ = DefaultOf(FxDistortionParam::Footswitch);
}

// A reload resets the cached values to the defaults rather than keeping the last values set.
void CVxfxDST2Dsp::ReloadSettings() { LoadSettingsFromDefaults(); }

void CVxfxDST2Dsp::ClearMemory() {
    FxDistortionState& s = *state_;
    s.x1 = s.allpass1 = s.allpass2 = 0.0f;
    // This clears the filter, shaper and shelf history; the ramps in the common state are left
    // alone.
    s.shaperMemory = s.lowOut = s.highOut = 0.0f;
    s.lowpass = 0.0f;
}

void CVxfxDST2Dsp::LoadTemplate() {
    std::memset(state_, 0, sizeof *state_);
    state_->shaperOffset = kFxShaperOffset;
}

float CVxfxDST2Dsp::GetDefaultValue(int param) const {
    for (int k = 0; k < 2; ++k) {
        if (param == FxModSourceParam(k + 1))
            return static_cast<float>(kDefaultSource[typeIndex_][k]) / 15.0f;
        if (param == FxModAmountParam(k + 1))
            return NormalizeValue(static_cast<float>(kDefaultAmount[typeIndex_][k]), -15.0f, 15.0f);
    }
    // Parameters other than these modulation defaults take the table's default.
    return CVxfxTableParamDsp::GetDefaultValue(param);
}

// The base's wet target with a ramp step of 0.005 * w: this family advances its ramps without the
// +0.01 detour of the base.
void CVxfxDST2Dsp::UpdateMix(int sampleOffset) {
    FxCommonState& c = Common();
    // The mix position runs 0..10 from c.mix, plus the mix modulation, and the sum is clamped to
    // 0..kFxUnity.
    float w = FxMixCurveAt(c.mix * 10.0f) + MixModDepth() * kFxModScale * c.effectiveModValue[0];
    w = FxClamp(w, 0.0f, kFxUnity);
    PushFloatWrite(sampleOffset, &c.rampStep[0], kSlewStep * w);
}

// Ramp 1 moves towards h - 1 (-0.998 .. 0): h = "HOT SPOT" / 100 plus slot 2's contribution.
void CVxfxDST2Dsp::PushHotSpot(int sampleOffset) {
    const float h =
        FxClamp(static_cast<float>(hotSpot_) / 100.0f + ModContribution(kHotSpotSlot), kFxGridStep, 1.0f);
    PushFloatWrite(sampleOffset, &Common().rampStep[1], kSlewStep * (h - 1.0f));
}

// Ramp 2 moves towards the level curve at "LEVEL" / 10 plus slot 3's contribution.
void CVxfxDST2Dsp::PushLevel(int sampleOffset) {
    // "LEVEL" 0..100 becomes a curve position of 0..10, the modulation is added, and the sum is
    // clamped to 0..kFxUnity.
    const float l = FxClamp(FxMixCurveAt(static_cast<float>(level_) / 10.0f) + ModContribution(kLevelSlot),
                            0.0f, kFxUnity);
    PushFloatWrite(sampleOffset, &Common().rampStep[2], kSlewStep * l);
}

void CVxfxDST2Dsp::AfterCommonParam(int param, int sampleOffset) {
    if (param == FxDspParam::Switch) {
        // A change to the common switch reapplies the stored footswitch value.
        FxApplyFootswitch(*this, footswitch_, sampleOffset);
    } else if (param >= FxModSourceParam(kHotSpotSlot) && param <= FxModValueParam(kHotSpotSlot)) {
        PushHotSpot(sampleOffset);
    } else if (param >= FxModSourceParam(kLevelSlot) && param <= FxModValueParam(kLevelSlot)) {
        PushLevel(sampleOffset);
    }
}

bool CVxfxDST2Dsp::ApplyFamilyParam(int param, int offset, int d) {
    FxDistortionState& s = *state_;
    switch (param) {
        case FxDistortionParam::DryWet:
            // "DRY/WET" 0..10 indexes the curve directly, with no -1 shift as in the delay
            // families.
            PushFloatWrite(offset, &s.wetGain, FxMixCurve[d]);
            return true;
        case FxDistortionParam::Footswitch:
            // The value is stored so that a later switch change can apply it again.
            footswitch_ = d;
            FxApplyFootswitch(*this, footswitch_, offset);
            return true;
        case FxDistortionParam::Edge:
            PushFloatWrite(offset, &s.drive, -FxEdgeDrive(d));
            return true;
        case FxDistortionParam::HotSpot:
            // HOT SPOT and LEVEL are cached because the modulation path rebuilds the ramp targets
            // from them.
            hotSpot_ = d;
            PushHotSpot(offset);
            return true;
        case FxDistortionParam::Resonance:
            PushFloatWrite(offset, &s.feedback, -FxPercentGain(d));
            return true;
        case FxDistortionParam::Level:
            level_ = d;
            PushLevel(offset);
            return true;
        case FxDistortionParam::EqLow:
            // false selects the low shelf and true the high shelf; both use the same corner
            // constant.
            PushShelf(offset, false, d, kFxShelfCorner, &s.lowB, &s.lowA, &s.lowG);
            return true;
        case FxDistortionParam::EqHigh:
            PushShelf(offset, true, d, kFxShelfCorner, &s.highB, &s.highA, &s.highG);
            return true;
        default:
            return false;
    }
}

template <bool kAdd>
void CVxfxDST2Dsp::Run(float** inputs, float** outputs, int frames, int channel) {
    FxDistortionState& s = *state_;
    FxCommonState& c = Common();
    float* inL = inputs[channel];
    float* inR = inputs[channel + 1];
    float* outL = outputs[channel];
    float* outR = outputs[channel + 1];
    for (int i = 0; i < frames; ++i) {
        ApplyDueWrites(i);
        const float l = FxFlushInput(&inL[i]);
        const float r = FxFlushInput(&inR[i]);
        // Ramp 0 gives the wet level, ramp 1 the hot-spot coefficient u, and ramp 2 the output
        // level g.
        const float w0 = FxAdvanceSignedRamp(c, 0);
        const float u = FxAdvanceSignedRamp(c, 1);
        const float g = FxAdvanceSignedRamp(c, 2);

        // Resonant hot-spot filter: two allpass stages with feedback, then a one-pole lowpass.
        const float x = FxClamp(l + r + s.feedback * s.allpass2, -1.0f, kFxClipHigh);
        const float x1 = s.x1, a1 = s.allpass1, a2 = s.allpass2;
        s.x1 = x;
        s.allpass1 = FxDenormalGuard(x1 + u * (x - a1));
        // Unlike the delay-distortion chain, the second stage uses u for its feedback term as
        // well.
        s.allpass2 = FxDenormalGuard(a1 + u * (s.allpass1 - a2));
        const float y = FxDenormalGuard(s.allpass2 + u * (s.allpass2 - kFxPoleScale * s.lowpass));
        s.lowpass = y;

        const float z = FxSoftClip(y, -s.drive, s.shaperOffset) * g;

        // Low shelf, then high shelf.
        const float lowPrev = s.lowOut;
        // The low shelf uses the previous shaper output and its own previous output. lowPrev is
        // saved because the high shelf takes it as its previous input.
        const float y1 = FxDenormalGuard(s.lowG * (z + s.lowB * s.shaperMemory) + s.lowA * lowPrev);
        s.shaperMemory = z;
        s.lowOut = y1;
        const float y2 = FxDenormalGuard(s.highG * (y1 + s.highB * lowPrev) + s.highA * s.highOut);
        s.highOut = y2;

        const float w = s.wetGain * w0;
        // Both outputs receive the same doubled signal, weighted by "DRY/WET" times the ramp-0
        // level.
        FxStoreOutput<kAdd>(outL, i, FxOutputMix(l, 2.0f * y2, w));
        FxStoreOutput<kAdd>(outR, i, FxOutputMix(r, 2.0f * y2, w));
    }
}

template class FxFamilyDsp<CVxfxDST2Dsp, CVxfxDriveDsp, FxDistortionState>;
