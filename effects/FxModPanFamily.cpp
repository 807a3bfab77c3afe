/*
 * Applies a stereo modulated pan: each sample is shelved per channel, then each channel is
 * crossfaded toward the other by the current bell-LFO value times a blend ramp and a depth ramp.
 * Parameter changes only queue writes. ApplyFamilyParam and AfterCommonParam store the integer
 * settings blend_ and depth_, then steer common ramps 1 and 2 through SteerBlend and SteerDepth.
 * Run applies due writes at the top of every sample, so each queued value lands before that sample
 * is computed. Type 35 reads the right channel's bell value 32 table steps later than the left;
 * other types read both at the same index.
 */
#include "effects/FxModPanFamily.h"

#include <cstring>

const float FxPanDepthTable[11] = {0.0f,
                                   52.0f / 512.0f,
                                   102.0f / 512.0f,
                                   154.0f / 512.0f,
                                   205.0f / 512.0f,
                                   256.0f / 512.0f,
                                   307.0f / 512.0f,
                                   358.0f / 512.0f,
                                   410.0f / 512.0f,
                                   461.0f / 512.0f,
                                   511.0f / 512.0f};

namespace {

// The state record must fit this 160-byte slot of the work memory; the static_assert rejects a
// build where it grows past that.
constexpr size_t kModPanStateBytes = 160;
static_assert(sizeof(FxModPanState) <= kModPanStateBytes, "modulated-pan state record");

constexpr FxParamSpec kPanRows[FxModPanParam::Count] = {
    {1, 11, 11}, {1, 100, 20}, {0, 10, 10}, {-12, 12, 0}, {-12, 12, 0}};
// SlotOf maps common parameters 4..18 to slots by (param - 4) / 4. Parameters 8..11 therefore
// re-steer the blend and 12..15 the depth.
constexpr int kModPanBlendModSlot = 1, kModPanDepthModSlot = 2;

}  // namespace

CVxfxPANDsp::CVxfxPANDsp(void* workMemory, int maxEvents, int type)
    : Skeleton(workMemory, maxEvents), type_(type) {
    SetParamTable(kPanRows, FxModPanParam::Count, 100.0f);
    PlaceState();
    LoadSettings();
}

void CVxfxPANDsp::LoadSettings() {
    Common().inputGain[0] = Common().inputGain[1] = 1.0f;
    blend_ = DefaultOf(FxModPanParam::DryWet);
    depth_ = DefaultOf(FxModPanParam::LfoDepth);
}

void CVxfxPANDsp::PlaceLines(uint8_t* /*area*/) { state_->waves = FxLfoWaveTable; }

void CVxfxPANDsp::ReloadSettings() {
    ResetKeptValues();
    LoadSettings();
}

void CVxfxPANDsp::LoadTemplate() {
    FxModPanState& s = *state_;
    // The record is zeroed first, so only the fields set after this line differ from zero.
    std::memset(&s, 0, sizeof s);
    for (float& g : s.effectGain) g = 4.0f;
    s.fractionScale = kFxLfoFractionScale;
    // The & 127 mask in Run keeps the right channel's index within 0..127, so an offset of 32
    // keeps a fixed lead of 32 steps.
    s.rightOffset = type_ == 35 ? 32 : 0;
}

void CVxfxPANDsp::ClearMemory() { std::memset(&state_->history, 0, sizeof state_->history); }

void CVxfxPANDsp::SteerBlend(int offset) {
    // The blend setting 1..11 picks FxMixCurve[0..10]; out-of-range values clamp to the ends. For
    // example, the default 11 uses FxMixCurve[10].
    const float base = FxMixCurve[blend_ < 1 ? 0 : (blend_ > 11 ? 10 : blend_ - 1)];
    // The setting's curve value plus the slot's modulation contribution is clamped to 0..kFxUnity,
    // then queued as the target of ramp 1.
    SteerRamp(1, offset, FxClamp(base + ModContribution(kModPanBlendModSlot), 0.0f, kFxUnity));
}

void CVxfxPANDsp::SteerDepth(int offset) {
    // Depth 0..10 indexes the table directly; the default 10 gives 511/512 before modulation is
    // added.
    const float base = FxPanDepthTable[depth_ < 0 ? 0 : (depth_ > 10 ? 10 : depth_)];
    SteerRamp(2, offset, FxClamp(base + ModContribution(kModPanDepthModSlot), 0.0f, kFxUnity));
}

void CVxfxPANDsp::AfterCommonParam(int param, int offset) {
    const int slot = SlotOf(param);
    if (slot == kModPanBlendModSlot) SteerBlend(offset);
    if (slot == kModPanDepthModSlot) SteerDepth(offset);
}

// Each of the five family parameters queues its write at the given sample offset and returns true;
// any other parameter returns false.
bool CVxfxPANDsp::ApplyFamilyParam(int param, int offset, int d) {
    FxModPanState& s = *state_;
    switch (param) {
        case FxModPanParam::DryWet:
            blend_ = d;
            SteerBlend(offset);
            return true;
        case FxModPanParam::LfoRate:
            PushIntWrite(offset, &s.increment, FxLfoRateIncrement(d));
            return true;
        case FxModPanParam::LfoDepth:
            depth_ = d;
            SteerDepth(offset);
            return true;
        case FxModPanParam::EqLow:
            PushShelf(offset, false, d, s.eq);
            return true;
        case FxModPanParam::EqHigh:
            PushShelf(offset, true, d, s.eq);
            return true;
        default:
            return false;
    }
}

template <bool kAdd>
void CVxfxPANDsp::Run(float** inputs, float** outputs, int frames, int channel) {
    FxModPanState& s = *state_;
    float* in[2] = {inputs[channel], inputs[channel + 1]};
    float* out[2] = {outputs[channel], outputs[channel + 1]};
    const float* bell = FxLfoWaveTable + FxLfoWave::kBell;
    for (int i = 0; i < frames; ++i) {
        ApplyDueWrites(i);
        const float x[2] = {FxFlushInput(&in[0][i]), FxFlushInput(&in[1][i])};
        float y[2];
        for (int ch = 0; ch < 2; ++ch) y[ch] = FxModShelve(s.eq, s.history, ch, x[ch]);

        // The phase wraps modulo 2^32. Its low 13 bits, scaled by fractionScale, give the
        // interpolation fraction between table entries.
        s.phase += static_cast<uint32_t>(s.increment);
        const uint32_t li = FxLfoIndex(s.phase);
        const float f = static_cast<float>(s.phase & 8191u) * s.fractionScale;
        const float b[2] = {FxLfoRead(bell, li, f),
                            FxLfoRead(bell, (li + static_cast<uint32_t>(s.rightOffset)) & 127u, f)};

        const float g0 = AdvanceWetLevel();
        // The product of the blend and depth ramps scales how far each channel moves toward the
        // other.
        const float m = AdvanceRamp(1) * AdvanceRamp(2);
        // If m * b is 0, each side is its own shelved signal times kFxUnity. If m * b is 1, the
        // own-channel terms cancel down to (kFxUnity - 1) * y plus the other channel.
        const float e[2] = {kFxUnity * y[0] + (y[1] - y[0]) * m * b[0],
                            kFxUnity * y[1] + (y[0] - y[1]) * m * b[1]};
        for (int ch = 0; ch < 2; ++ch)
            FxStoreOutput<kAdd>(out[ch], i, FxOutputMix(x[ch], s.effectGain[ch] * e[ch], g0));
    }
}

// This explicit instantiation supplies the code that the header's extern template declaration
// leaves to this file.
template class FxFamilyDsp<CVxfxPANDsp, CVxfxModParamDsp, FxModPanState>;
