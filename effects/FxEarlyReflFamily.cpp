/*
 * Builds the early-reflection effect and the reflection helpers that the gated reverbs also call.
 * Parameter changes become deferred writes into the shared pattern record: pre-delay and decay
 * time together set the 25 tap positions, decay time alone sets the four diffuser lengths, and the
 * EQ rows set the input shelves. Each sample, Run first applies the writes due at that offset. It
 * then shelves the mono sum into the line at the down-running counter n, sums the taps, diffuses
 * the sum into a left and a right signal and mixes them with the dry inputs.
 */
#include "effects/FxEarlyReflFamily.h"

#include <cstring>

#include "effects/FxReverbFamily.h"

namespace {

// The state record must fit the 1024 bytes reserved before the line, because FxReflectionLine
// places the line right after that reserve.
static_assert(sizeof(FxEarlyReflState) <= kFxReflectionStateBytes, "early-reflection state record");
// The check counts the whole cleared diffuser region (4 floats per frame, 32,768 frames), not just
// the 1,024 addressed frames, because FxClearReflectionMemory zeroes all of it.
static_assert(kFxReflectionStateBytes +
                      sizeof(float) * (kFxReflectionLineFrames + 4 * kFxReflectionDiffuserCleared) <=
                  CVxfxDsp::kWorkMemoryFamilyBytes,
              "early-reflection memories fit the work memory");

// Position factor k_j of each tap (ms per unit of "DECAY TIME") and the three gain patterns.
// Position factor k_j of each tap in thousandths of a millisecond per unit of "DECAY TIME".
constexpr int32_t kReflectionPositionMilli[25] = {0,    298,  619,  1091, 1539, 1947, 2310, 2715, 3354,
                                                  3798, 3912, 4400, 4878, 5381, 5600, 5901, 6617, 6731,
                                                  7266, 7711, 8057, 8512, 8721, 9200, 9865};
constexpr float kReflectionGain[3][25] = {
    {0.64935f,     -0.64935f,   -0.6435f,  -0.6435f,     0.6435f,  -0.63699996f, -0.62399995f, 0.611f, 0.598f,
     -0.585f,      0.57199997f, 0.559f,    -0.54599994f, 0.559f,   0.57199997f,  -0.585f,      0.598f, 0.611f,
     -0.62399995f, 0.63699996f, -0.64935f, -0.6435f,     0.64935f, -0.64935f,    0.64935f},
    {0.64935f,     -0.64935f,    -0.6435f,    0.6435f,     0.6435f, -0.5785f,     0.52f,
     0.46149996f,  0.40949997f,  -0.351f,     0.299f,      0.247f,  -0.20799999f, 0.182f,
     0.16899998f,  -0.16899998f, 0.16899998f, 0.19500001f, -0.221f, 0.26f,        -0.325f,
     -0.42249995f, 0.64935f,     -0.64935f,   0.64935f},
    {0.0064999997f, 0.012999999f, 0.012999999f, -0.012999999f, -0.019499999f, 0.019499999f, -0.019499999f,
     0.038999997f,  -0.0585f,     0.077999994f, 0.097500004f,  0.117f,        -0.13649999f, -0.1625f,
     0.182f,        -0.2015f,     0.38349998f,  0.41599998f,   -0.46149996f,  0.52f,        0.57199997f,
     -0.62399995f,  -0.6435f,     0.64935f,     0.64935f}};

// The same four rows for the three types.
constexpr FxParamSpec kEarlyReflParams[FxEarlyReflParam::Count] = {
    {0, 200, 20}, {1, 80, 40}, {-12, 12, 0}, {-12, 12, 0}};

}  // namespace

// An out-of-range pattern falls to the nearest row, so -1 reads row 0 and 5 reads row 2.
const float* FxReflectionGains(int pattern) {
    return kReflectionGain[pattern < 0 ? 0 : (pattern > 2 ? 2 : pattern)];
}

void FxLoadReflectionPattern(FxReflectionPattern& p, int pattern) {
    // Zeroing first leaves every tap and diffuser length at 0 until the first pre-delay or
    // decay-time write arrives.
    std::memset(&p, 0, sizeof p);
    p.g1 = -0.7f;
    p.g2 = -0.7f;
    p.gL = -0.7124f;
    p.gR = -0.7f;
    std::memcpy(p.tapGain, FxReflectionGains(pattern), sizeof p.tapGain);
    // Each mask is the frame count minus one, so n & mask wraps the down-running counter into the
    // line or the diffuser.
    for (int k = 0; k < 4; ++k) {
        p.lineMask[k] = kFxReflectionLineFrames - 1;
        p.diffMask[k] = kFxReflectionDiffuserFrames - 1;
    }
}

// truncate((k_j * decay time + pre-delay) * 31.25) + 1, evaluated exactly: with k_j in thousandths,
// (k_j * decay + 1000 * pre-delay) / 32. Taps that land on a whole sample stay there, so a change
// of pre-delay by a multiple of 4 ms moves every tap by the same number of samples.
void FxPushReflectionTaps(CVxfxDsp& fx, int offset, FxReflectionPattern& p, int preDelay, int decayTime) {
    // Worked with the defaults (pre-delay 20, decay time 40): tap 1 gives 298 * 40 + 20,000 =
    // 31,920, then 31,920 / 32 = 997, plus 1 is 998 samples; tap 0 has k_j = 0 and lands at 20,000
    // / 32 + 1 = 626.
    for (int j = 0; j < kFxReflectionTaps; ++j) {
        const int64_t scaled =
            static_cast<int64_t>(kReflectionPositionMilli[j]) * decayTime + 1000 * int64_t{preDelay};
        // A negative sum is held at 0, so the shortest tap is 1 sample; for a non-negative sum the
        // integer division truncates like the float formula, and 64-bit arithmetic keeps the
        // product from overflowing.
        int64_t samples = (scaled < 0 ? 0 : scaled / 32) + 1;
        if (samples > kFxReflectionTapLimit) samples = kFxReflectionTapLimit;
        fx.PushIntWrite(offset, &p.tap[j], static_cast<int>(samples));
    }
}

void FxClearReflectionMemory(float* line, float* diffuser) {
    std::memset(line, 0, sizeof(float) * kFxReflectionLineFrames);
    std::memset(diffuser, 0, sizeof(float) * 4 * kFxReflectionDiffuserCleared);
}

void FxPushReflectionDiffusers(CVxfxDsp& fx, int offset, FxReflectionPattern& p, int decayTime) {
    // Each length is truncate(decay time * factor) + 1; at the default decay time 40 this gives D1
    // 332, D2 173, DL 67 and DR 72 samples, all below the 1,024-frame diffuser mask.
    const float d = static_cast<float>(decayTime);
    fx.PushIntWrite(offset, &p.D1, static_cast<int>(static_cast<unsigned>(d * 8.28125f) + 1u));
    fx.PushIntWrite(offset, &p.D2, static_cast<int>(static_cast<unsigned>(d * 4.3125f) + 1u));
    fx.PushIntWrite(offset, &p.DL, static_cast<int>(static_cast<unsigned>(d * 1.65625f) + 1u));
    fx.PushIntWrite(offset, &p.DR, static_cast<int>(static_cast<unsigned>(d * 1.796875f) + 1u));
}

CVxfxERDsp::CVxfxERDsp(void* workMemory, int maxEvents, int pattern)
    : Skeleton(workMemory, maxEvents), pattern_(pattern) {
    // LoadCurrentFromDefaults then takes pre-delay and decay time from the defaults of these rows.
    SetParamTable(kEarlyReflParams, FxEarlyReflParam::Count, 50.0f);
    PlaceState();
    LoadCurrentFromDefaults();
}

void CVxfxERDsp::LoadCurrentFromDefaults() {
    preDelay_ = DefaultOf(FxEarlyReflParam::PreDelay);
    decayTime_ = DefaultOf(FxEarlyReflParam::DecayTime);
}

void CVxfxERDsp::PlaceLines(uint8_t* area) {
    state_->line = FxReflectionLine(area);
    state_->diffuser = FxReflectionDiffuser(area);
}

void CVxfxERDsp::ReloadSettings() { LoadCurrentFromDefaults(); }

void CVxfxERDsp::ClearMemory() {
    // Clear silences the line, the diffusers and the shelf histories, but keeps the taps, the
    // lengths, the coefficients and the counter n.
    FxEarlyReflState& s = *state_;
    FxClearReflectionMemory(s.line, s.diffuser);
    s.x1 = s.y1 = 0.0f;
    s.spareHistory[0] = s.spareHistory[1] = 0.0f;
}

void CVxfxERDsp::LoadTemplate() {
    FxEarlyReflState& s = *state_;
    // Activate calls this before PlaceState, so the memset also clears the line and diffuser
    // pointers; PlaceState sets them again right after.
    std::memset(&s, 0, sizeof s);
    FxLoadReflectionPattern(s.pattern, pattern_);
}

bool CVxfxERDsp::ApplyFamilyParam(int param, int offset, int d) {
    FxEarlyReflState& s = *state_;
    switch (param) {
        // Pre-delay and decay time are both kept on the object because every tap needs both: a
        // change to either one recomputes all 25 taps with the stored value of the other.
        case FxEarlyReflParam::PreDelay:
            preDelay_ = d;
            FxPushReflectionTaps(*this, offset, s.pattern, preDelay_, decayTime_);
            return true;
        case FxEarlyReflParam::DecayTime:
            decayTime_ = d;
            FxPushReflectionTaps(*this, offset, s.pattern, preDelay_, decayTime_);
            // Only decay time scales the diffusers, so a pre-delay change leaves their lengths
            // alone.
            FxPushReflectionDiffusers(*this, offset, s.pattern, d);
            return true;
        case FxEarlyReflParam::EqLow:
            FxPushShelf(*this, offset, false, d, kFxShelfCorner, &s.B1, &s.C1, &s.A1);
            return true;
        case FxEarlyReflParam::EqHigh:
            FxPushShelf(*this, offset, true, d, kFxShelfCorner, &s.B2, &s.C2, &s.A2);
            return true;
        // Other parameters are not taken here (false).
        default:
            return false;
    }
}

template <bool kAdd>
void CVxfxERDsp::Run(float** inputs, float** outputs, int frames, int channel) {
    FxEarlyReflState& s = *state_;
    float* inL = inputs[channel];
    float* inR = inputs[channel + 1];
    float* outL = outputs[channel];
    float* outR = outputs[channel + 1];
    float* line = s.line;
    for (int i = 0; i < frames; ++i) {
        // Writes due at sample i land before that sample is computed, which places a parameter
        // change at its exact sample offset.
        ApplyDueWrites(i);
        const float l = FxFlushInput(&inL[i]);
        const float r = FxFlushInput(&inR[i]);
        const uint32_t n = s.n;
        const uint32_t mask = static_cast<uint32_t>(s.pattern.lineMask[0]);

        // Left and right are summed to mono before the input shelves, and the result is stored at
        // n & mask before any tap is read.
        line[n & mask] = FxInputSections(l + r, s.B1, s.C1, s.B2, s.C2, s.A1, s.A2, &s.x1, &s.y1,
                                         line[FxDelayIndex(n, 1, s.pattern.lineMask[0])]);

        float yl, yr;
        // A gate of 1 passes the diffused signal to the output allpasses unscaled.
        FxReflectionDiffuse(s.pattern, s.diffuser, n, FxReflectionSum(s.pattern, line, n), 1.0f, &yl, &yr);

        const float w = AdvanceWetLevel();
        FxStoreOutput<kAdd>(outL, i, FxOutputMix(l, yl, w));
        FxStoreOutput<kAdd>(outR, i, FxOutputMix(r, yr, w));
        // The counter runs down and wraps as an unsigned value; the masks keep every index inside
        // the line.
        s.n = n - 1;
    }
}

template class FxFamilyDsp<CVxfxERDsp, CVxfxTableParamDsp, FxEarlyReflState>;
