/*
 * Implements types 39 and 40: the left input runs through a feedback delay, and the right input
 * through a compact reverb whose lengths, gains and coefficients come from one of two type tables.
 * The constructor binds the table and its parameter specs. PlaceLines lays out the reverb core
 * memories and then the delay line after a 1,024-byte state slot, and LoadTemplate copies the
 * table's fixed values into the state. ApplyFamilyParam turns parameters into offset writes. Run
 * advances one shared, downward-running counter n that indexes every line, and decrements it only
 * once all of a frame's reads and writes are done.
 */
#include "effects/FxDelayReverbFamily.h"

#include <cstring>

namespace {

// The state record takes a fixed slot and the memories follow it. The second assert sums the
// pre-delay line, four diffuser lanes, four comb lanes and the delay line.
constexpr size_t kDelayReverbStateBytes = 1024;
static_assert(sizeof(FxDelayReverbState) <= kDelayReverbStateBytes, "delay-reverb state record");
static_assert(kDelayReverbStateBytes +
                      sizeof(float) * (CVxfxRVBDLYDsp::kPreDelayFrames + 4 * CVxfxRVBDLYDsp::kDiffuserFrames +
                                       4 * CVxfxRVBDLYDsp::kCombFrames + CVxfxRVBDLYDsp::kDelayFrames) <=
                  CVxfxDsp::kWorkMemoryFamilyBytes,
              "delay-reverb memories fit the work memory");

// Each entry follows the field order of FxDelayReverbTypeTable: parameter specs, the three
// pre-delay tap bases, the reflection gains, the allpass lengths, the comb loop lengths and taps,
// the tap gains, the six input-section coefficients, and 16-step decay and damping rows per comb.
constexpr FxDelayReverbTypeTable kDelayReverbTypes[2] = {
    {// type 39 "Delay/Hall"
     {{1, 11, 5}, {0, 500, 250}, {-100, 100, 40}, {0, 100, 20}, {0, 150, 150}, {0, 99, 99}, {0, 99, 30}},
     {1500, 0, 1132},
     0.46f,
     0.385f,
     709,
     161,
     386,
     {3216, 2641, 2000, 1585},
     {919, 754, 571, 453},
     {-0.934838f, -0.99864f, -0.97089994f, -0.9767254f},
     -0.9316406f,
     0.9044838f,
     -0.40234375f,
     0.35310745f,
     0.4921875f,
     0.5410156f,
     /*decay*/
     {{-90, -128, -162, -205, -240, -260, -300, -330, -361, -389, -411, -432, -449, -463, -475, -485},
      {123, 165, 200, 243, 277, 295, 332, 359, 386, 411, 430, 448, 462, 474, 484, 492},
      {-175, -219, -253, -294, -324, -340, -372, -394, -417, -437, -452, -467, -478, -487, -495, -501},
      {220, 263, 295, 332, 359, 373, 400, 419, 438, 455, 467, 479, 488, 496, 502, 507}},
     /*damping*/
     {{0, 31, 62, 93, 124, 155, 186, 217, 248, 278, 309, 340, 371, 402, 433, 464},
      {0, 28, 56, 84, 112, 140, 168, 196, 224, 252, 280, 308, 336, 364, 393, 421},
      {0, 24, 49, 73, 98, 122, 146, 171, 195, 220, 244, 268, 293, 317, 342, 366},
      {0, 22, 43, 65, 87, 109, 130, 152, 174, 195, 217, 239, 261, 282, 304, 326}}},
    {// type 40 "Delay/Room"
     {{1, 11, 5}, {0, 500, 250}, {-100, 100, 40}, {0, 100, 40}, {0, 250, 0}, {0, 99, 30}, {0, 99, 30}},
     {1500, 0, 1385},
     0.1865f,
     0.2657f,
     347,
     34,
     130,
     {1378, 1204, 1003, 858},
     {49, 160, 424, 642},
     {-0.79999995f, -0.79999995f, -0.79999995f, -0.79999995f},
     -0.9316406f,
     0.9044838f,
     -0.5527344f,
     0.6608963f,
     0.4921875f,
     0.37890625f,
     /*decay*/
     {{247, 288, 319, 353, 377, 390, 415, 432, 449, 464, 475, 485, 493, 500, 505, 510},
      {-272, -311, -340, -371, -394, -406, -428, -443, -459, -472, -482, -491, -498, -504, -508, -511},
      {-304, -340, -366, -394, -414, -424, -443, -457, -470, -481, -489, -497, -503, -508, -511, -511},
      {330, 362, 386, 411, 429, 438, 455, 467, 478, 488, 495, 502, 507, 511, 511, 511}},
     /*damping*/
     {{0, 31, 62, 93, 124, 155, 186, 217, 248, 278, 309, 340, 371, 402, 433, 464},
      {0, 29, 58, 87, 116, 145, 173, 202, 231, 260, 289, 318, 347, 376, 405, 434},
      {0, 26, 53, 79, 106, 132, 158, 185, 211, 238, 264, 290, 317, 343, 370, 396},
      {0, 24, 49, 73, 98, 122, 146, 171, 195, 220, 244, 268, 293, 317, 342, 366}}}};

}  // namespace

CVxfxRVBDLYDsp::CVxfxRVBDLYDsp(void* workMemory, int maxEvents, int type)
    : Skeleton(workMemory, maxEvents), table_(&kDelayReverbTypes[type == 40 ? 1 : 0]) {
    SetParamTable(table_->params, FxDelayReverbParam::Count, 100.0f);
    PlaceState();
}

void CVxfxRVBDLYDsp::PlaceLines(uint8_t* area) {
    // The pointer returned by FxPlaceReverbCore becomes the delay line.
    state_->delay =
        FxPlaceReverbCore(*state_, reinterpret_cast<float*>(area + kDelayReverbStateBytes), kMemory);
}

void CVxfxRVBDLYDsp::ClearMemory() {
    FxClearReverbCore(*state_, kMemory);
    std::memset(state_->delay, 0, sizeof(float) * kDelayFrames);
}

// The type's template: fixed gains, lengths, masks and input sections; parameter fields zero.
void CVxfxRVBDLYDsp::LoadTemplate() {
    const FxDelayReverbTypeTable& t = *table_;
    FxDelayReverbState& s = *state_;
    FxLoadReverbCore(s, kMemory, t.L);
    // Both types use the same fixed allpass gain of -0.7 for diffuser 1, the output allpass and
    // diffuser 2.
    s.g1 = s.gO = s.g2 = -0.7f;
    s.e2 = t.e2;
    s.e3 = t.e3;
    s.historyTap = 1;
    s.D1 = t.D1;
    s.DO = t.DO;
    s.D2 = t.D2;
    for (int k = 0; k < 4; ++k) {
        s.tapGain[k] = t.tapGain[k];
        s.tap[k] = t.tap[k];
    }
    s.B1 = t.B1;
    s.C1 = t.C1;
    s.B2 = t.B2;
    s.C2 = t.C2;
    s.A1 = t.A1;
    s.A2 = t.A2;
}

bool CVxfxRVBDLYDsp::ApplyFamilyParam(int param, int offset, int d) {
    FxDelayReverbState& s = *state_;
    const FxDelayReverbTypeTable& t = *table_;
    switch (param) {
        case FxDelayReverbParam::DelayMix:
            // "DELAY MIX" 1..11 indexes the mix curve at d - 1.
            PushFloatWrite(offset, &s.delayMix, FxMixCurve[d - 1]);
            return true;
        case FxDelayReverbParam::DelayTime:
            // The length in samples is one more than FxMsToSamples returns for d milliseconds.
            PushIntWrite(offset, &s.delayLength, FxMsToSamples(static_cast<float>(d)) + 1);
            return true;
        case FxDelayReverbParam::DelayFeedback:
            PushFloatWrite(offset, &s.feedback,
                           FxClamp(static_cast<float>(d) * 0.01f, -kFxUnity, kFxUnity) * kFxPoleScale);
            return true;
        case FxDelayReverbParam::ReverbMix:
            // "REVERB MIX" 0..100 is divided by 10 to give a curve position of 0..10, so it reads
            // between the integer entries that "DELAY MIX" uses.
            PushFloatWrite(offset, &s.reverbMix, FxMixCurveAt(static_cast<float>(d) * 0.1f));
            return true;
        case FxDelayReverbParam::PreDelay:
            // All three pre-delay taps are queued at the same offset from their own type bases, so
            // the reflections and the reverb feed move together.
            PushIntWrite(offset, &s.T0, FxPreDelayTap(d, t.tapBase[0]));
            PushIntWrite(offset, &s.T2, FxPreDelayTap(d, t.tapBase[1]));
            PushIntWrite(offset, &s.T3, FxPreDelayTap(d, t.tapBase[2]));
            return true;
        case FxDelayReverbParam::DecayTime:
            // Decay rewrites the four comb feedback gains G from the table's per-comb decay rows;
            // damping below does the same for the a and b filter coefficients.
            FxPushCombDecay(*this, offset, s.G, t.decay, d);
            return true;
        case FxDelayReverbParam::HfDamping:
            FxPushCombDamping(*this, offset, s.a, s.b, t.damping, d);
            return true;
        default:
            return false;
    }
}

template <bool kAdd>
void CVxfxRVBDLYDsp::Run(float** inputs, float** outputs, int frames, int channel) {
    FxDelayReverbState& s = *state_;
    float* inL = inputs[channel];
    float* inR = inputs[channel + 1];
    float* outL = outputs[channel];
    float* outR = outputs[channel + 1];
    float* pre = s.preDelay;
    float* diff = s.diffuser;
    float* comb = s.comb;
    float* delay = s.delay;
    // Every line length is a power of two, so these masks wrap the counter.
    const uint32_t preMask = kPreDelayFrames - 1;
    const uint32_t diffMask = kDiffuserFrames - 1;
    const uint32_t combMask = kCombFrames - 1;
    const uint32_t delayMask = kDelayFrames - 1;
    for (int i = 0; i < frames; ++i) {
        ApplyDueWrites(i);
        const float l = FxFlushInput(&inL[i]);
        const float r = FxFlushInput(&inR[i]);
        const uint32_t n = s.n;

        // Reverb side: fixed input sections into the pre-delay line.
        pre[n & preMask] = FxInputSections(r, s.B1, s.C1, s.B2, s.C2, s.A1, s.A2, &s.x1, &s.y1,
                                           pre[FxDelayIndex(n, s.historyTap, s.preMask[0])]);
        // P reads the pre-delay line at a tap distance behind n.
        auto P = [&](int32_t tap) { return pre[FxDelayIndex(n, tap, s.preMask[0])]; };

        float sum = 0.0f;
        // The comb memory interleaves four floats per frame, with comb k in lane k. The taps are
        // summed here, before FxRunDampedCombs updates the combs for this frame.
        for (int k = 0; k < 4; ++k)
            sum += s.tapGain[k] * comb[4 * FxDelayIndex(n, s.tap[k], s.combMask[k]) + k];

        // All three diffuser taps are read before this frame's slot is written, so a tap never
        // sees the value stored on the same frame.
        const float t0 = diff[4 * FxDelayIndex(n, s.D1, s.diffMask[0]) + 0];
        const float t1 = diff[4 * FxDelayIndex(n, s.DO, s.diffMask[1]) + 1];
        const float t2 = diff[4 * FxDelayIndex(n, s.D2, s.diffMask[2]) + 2];
        // Diffuser 1 takes the T0 reflection, and its output (t0 + g1 * w0) feeds diffuser 2,
        // whose output v drives the combs. The comb tap sum runs through the output allpass (wo).
        const float w0 = s.feed * P(s.T0) - s.g1 * t0;
        const float wo = sum - s.gO * t1;
        const float w2 = t0 + s.g1 * w0 - s.g2 * t2;
        float* f = diff + 4 * (n & diffMask);
        f[0] = FxDenormalGuard(w0);
        f[1] = FxDenormalGuard(wo);
        f[2] = FxDenormalGuard(w2);
        const float v = t2 + s.g2 * w2;
        FxRunDampedCombs(comb, n, combMask, s.L, s.G, s.a, s.b, v);

        // Delay side.
        const float y = delay[FxDelayIndex(n, s.delayLength, static_cast<int32_t>(delayMask))];
        // The delay line stores the left input plus the fed-back tap; the right input never
        // reaches it.
        delay[n & delayMask] = FxDenormalGuard(l + s.feedback * y);

        const float w = AdvanceWetLevel();
        // The right output is the output allpass result plus the two pre-delay reflections,
        // weighted by e2 and e3.
        const float yr = t1 + s.gO * wo + s.e2 * P(s.T2) + s.e3 * P(s.T3);
        FxStoreOutput<kAdd>(outL, i, FxClampUnit(kFxUnity * l + w * s.delayMix * (y - l)));
        // Each side scales its wet part by its own mix and by the shared ramp level w.
        FxStoreOutput<kAdd>(outR, i, FxClampUnit(kFxUnity * r + w * s.reverbMix * (yr - r)));
        s.n = n - 1;
    }
}

template class FxFamilyDsp<CVxfxRVBDLYDsp, CVxfxTableParamDsp, FxDelayReverbState>;
