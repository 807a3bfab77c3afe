// Pitch shifters (types 47 and 48): shift ratios measured by FFT on the rendered output, the
// eleven-step mix of type 47, the standing grain clock of "MAX SHIFT" 0, the scaler floor and the
// feedback limit of type 48.

#include <gtest/gtest.h>

#include "ModTestSupport.h"
#include "effects/CVxfx047Dsp.h"
#include "effects/CVxfx048Dsp.h"
#include "effects/FxLfoTables.h"

using namespace fxmod;

namespace {

constexpr size_t kFftSize = 65536;

// A grain shifter's delay is periodic, so its output spectrum is a comb at the input frequency plus
// multiples of the grain rate, centred on the shifted pitch. The two grains of a channel are half an
// excursion apart; a tone that fits a whole number of periods into that distance crossfades between
// them in phase and puts the shifted pitch exactly on a line of the comb, so the FFT peak reads the
// ratio itself: 8 periods in type 47's 256 samples, and for type 48 a tone near 1 kHz fitted to
// half its excursion of 896 x scaler samples.
constexpr double kToneHz = 8.0 * 31250.0 / 256.0;  // 976.5625 Hz
double FittedTone(double excursion) {
    const double period = 31250.0 / (0.5 * excursion);
    return std::round(1000.0 / period) * period;
}

// Frequency of the strongest component in the settled part of a channel, within 0.3..2.5 x the tone.
double MeasuredHz(const std::vector<float>& x, double tone = kToneHz) {
    return PeakFrequency(x, 8192, kFftSize, 0.3 * tone, 2.5 * tone);
}

FxStereo Tone(double hz = kToneHz) { return FxSine(hz, 8192 + kFftSize, 0.5f); }

struct ShiftCase {
    int shift;  // "SHIFT" 1..100
};

class PitchShifterShift : public ::testing::TestWithParam<ShiftCase> {
  protected:
    FxScopedDenormalFlush flush_;
};

// The left grains shorten their delay by increment/2048 samples per sample (up), the right ones
// lengthen it by as much (down).
TEST_P(PitchShifterShift, DetunesLeftUpAndRightDownByTheGrainClock) {
    FxHarness fx(47);
    SetParams(fx, {{FxDspParam::Mix, 11}, {FxPitchShiftParam::Shift, GetParam().shift}});
    FxStereo out = fx.Render(Tone());
    const double slope = FxLfoRateIncrement(GetParam().shift) / 2048.0;
    EXPECT_NEAR(Cents(MeasuredHz(out.left) / kToneHz), Cents(1.0 + slope), 5.0);
    EXPECT_NEAR(Cents(MeasuredHz(out.right) / kToneHz), Cents(1.0 - slope), 5.0);
}

INSTANTIATE_TEST_SUITE_P(Shifts, PitchShifterShift,
                         ::testing::Values(ShiftCase{12}, ShiftCase{50}, ShiftCase{80}, ShiftCase{100}));

TEST(PitchShifter, ShiftTwelveIsAboutTenCentsAndShiftOneUnderACent) {
    FxScopedDenormalFlush flush;
    EXPECT_NEAR(Cents(1.0 + 12.0 / 2048.0), 10.1, 0.1);
    for (int shift : {1, 12}) {
        FxHarness fx(47);
        SetParams(fx, {{FxDspParam::Mix, 11}, {FxPitchShiftParam::Shift, shift}});
        FxStereo out = fx.Render(Tone());
        const double up = Cents(MeasuredHz(out.left) / kToneHz);
        const double down = Cents(MeasuredHz(out.right) / kToneHz);
        if (shift == 1) {
            EXPECT_LT(std::fabs(up), 1.5);
            EXPECT_LT(std::fabs(down), 1.5);
        } else {
            EXPECT_NEAR(up, 10.1, 3.0);
            EXPECT_NEAR(down, -10.2, 3.0);
        }
    }
}

TEST(PitchShifter, DryWetMovesTheMixInElevenSteps) {
    FxScopedDenormalFlush flush;
    FxHarness fx(47);
    CVxfxDsp& e = fx.Effect();
    EXPECT_FLOAT_EQ(e.GetDefaultValue(FxDspParam::Mix), 0.5f);
    EXPECT_EQ(fx.GetParam(FxDspParam::Mix), 6);
    for (int shown = 1; shown <= 11; ++shown) {
        EXPECT_FLOAT_EQ(e.ValueToNormalized(FxDspParam::Mix, shown), (shown - 1) / 10.0f);
        fx.SetParam(FxDspParam::Mix, shown);
        EXPECT_NEAR(e.Common().mix, (shown - 1) / 10.0f, 1e-6) << shown;
        EXPECT_EQ(fx.GetParam(FxDspParam::Mix), shown);
    }
    // Mix 0 leaves the dry input at 511/512.
    fx.SetParam(FxDspParam::Mix, 1);
    fx.Settle(4096);
    FxStereo in = FxSine(440.0, 4096);
    FxStereo out = fx.Render(in);
    for (size_t i = 0; i < in.size(); ++i) ASSERT_NEAR(out.left[i], kFxUnity * in.left[i], 1e-6);
}

// Type 48: expected ratio from the grain clock, 1 -+ 896 x scaler x 4 x increment / 2^22, where the
// scaler at 100 % is clamped to 511/512.
double ModShifterRatio(int maxShift) {
    const double increment = FxShiftIncrementTable[maxShift + 12];
    const double swing = 896.0 * (511.0 / 512.0) * 4.0 * increment / 4194304.0;
    return maxShift > 0 ? 1.0 + swing : 1.0 - swing;
}

class ModShifterShift : public ::testing::TestWithParam<int> {
  protected:
    FxScopedDenormalFlush flush_;
};

TEST_P(ModShifterShift, ShiftsBothChannelsByTheTableRatio) {
    FxHarness fx(48);
    SetParams(fx, {{FxModPitchShiftParam::DryWet, 10},
                   {FxModPitchShiftParam::Feedback, 0},
                   {FxModPitchShiftParam::MaxShift, GetParam()}});
    const double tone = FittedTone(896.0 * 511.0 / 512.0);
    FxStereo out = fx.Render(Tone(tone));
    const double expected = Cents(ModShifterRatio(GetParam()));
    EXPECT_NEAR(Cents(MeasuredHz(out.left, tone) / tone), expected, 5.0);
    EXPECT_NEAR(Cents(MeasuredHz(out.right, tone) / tone), expected, 5.0);
    // The table is close to equal temperament for fifths, fourths and octaves.
    if (std::abs(GetParam()) == 12 || std::abs(GetParam()) == 7 || std::abs(GetParam()) == 5) {
        EXPECT_NEAR(expected, 100.0 * GetParam(), 10.0);
    }
}

INSTANTIATE_TEST_SUITE_P(MaxShifts, ModShifterShift, ::testing::Values(-12, -7, -5, -1, 1, 5, 7, 12));

TEST(ModShifter, HalfScalerHalvesTheSwing) {
    FxScopedDenormalFlush flush;
    FxHarness fx(48);
    SetParams(fx, {{FxModPitchShiftParam::DryWet, 10},
                   {FxModPitchShiftParam::Feedback, 0},
                   {FxModPitchShiftParam::MaxShift, 12},
                   {FxModPitchShiftParam::ShiftScaler, 50}});
    const double tone = FittedTone(896.0 * 0.5);
    FxStereo out = fx.Render(Tone(tone));
    const double swing = 896.0 * 0.5 * 4.0 * 1170.0 / 4194304.0;
    EXPECT_NEAR(Cents(MeasuredHz(out.left, tone) / tone), Cents(1.0 + swing), 5.0);
}

TEST(ModShifter, MaxShiftZeroStandsStillAsTwoFixedDelays) {
    FxScopedDenormalFlush flush;
    FxHarness fx(48);
    SetParams(fx, {{FxModPitchShiftParam::DryWet, 10},
                   {FxModPitchShiftParam::Feedback, 0},
                   {FxModPitchShiftParam::MaxShift, 0},
                   {FxModPitchShiftParam::DelayLeft, 10},
                   {FxModPitchShiftParam::DelayRight, 10}});
    EXPECT_EQ(fx.Effect().ValueToNormalized(FxModPitchShiftParam::MaxShift, 0), 0.5f);
    FxStereo out = fx.Render(Tone());
    EXPECT_NEAR(Cents(MeasuredHz(out.left) / kToneHz), 0.0, 1.0);
    // An impulse comes back once, 312 samples (10 ms) plus the standing grain delay later, and no more.
    fx.Restart();
    SetParams(fx, {{FxModPitchShiftParam::DryWet, 10},
                   {FxModPitchShiftParam::Feedback, 0},
                   {FxModPitchShiftParam::MaxShift, 0},
                   {FxModPitchShiftParam::DelayLeft, 10}});
    fx.Settle(8192);
    FxStereo imp = fx.Render(FxImpulse(4096, 0.5f));
    const long first = FxFirstAbove(imp.left, 0.05f, 1);
    ASSERT_GT(first, 0);
    EXPECT_GE(first, 312);
    EXPECT_LE(first, 312 + 1024);
    EXPECT_LT(FxPeak(imp.left, first + 2), 0.01f);
}

TEST(ModShifter, ScalerNeverFallsBelowOne256thWithNegativeModulation) {
    FxScopedDenormalFlush flush;
    FxHarness fx(48);
    SetParams(fx,
              {{FxModPitchShiftParam::ShiftScaler, 1}, {FxModSourceParam(2), 3}, {FxModAmountParam(2), -15}});
    fx.SetModSourceValue(3, 1.0f);
    fx.Settle(8192);
    EXPECT_NEAR(fx.Effect().Common().rampValue[2], 1.0f / 256.0f, 1e-4);
}

TEST(ModShifter, FeedbackIsLimitedTo511Over512) {
    FxScopedDenormalFlush flush;
    FxHarness fx(48);
    fx.SetParam(FxModPitchShiftParam::Feedback, 100);
    auto& e = static_cast<CVxfx048Dsp&>(fx.Effect());
    EXPECT_FLOAT_EQ(e.State().feedback[0], kFxUnity);
    EXPECT_FLOAT_EQ(e.State().feedback[1], kFxUnity);
    // With "DRY/WET" 0 and full feedback the output stays bounded and the line holds the input plus
    // the fed-back previous input sample.
    fx.SetParam(FxModPitchShiftParam::DryWet, 0);
    FxStereo out = fx.Render(FxNoise(20000, 0.9f, 4));
    EXPECT_TRUE(FxAllFiniteWithin(out.left));
}

}  // namespace
