/*
 * Runs the three stereo flanger types 25 to 27, which differ only in the table row TypeOf picks:
 * the parameter rows, the default of modulation slot 2, and the sweep scale and left offset copied
 * into the state. Parameter and modulation changes become deferred writes, and Run applies the
 * ones due at each sample. Per sample it shelves each input, moves a triangle ramp once every 95
 * samples, and smooths the ramp through a coarse and a fine one-pole follower. The fine follower
 * sweeps interpolated taps on two interleaved lines, each line takes the shelved signal plus the
 * fed-back tap, and ramp 1 scales the tap's share of the output.
 */
#include "effects/FxFlangerFamily.h"

#include <cstring>

namespace {

constexpr size_t kFlangerStateBytes = 320;
static_assert(sizeof(FxFlangerState) <= kFlangerStateBytes, "flanger state record");

struct FlangerType {
    FxParamSpec rows[FxFlangerParam::Count];
    int modSource;  // default source of modulation slot 2 ("RAMP SPEED MOD")
    int modAmount;  // its default amount
    float sweepScale[2];
    float leftSweepOffset;
};

constexpr FlangerType kTypes[3] = {
    // 25 "Stereo Flanger 1"
    {{{0, 200, 5},
      {0, 1, 0},
      {0, 100, 100},
      {0, 100, 20},
      {-10, 10, -8},
      {-100, 100, -85},
      {-12, 12, 0},
      {-12, 12, 0}},
     12,
     2,
     {0.41f, 0.41f},
     0.0f},
    // 26 "Stereo Flanger 2"
    {{{0, 200, 10},
      {0, 1, 0},
      {0, 100, 100},
      {0, 100, 20},
      {-10, 10, 5},
      {-100, 100, 85},
      {-12, 12, 0},
      {-12, 12, 0}},
     0,
     0,
     {-0.41f, 0.41f},
     256.0f},
    // 27 "Crossover Flanger"
    {{{0, 200, 50},
      {0, 1, 0},
      {0, 100, 100},
      {0, 100, 0},
      {-10, 10, -5},
      {-100, 100, 85},
      {-12, 12, 3},
      {-12, 12, 3}},
     5,
     -15,
     {0.41f, 0.41f},
     0.0f}};

constexpr int kSpeedModSlot = 1;
// The counter runs from 0 to 94 and the ramp moves when it equals this value, which gives one move
// every 95 samples.
constexpr int kUpdatePeriod = 94;
// (495/512)^2, about 0.935, scales the resonance feedback.
constexpr float kResonanceScale = kFxPoleScale * kFxPoleScale;

// Any type other than 26 or 27 reads the row of type 25.
const FlangerType& TypeOf(int type) { return kTypes[type == 26 ? 1 : (type == 27 ? 2 : 0)]; }

}  // namespace

CVxfxFIXDLY2Dsp::CVxfxFIXDLY2Dsp(void* workMemory, int maxEvents, int type)
    : Skeleton(workMemory, maxEvents), type_(type) {
    const FlangerType& t = TypeOf(type);
    SetParamTable(t.rows, FxFlangerParam::Count, 100.0f);
    SetModDefaults(kSpeedModSlot, t.modSource, t.modAmount);
    PlaceState();
    LoadSettings();
}

void CVxfxFIXDLY2Dsp::LoadSettings() {
    footswitch_ = DefaultOf(FxFlangerParam::Footswitch);
    speed_ = DefaultOf(FxFlangerParam::RampSpeed);
    Common().inputGain[0] = Common().inputGain[1] = 1.0f;
}

// The lines, then the taps that read them (a type points its own).
void CVxfxFIXDLY2Dsp::PlaceLines(uint8_t* area) {
    // The two lines follow the 320-byte state reserve as interleaved pairs: lane 0 and lane 1 of
    // frame f sit at 2f and 2f + 1.
    state_->lines = reinterpret_cast<float*>(area + kFlangerStateBytes);
    ResetTapPointers();
}

void CVxfxFIXDLY2Dsp::SetTapRouting(bool straight) {
    // With straight routing each channel reads its own lane. Crossed, left reads lane 1 and right
    // reads lane 0, so each channel's tap and feedback come from the other channel's line.
    state_->leftTap = state_->lines + (straight ? 0 : 1);
    state_->rightTap = state_->lines + (straight ? 1 : 0);
}

void CVxfxFIXDLY2Dsp::ReloadSettings() {
    ResetKeptValues();
    LoadSettings();
}

void CVxfxFIXDLY2Dsp::LoadTemplate() {
    const FlangerType& t = TypeOf(type_);
    FxFlangerState& s = *state_;
    std::memset(&s, 0, sizeof s);
    s.sweepScale[0] = t.sweepScale[0];
    s.sweepScale[1] = t.sweepScale[1];
    s.leftSweepOffset = t.leftSweepOffset;
    s.spareOnes[0] = s.spareOnes[1] = 1;
    for (int32_t& m : s.masks) m = kFrames - 1;
    // The fine follower closes 1/128 of its gap every sample; the coarse one closes 1/16 of its
    // gap on each ramp move.
    s.fineCoefficient = 1.0f / 128.0f;
    s.coarseCoefficient = 1.0f / 16.0f;
    s.direction = 1;
    s.period = kUpdatePeriod;
    s.updateMask = -1;
}

void CVxfxFIXDLY2Dsp::ClearMemory() {
    // Clear alone leaves the ramp's position, direction, counter and step where they are.
    FxFlangerState& s = *state_;
    std::memset(s.lines, 0, sizeof(float) * 2 * kFrames);
    std::memset(&s.history, 0, sizeof s.history);
    s.fine = 0.0f;
    s.coarse = 0.0f;
}

void CVxfxFIXDLY2Dsp::UpdateRampStep(int offset) {
    const int a = FxWidenedAmount(ModAmount(kSpeedModSlot));
    // The modulation offset is a quarter of amount times value; at speed 0 it parks the ramp
    // instead of changing its rate.
    const int d = (a * ModValue127(kSpeedModSlot)) >> 2;
    if (speed_ >= 1) {
        const int step = FxLfoRateIncrement(speed_) + d;
        // A step that negative modulation pushes below 0 is held at 0, which stops the ramp rather
        // than reversing it.
        PushIntWrite(offset, &state_->step, step < 0 ? 0 : step);
        return;
    }
    // Speed 0: the ramp stands still where the modulation puts it (from the top for a negative amount).
    PushIntWrite(offset, &state_->position, 32 * d + (a < 0 ? 16352 : 0));
    PushIntWrite(offset, &state_->step, 0);
}

void CVxfxFIXDLY2Dsp::AfterCommonParam(int param, int offset) {
    if (SlotOf(param) == kSpeedModSlot) {
        UpdateRampStep(offset);
    } else if (param == FxDspParam::Switch) {
        // A switch change re-aims ramp 1, which scales the tap's share of the output, using the
        // stored footswitch setting.
        SteerRamp(1, offset, FootswitchTarget(footswitch_, kFxUnity));
    }
}

bool CVxfxFIXDLY2Dsp::ApplyFamilyParam(int param, int offset, int d) {
    FxFlangerState& s = *state_;
    switch (param) {
        case FxFlangerParam::TopDelay:
            // The base delay is 4 * d + 2 samples on both channels, so the default 5 of type 25
            // gives 22.
            PushIntWrite(offset, &s.baseDelay[0], 4 * d + 2);
            PushIntWrite(offset, &s.baseDelay[1], 4 * d + 2);
            return true;
        case FxFlangerParam::Footswitch:
            footswitch_ = d;
            SteerRamp(1, offset, FootswitchTarget(footswitch_, kFxUnity));
            return true;
        case FxFlangerParam::Range: {
            // Range d scales to 0..511 ramp units: 20 gives truncate(102.4) = 102 and a top of
            // 3264, while 100 gives 512, which is held at 511.
            int r = static_cast<int>(static_cast<float>(d) * 5.12f);
            r = r < 0 ? 0 : (r > 511 ? 511 : r);
            PushIntWrite(offset, &s.top, 32 * r);
            PushFloatWrite(offset, &s.ceiling, static_cast<float>(r));
            // The step is sent again as well, which at speed 0 also parks the ramp again.
            UpdateRampStep(offset);
            return true;
        }
        case FxFlangerParam::RampSpeed:
            speed_ = d;
            UpdateRampStep(offset);
            return true;
        case FxFlangerParam::OutputMix:
            // The sign of d is kept and its magnitude is read from the mix curve, so -8 gives
            // -0.88671875, which inverts the tap in the output blend.
            PushFloatLanes(offset, s.blend,
                           d >= 0 ? FxMixCurve[d > 10 ? 10 : d] : -FxMixCurve[-d > 10 ? 10 : -d], 2);
            return true;
        case FxFlangerParam::Resonance:
            PushFloatLanes(offset, s.feedback, FxPercentOnGrid(d) * kResonanceScale, 2);
            return true;
        case FxFlangerParam::EqLow:
            PushShelf(offset, false, d, s.eq);
            return true;
        case FxFlangerParam::EqHigh:
            PushShelf(offset, true, d, s.eq);
            return true;
        default:
            return false;
    }
}

template <bool kAdd>
void CVxfxFIXDLY2Dsp::Run(float** inputs, float** outputs, int frames, int channel) {
    FxFlangerState& s = *state_;
    float* in[2] = {inputs[channel], inputs[channel + 1]};
    float* out[2] = {outputs[channel], outputs[channel + 1]};
    // The tap pointers are read once per block, so a routing change takes effect on the next call.
    const float* taps[2] = {s.leftTap, s.rightTap};
    const uint32_t mask = static_cast<uint32_t>(s.masks[0]);
    for (int i = 0; i < frames; ++i) {
        ApplyDueWrites(i);
        const float x[2] = {FxFlushInput(&in[0][i]), FxFlushInput(&in[1][i])};
        const float g0 = AdvanceWetLevel();
        const float g1 = AdvanceRamp(1);
        float y[2];
        for (int ch = 0; ch < 2; ++ch) y[ch] = FxModShelve(s.eq, s.history, ch, x[ch]);

        // Stepped ramp: moves only on every 95th sample.
        float coefficient = 0.0f;
        if (s.counter == s.period) {
            s.counter = 0;
            s.updateMask = -1;
            coefficient = s.coarseCoefficient;
        } else {
            ++s.counter;
            s.updateMask = 0;
        }
        // The mask lets the step through only on the update sample; on the other 94 samples the
        // position stays where it is.
        s.position += (s.direction < 0 ? -s.step : s.step) & s.updateMask;
        // Reaching either end clamps the position and reverses the direction, which makes a
        // triangle between 0 and top.
        if (s.position < 0) {
            s.position = 0;
            s.direction = -s.direction;
        } else if (s.position > s.top) {
            s.position = s.top;
            s.direction = -s.direction;
        }
        // Taking the minimum on every sample pulls the coarse follower down at once when the range
        // ceiling drops, even on samples where the coefficient is 0 and the follower otherwise
        // holds.
        const float held = FxMin(s.coarse, s.ceiling);
        s.coarse = FxModGuard(held + (static_cast<float>(s.position >> 5) - held) * coefficient);
        s.fine = FxModGuard(s.fine + (s.coarse - s.fine) * s.fineCoefficient);

        // Type 26 sweeps the two channels in opposite directions around 256: at fine 511 the right
        // swing is about 209.5 and the left is 256 - 209.5 = 46.5.
        const float swing[2] = {s.leftSweepOffset + s.sweepScale[0] * s.fine, s.sweepScale[1] * s.fine};
        const uint32_t w = s.n;
        s.n = w - 1;
        float tap[2];
        for (int ch = 0; ch < 2; ++ch) {
            const int32_t whole = FxSwingWhole(swing[ch]);
            const float frac = swing[ch] - std::trunc(swing[ch]);
            // Because the counter runs down, adding the swing and the base delay to w reads that
            // many samples into the past; the next frame up supplies the second point of the
            // linear interpolation.
            const uint32_t p = w + static_cast<uint32_t>(whole + s.baseDelay[ch]);
            const float a = taps[ch][2 * (p & mask)];
            const float b = taps[ch][2 * ((p + 1u) & mask)];
            tap[ch] = a + (b - a) * frac;
        }
        const uint32_t at = w & mask;
        for (int ch = 0; ch < 2; ++ch)
            s.lines[2 * at + ch] = FxModGuard(FxClamp(y[ch] + s.feedback[ch] * tap[ch], -1.0f, kFxClipHigh));

        for (int ch = 0; ch < 2; ++ch) {
            // With m = blend * ramp 1, the shelved signal keeps the share 511/512 - |m| and the
            // tap gets m, so ramp 1 at 0 leaves only the shelved signal.
            const float m = s.blend[ch] * g1;
            const float e = (kFxUnity - std::fabs(m)) * y[ch] + m * tap[ch];
            FxStoreOutput<kAdd>(out[ch], i, FxOutputMix(x[ch], 4.0f * e, g0));
        }
    }
}

template class FxFamilyDsp<CVxfxFIXDLY2Dsp, CVxfxModParamDsp, FxFlangerState>;
