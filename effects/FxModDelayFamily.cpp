/*
 * Runs the chorus or flanger with a stereo delay. The state record sits at the start of the work
 * area, with the four-channel line right after it. Parameter changes become writes queued at their
 * sample offsets. For each sample, Run equalises the mono sum, advances the triangle LFO, reads
 * the two interpolated modulated taps, writes them back with feedback, and then feeds a stereo
 * delay whose recirculation follows ramp 1.
 */
#include "effects/FxModDelayFamily.h"

#include <cstring>

namespace {

constexpr size_t kModDelayStateBytes = 256;
static_assert(sizeof(FxModDelayState) <= kModDelayStateBytes, "modulated-delay state record");
// The total is 256 + 16 * 16,384 = 262,400 bytes.
static_assert(kModDelayStateBytes + sizeof(float) * 4 * CVxfxMODDLYDsp::kFrames <=
                  CVxfxDsp::kWorkMemoryFamilyBytes,
              "modulated-delay lines fit the work memory");

// Type 38 uses the flanger row; any other type uses the chorus row.
constexpr FxParamSpec kChorusDelay[FxModDelayParam::Count] = {
    {0, 50, 11},   {1, 100, 30}, {0, 100, 50},     {-100, 100, 10}, {0, 100, 30},
    {0, 450, 110}, {0, 1, 0},    {-100, 100, -10}, {-12, 12, 2},    {-12, 12, 2}};
constexpr FxParamSpec kFlangerDelay[FxModDelayParam::Count] = {
    {0, 50, 0},    {1, 100, 10}, {0, 100, 50},    {-100, 100, -90}, {0, 100, 50},
    {0, 450, 400}, {0, 1, 0},    {-100, 100, 60}, {-12, 12, 0},     {-12, 12, 0}};

constexpr float kFeedbackScale = kFxPoleScale * kFxPoleScale;

}  // namespace

// Both input gains start at unity. ReloadSettings repeats these steps.
CVxfxMODDLYDsp::CVxfxMODDLYDsp(void* workMemory, int maxEvents, int type)
    : Skeleton(workMemory, maxEvents), type_(type) {
    SetParamTable(type == 38 ? kFlangerDelay : kChorusDelay, FxModDelayParam::Count, 100.0f);
    PlaceState();
    Common().inputGain[0] = Common().inputGain[1] = 1.0f;
    freeze_ = DefaultOf(FxModDelayParam::FswSample);
}

void CVxfxMODDLYDsp::PlaceLines(uint8_t* area) {
    state_->lines = reinterpret_cast<float*>(area + kModDelayStateBytes);
    state_->bell = FxLfoWaveTable;
}

void CVxfxMODDLYDsp::ReloadSettings() {
    Common().inputGain[0] = Common().inputGain[1] = 1.0f;
    ResetKeptValues();
    freeze_ = DefaultOf(FxModDelayParam::FswSample);
}

// Every mask is 16,383, and only masks[0] is read in Run. A rightOffset of 96 out of 128 table
// steps puts the right tap three quarters of a cycle on.
void CVxfxMODDLYDsp::LoadTemplate() {
    FxModDelayState& s = *state_;
    std::memset(&s, 0, sizeof s);
    for (int32_t& m : s.masks) m = kFrames - 1;
    s.drySign[0] = s.drySign[1] = type_ == 38 ? -1.0f : 1.0f;
    s.fractionScale = kFxLfoFractionScale;
    s.rightOffset = 96;
}

// Clears the line and the EQ history, but leaves the phase and the write counter as they are.
void CVxfxMODDLYDsp::ClearMemory() {
    FxModDelayState& s = *state_;
    std::memset(s.lines, 0, sizeof(float) * 4 * kFrames);
    s.x1 = s.y1 = s.y2 = s.spareH = 0.0f;
}

// A switch change steers ramp 1 to the footswitch target, using the stored FSW SAMPLE setting.
void CVxfxMODDLYDsp::AfterCommonParam(int param, int offset) {
    if (param == FxDspParam::Switch) SteerRamp(1, offset, FootswitchTarget(freeze_, kFxUnity));
}

bool CVxfxMODDLYDsp::ApplyFamilyParam(int param, int offset, int d) {
    FxModDelayState& s = *state_;
    switch (param) {
        // The second offset of each channel is one frame further back, and Run interpolates
        // between the two.
        case FxModDelayParam::ChoDelayTime: {
            const int t = FxMsToSamples(static_cast<float>(d));
            PushIntWrite(offset, &s.modOffset[0], t + 1);
            PushIntWrite(offset, &s.modOffset[1], t + 1);
            PushIntWrite(offset, &s.modOffset[2], t + 2);
            PushIntWrite(offset, &s.modOffset[3], t + 2);
            return true;
        }
        case FxModDelayParam::LfoRate:
            PushIntWrite(offset, &s.increment, FxLfoRateIncrement(d));
            return true;
        case FxModDelayParam::LfoDepth:
            // Depth is clamped to unity and then scaled by 256: a setting of 30 gives a
            // 76.8-sample swing, about 75.6 at the triangle's 504/512 peak.
            PushFloatLanes(offset, s.depth, FxMin(static_cast<float>(d) * 0.01f, kFxUnity) * 256.0f, 2);
            return true;
        case FxModDelayParam::Feedback:
            PushFloatLanes(offset, s.modFeedback, FxPercentOnGrid(d) * kFeedbackScale, 2);
            return true;
        case FxModDelayParam::DryWet: {
            // The two shares always sum to unity. For example, a setting of 50 reads the mix curve
            // at 5.0.
            const float m = FxMixCurveAt(static_cast<float>(d) * 0.1f);
            PushFloatLanes(offset, s.delayWeight, m, 2);
            PushFloatLanes(offset, s.modWeight, kFxUnity - m, 2);
            return true;
        }
        case FxModDelayParam::DelayTime: {
            // The +1 keeps the read at least one frame back, because slot w is overwritten after
            // it is read.
            const int t = FxMsToSamples(static_cast<float>(d)) + 1;
            PushIntWrite(offset, &s.delay[0], t);
            PushIntWrite(offset, &s.delay[1], t);
            return true;
        }
        case FxModDelayParam::FswSample:
            freeze_ = d;
            SteerRamp(1, offset, FootswitchTarget(freeze_, kFxUnity));
            return true;
        case FxModDelayParam::DelayFeedback:
            PushFloatLanes(offset, s.delayFeedback, FxPercentOnGrid(d) * kFeedbackScale, 2);
            return true;
        case FxModDelayParam::LowEq:
            PushShelf(offset, false, d, &s.lowZero, &s.lowPole, &s.lowGain, 1);
            return true;
        case FxModDelayParam::HighEq:
            PushShelf(offset, true, d, &s.highZero, &s.highPole, &s.highGain, 1);
            return true;
        default:
            return false;
    }
}

template <bool kAdd>
void CVxfxMODDLYDsp::Run(float** inputs, float** outputs, int frames, int channel) {
    FxModDelayState& s = *state_;
    float* in[2] = {inputs[channel], inputs[channel + 1]};
    float* out[2] = {outputs[channel], outputs[channel + 1]};
    float* lines = s.lines;
    const float* triangle = FxLfoWaveTable + FxLfoWave::kTriangle;
    const uint32_t mask = static_cast<uint32_t>(s.masks[0]);
    for (int i = 0; i < frames; ++i) {
        ApplyDueWrites(i);
        const float x[2] = {FxFlushInput(&in[0][i]), FxFlushInput(&in[1][i])};
        // Two first-order sections are cascaded. The second section uses y1 from the previous
        // sample as its delayed input.
        const float sum = x[0] + x[1];
        const float y1 = FxModGuard(s.lowGain * (sum + s.lowZero * s.x1) + s.lowPole * s.y1);
        const float y = FxModGuard(s.highGain * (y1 + s.highZero * s.y1) + s.highPole * s.y2);
        s.x1 = sum;
        s.y1 = y1;
        s.y2 = y;

        s.phase += static_cast<uint32_t>(s.increment);
        const uint32_t idx[2] = {FxLfoIndex(s.phase),
                                 (FxLfoIndex(s.phase) + static_cast<uint32_t>(s.rightOffset)) & 127u};
        const float f = static_cast<float>(s.phase & 8191u) * s.fractionScale;

        // Since n runs down, w + k lands on the frame written k samples ago.
        const uint32_t w = s.n & mask;
        s.n = s.n - 1;
        float m[2];
        for (int ch = 0; ch < 2; ++ch) {
            // Whole and fractional parts of the swing select the pair of frames to interpolate
            // between. A negative swing adds no whole frames.
            const float swing = FxLfoRead(triangle, idx[ch], f) * s.depth[ch];
            const uint32_t whole = static_cast<uint32_t>(FxSwingWhole(swing));
            const float frac = swing - std::trunc(swing);
            const float a = lines[4 * ((w + whole + static_cast<uint32_t>(s.modOffset[ch])) & mask) + ch];
            const float b = lines[4 * ((w + whole + static_cast<uint32_t>(s.modOffset[2 + ch])) & mask) + ch];
            m[ch] = a + (b - a) * frac;
        }
        // Both taps are read before either channel is written, so the write cannot affect this
        // sample's read. The stored value is clamped to the range -1 to kFxClipHigh.
        for (int ch = 0; ch < 2; ++ch)
            lines[4 * w + ch] = FxModGuard(FxClamp(y + s.modFeedback[ch] * m[ch], -1.0f, kFxClipHigh));

        const float g0 = AdvanceWetLevel();
        const float g1 = AdvanceRamp(1);

        for (int ch = 0; ch < 2; ++ch) {
            // drySign adds or subtracts the equalised input; the flanger (type 38) subtracts it.
            const float cm = m[ch] + s.drySign[ch] * y;
            const float dl = lines[4 * ((w + static_cast<uint32_t>(s.delay[ch])) & mask) + 2 + ch];
            // The stereo delay takes the new signal with g1 at unity, and only recirculates when frozen.
            lines[4 * w + 2 + ch] = FxModGuard(
                kFxUnity * dl + g1 * (FxClamp(cm + s.delayFeedback[ch] * dl, -1.0f, kFxClipHigh) - dl));
            FxStoreOutput<kAdd>(out[ch], i,
                                FxOutputMix(x[ch], s.delayWeight[ch] * dl + s.modWeight[ch] * cm, g0));
        }
    }
}

// This explicit instantiation matches the extern template declaration in the header.
template class FxFamilyDsp<CVxfxMODDLYDsp, CVxfxModParamDsp, FxModDelayState>;
