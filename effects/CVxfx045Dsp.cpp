/*
 * Splits the stereo input into two separate effects. The left channel runs a mono feedback delay
 * on a 16,384-sample ring placed right after the 160-byte state record. The right channel runs a
 * twelve-stage all-pass phaser whose coefficient is a centre offset plus the triangle LFO times
 * the depth, clamped to ±kFxUnity. Parameter changes queue writes at a sample offset; centre_ and
 * depth_ are cached because the centre offset needs both. The right input enters at 1/8 gain and
 * the phased output is multiplied by 8, so 0.125 * 8 = 1 restores the level.
 */
#include "effects/CVxfx045Dsp.h"

#include <cstring>

#include "effects/FxTypeRegistry.h"

namespace {

// The delay ring starts this many bytes into the area, so the record must fit within them.
constexpr size_t kType45StateBytes = 160;
static_assert(sizeof(FxDelayPhaserState) <= kType45StateBytes, "delay/phaser state record");

constexpr FxParamSpec kType45Rows[FxDelayPhaserParam::Count] = {
    {1, 11, 5}, {0, 500, 250}, {-100, 100, 40}, {0, 100, 35}, {1, 100, 5}, {0, 100, 30}, {-100, 100, 70}};
constexpr float kPhaserInputGain = 0.125f;

}  // namespace

CVxfx045Dsp::CVxfx045Dsp(void* workMemory, int maxEvents) : Skeleton(workMemory, maxEvents) {
    SetParamTable(kType45Rows, FxDelayPhaserParam::Count, 100.0f);
    PlaceState();
    LoadSettings();
}

void CVxfx045Dsp::LoadSettings() {
    Common().inputGain[0] = 1.0f;
    Common().inputGain[1] = kPhaserInputGain;
    centre_ = DefaultOf(FxDelayPhaserParam::Center);
    // The table default of 30 gives a depth of 0.3, capped at kDepthLimit.
    depth_ = FxMin(static_cast<float>(DefaultOf(FxDelayPhaserParam::LfoDepth)) / 100.0f, kDepthLimit);
}

void CVxfx045Dsp::PlaceLines(uint8_t* area) {
    state_->line = reinterpret_cast<float*>(area + kType45StateBytes);
    state_->waves = FxLfoWaveTable;
}

void CVxfx045Dsp::ReloadSettings() {
    ResetKeptValues();
    LoadSettings();
}

void CVxfx045Dsp::LoadTemplate() {
    FxDelayPhaserState& s = *state_;
    std::memset(&s, 0, sizeof s);
    s.phaserWeight = 0.5f;
    s.phasedGain = 8.0f;
    s.fractionScale = kFxLfoFractionScale;
}

// Clears the ring, the all-pass states and the feedback sample; coefficients and the LFO phase
// keep their values.
void CVxfx045Dsp::ClearMemory() {
    FxDelayPhaserState& s = *state_;
    std::memset(s.line, 0, sizeof(float) * kFrames);
    std::memset(s.z, 0, sizeof s.z);
    s.chain = 0.0f;
}

void CVxfx045Dsp::PushCentre(int offset) {
    // Capping t at kDepthLimit - depth keeps t + depth at most kDepthLimit. The defaults (centre
    // 35, depth 0.3) give min(0.65, 0.6765625) = 0.65, which is stored as -0.65.
    const float t = FxMin(static_cast<float>(100 - centre_) / 100.0f, kDepthLimit - depth_);
    PushFloatWrite(offset, &state_->centreOffset, -t);
}

bool CVxfx045Dsp::ApplyFamilyParam(int param, int offset, int d) {
    FxDelayPhaserState& s = *state_;
    switch (param) {
        case FxDelayPhaserParam::DryWet:
            // "DRY/WET" 1..11 selects mix-curve entry 0..10; for example, 5 picks entry 4.
            PushFloatWrite(offset, &s.delayWeight, FxMixCurve[d < 1 ? 0 : (d > 11 ? 10 : d - 1)]);
            return true;
        case FxDelayPhaserParam::DelayTime:
            // The +1 keeps the delay at least one sample, since the tap is read before this
            // frame's write.
            PushIntWrite(offset, &s.delayLength, FxMsToSamples(static_cast<float>(d)) + 1);
            return true;
        case FxDelayPhaserParam::DelayFeedback:
            PushFloatWrite(offset, &s.delayFeedback, FxPercentOnGrid(d) * kFxPoleScale);
            return true;
        case FxDelayPhaserParam::Center:
            centre_ = d;
            PushCentre(offset);
            return true;
        case FxDelayPhaserParam::LfoRate:
            PushIntWrite(offset, &s.increment, FxLfoRateIncrement(d));
            return true;
        case FxDelayPhaserParam::LfoDepth:
            depth_ = FxMin(static_cast<float>(d) / 100.0f, kDepthLimit);
            PushFloatWrite(offset, &s.depthTerm, -depth_);
            // The centre cap depends on the depth, so it is pushed again after every depth change.
            PushCentre(offset);
            return true;
        case FxDelayPhaserParam::Feedback:
            PushFloatWrite(offset, &s.phaserFeedback, FxPercentOnGrid(d));
            return true;
        default:
            return false;
    }
}

template <bool kAdd>
void CVxfx045Dsp::Run(float** inputs, float** outputs, int frames, int channel) {
    FxDelayPhaserState& s = *state_;
    FxCommonState& c = Common();
    float* in[2] = {inputs[channel], inputs[channel + 1]};
    float* out[2] = {outputs[channel], outputs[channel + 1]};
    const float* triangle = FxLfoWaveTable + FxLfoWave::kTriangle;
    constexpr uint32_t kMask = kFrames - 1;
    for (int i = 0; i < frames; ++i) {
        ApplyDueWrites(i);
        const float xL = FxFlushInput(&in[0][i]);
        const float xR = FxFlushInput(&in[1][i]);

        s.phase += static_cast<uint32_t>(s.increment);
        const float l =
            FxLfoRead(triangle, FxLfoIndex(s.phase), static_cast<float>(s.phase & 8191u) * s.fractionScale);
        const float a = FxClamp(s.centreOffset + l * s.depthTerm, -kFxUnity, kFxUnity);
        const float sL = c.inputGain[0] * xL;
        const float sR = c.inputGain[1] * xR;

        // The counter runs down, so a sample written k frames ago sits k slots above w. Adding
        // delayLength reaches it, and the mask wraps the power-of-two ring.
        const uint32_t w = s.n;
        s.n = w - 1;
        const float tap = s.line[(w + static_cast<uint32_t>(s.delayLength)) & kMask];
        s.line[w & kMask] = FxModGuard(FxClamp(sL + s.delayFeedback * tap, -1.0f, kFxClipHigh));

        // Twelve all-pass sections (a + z^-1) / (1 + a z^-1), each keeping one state.
        float q = FxClamp(sR + s.phaserFeedback * s.chain, -1.0f, kFxClipHigh) - a * s.z[0];
        // carried holds a stage's old state; that stage's output, a * q + carried, becomes the
        // next stage's input.
        float carried = s.z[0];
        s.z[0] = q = FxModGuard(q);
        for (int k = 1; k < 12; ++k) {
            const float next = a * q + carried - a * s.z[k];
            carried = s.z[k];
            q = FxModGuard(next);
            s.z[k] = q;
        }
        const float y = FxModGuard(a * q + carried);
        // Becomes the phaser's feedback input on the next frame.
        s.chain = y;

        const float g0 = AdvanceWetLevel();
        // Left mixes the tap by delayWeight; right uses the fixed 0.5 weight and the 8x phased
        // gain.
        FxStoreOutput<kAdd>(out[0], i, FxClampUnit(kFxUnity * xL + g0 * s.delayWeight * (tap - xL)));
        FxStoreOutput<kAdd>(out[1], i,
                            FxClampUnit(kFxUnity * xR + g0 * s.phaserWeight * (s.phasedGain * y - xR)));
    }
}

template class FxFamilyDsp<CVxfx045Dsp, CVxfxModParamDsp, FxDelayPhaserState>;

VX_FX_TYPE_MAKER(045)
