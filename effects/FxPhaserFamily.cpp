/*
 * Runs a stereo phaser: three first-order all-pass sections per channel, whose coefficient is a
 * centre plus a triangle-LFO sweep. The output is fed back into the chain's input on the next
 * sample. Settings are kept as integers (rate_, centre_, depthSetting_, footswitch_). The Update
 * methods derive the LFO increment, the sweep depth, the centre offset and the bounds from them,
 * then queue writes or steer three ramps. Ramp 0 carries the wet level, ramp 1 the negated depth,
 * and ramp 2 a manual centre offset used only while the LFO is stopped. Type 32 uses its own table
 * and mirrors the right channel's sweep.
 */
#include "effects/FxPhaserFamily.h"

#include <cstring>

namespace {

// The phaser record must fit a 256-byte slot.
constexpr size_t kPhaserStateBytes = 256;
static_assert(sizeof(FxPhaserState) <= kPhaserStateBytes, "phaser state record");

constexpr FxParamSpec kPhaser1[FxPhaserParam::Count] = {{-10, 10, -5}, {0, 1, 0},    {0, 100, 40},
                                                        {0, 100, 6},   {0, 100, 30}, {-100, 100, 70}};
constexpr FxParamSpec kPhaser2[FxPhaserParam::Count] = {{-10, 10, 5}, {0, 1, 0},    {0, 100, 27},
                                                        {0, 100, 20}, {0, 100, 97}, {-100, 100, -30}};

constexpr int kPhaserRateModSlot = 1, kPhaserDepthModSlot = 2;
// Multiplies the phased share of the output mix, with its sign taken from the dry/wet setting.
constexpr float kPhasedScale = 8.0f;

// a' * value * 1/16 * 127/128: what a widened slot adds to the sweep offset or the depth.
float SlotShare(int widenedAmount, float value) {
    // For example, amount 15 widens to 16; at full value, 16 * 1 * 0.0625 gives exactly
    // kFxModScale.
    return static_cast<float>(widenedAmount) * (value * 0.0625f * kFxModScale);
}

}  // namespace

CVxfxPHASERDsp::CVxfxPHASERDsp(void* workMemory, int maxEvents, int type)
    : Skeleton(workMemory, maxEvents), type_(type) {
    // Only type 32 selects the second table and the second default amount for the rate slot; any
    // other type uses the first.
    SetParamTable(type == 32 ? kPhaser2 : kPhaser1, FxPhaserParam::Count, 100.0f);
    SetModDefaults(kPhaserRateModSlot, 12, type == 32 ? 2 : 5);
    SetModDefaults(kPhaserDepthModSlot, 0, 0);
    PlaceState();
    LoadSettings();
}

void CVxfxPHASERDsp::LoadSettings() {
    Common().inputGain[0] = Common().inputGain[1] = kInputScale;
    rate_ = DefaultOf(FxPhaserParam::LfoRate);
    centre_ = DefaultOf(FxPhaserParam::Center);
    depthSetting_ = DefaultOf(FxPhaserParam::LfoDepth);
    footswitch_ = DefaultOf(FxPhaserParam::Footswitch);
    depthBase_ = FxClamp(static_cast<float>(depthSetting_) / 100.0f, 0.0f, kDepthLimit);
    // Clamping t to kDepthLimit - depthBase_ keeps the centre offset plus the base depth at or
    // below kDepthLimit.
    depthCeiling_ =
        kDepthLimit - FxClamp(static_cast<float>(100 - centre_) / 100.0f, 0.0f, kDepthLimit - depthBase_);
}

void CVxfxPHASERDsp::PlaceLines(uint8_t* /*area*/) { state_->waves = FxLfoWaveTable; }

void CVxfxPHASERDsp::ReloadSettings() {
    ResetKeptValues();
    LoadSettings();
}

void CVxfxPHASERDsp::LoadTemplate() {
    FxPhaserState& s = *state_;
    std::memset(&s, 0, sizeof s);
    for (float& h : s.head) h = -0.0f;
    s.mirror = type_ == 32 ? 1 : 0;
    s.fractionScale = kFxLfoFractionScale;
}

void CVxfxPHASERDsp::ClearMemory() {
    std::memset(state_->z, 0, sizeof state_->z);
    state_->chain[0] = state_->chain[1] = 0.0f;
}

// Unlike the base form, no kFxRampOffset is added to the step. PlainRamp's iteration g = coef * g
// + (1 - coef) * target therefore settles on target itself.
void CVxfxPHASERDsp::SteerPlainRamp(int k, int offset, float target) {
    FxCommonState& c = Common();
    PushFloatWrite(offset, &c.rampStep[k], target - c.rampCoefficient[k] * target);
}

void CVxfxPHASERDsp::UpdateMix(int offset) {
    const FxCommonState& c = Common();
    const float level = FxClamp(
        FxMixCurveAt(c.mix * 10.0f) + MixModDepth() * kFxModScale * c.effectiveModValue[0], 0.0f, kFxUnity);
    SteerPlainRamp(0, offset, level);
}

void CVxfxPHASERDsp::UpdateRate(int offset) {
    int inc = 0;
    if (rate_ > 0) {
        inc = FxLfoRateIncrement(rate_) +
              ((FxWidenedAmount(ModAmount(kPhaserRateModSlot)) * ModValue127(kPhaserRateModSlot)) >> 4);
        // A negative sum is held at 0. Rate 0 also leaves the increment at 0, so the phase stops
        // where it is.
        if (inc < 0) inc = 0;
    }
    PushIntWrite(offset, &state_->increment, inc);
}

void CVxfxPHASERDsp::UpdateDepth(int offset) {
    float depth = 0.0f;
    // depthBase_ is reset even when the rate is 0. UpdateCenter reads it to bound the centre,
    // which is why it must run after this.
    depthBase_ = 0.0f;
    if (rate_ > 0) {
        depthBase_ = FxClamp(static_cast<float>(depthSetting_) / 100.0f, 0.0f, kDepthLimit);
        depth = FxClamp(depthBase_ + SlotShare(FxWidenedAmount(ModAmount(kPhaserDepthModSlot)),
                                               ModValue(kPhaserDepthModSlot)),
                        0.0f, depthCeiling_);
    }
    // Ramp 1 is steered to the negated depth, and Run multiplies the triangle value by it.
    SteerPlainRamp(1, offset, -depth);
    PushFloatWrite(offset, &state_->coefficientOffset[0], 0.0f);
    // On the mirrored type, the right channel's coefficient is shifted by -depth to go with its
    // negated sweep.
    PushFloatWrite(offset, &state_->coefficientOffset[1], state_->mirror != 0 ? -depth : 0.0f);
}

void CVxfxPHASERDsp::UpdateCenter(int offset) {
    const float t = FxClamp(static_cast<float>(100 - centre_) / 100.0f, 0.0f, kDepthLimit - depthBase_);
    depthCeiling_ = kDepthLimit - t;
    // All four lanes are written, but Run reads only lane 0 of centreOffset and lowerBound.
    PushFloatLanes(offset, state_->centreOffset, -t, 4);
    PushFloatLanes(offset, state_->lowerBound, -(kDepthLimit - depthBase_), 4);
}

void CVxfxPHASERDsp::ApplyFootswitchMix(int offset) {
    // The footswitch drives the common Mix parameter: 0 while the setting is 1 and the switch is
    // off, otherwise 1.
    SetParameter(FxDspParam::Mix, offset, FootswitchTarget(footswitch_, 1.0f));
}

void CVxfxPHASERDsp::AfterCommonParam(int param, int offset) {
    const int slot = SlotOf(param);
    if (slot == kPhaserRateModSlot) {
        UpdateRate(offset);
        // With the LFO stopped, the rate slot's modulation moves the centre directly through ramp
        // 2. While the LFO runs, that offset is steered to 0.
        const float manual = rate_ > 0 ? 0.0f
                                       : SlotShare(FxWidenedAmount(ModAmount(kPhaserRateModSlot)),
                                                   ModValue(kPhaserRateModSlot));
        SteerPlainRamp(2, offset, manual);
    } else if (slot == kPhaserDepthModSlot) {
        UpdateDepth(offset);
    } else if (param == FxDspParam::Switch) {
        ApplyFootswitchMix(offset);
    }
}

bool CVxfxPHASERDsp::ApplyFamilyParam(int param, int offset, int d) {
    FxPhaserState& s = *state_;
    switch (param) {
        case FxPhaserParam::DryWet: {
            // The magnitude of d, capped at 10, picks the curve value; its sign picks the sign of
            // the phased weight. For example, d = -5 gives phasedWeight = -8 * FxMixCurve[5] and
            // directWeight = kFxUnity - FxMixCurve[5].
            const float m = FxMixCurve[d < 0 ? (-d > 10 ? 10 : -d) : (d > 10 ? 10 : d)];
            PushFloatLanes(offset, s.phasedWeight, (d < 0 ? -kPhasedScale : kPhasedScale) * m, 2);
            PushFloatLanes(offset, s.directWeight, kFxUnity - m, 2);
            return true;
        }
        case FxPhaserParam::Footswitch:
            footswitch_ = d;
            ApplyFootswitchMix(offset);
            return true;
        case FxPhaserParam::Center:
            centre_ = d;
            // UpdateCenter runs first so depthCeiling_ is current when UpdateDepth clamps against
            // it.
            UpdateCenter(offset);
            UpdateDepth(offset);
            return true;
        case FxPhaserParam::LfoRate:
            rate_ = d;
            UpdateRate(offset);
            // UpdateDepth runs before UpdateCenter because the rate decides depthBase_, and
            // UpdateCenter uses it to bound the centre.
            UpdateDepth(offset);
            UpdateCenter(offset);
            return true;
        case FxPhaserParam::LfoDepth:
            depthSetting_ = d;
            UpdateDepth(offset);
            UpdateCenter(offset);
            return true;
        case FxPhaserParam::Feedback:
            // The percentage on the unity grid is scaled by -kFxPoleScale and queued for both
            // channels.
            PushFloatLanes(offset, s.feedback, FxPercentOnGrid(d) * -kFxPoleScale, 2);
            return true;
        default:
            return false;
    }
}

namespace {

// One ramp step in the phaser's form, with the detour on the side of the value's sign.
inline float PlainRamp(FxCommonState& c, int k) {
    float g = c.rampCoefficient[k] * c.rampValue[k] + c.rampStep[k];
    // Adding and then removing the offset on the side of the value's sign keeps negative values on
    // the same detour as positive ones.
    g = g >= 0.0f ? (g + kFxRampOffset) - kFxRampOffset : (g - kFxRampOffset) + kFxRampOffset;
    c.rampValue[k] = g;
    return g;
}

}  // namespace

template <bool kAdd>
void CVxfxPHASERDsp::Run(float** inputs, float** outputs, int frames, int channel) {
    FxPhaserState& s = *state_;
    FxCommonState& c = Common();
    float* in[2] = {inputs[channel], inputs[channel + 1]};
    float* out[2] = {outputs[channel], outputs[channel + 1]};
    const float* triangle = FxLfoWaveTable + FxLfoWave::kTriangle;
    for (int i = 0; i < frames; ++i) {
        ApplyDueWrites(i);
        const float x[2] = {FxFlushInput(&in[0][i]), FxFlushInput(&in[1][i])};
        const float g0 = PlainRamp(c, 0);
        const float g1 = PlainRamp(c, 1);
        const float g2 = PlainRamp(c, 2);

        s.phase += static_cast<uint32_t>(s.increment);
        const float l =
            FxLfoRead(triangle, FxLfoIndex(s.phase), static_cast<float>(s.phase & 8191u) * s.fractionScale);
        const float sweepL = l * g1;
        const float sweep[2] = {sweepL, s.mirror != 0 ? -sweepL : sweepL};
        // The centre offset, plus the manual ramp, is held between lowerBound and 0.
        const float centre = FxClamp(g2 + s.centreOffset[0], s.lowerBound[0], 0.0f);

        for (int ch = 0; ch < 2; ++ch) {
            const float a = FxClamp(s.coefficientOffset[ch] + centre + sweep[ch], -kFxUnity, kFxUnity);
            // The input is scaled and the chain's previous output is fed back, clipped to
            // -1..kFxClipHigh before it enters the sections.
            float u = FxClamp(c.inputGain[ch] * x[ch] + s.feedback[ch] * s.chain[ch], -1.0f, kFxClipHigh);
            // Each section returns its stored value minus a * w and stores -w. This gives three
            // identical all-pass stages in series, all sharing coefficient a.
            for (int k = 0; k < 3; ++k) {
                const float z = s.z[k][ch];
                const float w = u + a * z;
                s.z[k][ch] = FxModGuard(-w);
                u = z - a * w;
            }
            u = FxModGuard(u);
            // Kept as next sample's feedback source; ClearMemory zeroes it along with the section
            // state.
            s.chain[ch] = u;
            FxStoreOutput<kAdd>(out[ch], i,
                                FxOutputMix(x[ch], s.phasedWeight[ch] * u + s.directWeight[ch] * x[ch], g0));
        }
    }
}

// Explicit instantiation matching the header's extern template declaration.
template class FxFamilyDsp<CVxfxPHASERDsp, CVxfxModParamDsp, FxPhaserState>;
