#pragma once

// The reverb family (types 1..9: halls, rooms, live stage, plates, spring). Mono input through a
// low and a high shelving section into a pre-delay line; tap T0 feeds two series allpass
// diffusers and four parallel damped combs; each output side sums one tap on every comb, passes
// its own allpass and adds early reflections from taps T1..T3 of the pre-delay line.
// The types differ only in their constant tables (FxReverbTypeTable).

#include <cstdint>
#include <cstring>

#include "effects/FxFamilyDsp.h"
#include "effects/FxShelf.h"
#include "effects/FxTableParamDsp.h"

namespace FxReverbParam {
enum : int { PreDelay = 20, DecayTime, ErLevel, HighDamp, EqLow, EqHigh, Count = 6 };
}

// The family's state in the slot's work memory (after the common area).
struct FxReverbState {
    float g1, g2, gL, gR;      // diffuser 1, 2 and output diffuser gains
    float eC, eCCopy, eL, eR;  // common, (unread copy), left and right reflection gains
    float tapGain[8];          // (left, right) output tap gains of combs 0..3
    int32_t D1, D2, DL, DR;    // diffuser lengths
    int32_t L[4];              // comb loop lengths
    int32_t tapLeft[4];        // output taps on combs 0..3
    int32_t tapRight[4];
    int32_t preMask[4];                          // 16,383
    int32_t diffMask[4];                         // 4,095
    int32_t combMask[4];                         // 8,191
    float B1, C1, B2, C2, A1, A2, spareCoef[2];  // input shelving sections
    float a[4], b[4];                            // comb damping
    float G[4];                                  // comb feedback
    int32_t T[4];  // pre-delay taps T0 (feed), T1 (common), T2 (left), T3 (right)
    float x1, y1, spareHistory[2];
    float feed;       // gain of tap T0, 1.0
    uint32_t n;       // write counter, runs down
    float* preDelay;  // 16,384 floats
    float* diffuser;  // 4,096 frames of 4 floats
    float* comb;      // 8,192 frames of 4 floats
};

// Everything that makes one reverb type: Table 1 and Table 2 of its constants.
struct FxReverbTypeTable {
    FxParamSpec params[FxReverbParam::Count];
    float mixDefault;     // "DRY/WET" default
    int32_t tapBase[4];   // T0..T3 in 1/100 ms
    int32_t gainBase[3];  // common, left, right reflection gains in 1/1000
    float g1, g2, gL, gR;
    int32_t D1, D2, DL, DR;
    int32_t L[4];
    int32_t tapLeft[4], tapRight[4];
    float gainLeft[4], gainRight[4];
    int16_t decay[4][16];  // per comb, rows 0..15, in 1/512
    int16_t damping[4][16];
};

// Pieces shared with the other families built on this reverb (early reflections, delay and reverb).

// Pre-delay tap of a base in 1/100 ms behind a pre-delay of d ms: truncate(d * 31.25) +
// truncate(base * 0.3125 + 1).
inline int FxPreDelayTap(int d, int base) {
    return FxMsToSamples(static_cast<float>(d)) + static_cast<int>(static_cast<float>(base) * 0.3125f + 1.0f);
}

// Row of a decay or damping table for a value 0..99: (d * 164) >> 10, 0..15.
inline int FxCombTableRow(int d) { return (d * 164) >> 10; }

// The two first-order input sections; the second section's previous output is the line's
// previous write y2p. Updates the history x1, y1 and answers the section output.
inline float FxInputSections(float x, float b1, float c1, float b2, float c2, float a1, float a2, float* x1,
                             float* y1, float y2p) {
    const float y1n = FxDenormalGuard(a1 * (x + b1 * *x1) + c1 * *y1);
    *x1 = x;
    const float y2 = a2 * (y1n + b2 * *y1) + c2 * y2p;
    *y1 = y1n;
    return FxDenormalGuard(y2);
}

// Four damped combs in lockstep on interleaved memory (4 floats a frame) at write counter n:
// s_k = clamp(v + G_k * comb_k[L_k], -1, 1 - 2^-19); the new frame is a_k * previous frame + b_k * s_k.
inline void FxRunDampedCombs(float* comb, uint32_t n, uint32_t mask, const int32_t* L, const float* G,
                             const float* a, const float* b, float v) {
    const uint32_t cf = 4 * (n & mask);
    const uint32_t cp = 4 * ((n + 1u) & mask);
    for (int k = 0; k < 4; ++k) {
        const float dk = comb[4 * FxDelayIndex(n, L[k], static_cast<int32_t>(mask)) + k];
        const float sk = FxClamp(v + G[k] * dk, -1.0f, kFxClipHigh);
        comb[cf + k] = FxDenormalGuard(a[k] * comb[cp + k] + b[k] * sk);
    }
}

// Sizes of a reverb core's memories in frames (each a power of two): the pre-delay line, the two
// series diffusers and output allpasses (4 floats a frame) and the four combs (4 floats a frame).
struct FxReverbMemory {
    int preDelay;
    int diffuser;
    int comb;
};

// The reverb core set-up shared by the state records built on it (FxReverbState,
// FxDelayReverbState): every field zero, then the type's comb loop lengths, full masks on the three
// memories and unit feed. The caller adds its own gains, taps and lengths.
template <class ReverbState>
void FxLoadReverbCore(ReverbState& s, const FxReverbMemory& m, const int32_t (&combLengths)[4]) {
    std::memset(&s, 0, sizeof s);
    for (int k = 0; k < 4; ++k) s.L[k] = combLengths[k];
    FxFillMasks(s.preMask, 4, m.preDelay);
    FxFillMasks(s.diffMask, 4, m.diffuser);
    FxFillMasks(s.combMask, 4, m.comb);
    s.feed = 1.0f;
}

// Lays the three memories end to end from `lines`; answers the first float after them.
template <class ReverbState>
float* FxPlaceReverbCore(ReverbState& s, float* lines, const FxReverbMemory& m) {
    s.preDelay = lines;
    s.diffuser = s.preDelay + m.preDelay;
    s.comb = s.diffuser + 4 * m.diffuser;
    return s.comb + 4 * m.comb;
}

// The three memories and the input sections' history back to silence.
template <class ReverbState>
void FxClearReverbCore(ReverbState& s, const FxReverbMemory& m) {
    std::memset(s.preDelay, 0, sizeof(float) * m.preDelay);
    std::memset(s.diffuser, 0, sizeof(float) * 4 * m.diffuser);
    std::memset(s.comb, 0, sizeof(float) * 4 * m.comb);
    s.x1 = s.y1 = 0.0f;
    s.spareHistory[0] = s.spareHistory[1] = 0.0f;
}

// "DECAY TIME" and "HIGH DAMP" / "HF DAMPING": comb gains and damping from a type's tables
// (4 columns of 16 rows in 1/512), written at sampleOffset.
void FxPushCombDecay(CVxfxDsp& fx, int sampleOffset, float* G, const int16_t (*decay)[16], int d);
void FxPushCombDamping(CVxfxDsp& fx, int sampleOffset, float* a, float* b, const int16_t (*damping)[16],
                       int d);

// The tables of types 1..9 (null for any other number).
const FxReverbTypeTable* FxReverbTypeTableOf(int type);

class CVxfxREVDsp : public FxFamilyDsp<CVxfxREVDsp, CVxfxTableParamDsp, FxReverbState> {
  public:
    static constexpr int kPreDelayFrames = 16384;
    static constexpr int kDiffuserFrames = 4096;
    static constexpr int kCombFrames = 8192;
    static constexpr FxReverbMemory kMemory{kPreDelayFrames, kDiffuserFrames, kCombFrames};

    CVxfxREVDsp(void* workMemory, int maxEvents, int type);

  protected:
    bool ApplyFamilyParam(int param, int sampleOffset, int d) override;

  private:
    friend Skeleton;

    template <bool kAdd>
    VX_FX_CLONES void Run(float** inputs, float** outputs, int frames, int channel);
    void LoadTemplate();
    void PlaceLines(uint8_t* area);
    void ClearMemory();

    const FxReverbTypeTable* table_ = nullptr;
};

extern template class FxFamilyDsp<CVxfxREVDsp, CVxfxTableParamDsp, FxReverbState>;
