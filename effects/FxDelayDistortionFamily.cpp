/*
 * Implements types 43 and 44, which process the two channels separately in each frame. The left
 * input feeds a mono feedback delay line kept in work memory after a 128-byte state slot. The
 * right input passes a two-stage allpass hot-spot filter with resonance feedback, a soft clipper
 * scaled by level, and a one-pole tone stage. The constructor picks the type's parameter row and
 * places the state, and PlaceLines points the line into the family area. ApplyFamilyParam queues
 * writes with a sample offset, which Run applies through ApplyDueWrites before each frame.
 */
#include "effects/FxDelayDistortionFamily.h"

#include <cstring>

#include "effects/FxDriveShared.h"

namespace {

// The state record takes a fixed 128-byte slot and the delay line starts right after it; the
// asserts check that the record fits the slot and that slot plus line fit the family work memory.
constexpr size_t kDelayDistortionStateBytes = 128;
static_assert(sizeof(FxDelayDistortionState) <= kDelayDistortionStateBytes, "delay-with-distortion state");
static_assert(kDelayDistortionStateBytes + sizeof(float) * CVxfxDSTDLYDsp::kLineFrames <=
                  CVxfxDsp::kWorkMemoryFamilyBytes,
              "delay line");

// Types 43 "Delay/Distortion" and 44 "Delay/Overdrive".
constexpr FxParamSpec kDelayDistortionParams[2][FxDelayDistortionParam::Count] = {
    {{1, 11, 5}, {0, 500, 250}, {-100, 100, 40}, {1, 111, 111}, {1, 100, 50}, {0, 100, 75}, {0, 100, 5}},
    {{1, 11, 5}, {0, 500, 250}, {-100, 100, 40}, {1, 111, 50}, {1, 100, 90}, {0, 100, 0}, {0, 100, 15}}};

// The line length is a power of two, so masking with length minus one wraps any counter value,
// including after the unsigned counter runs down past zero.
constexpr uint32_t kLineMask = CVxfxDSTDLYDsp::kLineFrames - 1;

}  // namespace

CVxfxDSTDLYDsp::CVxfxDSTDLYDsp(void* workMemory, int maxEvents, int type) : Skeleton(workMemory, maxEvents) {
    // Type 44 takes the second row of defaults; any other type value gets the type 43 row.
    SetParamTable(kDelayDistortionParams[type == 44 ? 1 : 0], FxDelayDistortionParam::Count, 100.0f);
    PlaceState();
}

void CVxfxDSTDLYDsp::PlaceLines(uint8_t* area) {
    state_->line = reinterpret_cast<float*>(area + kDelayDistortionStateBytes);
    // The delay side gets the left input unscaled, while the distortion side doubles the right
    // input.
    Common().inputGain[0] = 1.0f;
    Common().inputGain[1] = kDistortionInputGain;
}

void CVxfxDSTDLYDsp::ClearMemory() {
    FxDelayDistortionState& s = *state_;
    // The whole line is zeroed so that no earlier audio replays when the delay length is later
    // raised.
    std::memset(s.line, 0, sizeof(float) * kLineFrames);
    s.x1 = s.allpass1 = s.allpass2 = 0.0f;
    s.lowpass = s.tone = 0.0f;
}

void CVxfxDSTDLYDsp::LoadTemplate() {
    // This zeroes every field, including a line pointer placed before the call; shaperOffset is
    // the only non-zero value restored.
    std::memset(state_, 0, sizeof *state_);
    state_->shaperOffset = kFxShaperOffset;
}

bool CVxfxDSTDLYDsp::ApplyFamilyParam(int param, int offset, int d) {
    FxDelayDistortionState& s = *state_;
    switch (param) {
        case FxDelayDistortionParam::DryWet:
            // FxMixCurve is indexed with d - 1, so "DRY/WET" 1..11 maps to entries 0..10.
            PushFloatWrite(offset, &s.delayWet, FxMixCurve[d - 1]);
            return true;
        case FxDelayDistortionParam::DelayTime:
            PushIntWrite(offset, &s.delayLength, FxDelayLengthFromMs(d));
            return true;
        case FxDelayDistortionParam::Feedback:
            PushFloatWrite(offset, &s.delayFeedback, FxComboFeedback(d));
            return true;
        case FxDelayDistortionParam::Edge:
            // The drive is stored negated, and Run negates it again when it passes it to
            // FxSoftClip.
            PushFloatWrite(offset, &s.drive, -FxEdgeDrive(d));
            return true;
        case FxDelayDistortionParam::HotSpot: {
            // u = 0.5 * clamp(v / 100, 1/512, 511/512) - 1: a lowpass pole between 0.5 and 1.
            const float u = 0.5f * FxClamp(static_cast<float>(d) / 100.0f, kFxGridStep, kFxUnity) - 1.0f;
            // Both copies get the same u: Run takes hotSpot[0] as the stage coefficient and
            // hotSpot[1] in the second stage's feedback term. For example, "HOT SPOT" 50 gives 0.5
            // * 0.5 - 1 = -0.75, and 100 clamps to 511/512, giving about -0.501.
            PushFloatWrite(offset, &s.hotSpot[0], u);
            PushFloatWrite(offset, &s.hotSpot[1], u);
            return true;
        }
        case FxDelayDistortionParam::Resonance:
            // Resonance is stored negated, so the second allpass output is subtracted from the
            // next input.
            PushFloatWrite(offset, &s.resonance, -FxPercentGain(d));
            return true;
        case FxDelayDistortionParam::Level:
            PushFloatWrite(offset, &s.level, FxPercentGain(d));
            return true;
        default:
            return false;
    }
}

template <bool kAdd>
void CVxfxDSTDLYDsp::Run(float** inputs, float** outputs, int frames, int channel) {
    FxDelayDistortionState& s = *state_;
    const FxCommonState& c = Common();
    float* inL = inputs[channel];
    float* inR = inputs[channel + 1];
    float* outL = outputs[channel];
    float* outR = outputs[channel + 1];
    float* line = s.line;
    for (int i = 0; i < frames; ++i) {
        ApplyDueWrites(i);
        const float l = FxFlushInput(&inL[i]);
        const float r = FxFlushInput(&inR[i]);

        // Left: mono feedback delay.
        const uint32_t n = s.n;
        // The counter is decremented after being read, so this frame writes at n and the next
        // frame at n - 1.
        s.n = n - 1;
        const float d = line[FxDelayIndex(n, s.delayLength, kLineMask)];
        line[n & kLineMask] =
            FxDenormalGuard(FxClamp(c.inputGain[0] * l + s.delayFeedback * d, -1.0f, kFxClipHigh));

        // Right: hot-spot filter, soft clipper, tone filter.
        const float u = s.hotSpot[0];
        const float x = FxClamp(c.inputGain[1] * r + s.resonance * s.allpass2, -1.0f, kFxClipHigh);
        // The old stage values are captured before any update, because both allpass stages are
        // computed from the previous frame's state.
        const float x1 = s.x1, a1 = s.allpass1, a2 = s.allpass2;
        s.x1 = x;
        s.allpass1 = FxDenormalGuard(x1 + u * (x - a1));
        s.allpass2 = FxDenormalGuard(a1 + u * s.allpass1 - s.hotSpot[1] * a2);
        // The one-pole lowpass reuses u as its coefficient, with the stored output scaled by
        // kFxPoleScale.
        const float y = FxDenormalGuard(s.allpass2 + u * (s.allpass2 - kFxPoleScale * s.lowpass));
        s.lowpass = y;
        const float z = FxSoftClip(y, -s.drive, s.shaperOffset) * s.level;
        // The tone filter is another one-pole stage on the same coefficient u.
        const float v = FxDenormalGuard(z + u * (z - s.tone));
        s.tone = v;

        const float w = AdvanceWetLevel();
        // The left side crossfades from the scaled dry signal towards the delay tap by delayWet
        // times the ramp level. The right side uses the ramp level alone, so "DRY/WET" has no
        // effect there.
        FxStoreOutput<kAdd>(outL, i, FxClampUnit(kFxUnity * l + (d - l) * s.delayWet * w));
        FxStoreOutput<kAdd>(outR, i, FxClampUnit(kFxUnity * r + (v - r) * w));
    }
}

// This explicit instantiation matches the extern template declaration in the header.
template class FxFamilyDsp<CVxfxDSTDLYDsp, CVxfxDriveDsp, FxDelayDistortionState>;
