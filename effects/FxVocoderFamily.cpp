/*
 * Implements the parameter handling that all vocoders share, plus the four-band small vocoder
 * family. CVxfxVocoderDsp turns parameters 20..24 into scheduled writes: bus choices become bit
 * masks, sensitivities become gains, and the sibilance setting, together with modulation slot 2,
 * sets the step of ramp 1. CVxfxVCDRDsp places its state and 128-frame ring in the work memory and
 * loads one band set. For each frame it runs the shared analysis and sums four carrier bands
 * weighted by their modulator envelopes.
 */
#include "effects/FxVocoderFamily.h"

#include <cstring>

#include "effects/FxDriveShared.h"

// Per small vocoder (types 50..53), bands 1..4 as {a, b, c}. The centre frequency and bandwidth at
// 31,250 Hz follow from r = sqrt(-b) and cos(theta) = c / 2r.
const FxVocoderBand kFxVocoderBandSets[4][4] = {{{0.026364f, -0.986328125f, 1.984375f},     // 218 Hz
                                                 {0.02848f, -0.986328125f, 1.96484375f},    // 731 Hz
                                                 {0.061868f, -0.96875f, 1.873046875f},      // 1,555 Hz
                                                 {0.133088f, -0.93359375f, 1.494140625f}},  // 3,417 Hz
                                                {{0.019288f, -0.990234375f, 1.98046875f},   // 492 Hz
                                                 {0.042012f, -0.978515625f, 1.93359375f},   // 1,061 Hz
                                                 {0.0909f, -0.955078125f, 1.74609375f},     // 2,318 Hz
                                                 {0.737876f, -0.630859375f, 0.1015625f}},   // 7,494 Hz
                                                {{0.011028f, -0.994140625f, 1.9921875f},    // 220 Hz
                                                 {0.030084f, -0.984375f, 1.970703125f},     // 583 Hz
                                                 {0.081388f, -0.958984375f, 1.8515625f},    // 1,652 Hz
                                                 {0.215444f, -0.892578125f, 1.16015625f}},  // 4,524 Hz
                                                {{0.018224f, -0.990234375f, 1.986328125f},  // 311 Hz
                                                 {0.04956f, -0.974609375f, 1.935546875f},   // 989 Hz
                                                 {0.132968f, -0.93359375f, 1.6484375f},     // 2,731 Hz
                                                 {0.34452f, -0.828125f, 0.115234375f}}};    // 7,497 Hz

namespace {

// PlaceLines puts the ring right after this 512-byte block.
constexpr size_t kVocoderStateBytes = 512;
static_assert(sizeof(FxSmallVocoderState) <= kVocoderStateBytes, "small vocoder state");

// The same for all four small vocoders.
constexpr FxParamSpec kSmallVocoderParams[FxVocoderParam::SmallCount] = {
    {0, 3, 0}, {0, 100, 50}, {0, 3, 1}, {0, 100, 50}, {0, 10, 0}};

// This is ANDed with a sample's bits. All ones keeps the selected bus's value, and zero turns any
// other bus into +0.0, so that bus adds nothing to the sum.
constexpr uint32_t kVocoderSelect = 0xFFFFFFFFu;

}  // namespace

float CVxfxVocoderDsp::SibilanceTarget(int setting, float modContribution) {
    // Settings outside 0..10 are clamped before indexing, so 12 reads entry 10. The sum with the
    // modulation share is then held in 0..kFxUnity before the 1/16 scale.
    setting = setting < 0 ? 0 : (setting > 10 ? 10 : setting);
    return kFxVocoderSibilanceScale * FxClamp(FxSibilanceTable[setting] + modContribution, 0.0f, kFxUnity);
}

void CVxfxVocoderDsp::LoadSibilanceFromDefault() { sibilance_ = DefaultOf(FxVocoderParam::Sibilance); }

// Ramp 1 moves towards 1/16 of the sibilance level; its step carries the +0.01 that the ramp's
// advance removes again, as the base's wet level does.
void CVxfxVocoderDsp::PushSibilance(int sampleOffset) {
    FxCommonState& c = Common();
    const float target = SibilanceTarget(sibilance_, ModContribution(kSibilanceSlot));
    // This is recomputed both when the sibilance parameter changes and when a slot-2 modulation
    // parameter changes, each time from the kept sibilance_.
    PushFloatWrite(sampleOffset, &c.rampStep[1], (1.0f - c.rampCoefficient[1]) * target + kFxRampOffset);
}

void CVxfxVocoderDsp::PushBusMask(int sampleOffset, uint32_t* masks, int bus) {
    // Four writes at the same offset, one per bus. For d = 2, mask 2 becomes all ones and masks 0,
    // 1 and 3 become zero.
    for (int b = 0; b < 4; ++b)
        PushIntWrite(sampleOffset, reinterpret_cast<int*>(&masks[b]),
                     static_cast<int>(b == bus ? kVocoderSelect : 0u));
}

void CVxfxVocoderDsp::AfterCommonParam(int param, int sampleOffset) {
    // Only parameters numbered from slot 2's source through its value re-aim the sibilance ramp;
    // other common parameters need nothing here.
    if (param >= FxModSourceParam(kSibilanceSlot) && param <= FxModValueParam(kSibilanceSlot))
        PushSibilance(sampleOffset);
}

bool CVxfxVocoderDsp::ApplyFamilyParam(int param, int offset, int d) {
    FxVocoderFront& f = *front_;
    switch (param) {
        case FxVocoderParam::Modulator:
            PushBusMask(offset, f.modulatorMask, d);
            return true;
        case FxVocoderParam::ModulatorSensitivity:
            PushFloatWrite(offset, &f.modulatorSensitivity, FxPercentGain(d));
            return true;
        case FxVocoderParam::Carrier:
            PushBusMask(offset, f.carrierMask, d);
            return true;
        case FxVocoderParam::CarrierSensitivity:
            PushFloatWrite(offset, &f.carrierSensitivity, FxPercentGain(d));
            return true;
        case FxVocoderParam::Sibilance:
            // Kept so that a later slot-2 change recomputes the target with this setting.
            sibilance_ = d;
            PushSibilance(offset);
            return true;
        default:
            // Not a vocoder parameter: the base then keeps and answers 0.
            return false;
    }
}

// ------------------------------------------------------------------------------------------------

CVxfxVCDRDsp::CVxfxVCDRDsp(void* workMemory, int maxEvents, int type)
    : Skeleton(workMemory, maxEvents), bandSet_(type >= 50 && type <= 53 ? type - 50 : 0) {
    // The rows must be set before LoadSibilanceFromDefault, which reads parameter 24's default.
    SetParamTable(kSmallVocoderParams, FxVocoderParam::SmallCount, 100.0f);
    PlaceState();
    LoadSibilanceFromDefault();
}

void CVxfxVCDRDsp::PlaceLines(uint8_t* area) {
    // The ring sits right after the 512-byte state block. The front pointer and the unity input
    // gains are set here together with it.
    state_->ring = reinterpret_cast<float(*)[2]>(area + kVocoderStateBytes);
    SetFront(&state_->front);
    Common().inputGain[0] = 1.0f;
    Common().inputGain[1] = 1.0f;
}

void CVxfxVCDRDsp::ReloadSettings() { LoadSibilanceFromDefault(); }

void CVxfxVCDRDsp::ClearMemory() {
    // Clears the sample history only; the coefficients, the weights and the counter n stay as
    // loaded.
    FxSmallVocoderState& s = *state_;
    std::memset(s.ring, 0, sizeof(float) * 2 * kFxVocoderRingFrames);
    FxClearVocoderMemories(s.front, s.bank);
}

void CVxfxVCDRDsp::LoadTemplate() {
    std::memset(state_, 0, sizeof *state_);
    FxSmallVocoderState& s = *state_;
    // Weights +7/8, -7/8, +7/8, -7/8 for bands 1..4.
    for (int k = 0; k < 4; ++k) s.weight[k] = (k % 2 == 0) ? kFxVocoderBandWeight : -kFxVocoderBandWeight;
    // The same set is passed twice; with K = 4 only `first` is read.
    FxLoadVocoderBank(s.bank, kFxVocoderBandSets[bandSet_], kFxVocoderBandSets[bandSet_]);
}

template <bool kAdd>
void CVxfxVCDRDsp::Run(float** inputs, float** outputs, int frames, int channel) {
    FxSmallVocoderState& s = *state_;
    FxCommonState& c = Common();
    FxVocoderBankState<4>& bank = s.bank;
    float* inL = inputs[channel];
    float* inR = inputs[channel + 1];
    float* outL = outputs[channel];
    float* outR = outputs[channel + 1];
    for (int i = 0; i < frames; ++i) {
        ApplyDueWrites(i);
        const uint32_t n = s.n;
        s.n = n - 1;
        const float* prev = FxVocoderAnalyse(s.front, bank, s.ring, n, inputs, i);
        const float w = FxAdvanceCommonRamp(c, 0);
        // Only the ramp value here. Below it is multiplied by the 64-frame-old modulator
        // difference and subtracted, where the delay family adds it instead.
        const float sib = FxAdvanceCommonRamp(c, 1);
        float v = 0.0f;
        for (int k = 0; k < 4; ++k)
            v += s.weight[k] * bank.envelope[k] * FxVocoderCarrierBand(bank, k, prev[1]);
        v = kFxVocoderOutputScale * (v - sib * FxVocoderSibilanceSample(s.ring, n));
        const float xl = inL[i];
        const float xr = inR[i];
        // Both outputs get the same wet value v, each mixed with its own dry input.
        FxStoreOutput<kAdd>(outL, i, FxOutputMix(xl, v, w));
        FxStoreOutput<kAdd>(outR, i, FxOutputMix(xr, v, w));
    }
}

// Explicit instantiation matching the extern declaration in the header, so the template's members
// are compiled in this file.
template class FxFamilyDsp<CVxfxVCDRDsp, CVxfxVocoderDsp, FxSmallVocoderState>;
