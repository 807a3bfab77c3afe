/*
 * Turns a stereo pair into a compressor with a gate, driven by a control signal taken from the own
 * pair or from buses A..D. ApplyFamilyParam converts each parameter step into words of the state
 * record, deferred to the parameter's sample offset. Run reads those words per sample: it
 * rectifies the summed control, runs it through a two-pole filter and a slow one-pole envelope,
 * feeds the envelope to the gain computer and the gate, and mixes the gained pair against the dry
 * input. LoadTemplate sets the fixed coefficients, and ClearMemory resets only the running values.
 */
#include "effects/CVxfx049Dsp.h"

#include <cstring>

#include "effects/FxDriveShared.h"
#include "effects/FxTypeRegistry.h"

namespace {

static_assert(sizeof(FxCompressorState) <= CVxfxDsp::kWorkMemoryFamilyBytes, "compressor state");

// One row per parameter from 20 on, in enum order; the first row's 0..6 covers the seven
// FxCompressorSource values.
constexpr FxParamSpec kCompressorParams[FxCompressorParam::Count] = {
    {0, 6, 0}, {0, 100, 100}, {0, 100, 95}, {0, 100, 1}, {0, 100, 1}, {0, 100, 20}};

constexpr float kControlPole = 0.498046875f;
constexpr uint32_t kSelect = 0xFFFFFFFFu;

}  // namespace

CVxfx049Dsp::CVxfx049Dsp(void* workMemory, int maxEvents) : Skeleton(workMemory, maxEvents) {
    SetParamTable(kCompressorParams, FxCompressorParam::Count, 100.0f);
    PlaceState();
}

// The family uses no delay lines, so this only puts the shared input-gain pair back to unity.
void CVxfx049Dsp::PlaceLines(uint8_t* /*area*/) {
    Common().inputGain[0] = 1.0f;
    Common().inputGain[1] = 1.0f;
}

// Only the filter memory, envelope and both gains restart at zero; masks, coefficients and
// parameter-derived values stay as they are.
void CVxfx049Dsp::ClearMemory() {
    FxCompressorState& s = *state_;
    s.e1 = s.e2 = 0.0f;
    s.envelope = s.gain = s.gateGain = 0.0f;
}

void CVxfx049Dsp::LoadTemplate() {
    // Value-initialised, so the masks, ratioOffset and all running values start at zero until
    // parameters arrive.
    FxCompressorState t{};
    t.filter[0] = t.filter[1] = kControlPole;
    t.gainOffset = -kFxUnity;
    t.gainFeedback = -kFxUnity;
    t.controlScale = kFxGridStep;
    t.envelopeWeight = kFxGridStep;
    *state_ = t;
}

bool CVxfx049Dsp::ApplyFamilyParam(int param, int offset, int d) {
    FxCompressorState& s = *state_;
    switch (param) {
        case FxCompressorParam::ControlSource: {
            // A single bus enters the control signal twice (once per set), a bus pair once each.
            uint32_t own[2] = {0, 0};
            uint32_t bus[2][4] = {};
            switch (d) {
                case FxCompressorSource::Normal:
                    own[0] = own[1] = kSelect;
                    break;
                case FxCompressorSource::BusAB:
                    bus[0][0] = bus[1][1] = kSelect;
                    break;
                case FxCompressorSource::BusCD:
                    bus[0][2] = bus[1][3] = kSelect;
                    break;
                default:
                    bus[0][d - FxCompressorSource::BusA] = bus[1][d - FxCompressorSource::BusA] = kSelect;
                    break;
            }
            // All ten mask words are written on every change, so a previously selected source is
            // always deselected. For example, BusC (5) becomes index 2 and sets busMask[0][2] and
            // busMask[1][2].
            for (int k = 0; k < 2; ++k)
                PushIntWrite(offset, reinterpret_cast<int*>(&s.ownMask[k]), static_cast<int>(own[k]));
            for (int set = 0; set < 2; ++set)
                for (int b = 0; b < 4; ++b)
                    PushIntWrite(offset, reinterpret_cast<int*>(&s.busMask[set][b]),
                                 static_cast<int>(bus[set][b]));
            return true;
        }
        case FxCompressorParam::Sensitivity:
            PushFloatWrite(offset, &s.sensitivity, FxPercentGain(d));
            return true;
        case FxCompressorParam::Ratio:
            // The step is inverted: d = 100 passes 0 and d = 0 passes 100.
            PushFloatWrite(offset, &s.ratio, FxPercentGain(100 - d));
            return true;
        case FxCompressorParam::Threshold:
            PushFloatWrite(offset, &s.threshold, FxPercentGain(d));
            return true;
        case FxCompressorParam::GateThreshold:
            // For d = 1 the term is 0; for d = 41 it is -40 grid steps, so the envelope must
            // exceed 40 steps before the gate opens.
            PushFloatWrite(offset, &s.gateTerm, static_cast<float>(1 - d) * kFxGridStep);
            return true;
        case FxCompressorParam::OutputLevel:
            PushFloatWrite(offset, &s.levelTimes14, kLevelScale * FxPercentGain(d));
            return true;
        default:
            return false;
    }
}

template <bool kAdd>
void CVxfx049Dsp::Run(float** inputs, float** outputs, int frames, int channel) {
    FxCompressorState& s = *state_;
    float* inL = inputs[channel];
    float* inR = inputs[channel + 1];
    float* outL = outputs[channel];
    float* outR = outputs[channel + 1];
    for (int i = 0; i < frames; ++i) {
        ApplyDueWrites(i);
        // The flush applies to the buses only; the own pair is used as it comes.
        const float xl = inL[i];
        const float xr = inR[i];
        float k = 0.0f;
        for (int set = 0; set < 2; ++set)
            for (int b = 0; b < 4; ++b) k += FxMaskSample(FxFlushInput(&inputs[4 + b][i]), s.busMask[set][b]);
        k += FxMaskSample(xl, s.ownMask[0]) + FxMaskSample(xr, s.ownMask[1]);

        // Rectify and smooth, then the envelope's slow one-pole.
        float rect = k * s.controlScale;
        rect = rect < 0.0f ? -rect : rect;
        // Two-pole recursion over the last two outputs, with the rectified, scaled control as
        // input.
        const float e = FxDenormalGuard(rect * s.sensitivity + s.filter[0] * s.e1 + s.filter[1] * s.e2);
        s.e2 = s.e1;
        s.e1 = e;
        // e plus a weighted pull toward the previous envelope, so the envelope follows e slowly.
        const float env = FxDenormalGuard(e + (s.envelope - e) * s.envelopeWeight);
        s.envelope = env;

        // Gain computer with feedback; the gate rises with the envelope above its threshold.
        // The lower bound only matters for control signals far above full scale (a bus above 2.0),
        // where the feedback factor passes -1 and the gain would otherwise swing without bound.
        const float g =
            (env + s.gainOffset) * (s.gainFeedback * s.gain) + (env + s.ratioOffset) * s.ratio + s.threshold;
        s.gain = FxDenormalGuard(FxClamp(g, -kFxClipHigh, kFxClipHigh));
        float open = env + s.gateTerm;
        // Below the gate threshold `open` is zero, and the gate gain then only decays through its
        // pole term.
        open = open > 0.0f ? open : 0.0f;
        const float q = FxDenormalGuard(kGateRise * open + kFxPoleScale * s.gateGain);
        // The cap keeps the gate gain at or below kFxClipHigh, however long the envelope stays
        // above the threshold.
        s.gateGain = q < kFxClipHigh ? q : kFxClipHigh;

        // The compression gain, the gate and the output level all multiply into one factor applied
        // to both channels.
        const float gain = s.levelTimes14 * s.gain * s.gateGain;
        const float w = AdvanceWetLevel();
        FxStoreOutput<kAdd>(outL, i, FxOutputMix(xl, gain * xl, w));
        FxStoreOutput<kAdd>(outR, i, FxOutputMix(xr, gain * xr, w));
    }
}

// Explicit instantiation matching the extern template in the header.
template class FxFamilyDsp<CVxfx049Dsp, CVxfxDriveDsp, FxCompressorState>;

VX_FX_TYPE_MAKER(049)
