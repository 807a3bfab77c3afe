/*
 * Runs a fixed stereo detune using four delay-line grains. Both inputs are written into an
 * interleaved ring of 16,384 stereo frames that sits after the 128-byte state record. Four taps,
 * two per channel, read the ring at the side's base delay plus an excursion of up to 512 samples
 * set by the grain clock's two ramps. Each channel blends its two taps using the clock's windows,
 * then mixes with the dry input by the wet level. "DRY/WET" is quantized to eleven steps in the
 * conversion and SetParameter overrides.
 */
#include "effects/CVxfx047Dsp.h"

#include <cstring>

#include "effects/FxTypeRegistry.h"

namespace {

constexpr size_t kType47StateBytes = 128;
static_assert(sizeof(FxPitchShiftState) <= kType47StateBytes, "pitch-shift state record");

constexpr FxParamSpec kType47Rows[FxPitchShiftParam::Count] = {{0, 500, 30}, {0, 500, 50}, {1, 100, 12}};
constexpr float kGrainExcursion = 512.0f;

// "DRY/WET" step 0..10 of a normalized value: truncate(11 x).
int MixStep(float x) {
    const int step = static_cast<int>(11.0f * x);
    return step < 0 ? 0 : (step > 10 ? 10 : step);
}

}  // namespace

CVxfx047Dsp::CVxfx047Dsp(void* workMemory, int maxEvents) : Skeleton(workMemory, maxEvents) {
    SetParamTable(kType47Rows, FxPitchShiftParam::Count, 50.0f);
    PlaceState();
    // Both channels enter at unity; ReloadSettings restores the same gains after resetting kept
    // values.
    Common().inputGain[0] = Common().inputGain[1] = 1.0f;
}

void CVxfx047Dsp::PlaceLines(uint8_t* area) {
    state_->lines = reinterpret_cast<float*>(area + kType47StateBytes);
    state_->waves = FxLfoWaveTable;
}

void CVxfx047Dsp::ReloadSettings() {
    ResetKeptValues();
    Common().inputGain[0] = Common().inputGain[1] = 1.0f;
}

void CVxfx047Dsp::LoadTemplate() {
    FxPitchShiftState& s = *state_;
    std::memset(&s, 0, sizeof s);
    // Every grain gets the 512-sample excursion and the mask 16,383 for the 16,384-frame ring.
    for (int k = 0; k < 4; ++k) {
        s.excursion[k] = kGrainExcursion;
        s.masks[k] = kFrames - 1;
        s.spareOnes[k] = 1;
    }
    s.fractionScale = kFxLfoFractionScale;
}

// Clears only the ring; phase and write counter keep their values.
void CVxfx047Dsp::ClearMemory() { std::memset(state_->lines, 0, sizeof(float) * 2 * kFrames); }

float CVxfx047Dsp::ValueToNormalized(int param, int value) const {
    // Values 1..11 map to 0..1. Value 6 gives 0.5, which NormalizedToValue turns back into step 5
    // plus 1 = 6, so round trips are stable.
    if (param == FxDspParam::Mix) return static_cast<float>(value - 1) / 10.0f;
    return CVxfxModParamDsp::ValueToNormalized(param, value);
}

int CVxfx047Dsp::NormalizedToValue(int param, float x) const {
    if (param == FxDspParam::Mix) return MixStep(x) + 1;
    return CVxfxModParamDsp::NormalizedToValue(param, x);
}

float CVxfx047Dsp::SetParameter(int param, int sampleOffset, float x) {
    // Eleven mix steps 0, 0.1 .. 1.0 on to the base's mix.
    if (param == FxDspParam::Mix)
        return CVxfxModParamDsp::SetParameter(param, sampleOffset, MixStep(x) / 10.0f);
    return CVxfxModParamDsp::SetParameter(param, sampleOffset, x);
}

bool CVxfx047Dsp::ApplyFamilyParam(int param, int offset, int d) {
    FxPitchShiftState& s = *state_;
    switch (param) {
        case FxPitchShiftParam::DelayLeft:
        case FxPitchShiftParam::DelayRight: {
            // side 0 is left and 1 is right; grain A at [side] and grain B at [2 + side] share the
            // length.
            const int side = param - FxPitchShiftParam::DelayLeft;
            const int length = FxMsToSamples(static_cast<float>(d)) + 1;
            PushIntWrite(offset, &s.baseDelay[side], length);
            PushIntWrite(offset, &s.baseDelay[2 + side], length);
            return true;
        }
        case FxPitchShiftParam::Shift:
            // "SHIFT" sets how fast the grain clock advances.
            PushIntWrite(offset, &s.increment, FxLfoRateIncrement(d));
            return true;
        default:
            return false;
    }
}

template <bool kAdd>
void CVxfx047Dsp::Run(float** inputs, float** outputs, int frames, int channel) {
    FxPitchShiftState& s = *state_;
    float* in[2] = {inputs[channel], inputs[channel + 1]};
    float* out[2] = {outputs[channel], outputs[channel + 1]};
    const uint32_t mask = static_cast<uint32_t>(s.masks[0]);
    for (int i = 0; i < frames; ++i) {
        ApplyDueWrites(i);
        const float x[2] = {FxFlushInput(&in[0][i]), FxFlushInput(&in[1][i])};
        const FxGrainClock g = FxAdvanceGrainClock(s.phase, s.increment, s.fractionScale);

        // Frame w occupies slots 2w and 2w + 1 of the interleaved ring.
        const uint32_t w = s.n & mask;
        s.n = s.n - 1;
        s.lines[2 * w] = x[0];
        s.lines[2 * w + 1] = x[1];

        // Left grains shrink their delay (pitch up), right grains grow it (pitch down).
        const float d[4] = {s.excursion[0] * (kFxUnity - g.rampA), s.excursion[1] * g.rampA,
                            s.excursion[2] * (kFxUnity - g.rampB), s.excursion[3] * g.rampB};
        float tap[4];
        for (int k = 0; k < 4; ++k) {
            // The whole part moves the read position; the fraction interpolates, and k & 1 picks
            // the left (even k) or right channel.
            const uint32_t whole = static_cast<uint32_t>(d[k]);
            const float frac = d[k] - static_cast<float>(whole);
            tap[k] = FxReadStereoLine(s.lines, w + whole + static_cast<uint32_t>(s.baseDelay[k]), mask, k & 1,
                                      frac);
        }
        const float g0 = AdvanceWetLevel();
        // Grain A is weighted by 1 - windowB and grain B by 1 - windowA.
        const float e[2] = {tap[0] * (1.0f - g.windowB) + tap[2] * (1.0f - g.windowA),
                            tap[1] * (1.0f - g.windowB) + tap[3] * (1.0f - g.windowA)};
        for (int ch = 0; ch < 2; ++ch) FxStoreOutput<kAdd>(out[ch], i, FxOutputMix(x[ch], e[ch], g0));
    }
}

template class FxFamilyDsp<CVxfx047Dsp, CVxfxModParamDsp, FxPitchShiftState>;

VX_FX_TYPE_MAKER(047)
