/*
 * Implements a two-band stereo chorus. Per channel, a first-order crossover splits the halved
 * input into two bands: a low band that passes through, and a high band written into an
 * interleaved stereo ring. Four interpolated taps are read from that ring, swept by two smoothed
 * triangle sweeps. Parameter and modulation handlers push writes at sample offsets, and Run
 * applies them through ApplyDueWrites before each frame. LoadTemplate sets the fixed coefficients,
 * and ClearMemory zeroes the ring and the histories.
 */
#include "effects/CVxfx024Dsp.h"

#include <cstring>

#include "effects/FxTypeRegistry.h"

// Indexed by SPLIT POINT after ApplyFamilyParam clamps it to 0..18; the values rise from near -1,
// and one entry goes to all four split lanes.
const float FxSplitTable[19] = {-511.0f / 512, -509.0f / 512, -504.0f / 512, -497.0f / 512, -489.0f / 512,
                                -479.0f / 512, -465.0f / 512, -451.0f / 512, -433.0f / 512, -411.0f / 512,
                                -382.0f / 512, -350.0f / 512, -313.0f / 512, -265.0f / 512, -214.0f / 512,
                                -154.0f / 512, -76.0f / 512,  10.0f / 512,   118.0f / 512};

namespace {

constexpr size_t kStateBytes = 256;
static_assert(sizeof(FxHarmonicChorusState) <= kStateBytes, "harmonic chorus state record");

constexpr FxParamSpec kRows[FxHarmonicChorusParam::Count] = {{0, 1, 0},    {0, 500, 22},  {0, 500, 46},
                                                             {1, 100, 35}, {0, 100, 100}, {0, 18, 1}};
constexpr int kRateModSlot = 1, kDepthModSlot = 2;
constexpr float kBandInputGain = 0.5f;
constexpr float kBandPole = 495.0f / 512.0f;

}  // namespace

CVxfx024Dsp::CVxfx024Dsp(void* workMemory, int maxEvents) : Skeleton(workMemory, maxEvents) {
    SetParamTable(kRows, FxHarmonicChorusParam::Count, 100.0f);
    SetModDefaults(kRateModSlot, 2, 7);
    SetModDefaults(kDepthModSlot, 2, -7);
    PlaceState();
    LoadSettings();
}

void CVxfx024Dsp::LoadSettings() {
    Common().inputGain[0] = Common().inputGain[1] = kBandInputGain;
    footswitch_ = DefaultOf(FxHarmonicChorusParam::Footswitch);
    rateIncrement_ = FxLfoRateIncrement(DefaultOf(FxHarmonicChorusParam::LfoRate));
    depthBase_ = static_cast<float>(DefaultOf(FxHarmonicChorusParam::LfoDepth)) / 100.0f;
}

void CVxfx024Dsp::PlaceLines(uint8_t* area) { state_->lines = reinterpret_cast<float*>(area + kStateBytes); }

void CVxfx024Dsp::ReloadSettings() {
    ResetKeptValues();
    LoadSettings();
}

void CVxfx024Dsp::LoadTemplate() {
    FxHarmonicChorusState& s = *state_;
    std::memset(&s, 0, sizeof s);
    for (int ch = 0; ch < 2; ++ch) {
        // Setting lowZero to kFxUnity and highZero to -kFxUnity makes the low path sum the input
        // with the previous input, and the high path take their difference.
        s.lowZero[ch] = kFxUnity;
        s.highZero[ch] = -kFxUnity;
        s.lowGain[ch] = kBandPole;
        s.highGain[ch] = -kBandPole;
    }
    for (int k = 0; k < 4; ++k) {
        // With mask 32767 and scale 1/16384, |(phase & 32767)/16384 - 1| is a triangle: 1 at phase
        // 0, 0 at 16384, and near 1 again at 32767.
        s.triangleScale[k] = 1.0f / 16384.0f;
        s.phaseMask[k] = 32767;
        s.fineCoefficient[k] = 0.9921875f;
        s.masks[k] = kFrames - 1;
        s.nextOffset[k] = 1;
    }
    // Run resets counter when it equals period, so 94 means counter climbs 0..94 and every 95th
    // sample steps the phase.
    s.period = 94;
    s.coarseCoefficient = 1.0f / 16.0f;
}

void CVxfx024Dsp::ClearMemory() {
    FxHarmonicChorusState& s = *state_;
    std::memset(s.lines, 0, sizeof(float) * 2 * kFrames);
    for (int ch = 0; ch < 2; ++ch) s.previousInput[ch] = s.low[ch] = s.coarse[ch] = s.fine[ch] = 0.0f;
}

void CVxfx024Dsp::PushIncrement(int offset) {
    const float share = static_cast<float>(FxWidenedAmount(ModAmount(kRateModSlot))) *
                        ModValue(kRateModSlot) * 512.0f * 0.0625f * kFxModScale;
    const int inc = rateIncrement_ + static_cast<int>(share);
    PushIntWrite(offset, &state_->increment, inc < 0 ? 0 : inc);
}

void CVxfx024Dsp::PushDepths(int offset) {
    const float share = static_cast<float>(FxWidenedAmount(ModAmount(kDepthModSlot))) *
                        ModValue(kDepthModSlot) * 0.0625f * kFxModScale;
    // Clamping to [0, kFxUnity] and scaling by 256 keeps each sweep depth within 0..256 samples;
    // both lanes get the same value.
    PushFloatLanes(offset, state_->depth, FxClamp(depthBase_ + share, 0.0f, kFxUnity) * 256.0f, 2);
}

void CVxfx024Dsp::AfterCommonParam(int param, int offset) {
    const int slot = SlotOf(param);
    if (slot == kRateModSlot) {
        PushIncrement(offset);
    } else if (slot == kDepthModSlot) {
        PushDepths(offset);
    } else if (param == FxDspParam::Switch) {
        SetParameter(FxDspParam::Mix, offset, FootswitchTarget(footswitch_, 1.0f));
    }
}

bool CVxfx024Dsp::ApplyFamilyParam(int param, int offset, int d) {
    FxHarmonicChorusState& s = *state_;
    switch (param) {
        case FxHarmonicChorusParam::Footswitch:
            footswitch_ = d;
            SetParameter(FxDspParam::Mix, offset, FootswitchTarget(footswitch_, 1.0f));
            return true;
        case FxHarmonicChorusParam::DelayLeft: {
            const int t = FxMsToSamples(static_cast<float>(d));
            // DELAY L sets taps 0 and 1, which are both driven by the left sweep, to the delay in
            // samples plus 1.
            PushIntWrite(offset, &s.tapDelay[0], t + 1);
            PushIntWrite(offset, &s.tapDelay[1], t + 1);
            return true;
        }
        case FxHarmonicChorusParam::DelayRight: {
            const int t = FxMsToSamples(static_cast<float>(d));
            // DELAY R sets taps 2 and 3, which are driven by the right sweep; tap 2 gets one
            // sample more than tap 3.
            PushIntWrite(offset, &s.tapDelay[2], t + 2);
            PushIntWrite(offset, &s.tapDelay[3], t + 1);
            return true;
        }
        case FxHarmonicChorusParam::LfoRate:
            rateIncrement_ = FxLfoRateIncrement(d);
            PushIncrement(offset);
            return true;
        case FxHarmonicChorusParam::LfoDepth:
            depthBase_ = static_cast<float>(d) / 100.0f;
            PushDepths(offset);
            return true;
        case FxHarmonicChorusParam::SplitPoint:
            PushFloatLanes(offset, s.split, FxSplitTable[d < 0 ? 0 : (d > 18 ? 18 : d)], 4);
            return true;
        default:
            return false;
    }
}

template <bool kAdd>
void CVxfx024Dsp::Run(float** inputs, float** outputs, int frames, int channel) {
    FxHarmonicChorusState& s = *state_;
    FxCommonState& c = Common();
    float* in[2] = {inputs[channel], inputs[channel + 1]};
    float* out[2] = {outputs[channel], outputs[channel + 1]};
    float* lines = s.lines;
    const uint32_t mask = static_cast<uint32_t>(s.masks[0]);
    for (int i = 0; i < frames; ++i) {
        ApplyDueWrites(i);
        const float x[2] = {FxFlushInput(&in[0][i]), FxFlushInput(&in[1][i])};

        // Coefficient stays 0 except on the phase-stepping sample, so coarse moves only then, by
        // 1/16 of its gap to the target.
        float coefficient = 0.0f;
        if (s.counter == s.period) {
            s.counter = 0;
            s.phase += static_cast<uint32_t>(s.increment);
            coefficient = s.coarseCoefficient;
        } else {
            ++s.counter;
        }
        // Subtracting 8192, a quarter of the 32768-step cycle, puts the right sweep a quarter
        // cycle behind the left.
        const uint32_t phases[2] = {s.phase, s.phase - 8192u};
        for (int ch = 0; ch < 2; ++ch) {
            const float t =
                std::fabs(static_cast<float>(phases[ch] & s.phaseMask[ch]) * s.triangleScale[ch] - 1.0f);
            s.coarse[ch] = FxModGuard(s.coarse[ch] + (t * s.depth[ch] - s.coarse[ch]) * coefficient);
            // Fine follows coarse on every sample as a one-pole smoother, which is the second
            // smoothing stage.
            s.fine[ch] = FxModGuard(s.coarse[ch] + (s.fine[ch] - s.coarse[ch]) * s.fineCoefficient[ch]);
        }

        // Because n counts down, the slot written one sample earlier is w + 1, and w + d holds the
        // sample from d frames ago.
        const uint32_t w = s.n & mask;
        s.n = s.n - 1;
        const uint32_t previous = (w + 1u) & mask;
        float low[2], high[2];
        for (int ch = 0; ch < 2; ++ch) {
            const float u = c.inputGain[ch] * x[ch];
            const float a = u + s.lowZero[ch] * s.previousInput[ch];
            // The low band feeds back its own last output; the high band feeds back its last
            // output, read from the ring slot previous.
            low[ch] = FxModGuard(a + s.split[ch] * (s.lowGain[ch] * a - s.lowGain[ch] * s.low[ch]));
            const float b = u + s.highZero[ch] * s.previousInput[ch];
            high[ch] = FxModGuard(b + s.split[2 + ch] *
                                          (s.highGain[ch] * b + s.highGain[ch] * lines[2 * previous + ch]));
            s.previousInput[ch] = u;
            s.low[ch] = low[ch];
        }
        lines[2 * w] = high[0];
        lines[2 * w + 1] = high[1];

        // Taps 1..4: (line channel, sweep channel).
        float tap[4];
        for (int k = 0; k < 4; ++k) {
            const int line = k & 1;
            const int sweep = k >> 1;
            // Each tap reads tapDelay[k] plus FxSwingWhole(fine) frames back and interpolates
            // toward the next-older frame. For example, with tapDelay 11, fine 3.25 and whole 3,
            // it mixes 14 and 15 frames back in a 3:1 ratio.
            const uint32_t whole = static_cast<uint32_t>(FxSwingWhole(s.fine[sweep]));
            const float frac = s.fine[sweep] - std::trunc(s.fine[sweep]);
            const uint32_t p = w + whole + static_cast<uint32_t>(s.tapDelay[k]);
            const float a0 = lines[2 * (p & mask) + line];
            const float a1 = lines[2 * ((p + static_cast<uint32_t>(s.nextOffset[k])) & mask) + line];
            tap[k] = a0 + (a1 - a0) * frac;
        }
        // One wet level per frame serves both channels. Each output sums both bands and its own
        // line's two taps.
        const float g0 = AdvanceWetLevel();
        FxStoreOutput<kAdd>(out[0], i, FxOutputMix(x[0], low[0] + high[0] + tap[0] + tap[2], g0));
        FxStoreOutput<kAdd>(out[1], i, FxOutputMix(x[1], low[1] + high[1] + tap[1] + tap[3], g0));
    }
}

template class FxFamilyDsp<CVxfx024Dsp, CVxfxModParamDsp, FxHarmonicChorusState>;

VX_FX_TYPE_MAKER(024)
