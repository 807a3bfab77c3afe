// Flanger family (types 25, 26, 27): the swept delay read from impulse responses and a slow ramp
// (standing positions, full range, the downward left sweep of type 26, bouncing at a tiny range),
// the resonance, the signed output mix, the footswitch and the crossed taps of type 27.

#include <gtest/gtest.h>

#include "ModTestSupport.h"
#include "effects/FxFlangerFamily.h"

using namespace fxmod;

namespace {

// Flat EQ, no resonance, full positive blend, the ramp standing (speed 0) unless set otherwise.
void Plain(FxHarness& fx, int topDelay, int range, int speed) {
    SetParams(fx, {{FxFlangerParam::TopDelay, topDelay},
                   {FxFlangerParam::Footswitch, 0},
                   {FxFlangerParam::Range, range},
                   {FxFlangerParam::RampSpeed, speed},
                   {FxFlangerParam::OutputMix, 10},
                   {FxFlangerParam::Resonance, 0},
                   {FxFlangerParam::EqLow, 0},
                   {FxFlangerParam::EqHigh, 0}});
}

// Where the delayed impulse lands (centroid of the response after the direct sample).
double TapCentroid(const std::vector<float>& x, size_t from, size_t to) {
    double sum = 0.0, weighted = 0.0;
    for (size_t i = from; i < to && i < x.size(); ++i) {
        sum += x[i];
        weighted += static_cast<double>(i) * x[i];
    }
    return sum != 0.0 ? weighted / sum : -1.0;
}

struct StandingCase {
    int type;
    int source;  // modulation slot 2 source (0: none)
    int amount;
    double left;  // expected swing, samples
    double right;
};

class FlangerStanding : public ::testing::TestWithParam<StandingCase> {
  protected:
    FxScopedDenormalFlush flush_;
};

// Speed 0 holds the ramp where the modulation puts it: at 0 without modulation, at the top with a
// negative amount (and no value), so the swing is 0.41 x 511 = 209.5 samples.
TEST_P(FlangerStanding, SweepStandsWhereTheModulationPutsIt) {
    const StandingCase& c = GetParam();
    FxHarness fx(c.type);
    Plain(fx, 0, 100, 0);
    SetParams(fx, {{FxModSourceParam(1), c.source}, {FxModAmountParam(1), c.amount}});
    fx.Settle(40000);
    FxStereo out = fx.Render(FxImpulse(1024, 0.5f));
    EXPECT_NEAR(TapCentroid(out.left, 1, 600), 2.0 + c.left, 0.05);
    EXPECT_NEAR(TapCentroid(out.right, 1, 600), 2.0 + c.right, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Cases, FlangerStanding,
                         ::testing::Values(StandingCase{25, 0, 0, 0.0, 0.0},
                                           StandingCase{25, 12, 2, 0.0, 0.0},
                                           StandingCase{25, 3, -15, 0.41 * 511, 0.41 * 511},
                                           StandingCase{26, 0, 0, 256.0, 0.0},
                                           StandingCase{26, 3, -15, 256.0 - 0.41 * 511, 0.41 * 511}));

TEST(Flanger, RangeHundredClampsTo511) {
    FxScopedDenormalFlush flush;
    FxHarness fx(25);
    Plain(fx, 0, 100, 0);
    const auto& s = static_cast<CVxfxFIXDLY2Dsp&>(fx.Effect()).State();
    EXPECT_EQ(s.top, 32 * 511);
    EXPECT_EQ(s.ceiling, 511.0f);
    EXPECT_EQ(s.baseDelay[0], 2);
    fx.SetParam(FxFlangerParam::TopDelay, 200);
    EXPECT_EQ(s.baseDelay[1], 802);
}

// The swept delay of a running ramp, read from a slow ramp input through the full blend.
std::vector<double> SweptDelay(FxHarness& fx, std::vector<float> FxStereo::*side, size_t frames) {
    constexpr double kSlope = 1e-4;
    FxStereo in = SlowRamp(frames, kSlope);
    FxStereo out = fx.Render(in);
    const double m = kFxUnity * kFxUnity;
    std::vector<double> tap(frames);
    for (size_t i = 0; i < frames; ++i) {
        const double e = (out.*side)[i] / (4.0 * kFxUnity);
        tap[i] = 4.0 * (e - (kFxUnity - m) * 0.25 * (in.*side)[i]) / m;
    }
    return DelayOfRamp(in.*side, tap, kSlope, 1000);
}

TEST(Flanger, StereoFlanger2SweepsItsLeftDelayDownWhileTheRightGoesUp) {
    FxScopedDenormalFlush flush;
    FxHarness fx(26);
    Plain(fx, 0, 100, 60);
    fx.Settle(4096);
    const std::vector<double> left = SweptDelay(fx, &FxStereo::left, 90000);
    fx.Restart();
    Plain(fx, 0, 100, 60);
    fx.Settle(4096);
    const std::vector<double> right = SweptDelay(fx, &FxStereo::right, 90000);
    // Both renders run the same sweep: left = 256 - 0.41 f, right = 0.41 f.
    double spread = 0.0;
    for (size_t i = 0; i < left.size(); ++i)
        if (!std::isnan(left[i]) && !std::isnan(right[i]))
            spread = std::max(spread, std::fabs(left[i] + right[i] - 260.0));
    EXPECT_LT(spread, 0.8);
    EXPECT_GT(MaxOf(right), 2.0 + 150.0);
    EXPECT_LE(MaxOf(right), 2.0 + 209.5 + 0.5);
    EXPECT_GE(MinOf(left), 2.0 + 256.0 - 209.5 - 0.5);
}

TEST(Flanger, StepLargerThanTheRangeBouncesBetweenTheEnds) {
    FxScopedDenormalFlush flush;
    FxHarness fx(25);
    Plain(fx, 0, 5, 100);  // r = 25, top 800; steps of 1,007
    fx.Settle(20000);
    const std::vector<double> d = SweptDelay(fx, &FxStereo::left, 30000);
    // The position alternates 0 and the top, so the smoothed sweep sits near the middle.
    EXPECT_GT(MinOf(d), 2.0 + 0.41 * 12.5 - 1.5);
    EXPECT_LT(MaxOf(d), 2.0 + 0.41 * 12.5 + 1.5);
}

TEST(Flanger, ResonanceFeedsTheTapBackUnnegated) {
    FxScopedDenormalFlush flush;
    FxHarness fx(25);
    Plain(fx, 50, 100, 0);
    fx.SetParam(FxFlangerParam::Resonance, 85);
    const double fb = 0.85 * (495.0 / 512.0) * (495.0 / 512.0);
    EXPECT_FLOAT_EQ(static_cast<CVxfxFIXDLY2Dsp&>(fx.Effect()).State().feedback[0], static_cast<float>(fb));
    fx.Settle(4096);
    FxStereo out = fx.Render(FxImpulse(1024, 0.5f));
    EXPECT_NEAR(out.left[404] / out.left[202], fb, 1e-3);
}

struct MixCase {
    int outputMix;
    double direct;  // expected output at the impulse, per unit input
    double echo;    // expected output at the tap, per unit input
};

class FlangerOutputMix : public ::testing::TestWithParam<MixCase> {
  protected:
    FxScopedDenormalFlush flush_;
};

TEST_P(FlangerOutputMix, SignedBlendOfEqualisedInputAndTap) {
    FxHarness fx(25);
    Plain(fx, 50, 100, 0);
    fx.SetParam(FxFlangerParam::OutputMix, GetParam().outputMix);
    fx.Settle(4096);
    FxStereo out = fx.Render(FxImpulse(1024, 1.0f));
    EXPECT_NEAR(out.left[0], GetParam().direct, 2e-3);
    EXPECT_NEAR(out.left[202], GetParam().echo, 2e-3);
}

// 4 g0 x ((511/512 - |m|) y + m tap) with y = x / 4: direct (511/512 - |m|) 511/512, echo m 511/512.
constexpr double kU2 = kFxUnity * kFxUnity;
INSTANTIATE_TEST_SUITE_P(Blends, FlangerOutputMix,
                         ::testing::Values(MixCase{0, kU2, 0.0},
                                           MixCase{-10, kFxUnity*(kFxUnity - kU2), -kU2* kFxUnity},
                                           MixCase{5, kFxUnity*(kFxUnity - 0.5 * kFxUnity), 0.5 * kU2}));

TEST(Flanger, FootswitchWithEffectSwitchOffLeavesOnlyTheEqualisedInput) {
    FxScopedDenormalFlush flush;
    FxHarness fx(25);
    Plain(fx, 50, 100, 0);
    fx.SetParam(FxFlangerParam::Footswitch, 1);
    fx.SetEffectSwitch(false);
    fx.Settle(4096);
    FxStereo out = fx.Render(FxImpulse(1024, 1.0f));
    EXPECT_NEAR(out.left[0], kU2, 2e-3);
    EXPECT_LT(FxPeak(out.left, 1), 1e-4f);
}

TEST(Flanger, CrossoverFlangerTapsReadTheOtherLine) {
    FxScopedDenormalFlush flush;
    FxHarness fx(27);
    Plain(fx, 50, 100, 0);
    // Its default slot 2 (source 5, amount -15) would hold the sweep at the top: clear it.
    SetParams(fx, {{FxModSourceParam(1), 0}, {FxModAmountParam(1), 0}});
    fx.Settle(40000);
    FxStereo in = FxImpulse(1024, 1.0f);
    for (float& v : in.right) v = 0.0f;
    FxStereo out = fx.Render(in);
    EXPECT_NEAR(out.right[202], kU2 * kFxUnity, 2e-3);
    EXPECT_LT(std::fabs(out.left[202]), 1e-4f);
}

}  // namespace
