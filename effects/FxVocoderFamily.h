#pragma once

// The vocoders. A modulator and a carrier are each taken from one of the unprocessed buses A..D
// (input channels 4..7), scaled by their sensitivities and differenced (0.25 x[n] - 0.25 x[n-2]);
// both pass the same two-pole band filters; the envelope of each modulator band scales the matching
// carrier band; a sibilance share of the modulator (64 samples old, ramp 1) is added. The effect's
// own input pair only supplies the dry signal.
//
// CVxfxVocoderDsp holds what all vocoders share (parameters 20..24: modulator, carrier, their
// sensitivities and the sibilance). CVxfxVCDRDsp is the four-band family (types 50..53 "Small
// Vocoder 1".."4"): bands summed with alternating polarity, sibilance subtracted, the same signal
// on both outputs. The eight-band family with delay (types 54, 55) is in FxVocoderDelayFamily.h.

#include <cstdint>
#include <cstring>

#include "effects/FxDriveShared.h"
#include "effects/FxFamilyDsp.h"
#include "effects/FxTableParamDsp.h"

namespace FxVocoderParam {
enum : int { Modulator = 20, ModulatorSensitivity, Carrier, CarrierSensitivity, Sibilance };
enum : int { SmallCount = 5 };
}  // namespace FxVocoderParam

// One two-pole band filter: y[n] = a * u[n-1] + c * y[n-1] + b * y[n-2].
struct FxVocoderBand {
    float a, b, c;
};

// The band sets of the four small vocoders (types 50..53); the vocoders with delay use two sets each.
extern const FxVocoderBand kFxVocoderBandSets[4][4];

// Selection and differencing of the modulator and the carrier.
struct FxVocoderFront {
    uint32_t modulatorMask[4];
    uint32_t carrierMask[4];
    float modulatorSensitivity;
    float carrierSensitivity;
    float m1, m2;  // modulator x[n-1], x[n-2]
    float c1, c2;  // carrier x[n-1], x[n-2]
};

// The band filters of one vocoder with K bands, for the modulator and the carrier.
template <int K>
struct FxVocoderBankState {
    float carrierA[K];
    float b[K];
    float c[K];
    float modulatorA[K];
    float modY1[K], modY2[K];
    float carY1[K], carY2[K];
    float envelope[K];
};

constexpr float kFxVocoderDifference = 0.25f;
constexpr float kFxVocoderEnvelopeScale = 0.25f;
constexpr float kFxVocoderEnvelopeDecay = 0.99609375f;
constexpr float kFxVocoderBandWeight = 0.875f;
constexpr float kFxVocoderOutputScale = 4.0f;
constexpr float kFxVocoderSibilanceScale = 0.0625f;
constexpr int kFxVocoderRingFrames = 128;
constexpr uint32_t kFxVocoderRingMask = kFxVocoderRingFrames - 1;
constexpr uint32_t kFxVocoderSibilanceAge = 64;

// The differenced modulator and carrier of sample i (the buses are flushed in place).
inline void FxVocoderDifferences(FxVocoderFront& f, float** inputs, int i, float* uM, float* uC);

// Loads a bank's coefficients from band sets (first K/4 bands from `first`, the rest from `second`).
template <int K>
void FxLoadVocoderBank(FxVocoderBankState<K>& bank, const FxVocoderBand* first, const FxVocoderBand* second);

// One sample of modulator band k: filter, then the envelope follower.
template <int K>
inline void FxVocoderModBand(FxVocoderBankState<K>& s, int k, float u) {
    const float y = FxDenormalGuard(s.modulatorA[k] * u + s.c[k] * s.modY1[k] + s.b[k] * s.modY2[k]);
    s.modY2[k] = s.modY1[k];
    s.modY1[k] = y;
    const float a = kFxVocoderEnvelopeScale * y;
    s.envelope[k] = FxDenormalGuard((a < 0.0f ? -a : a) + kFxVocoderEnvelopeDecay * s.envelope[k]);
}

// One sample of carrier band k.
template <int K>
inline float FxVocoderCarrierBand(FxVocoderBankState<K>& s, int k, float u) {
    const float y = FxDenormalGuard(s.carrierA[k] * u + s.c[k] * s.carY1[k] + s.b[k] * s.carY2[k]);
    s.carY2[k] = s.carY1[k];
    s.carY1[k] = y;
    return y;
}

// Clears the input history, the band histories and the envelopes.
template <int K>
void FxClearVocoderMemories(FxVocoderFront& f, FxVocoderBankState<K>& b) {
    f.m1 = f.m2 = f.c1 = f.c2 = 0.0f;
    std::memset(b.modY1, 0, sizeof b.modY1);
    std::memset(b.modY2, 0, sizeof b.modY2);
    std::memset(b.carY1, 0, sizeof b.carY1);
    std::memset(b.carY2, 0, sizeof b.carY2);
    std::memset(b.envelope, 0, sizeof b.envelope);
}

// The analysis half of sample i: differences into ring frame n, then the modulator bands and
// envelopes on the previous sample's differences. Returns that previous frame {uM', uC'}.
template <int K>
inline const float* FxVocoderAnalyse(FxVocoderFront& f, FxVocoderBankState<K>& bank, float (*ring)[2],
                                     uint32_t n, float** inputs, int i) {
    float uM, uC;
    FxVocoderDifferences(f, inputs, i, &uM, &uC);
    ring[n & kFxVocoderRingMask][0] = uM;
    ring[n & kFxVocoderRingMask][1] = uC;
    const float* prev = ring[(n + 1) & kFxVocoderRingMask];
    for (int k = 0; k < K; ++k) FxVocoderModBand(bank, k, prev[0]);
    return prev;
}

// The modulator difference 64 samples old, which the sibilance term uses.
inline float FxVocoderSibilanceSample(const float (*ring)[2], uint32_t n) {
    return ring[(n + kFxVocoderSibilanceAge) & kFxVocoderRingMask][0];
}

class CVxfxVocoderDsp : public CVxfxDriveDsp {
  public:
    static constexpr int kSibilanceSlot = 1;  // modulation slot 2 ("SIBILANCE MOD")

    CVxfxVocoderDsp(void* workMemory, int maxEvents) : CVxfxDriveDsp(workMemory, maxEvents) {}

    // Ramp 1's target for a sibilance setting and slot 2's contribution: 1/16 of the level.
    static float SibilanceTarget(int setting, float modContribution);

  protected:
    // The family's selection state, re-pointed with the work memory.
    void SetFront(FxVocoderFront* front) { front_ = front; }
    bool ApplyFamilyParam(int param, int sampleOffset, int d) override;
    void AfterCommonParam(int param, int sampleOffset) override;
    void LoadSibilanceFromDefault();
    void PushSibilance(int sampleOffset);

  private:
    void PushBusMask(int sampleOffset, uint32_t* masks, int bus);

    FxVocoderFront* front_ = nullptr;
    int sibilance_ = 0;
};

struct FxSmallVocoderState {
    FxVocoderFront front;
    float weight[4];  // +-7/8, alternating
    FxVocoderBankState<4> bank;
    uint32_t n;        // ring position, runs down
    float (*ring)[2];  // 128 frames of {modulator difference, carrier difference}
};

class CVxfxVCDRDsp : public FxFamilyDsp<CVxfxVCDRDsp, CVxfxVocoderDsp, FxSmallVocoderState> {
  public:
    // type: 50..53.
    CVxfxVCDRDsp(void* workMemory, int maxEvents, int type);

  private:
    friend Skeleton;

    template <bool kAdd>
    VX_FX_CLONES void Run(float** inputs, float** outputs, int frames, int channel);
    void LoadTemplate();
    void PlaceLines(uint8_t* area);
    void ReloadSettings();
    void ClearMemory();

    int bandSet_ = 0;
};

// ------------------------------------------------------------------------------------------------

inline void FxVocoderDifferences(FxVocoderFront& f, float** inputs, int i, float* uM, float* uC) {
    float m = 0.0f, c = 0.0f;
    for (int b = 0; b < 4; ++b) {
        const float x = FxFlushInput(&inputs[4 + b][i]);
        uint32_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        const uint32_t mb = bits & f.modulatorMask[b];
        const uint32_t cb = bits & f.carrierMask[b];
        float mv, cv;
        std::memcpy(&mv, &mb, sizeof mv);
        std::memcpy(&cv, &cb, sizeof cv);
        m += mv;
        c += cv;
    }
    m *= f.modulatorSensitivity;
    c *= f.carrierSensitivity;
    *uM = kFxVocoderDifference * m - kFxVocoderDifference * f.m2;
    *uC = kFxVocoderDifference * c - kFxVocoderDifference * f.c2;
    f.m2 = f.m1;
    f.m1 = m;
    f.c2 = f.c1;
    f.c1 = c;
}

template <int K>
void FxLoadVocoderBank(FxVocoderBankState<K>& bank, const FxVocoderBand* first, const FxVocoderBand* second) {
    for (int k = 0; k < K; ++k) {
        const FxVocoderBand& band = k < 4 ? first[k] : second[k - 4];
        bank.carrierA[k] = band.a;
        bank.modulatorA[k] = band.a;
        bank.b[k] = band.b;
        bank.c[k] = band.c;
    }
}

extern template class FxFamilyDsp<CVxfxVCDRDsp, CVxfxVocoderDsp, FxSmallVocoderState>;
