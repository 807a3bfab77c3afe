/*
 * Builds the eight-band vocoder with a crossed-feedback stereo delay on the shared vocoder base.
 * Parameters 25..28 are handled here, and 20..24 pass on to CVxfxVocoderDsp. The state block, the
 * analysis ring and the delay line share the work memory. Run does the shared analysis for each
 * frame, then forms the two band sums, cross-feeds them, and reads and writes the delay line at
 * the same down-running counter that addresses the ring.
 */
#include "effects/FxVocoderDelayFamily.h"

#include <cstring>

#include "effects/FxDriveShared.h"

namespace {

constexpr size_t kVocoderDelayStateBytes = 1024;
constexpr size_t kRingBytes = sizeof(float) * 2 * kFxVocoderRingFrames;
static_assert(sizeof(FxVocoderDelayState) <= kVocoderDelayStateBytes, "vocoder with delay state");
// The work memory holds, in order, the state block, the ring (4 × 2 × 128 = 1,024 bytes with
// 4-byte floats) and the line (4 × 2 × 32,768 = 262,144 bytes), 264,192 bytes in all.
static_assert(kVocoderDelayStateBytes + kRingBytes + sizeof(float) * 2 * CVxfxVCDLYDsp::kLineFrames <=
                  CVxfxDsp::kWorkMemoryFamilyBytes,
              "vocoder ring and delay line");

// Rows for parameters 20..28 in enum order; the first five equal the small vocoders' rows.
constexpr FxParamSpec kVocoderDelayParams[FxVocoderDelayParam::Count] = {
    {0, 3, 0},   {0, 100, 50},  {0, 3, 1},    {0, 100, 50}, {0, 10, 0},
    {0, 10, 10}, {0, 1000, 50}, {0, 100, 30}, {0, 100, 70}};

constexpr uint32_t kVocoderDelayLineMask = CVxfxVCDLYDsp::kLineFrames - 1;

}  // namespace

// Type 54 uses the band sets of types 50 and 51, type 55 those of 52 and 53.
CVxfxVCDLYDsp::CVxfxVCDLYDsp(void* workMemory, int maxEvents, int type)
    : Skeleton(workMemory, maxEvents), firstSet_(type == 55 ? 2 : 0) {
    SetParamTable(kVocoderDelayParams, FxVocoderDelayParam::Count, 100.0f);
    PlaceState();
    LoadSibilanceFromDefault();
}

void CVxfxVCDLYDsp::PlaceLines(uint8_t* area) {
    // The state block takes the first 1,024 bytes of the area, the ring follows, then the line,
    // the layout the static_assert above checks.
    state_->ring = reinterpret_cast<float(*)[2]>(area + kVocoderDelayStateBytes);
    state_->line = reinterpret_cast<float(*)[2]>(area + kVocoderDelayStateBytes + kRingBytes);
    SetFront(&state_->front);
    Common().inputGain[0] = 1.0f;
    Common().inputGain[1] = 1.0f;
}

void CVxfxVCDLYDsp::ReloadSettings() { LoadSibilanceFromDefault(); }

float CVxfxVCDLYDsp::GetDefaultValue(int param) const {
    if (param == FxModSourceParam(kSibilanceSlot)) return static_cast<float>(kSibilanceSourceDefault) / 15.0f;
    if (param == FxModAmountParam(kSibilanceSlot))
        return NormalizeValue(static_cast<float>(kSibilanceAmountDefault), -15.0f, 15.0f);
    return CVxfxVocoderDsp::GetDefaultValue(param);
}

void CVxfxVCDLYDsp::ClearMemory() {
    FxVocoderDelayState& s = *state_;
    std::memset(s.ring, 0, kRingBytes);
    std::memset(s.line, 0, sizeof(float) * 2 * kLineFrames);
    FxClearVocoderMemories(s.front, s.bank);
    s.previousP = s.previousQ = 0.0f;
}

void CVxfxVCDLYDsp::LoadTemplate() {
    // Zeroes every field, the ring and line pointers as well, which PlaceLines sets.
    std::memset(state_, 0, sizeof *state_);
    FxVocoderDelayState& s = *state_;
    for (int k = 0; k < 8; ++k) s.weight[k] = k < 4 ? kFxVocoderBandWeight : -kFxVocoderBandWeight;
    // Bands 1..4 come from set firstSet_ and bands 5..8 from the next set: sets 0 and 1 for type
    // 54 (or any other number), sets 2 and 3 for type 55.
    FxLoadVocoderBank(s.bank, kFxVocoderBandSets[firstSet_], kFxVocoderBandSets[firstSet_ + 1]);
}

bool CVxfxVCDLYDsp::ApplyFamilyParam(int param, int offset, int d) {
    FxVocoderDelayState& s = *state_;
    switch (param) {
        case FxVocoderDelayParam::Width:
            // With the row's 0..10 range the index runs reversed: d = 10 reads entry 0, and d = 0
            // reads entry 10.
            PushFloatWrite(offset, &s.width, FxSibilanceTable[10 - d]);
            return true;
        case FxVocoderDelayParam::DelayTime:
            PushIntWrite(offset, &s.delayLength, FxDelayLengthFromMs(d));
            return true;
        case FxVocoderDelayParam::Feedback:
            PushFloatWrite(offset, &s.feedback, FxPercentGain(d));
            return true;
        case FxVocoderDelayParam::DelayLevel:
            PushFloatWrite(offset, &s.level, FxPercentGain(d));
            return true;
        default:
            return CVxfxVocoderDsp::ApplyFamilyParam(param, offset, d);
    }
}

template <bool kAdd>
void CVxfxVCDLYDsp::Run(float** inputs, float** outputs, int frames, int channel) {
    FxVocoderDelayState& s = *state_;
    FxCommonState& c = Common();
    FxVocoderBankState<8>& bank = s.bank;
    float* inL = inputs[channel];
    float* inR = inputs[channel + 1];
    float* outL = outputs[channel];
    float* outR = outputs[channel + 1];
    for (int i = 0; i < frames; ++i) {
        ApplyDueWrites(i);
        // n may wrap below zero as an unsigned value, and the masks keep every index in range. A
        // slot written when n was 150 is read back at n = 100 when delayLength is 50, so 50 frames
        // later.
        const uint32_t n = s.n;
        s.n = n - 1;
        const float* prev = FxVocoderAnalyse(s.front, bank, s.ring, n, inputs, i);
        const float w = FxAdvanceCommonRamp(c, 0);
        const float sib = FxAdvanceCommonRamp(c, 1) * FxVocoderSibilanceSample(s.ring, n);
        float p = sib, q = sib;
        for (int k = 0; k < 4; ++k)
            p += s.weight[k] * bank.envelope[k] * FxVocoderCarrierBand(bank, k, prev[1]);
        for (int k = 4; k < 8; ++k)
            q += s.weight[k] * bank.envelope[k] * FxVocoderCarrierBand(bank, k, prev[1]);
        // Each output pairs one sum with the other sum's value from the previous frame, so
        // previousP and previousQ must be read here before they are replaced below.
        const float a = kFxVocoderOutputScale * (q + s.width * s.previousP);
        const float b = kFxVocoderOutputScale * (p + s.width * s.previousQ);
        s.previousP = p;
        s.previousQ = q;

        // Ping-pong delay: each channel's echo is fed back into the other.
        float* echo = s.line[FxDelayIndex(n, s.delayLength, kVocoderDelayLineMask)];
        const float d0 = echo[0], d1 = echo[1];
        float* slot = s.line[n & kVocoderDelayLineMask];
        // Crossed feedback: the left slot stores the right signal b plus the right echo, so an
        // echo heard on the left returns on the right one delay later.
        slot[0] = FxDenormalGuard(b + s.feedback * d1);
        slot[1] = FxDenormalGuard(a + s.feedback * d0);

        const float xl = inL[i];
        const float xr = inR[i];
        // With w at 0 this is kFxUnity times the dry input. w blends towards the wet signal plus
        // the echo scaled by level.
        FxStoreOutput<kAdd>(outL, i, FxClampUnit(kFxUnity * xl + w * (a - xl + s.level * d0)));
        FxStoreOutput<kAdd>(outR, i, FxClampUnit(kFxUnity * xr + w * (b - xr + s.level * d1)));
    }
}

template class FxFamilyDsp<CVxfxVCDLYDsp, CVxfxVocoderDsp, FxVocoderDelayState>;
