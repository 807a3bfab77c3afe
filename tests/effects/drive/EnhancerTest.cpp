// Stereo enhancer (type 28): level with the density path off, the comb length, the cross-feed
// width and delay.

#include <cmath>

#include "DriveTestKit.h"

using namespace drive_test;

namespace {

// Flat equaliser, no cross-feed, full mix.
void MakePlain(FxHarness& fx, int dryWet, int density, int hotSpot) {
    fx.SetParam(20, dryWet);
    fx.SetParam(21, density);
    fx.SetParam(22, hotSpot);
    fx.SetParam(23, 0);
    fx.SetParam(24, 0);
    fx.SetParam(25, 0);
    fx.SetParam(26, 0);
    fx.SetParam(3, 100);
    fx.Settle(4096);
}

}  // namespace

// "DRY/WET" 1 (m = 0): the output is the equalised input at full level, 4 * 511/512 * y2, so with a
// flat equaliser the level is unchanged at every frequency.
TEST_F(DriveTest, EnhancerWithoutDensityKeepsTheLevel) {
    for (double hz : {100.0, 1000.0, 5000.0}) {
        FxHarness fx(28);
        MakePlain(fx, 1, 80, 5);
        FxStereo out = fx.Render(FxSine(hz, 16384, 0.3f));
        EXPECT_NEAR(FxToDb(TailToneAmplitude(out.left, hz, 8192) / 0.3), 0.0, 0.1) << hz << " Hz";
        EXPECT_NEAR(FxToDb(TailToneAmplitude(out.right, hz, 8192) / 0.3), 0.0, 0.1) << hz << " Hz";
    }
}

// "HARMONIC DENSITY" 0 with full "DRY/WET": v = D - y2, so the enhanced signal is the input h
// samples ago ("HOT SPOT").
TEST_F(DriveTest, EnhancerCombLengthIsTheHotSpot) {
    for (int h : {1, 5, 20}) {
        FxHarness fx(28);
        MakePlain(fx, 11, 0, h);
        FxStereo out = fx.Render(FxImpulse(64, 0.5f));
        float best = 0.0f;
        long at = -1;
        for (size_t i = 1; i < out.size(); ++i) {
            if (std::fabs(out.left[i]) > best) {
                best = std::fabs(out.left[i]);
                at = static_cast<long>(i);
            }
        }
        EXPECT_EQ(at, h);
        EXPECT_NEAR(best, 0.5 * 0.998 * 0.998, 0.01);
    }
}

// "STEREO WIDTH" 0: no cross-feed. Otherwise the other channel's enhanced signal, "DELAY" samples
// late ("DELAY" 0: the same instant), is subtracted.
TEST_F(DriveTest, EnhancerCrossFeedWidthAndDelay) {
    {
        FxHarness fx(28);
        MakePlain(fx, 6, 80, 3);
        FxStereo in = FxNoise(4096, 0.5f, 2);
        std::fill(in.right.begin(), in.right.end(), 0.0f);
        EXPECT_EQ(FxPeak(fx.Render(in).right), 0.0f);
    }
    for (int delay : {0, 25, 100}) {
        FxHarness fx(28);
        MakePlain(fx, 1, 0, 1);
        fx.SetParam(23, 100);
        fx.SetParam(24, delay);
        FxStereo in = FxImpulse(256, 0.5f);
        std::fill(in.right.begin(), in.right.end(), 0.0f);
        FxStereo out = fx.Render(in);
        EXPECT_EQ(FxFirstAbove(out.right, 0.05f, 0), delay);
        // The cross-feed is subtracted.
        EXPECT_LT(out.right[delay], -0.4f);
    }
}
