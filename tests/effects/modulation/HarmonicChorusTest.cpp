// Stereo harmonic chorus (type 24): the high band that the taps carry, measured against the split
// filter for both ends of the split table; the fixed taps at depth 0 (one more sample on the left
// line for the right sweep); the stepped, doubly smoothed LFO; the footswitch.

#include <gtest/gtest.h>

#include "ModTestSupport.h"
#include "effects/CVxfx024Dsp.h"

using namespace fxmod;

namespace {

// Depth 0 (no after-touch), left taps at `leftMs`, right-sweep taps far away.
void Fixed(FxHarness& fx, int leftMs, int rightMs, int split) {
    SetParams(fx, {{FxHarmonicChorusParam::Footswitch, 0},
                   {FxHarmonicChorusParam::DelayLeft, leftMs},
                   {FxHarmonicChorusParam::DelayRight, rightMs},
                   {FxHarmonicChorusParam::LfoDepth, 0},
                   {FxHarmonicChorusParam::SplitPoint, split}});
}

// The high band per unit input: 1/2 x (1 - 511/512 z^-1)(1 - c k) / (1 + c k z^-1), k = 495/512.
double HighBand(double c, double w) {
    const double k = 495.0 / 512.0;
    const std::complex<double> z1 = std::polar(1.0, -w);
    const double u = kFxUnity;
    return std::abs(0.5 * (1.0 - u * z1) * (1.0 - c * k) / (1.0 + c * k * z1));
}

class HarmonicSplit : public ::testing::TestWithParam<int> {
  protected:
    FxScopedDenormalFlush flush_;
};

TEST_P(HarmonicSplit, TapsCarryTheHighBandOfTheSplitTable) {
    FxHarness fx(24);
    Fixed(fx, 10, 500, GetParam());
    fx.Settle(4096);
    FxStereo out = fx.Render(FxImpulse(8192, 1.0f));
    // Tap 1 (left line, 312 + 1 samples back) alone from 313 on: its spectrum is the high band's.
    constexpr size_t kN = 4096;
    std::vector<std::complex<double>> a(kN);
    for (size_t i = 0; i < kN; ++i) a[i] = out.left[313 + i];
    Fft(a);
    const double c = FxSplitTable[GetParam()];
    for (size_t k = 8; k < kN / 2; k += 8) {
        const double w = 2.0 * M_PI * static_cast<double>(k) / kN;
        ASSERT_NEAR(std::abs(a[k]), kFxUnity * HighBand(c, w), 0.01) << "bin " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(SplitPoints, HarmonicSplit, ::testing::Values(0, 1, 9, 18));

TEST(HarmonicChorus, SplitTableEnds) {
    EXPECT_FLOAT_EQ(FxSplitTable[0], -511.0f / 512.0f);
    EXPECT_FLOAT_EQ(FxSplitTable[18], 118.0f / 512.0f);
}

// Low band plus high band give back the input (the crossover sums flat) before any tap arrives.
TEST(HarmonicChorus, BandsSumToTheInput) {
    FxScopedDenormalFlush flush;
    FxHarness fx(24);
    Fixed(fx, 500, 500, 9);
    fx.Settle(4096);
    FxStereo in = FxNoise(8192, 0.4f, 12);
    FxStereo out = fx.Render(in);
    const std::vector<double> h = TransferMagnitude(in.left, out.left, 0, 1024);
    for (size_t k = 2; k < h.size() - 2; ++k) ASSERT_NEAR(h[k], kFxUnity, 0.02) << k;
}

TEST(HarmonicChorus, RightSweepTapsUseOneMoreSampleOnTheLeftLine) {
    FxScopedDenormalFlush flush;
    FxHarness fx(24);
    Fixed(fx, 500, 10, 18);
    fx.Settle(4096);
    FxStereo out = fx.Render(FxImpulse(1024, 1.0f));
    // The high band's response starts with 1/2 (1 - c k); tap 3 reads the left line 312 + 2 back,
    // tap 4 the right line 312 + 1 back.
    const double first = 0.5 * (1.0 - FxSplitTable[18] * 495.0 / 512.0) * kFxUnity;
    EXPECT_NEAR(out.left[314], first, 2e-3);
    EXPECT_LT(FxPeak(out.left, 8, 314), 1e-4f);
    EXPECT_NEAR(out.right[313], first, 2e-3);
    EXPECT_LT(FxPeak(out.right, 8, 313), 1e-4f);
}

// Energy centroid of a tap's response in [from, to) relative to `origin`.
double EnergyCentroid(const std::vector<float>& x, size_t origin, size_t from, size_t to) {
    double sum = 0.0, weighted = 0.0;
    for (size_t i = from; i < to; ++i) {
        const double e = static_cast<double>(x[i]) * x[i];
        sum += e;
        weighted += e * static_cast<double>(i - origin);
    }
    return weighted / sum;
}

TEST(HarmonicChorus, SteppedLfoIsSmoothedIntoAGlidingTriangle) {
    FxScopedDenormalFlush flush;
    FxHarness fx(24);
    // Tap 3 (right sweep, also on the left line) lands 1,377 .. 1,633 samples later: outside the
    // windows read below, as tap 1 (313 .. 569) is inside.
    Fixed(fx, 10, 44, 18);
    SetParams(fx, {{FxHarmonicChorusParam::LfoDepth, 100}, {FxHarmonicChorusParam::LfoRate, 40}});
    // Rate 40: 53 phase units every 95 samples, a cycle of 32,768 units = 58,735 samples.
    const double period = 32768.0 / FxLfoRateIncrement(40) * 95.0;
    constexpr size_t kSpacing = 700;
    fx.Settle(20000);  // the sweeps start from 0 and glide to the LFO first
    FxStereo in;
    in.resize(kSpacing * 200);
    for (size_t i = 0; i < in.size(); i += kSpacing) in.left[i] = 1.0f;
    FxStereo out = fx.Render(in);
    std::vector<double> d;
    for (size_t at = 0; at + kSpacing <= out.size(); at += kSpacing)
        d.push_back(EnergyCentroid(out.left, at, at + 300, at + 650));
    double lo = 1e9, hi = -1e9, step = 0.0;
    size_t top = 0;
    for (size_t k = 1; k < d.size(); ++k) {
        step = std::max(step, std::fabs(d[k] - d[k - 1]));
        if (d[k] < lo) lo = d[k];
        if (d[k] > hi) {
            hi = d[k];
            top = k;
        }
    }
    // The sweep spans the depth (255.5 samples) less the corners the smoothing (a lag of about 1,650
    // samples) rounds off, and moves by at most what the triangle does in 700 samples
    // (2 x 255.5 / period x 700, about 6): no steps of the coarse phase show through.
    EXPECT_LE(hi - lo, 255.5);
    EXPECT_GT(hi - lo, 255.5 - 2.0 * (2.0 * 255.5 / period) * 1650.0);
    EXPECT_LT(step, 2.0 * 255.5 / period * kSpacing + 1.0);
    // The lowest delay comes half a cycle after the highest.
    size_t bottom = 0;
    double best = 1e9;
    for (size_t k = top; k < d.size(); ++k)
        if (d[k] < best) {
            best = d[k];
            bottom = k;
        }
    EXPECT_NEAR(static_cast<double>(bottom - top) * kSpacing, 0.5 * period, 2.0 * kSpacing);
}

TEST(HarmonicChorus, FootswitchWithEffectSwitchOffSetsTheMixToZero) {
    ExpectFootswitchMutesToDry(24, FxHarmonicChorusParam::Footswitch);
}

}  // namespace
