/*
 * Runs a two-channel delay over 16,384 interleaved stereo frames. Each sample is gain-ramped,
 * shelved, and summed with the feedback tap. The sum is clipped and written into the line, and the
 * line then yields a second tap. The three types differ only in two routing flags set by
 * LoadTemplate and in one default delay time. ApplyFamilyParam queues lengths, feedback and
 * shelving coefficients for Run to apply at their sample offsets. dryWet_ is kept so
 * AfterCommonParam can rebuild the dry/wet modulation ramps.
 */
#include "effects/FxMultiTapFamily.h"

#include <cstring>

namespace {

constexpr size_t kMultiTapStateBytes = 512;
static_assert(sizeof(FxMultiTapState) <= kMultiTapStateBytes, "multi-tap state record");
// The delay memory sits directly after the 512-byte state slot. Slot plus 2 * 16,384 floats must
// fit the family's share of the work memory.
static_assert(kMultiTapStateBytes + sizeof(float) * 2 * CVxfxMTDDsp::kFrames <=
                  CVxfxDsp::kWorkMemoryFamilyBytes,
              "multi-tap memory fits the work memory");

// The rows are identical across types except that type 19 defaults its first delay time to 267
// instead of 300.
constexpr FxParamSpec kMultiTapParams[3][FxMultiTapParam::Count] = {
    {{0, 100, 50}, {0, 500, 300}, {0, 500, 400}, {-100, 100, 50}, {-12, 12, 0}, {-12, 12, 0}},   // 18
    {{0, 100, 50}, {0, 500, 267}, {0, 500, 400}, {-100, 100, 50}, {-12, 12, 0}, {-12, 12, 0}},   // 19
    {{0, 100, 50}, {0, 500, 300}, {0, 500, 400}, {-100, 100, 50}, {-12, 12, 0}, {-12, 12, 0}}};  // 20

// Type 19 maps to row 1 and type 20 to row 2. Every other value, including 18, uses row 0.
int TypeIndex(int type) { return type == 19 ? 1 : (type == 20 ? 2 : 0); }

}  // namespace

CVxfxMTDDsp::CVxfxMTDDsp(void* workMemory, int maxEvents, int type)
    : Skeleton(workMemory, maxEvents), type_(type) {
    SetParamTable(kMultiTapParams[TypeIndex(type)], FxMultiTapParam::Count, 100.0f);
    PlaceState();
    dryWet_ = DefaultOf(FxMultiTapParam::DryWet);
}

void CVxfxMTDDsp::PlaceLines(uint8_t* area) {
    // The memory begins right after the state slot, which matches the layout the static_assert
    // checks.
    state_->memory = reinterpret_cast<float*>(area + kMultiTapStateBytes);
}

void CVxfxMTDDsp::ReloadSettings() { dryWet_ = DefaultOf(FxMultiTapParam::DryWet); }

void CVxfxMTDDsp::ClearMemory() {
    FxMultiTapState& s = *state_;
    std::memset(s.memory, 0, sizeof(float) * 2 * kFrames);
    std::memset(&s.history, 0, sizeof s.history);
}

// The type's template: output gains, masks and its two routing flags; everything else zero.
void CVxfxMTDDsp::LoadTemplate() {
    FxMultiTapState& s = *state_;
    std::memset(&s, 0, sizeof s);
    s.outputGain[0] = s.outputGain[1] = s.spareGain[0] = s.spareGain[1] = kFxTwoSectionMakeUp;
    // kFrames is a power of two, so masking with kFrames - 1 (16,383) wraps indices into the line.
    s.feedbackMask = s.secondMask = s.spareMask[0] = s.spareMask[1] = kFrames - 1;
    // Type 20 writes each side into the other's lane; types 18 and 19 write their own lanes.
    s.writeOwnLane = type_ == 20 ? 0 : 1;
    // Type 19 crosses the second tap's lanes; types 18 and 20 read their own lanes.
    s.secondOwnLane = type_ == 19 ? 0 : 1;
}

void CVxfxMTDDsp::AfterCommonParam(int param, int offset) {
    FxPushDelayModRamps(*this, param, offset, dryWet_);
}

bool CVxfxMTDDsp::ApplyFamilyParam(int param, int offset, int d) {
    FxMultiTapState& s = *state_;
    switch (param) {
        case FxMultiTapParam::DryWet:
            dryWet_ = d;
            FxPushDryWetRamp(*this, offset, d);
            return true;
        case FxMultiTapParam::DelayTime1:
            // The converted millisecond time is lengthened by one sample before it is queued.
            PushIntWrite(offset, &s.secondLength, FxMsToSamples(static_cast<float>(d)) + 1);
            return true;
        case FxMultiTapParam::DelayTime2:
            PushIntWrite(offset, &s.feedbackLength, FxMsToSamples(static_cast<float>(d)) + 1);
            return true;
        case FxMultiTapParam::Feedback:
            // The percentage becomes a factor on the unity grid: 50 gives 0.5, and ±100 clamps to
            // ±kFxUnity. Both lanes get the same value.
            FxPushFloatLanes(*this, offset, s.feedback,
                             FxClamp(static_cast<float>(d) * 0.01f, -kFxUnity, kFxUnity), 2);
            return true;
        case FxMultiTapParam::EqLow:
            FxPushStereoShelf(*this, offset, false, d, kFxShelfCorner, s.shelves);
            return true;
        case FxMultiTapParam::EqHigh:
            FxPushStereoShelf(*this, offset, true, d, kFxShelfCorner, s.shelves);
            return true;
        default:
            return false;
    }
}

template <bool kAdd>
void CVxfxMTDDsp::Run(float** inputs, float** outputs, int frames, int channel) {
    FxMultiTapState& s = *state_;
    FxCommonState& c = Common();
    float* inL = inputs[channel];
    float* inR = inputs[channel + 1];
    float* outL = outputs[channel];
    float* outR = outputs[channel + 1];
    float* memory = s.memory;
    for (int i = 0; i < frames; ++i) {
        ApplyDueWrites(i);
        const float in[2] = {FxFlushInput(&inL[i]), FxFlushInput(&inR[i])};
        // Ramp 0 (wet level), ramp 1 (tap weight) and ramp 2 (input gain) advance once per sample,
        // whether or not the values are used.
        const float w0 = AdvanceWetLevel();
        const float w1 = FxAdvanceCommonRamp(c, 1);
        const float g = FxAdvanceCommonRamp(c, 2);

        float y[2];
        for (int ch = 0; ch < 2; ++ch) y[ch] = FxRunStereoShelves(s.shelves, s.history, ch, g * in[ch]);

        // The write slot is taken before n counts down, so successive samples write to descending
        // positions.
        const uint32_t k = s.n & static_cast<uint32_t>(s.feedbackMask);
        s.n = s.n - 1;
        // The feedback tap is read before this sample's write, so it holds content written on
        // earlier samples.
        const float* fb = &memory[2 * FxDelayIndex(k, s.feedbackLength, s.feedbackMask)];
        const float a[2] = {fb[0], fb[1]};
        float v[2];
        for (int ch = 0; ch < 2; ++ch)
            v[ch] = FxDenormalGuard(FxClamp(y[ch] + s.feedback[ch] * a[ch], -1.0f, kFxClipHigh));
        const int own = s.writeOwnLane != 0 ? 0 : 1;
        memory[2 * k + 0] = v[own];
        memory[2 * k + 1] = v[1 - own];

        const float* second = &memory[2 * FxDelayIndex(k, s.secondLength, s.secondMask)];
        const int cross = s.secondOwnLane != 0 ? 0 : 1;
        const float b[2] = {second[cross], second[1 - cross]};

        float out[2];
        for (int ch = 0; ch < 2; ++ch) {
            // If w1 is 0, only the shelved input passes. If w1 is 1, the result is (kFxUnity - 1)
            // * y plus both taps.
            const float e = kFxUnity * y[ch] + w1 * (a[ch] - y[ch] + b[ch]);
            out[ch] = FxOutputMix(in[ch], s.outputGain[ch] * e, w0);
        }
        FxStoreOutput<kAdd>(outL, i, out[0]);
        FxStoreOutput<kAdd>(outR, i, out[1]);
    }
}

// Explicit instantiation matching the header's extern template declaration.
template class FxFamilyDsp<CVxfxMTDDsp, CVxfxTableParamDsp, FxMultiTapState>;
