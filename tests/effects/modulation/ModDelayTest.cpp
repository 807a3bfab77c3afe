// Chorus or flanger with stereo delay (types 37, 38): read offsets and delays from impulse
// responses, the "DRY/WET" balance, the freeze of "FSW SAMPLE", the mono sum at the input and the
// modulated feedback of type 38.

#include <gtest/gtest.h>

#include "ModTestSupport.h"
#include "effects/FxModDelayFamily.h"

using namespace fxmod;

namespace {

// No sweep, no feedback, flat EQ, 10 ms chorus delay (read 313 samples back), 100 ms stereo delay.
void Plain(FxHarness& fx, int dryWet) {
    SetParams(fx, {{FxModDelayParam::ChoDelayTime, 10},
                   {FxModDelayParam::LfoDepth, 0},
                   {FxModDelayParam::Feedback, 0},
                   {FxModDelayParam::DryWet, dryWet},
                   {FxModDelayParam::DelayTime, 100},
                   {FxModDelayParam::FswSample, 0},
                   {FxModDelayParam::DelayFeedback, 0},
                   {FxModDelayParam::LowEq, 0},
                   {FxModDelayParam::HighEq, 0}});
}

constexpr size_t kChorusTap = 313;   // truncate(10 x 31.25) + 1
constexpr size_t kStereoTap = 3126;  // truncate(100 x 31.25) + 1
constexpr double kY = 0.25;          // the equalised sum of a unit impulse on both inputs at 0.5

TEST(ModDelay, ChorusDelayZeroReadsOneSampleBack) {
    FxScopedDenormalFlush flush;
    for (int type : {37, 38}) {
        FxHarness fx(type);
        Plain(fx, 0);
        fx.SetParam(FxModDelayParam::ChoDelayTime, 0);
        fx.Settle(4096);
        FxStereo out = fx.Render(FxImpulse(64, 0.5f));
        // Modulated output: tap (the equalised sum one sample late) plus (37) or minus (38) the sum now.
        const double w = kFxUnity * kFxUnity * kY;
        EXPECT_NEAR(out.left[0], type == 37 ? w : -w, 2e-3) << type;
        EXPECT_NEAR(out.left[1], w, 2e-3) << type;
        EXPECT_LT(FxPeak(out.left, 2), 1e-4f) << type;
    }
}

struct BalanceCase {
    int dryWet;
    double delayShare;  // weight of the stereo delay taps
};

class ModDelayBalance : public ::testing::TestWithParam<BalanceCase> {
  protected:
    FxScopedDenormalFlush flush_;
};

TEST_P(ModDelayBalance, DryWetSharesModulatedAndDelayedSignal) {
    FxHarness fx(37);
    Plain(fx, GetParam().dryWet);
    fx.Settle(4096);
    FxStereo out = fx.Render(FxImpulse(4000, 0.5f));
    const double m = GetParam().delayShare;
    const double c = kFxUnity * kY;  // the modulated output's first part, at full weight
    EXPECT_NEAR(out.left[0], (kFxUnity - m) * c, 2e-3);
    EXPECT_NEAR(out.left[kChorusTap], (kFxUnity - m) * c, 2e-3);
    // The stereo delay holds the modulated output (511/512 of it with the freeze ramp open).
    EXPECT_NEAR(out.right[kStereoTap], m * kFxUnity * c, 2e-3);
    EXPECT_NEAR(out.right[kStereoTap + kChorusTap], m * kFxUnity * c, 2e-3);
}

INSTANTIATE_TEST_SUITE_P(Balances, ModDelayBalance,
                         ::testing::Values(BalanceCase{0, 0.0}, BalanceCase{100, kFxUnity},
                                           BalanceCase{50, 0.5}, BalanceCase{30, FxMixCurve[3]}));

TEST(ModDelay, FootswitchFreezesTheStereoDelay) {
    FxScopedDenormalFlush flush;
    FxHarness fx(37);
    Plain(fx, 100);  // only the stereo delay taps reach the output
    fx.SetParam(FxModDelayParam::FswSample, 1);
    fx.SetEffectSwitch(true);
    fx.Settle(4096);
    fx.Render(FxImpulse(1000, 0.5f));
    // Switch off: the freeze ramp closes long before the first echo comes round at 3,126.
    fx.SetEffectSwitch(false);
    fx.Settle(2000);
    // New input no longer enters; the held echoes (the equalised sum and the chorus tap 313 later)
    // repeat every 3,126 samples at 511/512.
    FxStereo out = fx.Render(FxNoise(4 * kStereoTap, 0.5f, 5));
    const size_t echo = kStereoTap - 3000;
    std::vector<float> peaks;
    for (int k = 0; k < 3; ++k) peaks.push_back(out.left[echo + k * kStereoTap]);
    ASSERT_GT(std::fabs(peaks[0]), 0.1f);
    EXPECT_NEAR(peaks[1] / peaks[0], kFxUnity, 1e-3);
    EXPECT_NEAR(peaks[2] / peaks[1], kFxUnity, 1e-3);
    EXPECT_NEAR(out.left[echo + kChorusTap + kStereoTap] / out.left[echo + kChorusTap], kFxUnity, 1e-3);
    // Away from the held echoes the output stays silent although the input is loud noise.
    EXPECT_LT(FxPeak(out.left, echo + kChorusTap + 2, echo + kStereoTap - 2), 1e-3f);
}

TEST(ModDelay, FedByTheSumOfTheInputs) {
    FxScopedDenormalFlush flush;
    FxStereo mono = FxNoise(8192, 0.4f, 4);
    mono.right = mono.left;
    FxStereo split = mono;
    for (size_t i = 0; i < split.size(); ++i) {
        split.left[i] = 1.5f * mono.left[i];
        split.right[i] = 0.5f * mono.left[i];
    }
    FxHarness a(37), b(37);
    a.Settle(4096);
    b.Settle(4096);
    FxStereo oa = a.Render(mono), ob = b.Render(split);
    // Only the dry part (511/512 - wet level) x input differs, and the wet level sits at 511/512.
    for (size_t i = 0; i < mono.size(); ++i) {
        ASSERT_NEAR(oa.left[i], ob.left[i], 1e-4) << i;
        ASSERT_NEAR(oa.right[i], ob.right[i], 1e-4) << i;
    }
}

TEST(ModDelay, FlangerDefaultFeedbackRecirculatesTheModulatedLine) {
    FxScopedDenormalFlush flush;
    FxHarness fx(38);
    const double fb = -0.9 * (495.0 / 512.0) * (495.0 / 512.0);
    EXPECT_NEAR(static_cast<CVxfxMODDLYDsp&>(fx.Effect()).State().modFeedback[0], fb, 1e-6);
    SetParams(
        fx,
        {{FxModDelayParam::ChoDelayTime, 10}, {FxModDelayParam::LfoDepth, 0}, {FxModDelayParam::DryWet, 0}});
    fx.Settle(4096);
    FxStereo out = fx.Render(FxImpulse(2000, 0.5f));
    EXPECT_NEAR(out.left[2 * kChorusTap] / out.left[kChorusTap], fb, 2e-3);
    EXPECT_NEAR(out.left[3 * kChorusTap] / out.left[2 * kChorusTap], fb, 2e-3);
}

TEST(ModDelay, TriangleSweepsTheTapsAQuarterCycleApartWithinTheDepth) {
    FxScopedDenormalFlush flush;
    FxHarness fx(37);
    Plain(fx, 0);
    SetParams(fx, {{FxModDelayParam::LfoDepth, 100}, {FxModDelayParam::LfoRate, 60}});
    // Impulses every 700 samples: the modulated tap lands 313 .. 313 + 251 samples later.
    FxStereo in;
    in.resize(700 * 40);
    for (size_t i = 0; i < in.size(); i += 700) in.left[i] = 1.0f;
    FxStereo out = fx.Render(in);
    double lo = 1e9, hi = 0.0;
    for (size_t at = 700 * 2; at + 700 <= out.size(); at += 700) {
        double sum = 0.0, weighted = 0.0;
        for (size_t i = at + 300; i < at + 600; ++i) {
            sum += out.left[i];
            weighted += static_cast<double>(i - at) * out.left[i];
        }
        const double d = weighted / sum;
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    EXPECT_GE(lo, kChorusTap - 0.5);
    EXPECT_LE(hi, kChorusTap + 256.0 * kFxUnity * 504.0 / 512.0 + 0.5);
    EXPECT_GT(hi - lo, 200.0);
}

}  // namespace
