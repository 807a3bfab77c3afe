/*
 * Implements the chorus-family DSP for types 21, 22 and 23 and the combinations 41 and 42 as one
 * modulated stereo delay. ApplyFamilyParam and AfterCommonParam cache the values that later
 * recomputation needs (rate_, footswitch_) and queue writes and ramp targets at a frame offset.
 * Run applies those writes at their frame, then for each frame filters the input, advances the
 * LFO, reads two interpolated taps, feeds back into interleaved delay lines and mixes input and
 * taps through the ramps. The state record and the lines share the family work memory, with the
 * lines starting 320 bytes in.
 */
#include "effects/FxChorusFamily.h"

#include <cstring>

namespace {

// Bytes reserved for FxChorusState at the start of the area, with the two delay lines directly
// after, so the asserts below tie the record size and line length to the work memory.
constexpr size_t kChorusStateBytes = 320;
static_assert(sizeof(FxChorusState) <= kChorusStateBytes, "chorus state record");
static_assert(kChorusStateBytes + sizeof(float) * 2 * CVxfxDLYDsp::kFrames <=
                  CVxfxDsp::kWorkMemoryFamilyBytes,
              "chorus lines fit the work memory");

// Rows for parameters 20..30 of types 21, 22 (and 23), 41 and 42.
constexpr FxParamSpec kStereoChorus[11] = {{0, 10, 0},     {0, 1, 0},    {0, 500, 11}, {-100, 100, 0},
                                           {0, 500, 23},   {1, 100, 15}, {0, 100, 60}, {-21, 20, 10},
                                           {-100, 100, 0}, {-12, 12, 0}, {-12, 12, 0}};
constexpr FxParamSpec kQuadratureChorus[11] = {{0, 10, 0},     {0, 1, 0},    {0, 500, 11}, {-100, 100, 0},
                                               {0, 500, 23},   {1, 100, 33}, {0, 100, 50}, {-21, 20, -11},
                                               {-100, 100, 0}, {-12, 12, 0}, {-12, 12, 0}};
constexpr FxParamSpec kDelayChorus[11] = {{1, 11, 5},     {0, 1, 0},    {0, 500, 250}, {-100, 100, 40},
                                          {0, 500, 50},   {1, 100, 30}, {0, 100, 50},  {-21, 20, -11},
                                          {-100, 100, 0}, {-12, 12, 0}, {-12, 12, 0}};
constexpr FxParamSpec kDelayFlanger[11] = {{1, 11, 5},      {0, 1, 0},    {0, 500, 250}, {-100, 100, 40},
                                           {0, 500, 0},     {1, 100, 9},  {0, 100, 50},  {-21, 20, -11},
                                           {-100, 100, 85}, {-12, 12, 0}, {-12, 12, 0}};

constexpr float kDelayTypeBlend = 361.0f / 512.0f;  // 0.705078125
constexpr int kChorusRateModSlot = 1;

// Any type other than 21, 41 or 42 gets the quadrature rows, which covers 22 and 23.
const FxParamSpec* RowsOf(int type) {
    switch (type) {
        case 21:
            return kStereoChorus;
        case 41:
            return kDelayChorus;
        case 42:
            return kDelayFlanger;
        default:
            return kQuadratureChorus;
    }
}

int32_t MsToBaseDelay(int ms) { return FxMsToSamples(static_cast<float>(ms)) + 1; }

}  // namespace

CVxfxDLYDsp::CVxfxDLYDsp(void* workMemory, int maxEvents, int type)
    : Skeleton(workMemory, maxEvents), type_(type) {
    // rate_ and footswitch_ start at the table defaults, because PushIncrement and PushBlend read
    // these caches rather than the parameter values.
    SetParamTable(RowsOf(type), FxChorusParam::Count, 100.0f);
    PlaceState();
    rate_ = DefaultOf(FxChorusParam::LfoRate);
    footswitch_ = DefaultOf(FxChorusParam::Footswitch);
}

// The lines hold 2 × kFrames floats, one interleaved frame per position: left at 2·pos and right
// at 2·pos + 1.
void CVxfxDLYDsp::PlaceLines(uint8_t* area) {
    state_->lines = reinterpret_cast<float*>(area + kChorusStateBytes);
    state_->bell = FxLfoWaveTable + FxLfoWave::kBell;
    state_->doubleHump = FxLfoWaveTable + FxLfoWave::kDoubleHump;
}

// Resetting the caches along with the kept values stops a later PushIncrement or PushBlend from
// using a rate or footswitch from before the reload.
void CVxfxDLYDsp::ReloadSettings() {
    Common().inputGain[0] = Common().inputGain[1] = 1.0f;
    ResetKeptValues();
    rate_ = DefaultOf(FxChorusParam::LfoRate);
    footswitch_ = DefaultOf(FxChorusParam::Footswitch);
}

void CVxfxDLYDsp::LoadTemplate() {
    FxChorusState& s = *state_;
    std::memset(&s, 0, sizeof s);
    s.head[2] = s.head[3] = 1;
    // A mask of kFrames - 1 wraps every line position with a bitwise AND, which acts as a modulo
    // only when kFrames is a power of two.
    for (int32_t& m : s.masks) m = kFrames - 1;
    // Type 23 reads each channel's tap from the other channel's line; all other types read
    // straight.
    s.straight = type_ == 23 ? 0 : 1;
    s.effectGain[0] = s.effectGain[1] = 4.0f;
    s.fractionScale = kFxLfoFractionScale;
    // Lead of the right LFO, in the index steps that Run wraps at 128: half a cycle (64) for type
    // 21, a quarter (32) for types 22 and 23, and none for the delay combinations.
    s.rightOffset = type_ == 21 ? 64 : (type_ == 22 || type_ == 23 ? 32 : 0);
}

// Silences both lines and the EQ history without touching the settings in the rest of the state
// record.
void CVxfxDLYDsp::ClearMemory() {
    std::memset(state_->lines, 0, sizeof(float) * 2 * kFrames);
    std::memset(&state_->history, 0, sizeof state_->history);
}

void CVxfxDLYDsp::PushIncrement(int offset) {
    const int product = ModAmount(kChorusRateModSlot) * ModValue127(kChorusRateModSlot);
    // Adds the rate modulation, divided by 16, to the increment from the cached rate; a product of
    // 1016 adds 63. A negative total is clamped to 0, so the phase never runs backward.
    int inc = FxLfoRateIncrement(rate_) + (product >> 4);
    PushIntWrite(offset, &state_->increment, inc < 0 ? 0 : inc);
}

void CVxfxDLYDsp::PushBlend(int offset) {
    // For target t, ramp 1 gets 1 - t and ramps 2 and 3 get t. In Run this gives both channels (1
    // - t) of the filtered input plus t of the tap.
    const float t = FootswitchTarget(footswitch_, 0.5f);
    SteerRamp(1, offset, kFxUnity - t);
    SteerRamp(2, offset, t);
    SteerRamp(3, offset, t);
}

void CVxfxDLYDsp::PushDelayMix(int offset, int v) {
    // Mix values 1..11 pick FxMixCurve entries 0..10, and values outside clamp to the ends (0
    // gives entry 0, 20 gives entry 10). That entry sets the left channel's tap share. The right
    // channel gets a fixed 361/512 of the input plus the tap at 361/512, with the tap subtracted
    // for type 42.
    SteerRamp(2, offset, FxMixCurve[v < 1 ? 0 : (v > 11 ? 10 : v - 1)]);
    SteerRamp(1, offset, kDelayTypeBlend);
    SteerRamp(3, offset, type_ == 42 ? -kDelayTypeBlend : kDelayTypeBlend);
}

void CVxfxDLYDsp::AfterCommonParam(int param, int offset) {
    // A change on the rate modulation slot needs a new increment. A Switch change re-pushes the
    // blend for chorus types only, because PushDelayMix sets the ramps of the delay types.
    if (SlotOf(param) == kChorusRateModSlot) {
        PushIncrement(offset);
    } else if (param == FxDspParam::Switch && !IsDelayType()) {
        PushBlend(offset);
    }
}

bool CVxfxDLYDsp::SetComboParameter(int param, int offset, int d) {
    // Delay types do not take the footswitch: returning false reports it unhandled and leaves
    // footswitch_ unchanged.
    if (param == FxChorusParam::Footswitch) return false;
    // LFO depth: the right channel only, the left stays a plain delay.
    PushFloatWrite(offset, &state_->depth[1], FxMin(static_cast<float>(d) * 0.01f, kFxUnity) * 256.0f);
    return true;
}

bool CVxfxDLYDsp::ApplyFamilyParam(int param, int offset, int d) {
    FxChorusState& s = *state_;
    // For delay types, footswitch and LFO depth are redirected before the switch, so the chorus
    // handling below never sees them.
    if (IsDelayType() && (param == FxChorusParam::Footswitch || param == FxChorusParam::LfoDepth))
        return SetComboParameter(param, offset, d);
    switch (param) {
        case FxChorusParam::DelayMix:
            // Chorus types report the delay mix as unhandled.
            if (!IsDelayType()) return false;
            PushDelayMix(offset, d);
            return true;
        case FxChorusParam::Footswitch:
            footswitch_ = d;
            PushBlend(offset);
            return true;
        case FxChorusParam::DelayLeft:
            PushIntWrite(offset, &s.baseDelay[0], MsToBaseDelay(d));
            return true;
        case FxChorusParam::FeedbackLeft:
            // Feedback is stored negated, so a positive percent feeds the tap back inverted in
            // Run.
            PushFloatWrite(offset, &s.feedback[0], -FxPercentOnGrid(d));
            return true;
        case FxChorusParam::DelayRight:
            PushIntWrite(offset, &s.baseDelay[1], MsToBaseDelay(d));
            return true;
        case FxChorusParam::LfoRate:
            rate_ = d;
            PushIncrement(offset);
            return true;
        case FxChorusParam::LfoDepth:
            // Turns the depth percent into a swing scale capped at 100 %: d = 50 gives 128 and d =
            // 150 gives 256, written to both channels.
            PushFloatLanes(offset, s.depth, FxMin(static_cast<float>(d) * 0.01f, kFxUnity) * 256.0f, 2);
            return true;
        case FxChorusParam::LfoShape: {
            const bool triangle = d < 0;
            PushIntWrite(offset, &s.waveOffset, triangle ? FxLfoWave::kTriangle : FxLfoWave::kBell);
            // A negative shape picks the triangle and zero or more picks the bell. The weight of
            // the double-hump wave that Run adds is (-176 - 16d)/512 or (16d - 160)/512. So d =
            // -11 and d = 10 give 0 (pure base wave), d = 0 gives -160/512 and d = 20 gives
            // 160/512.
            const float weight = static_cast<float>(triangle ? -176 - 16 * d : 16 * d - 160) / 512.0f;
            PushFloatLanes(offset, s.shapeMix, weight, 2);
            return true;
        }
        case FxChorusParam::FeedbackRight:
            PushFloatWrite(offset, &s.feedback[1], -FxPercentOnGrid(d));
            return true;
        case FxChorusParam::EqLow:
            PushShelf(offset, false, d, s.eq);
            return true;
        case FxChorusParam::EqHigh:
            PushShelf(offset, true, d, s.eq);
            return true;
        default:
            return false;
    }
}

template <bool kAdd>
void CVxfxDLYDsp::Run(float** inputs, float** outputs, int frames, int channel) {
    FxChorusState& s = *state_;
    float* in[2] = {inputs[channel], inputs[channel + 1]};
    float* out[2] = {outputs[channel], outputs[channel + 1]};
    float* lines = s.lines;
    // Both channels wrap with the first mask.
    const uint32_t mask = static_cast<uint32_t>(s.masks[0]);
    for (int i = 0; i < frames; ++i) {
        // Queued writes and ramp targets take effect exactly at their frame offset, before that
        // frame is processed.
        ApplyDueWrites(i);
        const float x[2] = {FxFlushInput(&in[0][i]), FxFlushInput(&in[1][i])};
        float y[2];
        for (int ch = 0; ch < 2; ++ch) y[ch] = FxModShelve(s.eq, s.history, ch, x[ch]);

        s.phase += static_cast<uint32_t>(s.increment);
        const uint32_t idx[2] = {FxLfoIndex(s.phase),
                                 (FxLfoIndex(s.phase) + static_cast<uint32_t>(s.rightOffset)) & 127u};
        // The low 13 bits of the phase give the interpolation fraction between adjacent LFO steps.
        const float f = static_cast<float>(s.phase & 8191u) * s.fractionScale;
        const float* base = FxLfoWaveTable + s.waveOffset;

        const uint32_t w = s.n;
        // The write position counts down by one per frame, so position w + k holds the line input
        // written k frames earlier. Reads happen before this frame's write at w.
        s.n = w - 1;
        float tap[2];
        for (int ch = 0; ch < 2; ++ch) {
            const float wave =
                FxLfoRead(base, idx[ch], f) + s.shapeMix[ch] * FxLfoRead(s.doubleHump, idx[ch], f);
            const float swing = wave * s.depth[ch];
            const int32_t whole = FxSwingWhole(swing);
            // The whole part of the swing shifts the read position, and the fraction interpolates
            // linearly toward the next older frame.
            const float frac = swing - std::trunc(swing);
            const uint32_t p = w + static_cast<uint32_t>(s.baseDelay[ch] + whole);
            const int line = s.straight != 0 ? ch : 1 - ch;
            const float a = lines[2 * (p & mask) + line];
            const float b = lines[2 * ((p + 1u) & mask) + line];
            tap[ch] = a + (b - a) * frac;
        }
        const uint32_t at = w & mask;
        // Each line gets its filtered input plus feedback times that channel's tap, clamped to
        // -1..kFxClipHigh and passed through FxModGuard.
        for (int ch = 0; ch < 2; ++ch)
            lines[2 * at + ch] = FxModGuard(FxClamp(y[ch] + s.feedback[ch] * tap[ch], -1.0f, kFxClipHigh));

        const float g0 = AdvanceWetLevel();
        const float g[4] = {g0, AdvanceRamp(1), AdvanceRamp(2), AdvanceRamp(3)};
        // The left channel mixes input and tap as 1 - g2 and g2. The right channel weights the
        // input by ramp 1 and the tap by ramp 3, the values that PushBlend or PushDelayMix set.
        const float e[2] = {(kFxUnity - g[2]) * y[0] + g[2] * tap[0], g[1] * y[1] + g[3] * tap[1]};
        for (int ch = 0; ch < 2; ++ch)
            FxStoreOutput<kAdd>(out[ch], i, FxOutputMix(x[ch], s.effectGain[0] * e[ch], g0));
    }
}

// Explicit instantiation compiles the family template for this DSP, its parameter DSP and its
// state record in this file.
template class FxFamilyDsp<CVxfxDLYDsp, CVxfxModParamDsp, FxChorusState>;
