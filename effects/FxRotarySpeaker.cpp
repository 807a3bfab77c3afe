/*
 * Implements two rotary-speaker effects that share one engine: a stereo rotary and a delay rotary,
 * chosen by type 46. The input is split into a low band, added straight to the output, and a high
 * band written into a ring. A bell-table LFO in two phases, a quarter cycle apart, sweeps two
 * interpolated taps on the ring and modulates the horn sections. The LFO speed is the slow
 * increment plus an offset that steps towards a target set by the fast and slow speeds and the
 * rotor slot's value. In the delay rotary the right input drives the rotor, while the left input
 * runs through a feedback delay line.
 */
#include "effects/FxRotarySpeaker.h"

#include <cstring>

#include "effects/FxDriveShared.h"
#include "effects/FxLfoTables.h"

namespace {

// The ring starts this many bytes into the area, with the delay line directly after it.
constexpr size_t kRotarySpeakerStateBytes = 256;
static_assert(sizeof(FxRotaryState) <= kRotarySpeakerStateBytes, "rotary state");
static_assert(kRotarySpeakerStateBytes +
                      sizeof(float) * (CVxfxRotaryDsp::kRingFrames + CVxfxRotaryDsp::kLineFrames) <=
                  CVxfxDsp::kWorkMemoryFamilyBytes,
              "rotary ring and delay line");

constexpr FxParamSpec kStereoRotaryParams[FxRotaryParam::Count] = {{0, 10, 10}, {0, 1, 0},    {0, 15, 9},
                                                                   {1, 15, 4},  {1, 100, 25}, {1, 100, 70}};
constexpr FxParamSpec kDelayRotaryParams[FxRotaryParam::Count] = {{1, 11, 5}, {0, 500, 250}, {-100, 100, 40},
                                                                  {1, 15, 4}, {1, 100, 25},  {1, 100, 70}};

// These masks are only correct while the ring and line sizes are powers of two.
constexpr uint32_t kRingMask = CVxfxRotaryDsp::kRingFrames - 1;
constexpr uint32_t kRotarySpeakerLineMask = CVxfxRotaryDsp::kLineFrames - 1;
// Used both as the low-band output gain and as the stereo rotary's input gain on l + r.
constexpr float kLowGain = 0.707f;

// The constant part of the state of each type, loaded on activation.
FxRotaryState Template(bool delayRotary) {
    // Fields not set here start at zero. The stereo rotary's swing depth therefore stays 0 until
    // the Depth parameter writes it, while the delay rotary fixes it at 32.
    FxRotaryState t{};
    t.zh = -kFxUnity;
    t.qh = -0.9667934775352478f;
    t.gh = 0.975f;
    t.zl = kFxUnity;
    t.ql = 0.9079970121383667f;
    t.gl = 0.045f;
    t.c1 = -0.9667934775352478f;
    t.c2 = -kFxUnity;
    t.lowGain = kLowGain;
    if (delayRotary) {
        t.fixedGain = 0.7056191563606262f;
        t.hornDepth = -0.898f;
        t.swingDepth = 32.0f;
        t.hornGain = 0.707f;
        t.fixedTap[0] = t.fixedTap[1] = 64;
        t.baseOffset = 9;
    } else {
        t.fixedGain = 0.38885f;
        t.hornDepth = -0.908203125f;
        t.hornGain = 1.0f;
        t.fixedTap[0] = 62;
        t.fixedTap[1] = 71;
        t.baseOffset = 8;
    }
    return t;
}

}  // namespace

CVxfxRotaryDsp::CVxfxRotaryDsp(void* workMemory, int maxEvents, int type)
    : Skeleton(workMemory, maxEvents), delayRotary_(type == 46) {
    SetParamTable(delayRotary_ ? kDelayRotaryParams : kStereoRotaryParams, FxRotaryParam::Count, 100.0f);
    PlaceState();
    // This runs after PlaceState so the increments start from the parameter defaults.
    LoadIncrementsFromDefaults();
}

void CVxfxRotaryDsp::PlaceLines(uint8_t* area) {
    state_->ring = reinterpret_cast<float*>(area + kRotarySpeakerStateBytes);
    state_->line = state_->ring + kRingFrames;
    // The delay rotary's rotor reads r directly, so only the stereo rotary applies this gain.
    const float g = delayRotary_ ? 1.0f : kLowGain;
    Common().inputGain[0] = g;
    Common().inputGain[1] = g;
}

void CVxfxRotaryDsp::LoadIncrementsFromDefaults() {
    // Only the delay rotary has no footswitch, so its footswitch is held at 0.
    slow_ = FxLfoRateIncrement(DefaultOf(FxRotaryParam::SlowSpeed));
    fast_ = FxLfoRateIncrement(DefaultOf(FxRotaryParam::FastSpeed));
    footswitch_ = delayRotary_ ? 0 : DefaultOf(FxRotaryParam::Footswitch);
}

void CVxfxRotaryDsp::ReloadSettings() { LoadIncrementsFromDefaults(); }

// The LFO phase, the speed offset and the ring position keep their values.
void CVxfxRotaryDsp::ClearMemory() {
    FxRotaryState& s = *state_;
    std::memset(s.ring, 0, sizeof(float) * kRingFrames);
    // Only the delay rotary reads the line, so only it needs the line cleared.
    if (delayRotary_) std::memset(s.line, 0, sizeof(float) * kLineFrames);
    s.x1 = s.h = s.p = 0.0f;
    s.tapA = s.tapB = 0.0f;
    s.hornA = s.hornB = 0.0f;
}

void CVxfxRotaryDsp::LoadTemplate() { *state_ = Template(delayRotary_); }

float CVxfxRotaryDsp::GetDefaultValue(int param) const {
    // The rotor slot's default source is answered as kRotorSourceDefault divided by 15; every
    // other parameter uses the table default.
    if (param == FxModSourceParam(kRotorSlot)) return static_cast<float>(kRotorSourceDefault) / 15.0f;
    return CVxfxTableParamDsp::GetDefaultValue(param);
}

// The speed offset glides towards the fast-minus-slow increment scaled by slot 2's value (the
// slot's amount is not used), in units of 1/65536 increment.
void CVxfxRotaryDsp::PushSpeedTarget(int sampleOffset) {
    const float v = Common().effectiveModValue[kRotorSlot];
    // Worked example: with fast - slow = 1000 and v = 0.5, the target is 500 * 65536. Run shifts
    // the offset right by 16, so at v = 1 the phase step becomes slow + 1000, which equals the
    // fast increment.
    const int32_t target = static_cast<int32_t>(v * static_cast<float>(fast_ - slow_)) * 65536;
    PushIntWrite(sampleOffset, &state_->speedTarget, target);
}

void CVxfxRotaryDsp::AfterCommonParam(int param, int sampleOffset) {
    // Only the stereo rotary reacts to the switch. A change of the rotor slot's source or value
    // moves the speed target.
    if (param == FxDspParam::Switch && !delayRotary_) {
        FxApplyFootswitch(*this, footswitch_, sampleOffset);
    } else if (param == FxModSourceParam(kRotorSlot) || param == FxModValueParam(kRotorSlot)) {
        PushSpeedTarget(sampleOffset);
    }
}

bool CVxfxRotaryDsp::ApplyFamilyParam(int param, int offset, int d) {
    FxRotaryState& s = *state_;
    switch (param) {
        case FxRotaryParam::DryWet:
            // The delay rotary's range is 1..11, so d - 1 maps both types onto curve entries
            // 0..10.
            PushFloatWrite(offset, &s.wetGain, FxMixCurve[delayRotary_ ? d - 1 : d]);
            return true;
        case FxRotaryParam::Acceleration:
            PushIntWrite(offset, &s.accelerationStep, d * kAccelerationUnit);
            return true;
        case FxRotaryParam::SlowSpeed:
            // The target depends on fast - slow, so both speed changes push a new target; only the
            // slow speed also writes the base increment.
            slow_ = FxLfoRateIncrement(d);
            PushIntWrite(offset, &s.slowIncrement, slow_);
            PushSpeedTarget(offset);
            return true;
        case FxRotaryParam::FastSpeed:
            fast_ = FxLfoRateIncrement(d);
            PushSpeedTarget(offset);
            return true;
        default:
            break;
    }
    // Parameters past the shared four are handled here only for the delay rotary; anything else
    // answers false.
    if (delayRotary_) {
        if (param == FxRotaryParam::DelayTime) {
            PushIntWrite(offset, &s.delayLength, FxDelayLengthFromMs(d));
            return true;
        }
        if (param == FxRotaryParam::Feedback) {
            PushFloatWrite(offset, &s.delayFeedback, FxComboFeedback(d));
            return true;
        }
        return false;
    }
    if (param == FxRotaryParam::Footswitch) {
        footswitch_ = d;
        FxApplyFootswitch(*this, footswitch_, offset);
        return true;
    }
    if (param == FxRotaryParam::Depth) {
        // Depth 0..15 gives a swing of 4..64 samples; the default 9 gives 40.
        PushFloatWrite(offset, &s.swingDepth, static_cast<float>(d + 1) * 4.0f);
        return true;
    }
    return false;
}

namespace {

// A ring tap `swing` samples (and a fraction) behind index k, linearly interpolated.
inline float SwingTap(const float* ring, uint32_t k, float swing) {
    // The tap sits whole + frac frames past k, that is, further into the past, because the counter
    // runs down. It blends linearly between that frame and the one before it.
    const int32_t whole = FxSwingWhole(swing);
    const float frac = swing - static_cast<float>(whole);
    const uint32_t at = k + static_cast<uint32_t>(whole);
    const float a = ring[at & kRingMask];
    return a + frac * (ring[(at + 1) & kRingMask] - a);
}

}  // namespace

template <bool kAdd, bool kDelayRotary>
void CVxfxRotaryDsp::RunRotor(float** inputs, float** outputs, int frames, int channel) {
    FxRotaryState& s = *state_;
    const FxCommonState& c = Common();
    float* inL = inputs[channel];
    float* inR = inputs[channel + 1];
    float* outL = outputs[channel];
    float* outR = outputs[channel + 1];
    float* ring = s.ring;
    const float* bell = FxLfoWaveTable + FxLfoWave::kBell;
    for (int i = 0; i < frames; ++i) {
        ApplyDueWrites(i);
        const float l = FxFlushInput(&inL[i]);
        const float r = FxFlushInput(&inR[i]);
        // In the delay rotary only the right input feeds the rotor; the left input goes to the
        // delay line below.
        const float x = kDelayRotary ? r : c.inputGain[0] * (l + r);

        // Rotor speed: one acceleration step towards the target every 95 samples.
        if (++s.accelerationCounter > kAccelerationWrap) {
            s.accelerationCounter = 0;
            if (s.speedOffset < s.speedTarget) {
                s.speedOffset += s.accelerationStep;
            } else if (s.speedOffset > s.speedTarget) {
                s.speedOffset -= s.accelerationStep;
            }
        }

        // Band split, then the second highpass stage into the ring.
        const float hPrev = s.h;
        // Both band sections share the previous input x1, so x1 is updated only after both have
        // used it. hPrev keeps the old high-band value for the second highpass stage.
        s.h = FxDenormalGuard(-kFxPoleScale * (s.gh * (x + s.zh * s.x1) + s.qh * s.h));
        s.p = FxDenormalGuard(s.gl * (x + s.zl * s.x1) + s.ql * s.p);
        s.x1 = x;
        const uint32_t n = s.n;
        // As in the reverb core, the second stage's output history is the ring's previous write at
        // n + 1.
        ring[n & kRingMask] =
            FxDenormalGuard(-kFxPoleScale * (s.h + s.c1 * ring[(n + 1) & kRingMask] + s.c2 * hPrev));
        s.n = n - 1;

        // Rotor LFO in quadrature (a quarter cycle apart).
        s.phase += static_cast<uint32_t>(s.slowIncrement + (s.speedOffset >> 16));
        const uint32_t li = FxLfoIndex(s.phase);
        const float lf = FxLfoFraction(s.phase);
        const float lfoA = FxLfoRead(bell, li, lf);
        // Adding 96 of the table's 128 steps puts lfoB a quarter cycle from lfoA.
        const float lfoB = FxLfoRead(bell, (li + 96u) & 127u, lf);

        const uint32_t k = n + static_cast<uint32_t>(s.baseOffset);
        // The taps from the previous frame feed the fixed-tap mix below.
        const float prevA = s.tapA, prevB = s.tapB;
        const float tapA = SwingTap(ring, k, s.swingDepth * lfoB);
        const float tapB = SwingTap(ring, k, s.swingDepth * lfoA);
        s.tapA = tapA;
        s.tapB = tapB;
        s.hornA = FxDenormalGuard(tapA + (s.hornDepth * lfoB) * (tapA - kFxPoleScale * s.hornA));
        s.hornB = FxDenormalGuard(tapB + (s.hornDepth * lfoA) * (tapB - kFxPoleScale * s.hornB));

        const float w = AdvanceWetLevel();
        if constexpr (kDelayRotary) {
            // The right output gets the rotor, scaled by the wet level only. The left output
            // blends towards the delayed signal d, scaled by wetGain times the wet level. The
            // line's input is clamped before it is stored.
            const float m = 0.5f * ring[(n + s.fixedTap[0]) & kRingMask] + 0.5f * prevA + 0.5f * prevB;
            const float wet =
                s.lowGain * s.p + s.fixedGain * lfoB * m + s.hornGain * s.hornA + s.hornGain * s.hornB;
            FxStoreOutput<kAdd>(outR, i, FxClampUnit(kFxUnity * r + w * (wet - r)));
            float* line = s.line;
            const float d = line[FxDelayIndex(n, s.delayLength, kRotarySpeakerLineMask)];
            line[n & kRotarySpeakerLineMask] =
                FxDenormalGuard(FxClamp(l + s.delayFeedback * d, -1.0f, kFxClipHigh));
            FxStoreOutput<kAdd>(outL, i, FxClampUnit(kFxUnity * l + (d - l) * s.wetGain * w));
        } else {
            // The left side subtracts the previous tap A and the right side adds the previous tap
            // B. Each side's fixed-gain term is swept by the opposite LFO phase.
            const float dA = 0.5f * ring[(n + s.fixedTap[0]) & kRingMask] - 0.5f * prevA;
            const float dB = 0.5f * ring[(n + s.fixedTap[1]) & kRingMask] + 0.5f * prevB;
            const float g = s.wetGain * w;
            const float wetL = s.lowGain * s.p + s.fixedGain * lfoB * dA + s.hornA;
            const float wetR = s.lowGain * s.p + s.fixedGain * lfoA * dB + s.hornB;
            FxStoreOutput<kAdd>(outL, i, FxClampUnit(kFxUnity * l + g * (wetL - l)));
            FxStoreOutput<kAdd>(outR, i, FxClampUnit(kFxUnity * r + g * (wetR - r)));
        }
    }
}

template <bool kAdd>
void CVxfxRotaryDsp::Run(float** inputs, float** outputs, int frames, int channel) {
    // The runtime type test runs once per block; the per-sample loop is compiled separately for
    // each type.
    if (delayRotary_) {
        RunRotor<kAdd, true>(inputs, outputs, frames, channel);
    } else {
        RunRotor<kAdd, false>(inputs, outputs, frames, channel);
    }
}

template class FxFamilyDsp<CVxfxRotaryDsp, CVxfxDriveDsp, FxRotaryState>;
