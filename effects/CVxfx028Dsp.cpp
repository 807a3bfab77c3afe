/*
 * Per channel, applies a first-order low shelf, then a high shelf, then a short comb; the result,
 * times outputScale, goes into a second ring. Each output then adds a negatively weighted, delayed
 * copy of the other channel's ring entry. Parameter handlers push lane writes at sample offsets,
 * which Run applies through ApplyDueWrites before each frame. PlaceLines lays both rings after the
 * 256-byte state record.
 */
#include "effects/CVxfx028Dsp.h"

#include <cstring>

#include "effects/FxTypeRegistry.h"

namespace {

constexpr size_t kType28StateBytes = 256;
static_assert(sizeof(FxEnhancerState) <= kType28StateBytes, "stereo enhancer state");

constexpr FxParamSpec kEnhancerParams[FxEnhancerParam::Count] = {
    {1, 11, 11}, {0, 100, 80}, {1, 20, 1}, {0, 100, 50}, {0, 100, 25}, {-12, 12, 1}, {-12, 12, 1}};

constexpr uint32_t kMaskA = CVxfx028Dsp::kRingAFrames - 1;
constexpr uint32_t kMaskB = CVxfx028Dsp::kRingBFrames - 1;

}  // namespace

CVxfx028Dsp::CVxfx028Dsp(void* workMemory, int maxEvents) : Skeleton(workMemory, maxEvents) {
    SetParamTable(kEnhancerParams, FxEnhancerParam::Count, 100.0f);
    PlaceState();
}

void CVxfx028Dsp::PlaceLines(uint8_t* area) {
    // ringA follows the state record, and ringB follows ringA's 32 frames, so each static size
    // sets the next offset.
    state_->ringA = reinterpret_cast<FxEnhancerFrame*>(area + kType28StateBytes);
    state_->ringB =
        reinterpret_cast<float(*)[2]>(area + kType28StateBytes + sizeof(FxEnhancerFrame) * kRingAFrames);
    Common().inputGain[0] = 1.0f;
    Common().inputGain[1] = 1.0f;
}

void CVxfx028Dsp::ClearMemory() {
    FxEnhancerState& s = *state_;
    std::memset(s.ringA, 0, sizeof(FxEnhancerFrame) * kRingAFrames);
    std::memset(s.ringB, 0, sizeof(float) * 2 * kRingBFrames);
    // Only the rings and the filter histories are zeroed; coefficients, gains and n keep their
    // values.
    std::memset(s.x1, 0, sizeof s.x1);
    std::memset(s.y1, 0, sizeof s.y1);
}

void CVxfx028Dsp::LoadTemplate() {
    std::memset(state_, 0, sizeof *state_);
    state_->outputScale = kOutputScale;
}

bool CVxfx028Dsp::ApplyFamilyParam(int param, int offset, int d) {
    FxEnhancerState& s = *state_;
    switch (param) {
        case FxEnhancerParam::DryWet:
            // d serves as a one-based index into FxMixCurve.
            PushFloatLanes(offset, s.densityMix, FxMixCurve[d - 1], 2);
            return true;
        case FxEnhancerParam::Density:
            PushFloatLanes(offset, s.density, FxClamp(static_cast<float>(d) / 100.0f, 0.0f, kFxUnity), 2);
            return true;
        case FxEnhancerParam::HotSpot:
            PushIntWrite(offset, &s.hotSpot, d);
            return true;
        case FxEnhancerParam::Width:
            // Width is stored negated, so Run's addition of width times the other channel
            // subtracts that channel.
            PushFloatLanes(offset, s.width, -FxClamp(static_cast<float>(d) / 100.0f, 0.0f, kFxUnity), 2);
            return true;
        case FxEnhancerParam::Delay:
            PushIntWrite(offset, &s.crossDelay, d);
            return true;
        case FxEnhancerParam::EqLow:
            PushShelf(offset, false, d, kFxShelfCorner, s.lowB, s.lowA, s.lowG, 2);
            return true;
        case FxEnhancerParam::EqHigh:
            PushShelf(offset, true, d, kFxShelfCorner, s.highB, s.highA, s.highG, 2);
            return true;
        default:
            return false;
    }
}

template <bool kAdd>
void CVxfx028Dsp::Run(float** inputs, float** outputs, int frames, int channel) {
    FxEnhancerState& s = *state_;
    float* in[2] = {inputs[channel], inputs[channel + 1]};
    float* out[2] = {outputs[channel], outputs[channel + 1]};
    for (int i = 0; i < frames; ++i) {
        ApplyDueWrites(i);
        const float x[2] = {FxFlushInput(&in[0][i]), FxFlushInput(&in[1][i])};
        // Because n runs down, ringA at n + 1 is the previous frame and n + hotSpot is hotSpot
        // frames back, wrapped by the 32-frame mask.
        const uint32_t n = s.n;
        s.n = n - 1;
        const FxEnhancerFrame& prev = s.ringA[(n + 1) & kMaskA];
        FxEnhancerFrame& cur = s.ringA[n & kMaskA];
        const FxEnhancerFrame& old = s.ringA[(n + static_cast<uint32_t>(s.hotSpot)) & kMaskA];
        float enhanced[2];
        for (int ch = 0; ch < 2; ++ch) {
            const float y1 =
                FxDenormalGuard(s.lowG[ch] * (x[ch] + s.lowB[ch] * s.x1[ch]) + s.lowA[ch] * s.y1[ch]);
            const float y2 =
                FxDenormalGuard(s.highG[ch] * (y1 + s.highB[ch] * s.y1[ch]) + s.highA[ch] * prev.y2[ch]);
            s.x1[ch] = x[ch];
            s.y1[ch] = y1;
            cur.y2[ch] = y2;
            // Comb: the difference with the signal h samples ago, and that difference h samples ago.
            const float dOld = old.y2[ch];
            const float eOld = old.e[ch];
            const float e = y2 - dOld;
            cur.e[ch] = e;
            // This works out to v = (density - 1)·e - density·eOld. Density 0 gives -e, the
            // current comb difference negated; density 1 gives -eOld, that difference from hotSpot
            // frames earlier.
            const float v = (dOld + s.density[ch] * e) - (y2 + s.density[ch] * eOld);
            enhanced[ch] = s.outputScale * (kFxUnity * y2 + s.densityMix[ch] * v);
        }
        s.ringB[n & kMaskB][0] = enhanced[0];
        s.ringB[n & kMaskB][1] = enhanced[1];
        // The read happens after this frame's write, so crossDelay 0 uses the other channel's
        // enhanced sample from the same frame.
        const float* cross = s.ringB[(n + static_cast<uint32_t>(s.crossDelay)) & kMaskB];
        // One wet level per frame is shared by both channels.
        const float w = AdvanceWetLevel();
        for (int ch = 0; ch < 2; ++ch) {
            const float wet = enhanced[ch] + s.width[ch] * cross[1 - ch];
            FxStoreOutput<kAdd>(out[ch], i, FxOutputMix(x[ch], wet, w));
        }
    }
}

template class FxFamilyDsp<CVxfx028Dsp, CVxfxDriveDsp, FxEnhancerState>;

VX_FX_TYPE_MAKER(028)
