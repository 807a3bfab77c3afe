// Phasers (types 31, 32) and the delay with phaser (type 45): with the sweep standing still the
// response measured from noise matches the all-pass chain's, notch for notch; plus the sweep's
// reach, the mirrored right sweep of type 32, feedback, dry/wet, footswitch and the delay side of 45.

#include <gtest/gtest.h>

#include "ModTestSupport.h"
#include "effects/CVxfx045Dsp.h"
#include "effects/FxPhaserFamily.h"

using namespace fxmod;

namespace {

constexpr size_t kFft = 1024;
constexpr size_t kFineFft = 2048;  // the twelve-section chain turns its phase faster

double BinOmega(size_t k, size_t n = kFft) {
    return 2.0 * M_PI * static_cast<double>(k) / static_cast<double>(n);
}

// Phaser 31/32 output per unit input: 511/512 (phased x 1/8 x chain + direct), the chain being three
// inverting sections -(a + z^-1) / (1 + a z^-1).
double PhaserResponse(double a, int dryWet, double w) {
    const double m = FxMixCurve[std::abs(dryWet)];
    const double phased = (dryWet < 0 ? -8.0 : 8.0) * m;
    const std::complex<double> chain = -std::pow(AllPass(a, w), 3);
    return std::abs(static_cast<double>(kFxUnity) * (phased * 0.125 * chain + (kFxUnity - m)));
}

// Static phaser: rate 0 (no sweep, no depth), no feedback, centre c: coefficient -(100 - c) / 100.
void StaticPhaser(FxHarness& fx, int centre, int dryWet) {
    SetParams(fx, {{FxPhaserParam::DryWet, dryWet},
                   {FxPhaserParam::Footswitch, 0},
                   {FxPhaserParam::Center, centre},
                   {FxPhaserParam::LfoRate, 0},
                   {FxPhaserParam::Feedback, 0}});
}

struct StaticCase {
    int centre;
    int dryWet;
};

class PhaserStatic : public ::testing::TestWithParam<StaticCase> {
  protected:
    FxScopedDenormalFlush flush_;
};

TEST_P(PhaserStatic, ResponseAndNotchesMatchTheAllPassChain) {
    const StaticCase& c = GetParam();
    FxHarness fx(31);
    StaticPhaser(fx, c.centre, c.dryWet);
    fx.Settle(4096);
    FxStereo in = FxNoise(65536, 0.4f, 5);
    FxStereo out = fx.Render(in);
    const std::vector<double> h = TransferMagnitude(in.left, out.left, 1024, kFft);
    const double a = -(100 - c.centre) / 100.0;
    std::vector<double> expected(h.size());
    for (size_t k = 0; k < h.size(); ++k) expected[k] = PhaserResponse(a, c.dryWet, BinOmega(k));
    for (size_t k = 2; k < h.size() - 2; ++k) ASSERT_NEAR(h[k], expected[k], 0.02) << "bin " << k;
    // The notch of the mix (the chain's phase a full turn from the input's) sits where predicted.
    const std::vector<size_t> want = Notches(expected, 2, kFft / 2 - 2, 0.2);
    const std::vector<size_t> got = Notches(h, 2, kFft / 2 - 2, 0.2);
    ASSERT_EQ(got.size(), want.size());
    for (size_t n = 0; n < want.size(); ++n)
        EXPECT_NEAR(static_cast<double>(got[n]), static_cast<double>(want[n]), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Settings, PhaserStatic,
                         ::testing::Values(StaticCase{50, 5}, StaticCase{80, 5}, StaticCase{20, 5},
                                           StaticCase{50, -5}, StaticCase{70, 10}, StaticCase{50, 0},
                                           StaticCase{50, 8}, StaticCase{50, -10}));

TEST(Phaser, DryWetZeroPassesTheDirectSignalOnly) {
    FxScopedDenormalFlush flush;
    FxHarness fx(31);
    StaticPhaser(fx, 50, 0);
    fx.Settle(4096);
    FxStereo in = FxNoise(4096, 0.5f, 2);
    FxStereo out = fx.Render(in);
    for (size_t i = 0; i < in.size(); ++i) ASSERT_NEAR(out.left[i], kFxUnity * kFxUnity * in.left[i], 1e-4);
}

TEST(Phaser, FeedbackIsStoredInverted) {
    FxScopedDenormalFlush flush;
    FxHarness fx(31);
    const auto& s = static_cast<CVxfxPHASERDsp&>(fx.Effect()).State();
    // (511/512) x (495/512) = 0.964908599853515625, exact on the float grid.
    const float full = (511.0f / 512.0f) * (495.0f / 512.0f);
    fx.SetParam(FxPhaserParam::Feedback, 100);
    EXPECT_EQ(s.feedback[0], -full);
    fx.SetParam(FxPhaserParam::Feedback, -100);
    EXPECT_EQ(s.feedback[1], full);
}

TEST(Phaser, FootswitchWithEffectSwitchOffFadesToTheDryInput) {
    ExpectFootswitchMutesToDry(31, FxPhaserParam::Footswitch);
}

// "CENTER" 0 leaves room for the depth: t = 0.9765625 - depth base; "CENTER" 100 gives t = 0.
TEST(Phaser, CentreLeavesRoomForTheDepth) {
    FxScopedDenormalFlush flush;
    FxHarness fx(31);
    auto& e = static_cast<CVxfxPHASERDsp&>(fx.Effect());
    SetParams(fx, {{FxPhaserParam::LfoRate, 10}, {FxPhaserParam::LfoDepth, 30}, {FxPhaserParam::Center, 0}});
    EXPECT_FLOAT_EQ(e.State().centreOffset[0], -(0.9765625f - 0.3f));
    EXPECT_FLOAT_EQ(e.State().lowerBound[0], -(0.9765625f - 0.3f));
    fx.SetParam(FxPhaserParam::Center, 100);
    EXPECT_FLOAT_EQ(e.State().centreOffset[0], 0.0f);
    EXPECT_FLOAT_EQ(e.DepthCeiling(), 0.9765625f);
}

// Rate 0: the sweep stands at the manual offset from modulation slot 2 (value x widened amount / 16).
TEST(Phaser, RateZeroLetsModulationSlot2PositionTheSweep) {
    FxScopedDenormalFlush flush;
    FxHarness fx(31);
    StaticPhaser(fx, 100, 5);  // centre offset 0
    SetParams(fx, {{FxModSourceParam(1), 3}, {FxModAmountParam(1), -8}});
    fx.SetModSourceValue(3, 1.0f);
    fx.Settle(4096);
    FxStereo in = FxNoise(65536, 0.4f, 5);
    FxStereo out = fx.Render(in);
    const std::vector<double> h = TransferMagnitude(in.left, out.left, 1024, kFft);
    const double a = -8.0 * (127.0 / 127.0) * 0.0625 * kFxModScale;  // -0.49609375
    for (size_t k = 2; k < h.size() - 2; ++k) ASSERT_NEAR(h[k], PhaserResponse(a, 5, BinOmega(k)), 0.02) << k;
}

// Type 32 at rate 1 starts at the LFO's lowest point: the left coefficient is c, the right c - depth.
TEST(Phaser, StereoPhaser2MirrorsTheRightSweep) {
    FxScopedDenormalFlush flush;
    FxHarness fx(32);
    SetParams(fx, {{FxPhaserParam::DryWet, 5},
                   {FxPhaserParam::Center, 80},
                   {FxPhaserParam::LfoRate, 1},
                   {FxPhaserParam::LfoDepth, 50},
                   {FxPhaserParam::Feedback, 0}});
    fx.Settle(2048);
    FxStereo in = FxNoise(8192, 0.4f, 8);
    FxStereo out = fx.Render(in);
    const std::vector<double> hl = TransferMagnitude(in.left, out.left, 0, kFft);
    const std::vector<double> hr = TransferMagnitude(in.right, out.right, 0, kFft);
    // One phase step per sample: the triangle is at (2048 + 4096) / 2^19 in the middle of the render.
    const double l = 6144.0 / 524288.0;
    for (size_t k = 2; k < hl.size() - 2; ++k) {
        ASSERT_NEAR(hl[k], PhaserResponse(-0.2 - 0.5 * l, 5, BinOmega(k)), 0.03) << k;
        ASSERT_NEAR(hr[k], PhaserResponse(-0.2 - 0.5 * (1.0 - l), 5, BinOmega(k)), 0.03) << k;
    }
}

TEST(Phaser, SweepMovesTheNotchAtTheLfoRate) {
    FxScopedDenormalFlush flush;
    FxHarness fx(31);
    SetParams(fx, {{FxPhaserParam::DryWet, 5},
                   {FxPhaserParam::Center, 100},
                   {FxPhaserParam::LfoRate, 100},
                   {FxPhaserParam::LfoDepth, 90},
                   {FxPhaserParam::Feedback, 0},
                   {FxModSourceParam(1), 0}});
    fx.Settle(4096);
    // A steady tone is notched twice per LFO cycle as the coefficient sweeps 0 .. -0.9 and back.
    const double hz = 4000.0;
    FxStereo out = fx.Render(FxSine(hz, 1041 * 8, 0.5f));
    std::vector<double> level;
    for (size_t at = 0; at + 64 <= out.size(); at += 32) level.push_back(FxRms(out.left, at, at + 64));
    double lo = 1e9, hi = 0.0;
    for (double v : level) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.3 * hi);
}

// Type 45: the right channel's twelve sections (a + z^-1) / (1 + a z^-1) at half mix.
double DelayPhaserResponse(double a, double w) {
    const std::complex<double> chain = std::pow(AllPass(a, w), 12);
    const double u = kFxUnity;
    return std::abs(u - 0.5 * u + 0.5 * u * chain);
}

class DelayPhaserStatic : public ::testing::TestWithParam<int> {
  protected:
    FxScopedDenormalFlush flush_;
};

TEST_P(DelayPhaserStatic, RightNotchesMatchTwelveAllPassSections) {
    FxHarness fx(45);
    SetParams(fx, {{FxDelayPhaserParam::LfoDepth, 0},
                   {FxDelayPhaserParam::Center, GetParam()},
                   {FxDelayPhaserParam::Feedback, 0}});
    fx.Settle(4096);
    FxStereo in = FxNoise(65536, 0.4f, 6);
    FxStereo out = fx.Render(in);
    const std::vector<double> h = TransferMagnitude(in.right, out.right, 1024, kFineFft);
    const double a = -(100 - GetParam()) / 100.0;
    std::vector<double> expected(h.size());
    for (size_t k = 0; k < h.size(); ++k) expected[k] = DelayPhaserResponse(a, BinOmega(k, kFineFft));
    for (size_t k = 2; k < h.size() - 2; ++k) ASSERT_NEAR(h[k], expected[k], 0.02) << "bin " << k;
    const std::vector<size_t> want = Notches(expected, 2, kFineFft / 2 - 2, 0.2);
    const std::vector<size_t> got = Notches(h, 2, kFineFft / 2 - 2, 0.2);
    ASSERT_EQ(want.size(), 6u);  // twelve sections: six notches below half the rate
    ASSERT_EQ(got.size(), want.size());
    for (size_t n = 0; n < want.size(); ++n)
        EXPECT_NEAR(static_cast<double>(got[n]), static_cast<double>(want[n]), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Centres, DelayPhaserStatic, ::testing::Values(35, 50, 80, 100));

TEST(DelayPhaser, DepthHundredIsLimitedAndOverridesTheCentre) {
    FxScopedDenormalFlush flush;
    FxHarness fx(45);
    SetParams(fx, {{FxDelayPhaserParam::LfoDepth, 100}, {FxDelayPhaserParam::Center, 10}});
    const auto& s = static_cast<CVxfx045Dsp&>(fx.Effect()).State();
    EXPECT_FLOAT_EQ(s.depthTerm, -0.9765625f);
    EXPECT_FLOAT_EQ(s.centreOffset, 0.0f);
}

TEST(DelayPhaser, DryWetOneLeavesTheLeftDryAndTheDelayTimesFitTheLine) {
    FxScopedDenormalFlush flush;
    FxHarness fx(45);
    SetParams(fx, {{FxDelayPhaserParam::DryWet, 1}});
    fx.Settle(4096);
    FxStereo in = FxNoise(2048, 0.5f, 3);
    FxStereo out = fx.Render(in);
    for (size_t i = 0; i < in.size(); ++i) ASSERT_FLOAT_EQ(out.left[i], kFxUnity * in.left[i]);
    for (int ms : {0, 500}) {
        FxHarness d(45);
        SetParams(d, {{FxDelayPhaserParam::DryWet, 11},
                      {FxDelayPhaserParam::DelayTime, ms},
                      {FxDelayPhaserParam::DelayFeedback, 0}});
        d.Settle(4096);
        FxStereo imp = d.Render(FxImpulse(16384, 0.5f));
        const size_t at = ms == 0 ? 1 : 15626;
        EXPECT_NEAR(imp.left[at], 0.5 * kFxUnity * kFxUnity, 1e-3) << ms;
        EXPECT_LT(FxPeak(imp.left, 1, at), 1e-3f) << ms;
    }
}

}  // namespace
