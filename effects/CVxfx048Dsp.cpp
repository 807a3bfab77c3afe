/*
 * Implements a modulatable stereo pitch shifter with feedback. The input plus fed-back output is
 * written into a 16,384-frame interleaved ring after the 160-byte state record. Two grains per
 * channel read the ring at a base delay plus an offset of 1,024 + swing * ramp, folded into
 * 0..1,023. The taps are blended by windowB, then the result is mixed with the dry input first by
 * ramp 1 ("DRY/WET" plus slot modulation) and then by the wet level. The swing is the signed
 * excursion times a scaler that glides toward ramp 2.
 */
#include "effects/CVxfx048Dsp.h"

#include <cstring>

#include "effects/FxTypeRegistry.h"

// Increment per "max shift" step, indexed by d + 12 for d in -12..12; it drives the grain clock.
const int32_t FxShiftIncrementTable[25] = {589, 554, 517, 477, 436, 392, 345, 296, 243, 181, 127,  66,  0,
                                           69,  143, 210, 303, 390, 483, 587, 693, 796, 915, 1038, 1170};

namespace {

constexpr size_t kType48StateBytes = 160;
static_assert(sizeof(FxModPitchShiftState) <= kType48StateBytes, "modulatable pitch-shift state record");
// The state record followed by both stereo lines must fit the family's work memory.
static_assert(kType48StateBytes + sizeof(float) * 2 * CVxfx048Dsp::kFrames <=
                  CVxfxDsp::kWorkMemoryFamilyBytes,
              "pitch-shift lines fit the work memory");

constexpr FxParamSpec kType48Rows[FxModPitchShiftParam::Count] = {{0, 10, 5},   {0, 490, 50}, {0, 490, 30},
                                                                  {0, 100, 20}, {-12, 12, 7}, {1, 100, 100}};
// Indexes 1 and 2 steer ramps 1 (blend) and 2 (scaler).
constexpr int kBlendModSlot = 1, kScalerModSlot = 2;
constexpr float kExcursion = 896.0f;
constexpr float kGrainOffset = 1024.0f;
// Floors the scaler so the swing never reaches zero, even when modulation pulls the value below
// the table minimum.
constexpr float kMinScaler = 1.0f / 256.0f;

}  // namespace

CVxfx048Dsp::CVxfx048Dsp(void* workMemory, int maxEvents) : Skeleton(workMemory, maxEvents) {
    SetParamTable(kType48Rows, FxModPitchShiftParam::Count, 100.0f);
    PlaceState();
    LoadSettings();
}

void CVxfx048Dsp::LoadSettings() {
    Common().inputGain[0] = Common().inputGain[1] = 1.0f;
    blend_ = DefaultOf(FxModPitchShiftParam::DryWet);
    scalerBase_ = static_cast<float>(DefaultOf(FxModPitchShiftParam::ShiftScaler)) / 100.0f;
}

void CVxfx048Dsp::PlaceLines(uint8_t* area) {
    state_->lines = reinterpret_cast<float*>(area + kType48StateBytes);
    state_->waves = FxLfoWaveTable;
}

void CVxfx048Dsp::ReloadSettings() {
    ResetKeptValues();
    LoadSettings();
}

void CVxfx048Dsp::LoadTemplate() {
    FxModPitchShiftState& s = *state_;
    std::memset(&s, 0, sizeof s);
    for (int k = 0; k < 4; ++k) {
        s.masks[k] = kFrames - 1;
        s.spareOnes[k] = 1;
        s.grainOffset[k] = kGrainOffset;
        s.wrapMask[k] = 1023;
    }
    s.excursion = kExcursion;
    s.fractionScale = kFxLfoFractionScale;
    // Each sample closes 1/32 of the gap to ramp 2: starting from 0 toward 1, the first value is
    // 0.03125.
    s.smoothing = 31.0f / 32.0f;
}

void CVxfx048Dsp::ClearMemory() {
    FxModPitchShiftState& s = *state_;
    std::memset(s.lines, 0, sizeof(float) * 2 * kFrames);
    s.previous[0] = s.previous[1] = 0.0f;
    // The scaler restarts from 0 and glides up again.
    s.scaler = 0.0f;
}

void CVxfx048Dsp::SteerBlend(int offset) {
    // blend_ is clamped to 0..10 to index the mix curve before modulation is added.
    const float base = FxMixCurve[blend_ < 0 ? 0 : (blend_ > 10 ? 10 : blend_)];
    SteerRamp(1, offset, FxClamp(base + ModContribution(kBlendModSlot), 0.0f, kFxUnity));
}

void CVxfx048Dsp::SteerScaler(int offset) {
    SteerRamp(2, offset, FxClamp(scalerBase_ + ModContribution(kScalerModSlot), kMinScaler, kFxUnity));
}

void CVxfx048Dsp::AfterCommonParam(int param, int offset) {
    const int slot = SlotOf(param);
    // SlotOf maps any slot parameter to its index, so changes to source, amount or value all
    // re-steer.
    if (slot == kBlendModSlot) SteerBlend(offset);
    if (slot == kScalerModSlot) SteerScaler(offset);
}

bool CVxfx048Dsp::ApplyFamilyParam(int param, int offset, int d) {
    FxModPitchShiftState& s = *state_;
    switch (param) {
        case FxModPitchShiftParam::DryWet:
            blend_ = d;
            SteerBlend(offset);
            return true;
        case FxModPitchShiftParam::DelayLeft:
        case FxModPitchShiftParam::DelayRight: {
            const int side = param - FxModPitchShiftParam::DelayLeft;
            // Unlike the 47 type, no extra sample is added to this length.
            const int length = FxMsToSamples(static_cast<float>(d));
            PushIntWrite(offset, &s.baseDelay[side], length);
            PushIntWrite(offset, &s.baseDelay[2 + side], length);
            return true;
        }
        case FxModPitchShiftParam::Feedback:
            // "FEEDBACK" 0..100 becomes 0..1, written to both channels.
            PushFloatLanes(offset, s.feedback, FxClamp(static_cast<float>(d) * 0.01f, 0.0f, kFxUnity), 2);
            return true;
        case FxModPitchShiftParam::MaxShift:
            // A positive shift negates the excursion, so grain delays shrink over each ramp and
            // the pitch goes up; zero or a negative value makes them grow.
            PushFloatWrite(offset, &s.excursion, d > 0 ? -kExcursion : kExcursion);
            PushIntWrite(offset, &s.increment,
                         FxShiftIncrementTable[(d < -12 ? -12 : (d > 12 ? 12 : d)) + 12]);
            return true;
        case FxModPitchShiftParam::ShiftScaler:
            scalerBase_ = static_cast<float>(d) / 100.0f;
            SteerScaler(offset);
            return true;
        default:
            return false;
    }
}

template <bool kAdd>
void CVxfx048Dsp::Run(float** inputs, float** outputs, int frames, int channel) {
    FxModPitchShiftState& s = *state_;
    float* in[2] = {inputs[channel], inputs[channel + 1]};
    float* out[2] = {outputs[channel], outputs[channel + 1]};
    const uint32_t mask = static_cast<uint32_t>(s.masks[0]);
    const uint32_t wrap = static_cast<uint32_t>(s.wrapMask[0]);
    for (int i = 0; i < frames; ++i) {
        ApplyDueWrites(i);
        const float x[2] = {FxFlushInput(&in[0][i]), FxFlushInput(&in[1][i])};
        const FxGrainClock g = FxAdvanceGrainClock(s.phase, s.increment, s.fractionScale);

        const uint32_t w = s.n & mask;
        s.n = s.n - 1;
        for (int ch = 0; ch < 2; ++ch)
            s.lines[2 * w + ch] =
                FxModGuard(FxClamp(x[ch] + s.feedback[ch] * s.previous[ch], -1.0f, kFxClipHigh));

        const float g0 = AdvanceWetLevel();
        const float g1 = AdvanceRamp(1);
        const float g2 = AdvanceRamp(2);
        // One-pole glide toward ramp 2 at the smoothing rate.
        s.scaler = g2 + (s.scaler - g2) * s.smoothing;
        const float swing = s.excursion * s.scaler;

        // Grain delays wrap within 0..1,023 samples.
        const float dA = s.grainOffset[0] + swing * g.rampA;
        const float dB = s.grainOffset[1] + swing * g.rampB;
        const int32_t wholeA = static_cast<int32_t>(dA);
        const int32_t wholeB = static_cast<int32_t>(dB);
        const float fracA = dA - static_cast<float>(wholeA);
        const float fracB = dB - static_cast<float>(wholeB);
        // Only the whole part is folded: with swing -448 and a ramp of 1, dA = 576 and 576 & 1023
        // = 576; with a ramp of 0, 1024 & 1023 = 0.
        const uint32_t atA = w + (static_cast<uint32_t>(wholeA) & wrap);
        const uint32_t atB = w + (static_cast<uint32_t>(wholeB) & wrap);
        for (int ch = 0; ch < 2; ++ch) {
            const float tapA =
                FxReadStereoLine(s.lines, atA + static_cast<uint32_t>(s.baseDelay[ch]), mask, ch, fracA);
            const float tapB =
                FxReadStereoLine(s.lines, atB + static_cast<uint32_t>(s.baseDelay[2 + ch]), mask, ch, fracB);
            // Linear crossfade from tap A to tap B by windowB.
            const float crossed = tapA + (tapB - tapA) * g.windowB;
            // With ramp 1 at 0, y is just the unity-scaled dry input.
            const float y = kFxUnity * x[ch] + g1 * (crossed - x[ch]);
            s.previous[ch] = FxModGuard(y);
            FxStoreOutput<kAdd>(out[ch], i, FxOutputMix(x[ch], y, g0));
        }
    }
}

template class FxFamilyDsp<CVxfx048Dsp, CVxfxModParamDsp, FxModPitchShiftState>;

VX_FX_TYPE_MAKER(048)
