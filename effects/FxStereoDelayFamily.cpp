/*
 * Implements the stereo, ping-pong and dual-mono delays, plus ramp and shelf helpers that the
 * multi-tap delays share. Parameter changes do not touch the state directly: they become
 * sample-stamped integer or float writes that Run applies through ApplyDueWrites as it reaches
 * each sample. Each sample goes through the input-level ramp and both shelf sections. The
 * modulation offset then glides toward its target, two taps are read with interpolation from the
 * interleaved line memory, and the sample plus feedback is written back. Finally the result is
 * mixed and stored.
 */
#include "effects/FxStereoDelayFamily.h"

#include <cstring>

namespace {

// The state record takes the first 512 bytes of the family work area, and the interleaved lines
// follow it (see PlaceLines). The asserts check that both fit.
constexpr size_t kStereoDelayStateBytes = 512;
static_assert(sizeof(FxStereoDelayState) <= kStereoDelayStateBytes, "stereo-delay state record");
static_assert(kStereoDelayStateBytes + sizeof(float) * 2 * CVxfxFIXDLY1Dsp::kFrames <=
                  CVxfxDsp::kWorkMemoryFamilyBytes,
              "stereo-delay memory fits the work memory");

// One row set per Kind, indexed by kind_, so the order must stay stereo, ping-pong, dual mono.
// Rows follow FxStereoDelayParam from DryWet to EqHigh. The Ratio row's 0..42 matches the 43 ratio
// pairs.
constexpr FxParamSpec kStereoDelayParams[3][FxStereoDelayParam::Count] = {
    // 15 "Stereo Delay"
    {{0, 100, 40},
     {0, 10, 10},
     {0, 10, 10},
     {0, 500, 256},
     {0, 500, 0},
     {0, 42, 1},
     {-100, 100, 40},
     {-100, 100, 0},
     {-12, 12, 0},
     {-12, 12, 0}},
    // 16 "Ping-pong Delay"
    {{0, 100, 40},
     {0, 10, 10},
     {0, 10, 10},
     {0, 500, 256},
     {0, 500, 0},
     {0, 42, 0},
     {-100, 100, 40},
     {-100, 100, 0},
     {-12, 12, 0},
     {-12, 12, 0}},
    // 17 "Dual Mono Delay"
    {{0, 100, 100},
     {1, 11, 5},
     {1, 11, 5},
     {0, 500, 200},
     {0, 500, 400},
     {0, 42, 0},
     {-100, 100, 55},
     {-100, 100, 45},
     {-12, 12, 0},
     {-12, 12, 0}}};

// FxDelayRatioTable: the left/right delay ratios that "L/R DELAY" selects, as pairs (a, b).
constexpr int FxDelayRatioTable[43][2] = {
    {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {2, 3}, {2, 5}, {2, 7},
    {3, 4}, {3, 5}, {3, 7}, {3, 8}, {4, 5}, {4, 7}, {5, 6}, {5, 7}, {5, 8}, {6, 7}, {7, 8},
    {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {3, 2}, {5, 2}, {7, 2}, {4, 3},
    {5, 3}, {7, 3}, {8, 3}, {5, 4}, {7, 4}, {6, 5}, {7, 5}, {8, 5}, {7, 6}, {8, 7}};

// Scale applied to the smoothed modulation offset before it is added to the length, in samples.
constexpr float kModScale = 0.82f;
constexpr float kSmoothCoefficient = 0.0078125f;
constexpr int kLargestStep = 7;
// The glide counter must exceed this value, so a step happens every 95th sample.
constexpr int kGlidePeriod = 94;
constexpr float kStereoDelayFeedbackScale = kFxPoleScale * kFxPoleScale;  // 0.934696197509765625
constexpr int kDelayModSlot = 3;                                          // "DELAY TIME MOD"

// Truncates ms × 31.25 and adds 1, so a length is at least 1. For example, 256 ms gives 8000 + 1 =
// 8001 samples, and 500 ms gives 15626.
unsigned MsToLength(float ms) { return static_cast<unsigned>(ms * 31.25f) + 1u; }

}  // namespace

float FxDelayDryWetTarget(const FxCommonState& c, int value) {
    // The value 0..100 is scaled to 0..10 for the mix curve. Slot 1 modulation is added, and the
    // sum is clamped to 0..kFxUnity.
    const float base = FxMixCurveAt(static_cast<float>(value) * 0.1f);
    const float mod = FxModContribution(FxModDepthFromNormalized(c.modAmount[kFxDryWetModSlot]),
                                        c.effectiveModValue[kFxDryWetModSlot]);
    return FxClamp(base + mod, 0.0f, kFxUnity);
}

float FxDelayInputLevelTarget(const FxCommonState& c) {
    float e = kFxUnity;
    // With no source assigned, the level stays at kFxUnity. A positive depth leaves unity at v = 1
    // and lowers the level as v falls. A negative depth leaves unity at v = 0 and lowers it as v
    // rises.
    if (c.modSource[kFxInputLevelModSlot] != 0) {
        const float q = FxModDepthFromNormalized(c.modAmount[kFxInputLevelModSlot]);
        const float v = c.effectiveModValue[kFxInputLevelModSlot];
        e = q > 0.0f ? e + q * (kFxModScale * v - kFxModScale) : e + q * kFxModScale * v;
    }
    return e;
}

void FxPushDryWetRamp(CVxfxDsp& fx, int offset, int dryWet) {
    FxCommonState& c = fx.Common();
    // The ramp is driven by its step, not its target, so the step is derived from the target and
    // the ramp's own coefficient.
    fx.PushFloatWrite(offset, &c.rampStep[1],
                      FxRampStepFor(FxDelayDryWetTarget(c, dryWet), c.rampCoefficient[1]));
}

void FxPushInputLevelRamp(CVxfxDsp& fx, int offset) {
    FxCommonState& c = fx.Common();
    fx.PushFloatWrite(offset, &c.rampStep[2],
                      FxRampStepFor(FxDelayInputLevelTarget(c), c.rampCoefficient[2]));
}

// Returns false for parameters outside slots 1 and 2, which lets AfterCommonParam go on to check
// slot 3.
bool FxPushDelayModRamps(CVxfxDsp& fx, int param, int offset, int dryWet) {
    const int slot = FxModSlotOf(param);
    if (slot == kFxDryWetModSlot) {
        FxPushDryWetRamp(fx, offset, dryWet);
    } else if (slot == kFxInputLevelModSlot) {
        FxPushInputLevelRamp(fx, offset);
    } else {
        return false;
    }
    return true;
}

void FxPushStereoShelf(CVxfxDsp& fx, int offset, bool high, int gainDb, int corner, FxStereoShelves& k) {
    // Low uses section 1 and high uses section 2. Lane count 2 writes the left and right entries
    // of each pair.
    FxPushShelf(fx, offset, high, gainDb, corner, high ? k.B2 : k.B1, high ? k.C2 : k.C1, high ? k.A2 : k.A1,
                2);
}

CVxfxFIXDLY1Dsp::CVxfxFIXDLY1Dsp(void* workMemory, int maxEvents, int type)
    : Skeleton(workMemory, maxEvents), kind_(type == 16 ? kPingPong : (type == 17 ? kDualMono : kStereo)) {
    SetParamTable(kStereoDelayParams[kind_], FxStereoDelayParam::Count, 100.0f);
    PlaceState();
    LoadCurrentFromDefaults();
}

void CVxfxFIXDLY1Dsp::LoadCurrentFromDefaults() {
    dryWet_ = DefaultOf(FxStereoDelayParam::DryWet);
    feedback_ = DefaultOf(FxStereoDelayParam::Feedback);
    delayTime_ = DefaultOf(FxStereoDelayParam::DelayTime);
    SetRatios(DefaultOf(FxStereoDelayParam::Ratio));
}

void CVxfxFIXDLY1Dsp::SetRatios(int index) {
    // The index is clamped to 0..42. The longer side gets ratio 1 and the shorter side a/b. For
    // example, index 8 (2, 3) gives left 1 and right 2/3, and index 22 (2, 1) gives left 1/2 and
    // right 1. The pair (1, 1) takes the else branch, giving both 1.
    const int* pair = FxDelayRatioTable[index < 0 ? 0 : (index > 42 ? 42 : index)];
    const float a = static_cast<float>(pair[0]), b = static_cast<float>(pair[1]);
    if (a < b) {
        leftRatio_ = 1.0f;
        rightRatio_ = a / b;
    } else {
        leftRatio_ = b / a;
        rightRatio_ = 1.0f;
    }
}

// The lines, then the taps that read them (a type points its own).
void CVxfxFIXDLY1Dsp::PlaceLines(uint8_t* area) {
    state_->memory = reinterpret_cast<float*>(area + kStereoDelayStateBytes);
    ResetTapPointers();
}

// Only the cached parameter values are reloaded; the state record is left alone.
void CVxfxFIXDLY1Dsp::ReloadSettings() { LoadCurrentFromDefaults(); }

void CVxfxFIXDLY1Dsp::ClearMemory() {
    FxStereoDelayState& s = *state_;
    // Both lines are cleared at two floats per frame, along with the shelf history and the
    // smoothed offset. The glide target, the current offset and n keep their values.
    std::memset(s.memory, 0, sizeof(float) * 2 * kFrames);
    std::memset(&s.history, 0, sizeof s.history);
    s.smoothed = 0.0f;
}

void CVxfxFIXDLY1Dsp::LoadTemplate() {
    FxStereoDelayState& s = *state_;
    std::memset(&s, 0, sizeof s);
    // kFrames is a power of two, so masking with kFrames - 1 wraps every index into the line.
    for (int32_t& m : s.masks) m = kFrames - 1;
    s.modScale[0] = s.modScale[1] = s.spareScale[0] = s.spareScale[1] = kModScale;
    s.smoothCoefficient = kSmoothCoefficient;
    s.largestStep = kLargestStep;
    s.period = kGlidePeriod;
    s.stepMask = -1;
}

void CVxfxFIXDLY1Dsp::AfterCommonParam(int param, int offset) {
    // Slots 1 and 2 are handled first. Otherwise, slot 3 sets the glide target as u × 512,
    // truncated and capped at 511; for example, u = 0.5 gives 256. A negative depth measures from
    // kFxUnity downward instead of from 0 upward.
    if (FxPushDelayModRamps(*this, param, offset, dryWet_)) return;
    FxCommonState& c = Common();
    if (FxModSlotOf(param) == kDelayModSlot) {
        const float q = FxModDepthFromNormalized(c.modAmount[kDelayModSlot]);
        const float v = c.effectiveModValue[kDelayModSlot];
        const float u = q >= 0.0f ? kFxModScale * q * v : kFxUnity + kFxModScale * q * v;
        unsigned target = static_cast<unsigned>(u * 512.0f);
        if (target > 511u) target = 511u;
        PushIntWrite(offset, &state_->targetOffset, static_cast<int>(target));
    }
}

void CVxfxFIXDLY1Dsp::PushDerivedLengths(int offset) {
    // Each side's time is truncated to whole ms before conversion. For example, 256 ms at ratio
    // 2/3 gives 170 ms, which is 5313 samples, while the ratio-1 side gets 8001.
    const float t = static_cast<float>(delayTime_);
    PushIntWrite(offset, &state_->length[0],
                 static_cast<int>(MsToLength(static_cast<float>(static_cast<int>(leftRatio_ * t)))));
    PushIntWrite(offset, &state_->length[1],
                 static_cast<int>(MsToLength(static_cast<float>(static_cast<int>(rightRatio_ * t)))));
}

// Returning false makes SetParameter keep 0 for the parameter, as happens with DelayTimeRight and
// FeedbackRight on types 15 and 16 and with Ratio on type 17.
bool CVxfxFIXDLY1Dsp::ApplyFamilyParam(int param, int offset, int d) {
    FxStereoDelayState& s = *state_;
    const bool dual = kind_ == kDualMono;
    switch (param) {
        case FxStereoDelayParam::DryWet:
            dryWet_ = d;
            FxPushDryWetRamp(*this, offset, d);
            return true;
        case FxStereoDelayParam::MixLeft:
        case FxStereoDelayParam::MixRight:
            PushFloatWrite(offset, &s.mix[param - FxStereoDelayParam::MixLeft],
                           d > 0 ? FxMixCurve[d - 1] : 0.0f);
            return true;
        case FxStereoDelayParam::DelayTime:
            // Dual mono sets the left length alone. The other kinds store the time and re-derive
            // both lengths through the ratios.
            if (dual) {
                PushIntWrite(offset, &s.length[0], static_cast<int>(MsToLength(static_cast<float>(d))));
            } else {
                delayTime_ = d;
                PushDerivedLengths(offset);
            }
            return true;
        case FxStereoDelayParam::DelayTimeRight:
            if (!dual) return false;
            PushIntWrite(offset, &s.length[1], static_cast<int>(MsToLength(static_cast<float>(d))));
            return true;
        case FxStereoDelayParam::Ratio:
            if (dual) return false;
            SetRatios(d);
            PushDerivedLengths(offset);
            return true;
        case FxStereoDelayParam::Feedback: {
            feedback_ = d;
            // The percentage is clamped to ±kFxUnity and scaled. For example, 40 gives about 0.4 ×
            // 0.9347 ≈ 0.374.
            const float fb =
                kStereoDelayFeedbackScale * FxClamp(static_cast<float>(d) * 0.01f, -kFxUnity, kFxUnity);
            PushFloatWrite(offset, &s.feedback[0], fb);
            if (!dual) PushFloatWrite(offset, &s.feedback[1], fb);
            return true;
        }
        case FxStereoDelayParam::FeedbackRight:
            if (!dual) return false;
            PushFloatWrite(
                offset, &s.feedback[1],
                kStereoDelayFeedbackScale * FxClamp(static_cast<float>(d) * 0.01f, -kFxUnity, kFxUnity));
            return true;
        case FxStereoDelayParam::EqLow:
            FxPushStereoShelf(*this, offset, false, d, kFxShelfCorner, s.shelves);
            return true;
        case FxStereoDelayParam::EqHigh:
            FxPushStereoShelf(*this, offset, true, d, kFxShelfCorner, s.shelves);
            return true;
        default:
            return false;
    }
}

template <bool kAdd>
void CVxfxFIXDLY1Dsp::Run(float** inputs, float** outputs, int frames, int channel) {
    FxStereoDelayState& s = *state_;
    FxCommonState& c = Common();
    float* inL = inputs[channel];
    float* inR = inputs[channel + 1];
    float* outL = outputs[channel];
    float* outR = outputs[channel + 1];
    float* memory = s.memory;
    const float* lanes[2] = {s.leftLane, s.rightLane};
    for (int i = 0; i < frames; ++i) {
        // Writes stamped for sample i take effect before that sample is processed.
        ApplyDueWrites(i);
        const float in[2] = {FxFlushInput(&inL[i]), FxFlushInput(&inR[i])};
        const float w0 = AdvanceWetLevel();
        const float w1 = FxAdvanceCommonRamp(c, 1);
        // Ramp 2 is the input level, and it scales the input before the shelves.
        const float g = FxAdvanceCommonRamp(c, 2);

        float y[2];
        for (int ch = 0; ch < 2; ++ch) y[ch] = FxRunStereoShelves(s.shelves, s.history, ch, g * in[ch]);

        // Delay-time glide: a limited step toward the target every 95th sample, then one-pole smoothing.
        if (++s.periodCounter > s.period) {
            s.periodCounter = 0;
            const int t = s.targetOffset - s.currentOffset;
            // The step is about one eighth of the distance (the arithmetic shift floors), plus 1
            // when the distance is not negative, limited to ±7. For example, a distance of 256
            // gives 33, limited to 7; 5 gives 1; -3 gives -1.
            int step = (t >> 3) + (t >= 0 ? 1 : 0);
            step = step > s.largestStep ? s.largestStep : (step < -s.largestStep ? -s.largestStep : step);
            s.currentOffset += step;
        }
        // Moves 1/128 of the remaining gap per sample, so steps made every 95 samples reach the
        // taps as a smooth change.
        s.smoothed = FxDenormalGuard(s.smoothed + (static_cast<float>(s.currentOffset) - s.smoothed) *
                                                      s.smoothCoefficient);

        const uint32_t k = s.n & static_cast<uint32_t>(s.masks[0]);
        float delayed[2];
        for (int ch = 0; ch < 2; ++ch) {
            // For example, smoothed 10 gives m = 8.2, so the tap reads 8 and 9 samples past the
            // length and blends them with f = 0.2. The lines are interleaved, so the lane pointer
            // picks the channel and the index steps by 2.
            const float m = s.modScale[ch] * s.smoothed;
            const int whole = static_cast<int>(m);
            const float f = m - static_cast<float>(whole);
            const int32_t at = whole + s.length[ch];
            const float a = lanes[ch][2 * FxDelayIndex(k, at, s.masks[ch])];
            const float b = lanes[ch][2 * FxDelayIndex(k, at + 1, s.masks[2 + ch])];
            delayed[ch] = a + (b - a) * f;
        }
        // Both taps are read before either write, and the length is at least 1, so the reads see
        // earlier contents. The stored value is limited to -1..kFxClipHigh.
        for (int ch = 0; ch < 2; ++ch)
            memory[2 * k + ch] =
                FxDenormalGuard(FxClamp(y[ch] + s.feedback[ch] * delayed[ch], -1.0f, kFxClipHigh));

        float out[2];
        for (int ch = 0; ch < 2; ++ch) {
            // Crossfades from the shelved input toward the delayed signal by mix × ramp 1. The
            // factor 4 restores the level the two shelf sections halved, and w0 then mixes the
            // result against the raw input.
            const float e = kFxUnity * y[ch] + s.mix[ch] * w1 * (delayed[ch] - y[ch]);
            out[ch] = FxOutputMix(in[ch], kFxTwoSectionMakeUp * e, w0);
        }
        FxStoreOutput<kAdd>(outL, i, out[0]);
        FxStoreOutput<kAdd>(outR, i, out[1]);
        // The counter runs down and may wrap as an unsigned value; the mask keeps k inside the
        // line.
        s.n = s.n - 1;
    }
}

// This explicit instantiation provides what the header's extern template declaration promises.
template class FxFamilyDsp<CVxfxFIXDLY1Dsp, CVxfxTableParamDsp, FxStereoDelayState>;
