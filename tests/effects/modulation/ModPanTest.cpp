// Modulated pans (types 34, 35): a constant left-only input makes the right output trace the bell
// LFO, so the LFO rate, its shape from the table, the depth and blend settings and the quadrature
// offset of type 35 are all read off the rendered output.

#include <gtest/gtest.h>

#include "ModTestSupport.h"
#include "effects/FxLfoTables.h"
#include "effects/FxModPanFamily.h"

using namespace fxmod;

namespace {

// DC 0.5 on the left, nothing on the right.
FxStereo LeftOnly(size_t frames, float level = 0.5f) {
    FxStereo s;
    s.resize(frames);
    for (float& v : s.left) v = level;
    return s;
}

// Start of each rising crossing of half the peak, after `from`.
std::vector<size_t> RisingCrossings(const std::vector<float>& x, float level, size_t from) {
    std::vector<size_t> at;
    for (size_t i = from + 1; i < x.size(); ++i)
        if (x[i - 1] < level && x[i] >= level) at.push_back(i);
    return at;
}

class PanRate : public ::testing::TestWithParam<int> {
  protected:
    FxScopedDenormalFlush flush_;
};

// One LFO cycle is 2^20 / increment samples.
TEST_P(PanRate, RightOutputFollowsTheBellAtTheTableRate) {
    const int rate = GetParam();
    const double period = static_cast<double>(kFxLfoCycle) / FxLfoRateIncrement(rate);
    FxHarness fx(34);
    fx.SetParam(FxModPanParam::LfoRate, rate);
    fx.Settle(4096);
    FxStereo out = fx.Render(LeftOnly(static_cast<size_t>(period * 4.5) + 4096));
    const float peak = FxPeak(out.right, 4096);
    const std::vector<size_t> up = RisingCrossings(out.right, 0.5f * peak, 4096);
    ASSERT_GE(up.size(), 3u);
    const double measured = static_cast<double>(up.back() - up.front()) / static_cast<double>(up.size() - 1);
    EXPECT_NEAR(measured, period, 2.0 + period * 0.001);
}

INSTANTIATE_TEST_SUITE_P(Rates, PanRate, ::testing::Values(50, 70, 85, 100));

TEST(ModPan, RateTableSpansAbout0Point03To30Hz) {
    EXPECT_NEAR(FxLfoRateIncrement(1) * 31250.0 / kFxLfoCycle, 0.0298, 0.0001);
    EXPECT_NEAR(FxLfoRateIncrement(100) * 31250.0 / kFxLfoCycle, 30.01, 0.01);
    for (int r = 2; r <= 100; ++r) EXPECT_GT(FxLfoRateIncrement(r), FxLfoRateIncrement(r - 1));
}

// At full depth and full blend the crossfade is 511/512 x 511/512 x bell: with yR = 0 the right
// output is 4 x 0.25 x 0.5 x m x bell (the two shelving sections pass 1/2 each).
TEST(ModPan, CrossfadeTracesTheBellWaveform) {
    FxScopedDenormalFlush flush;
    FxHarness fx(34);
    fx.SetParam(FxModPanParam::LfoRate, 100);  // 1007 per sample: 1,041.3 samples per cycle
    fx.Settle(8192);
    FxStereo out = fx.Render(LeftOnly(4096));
    const double m = kFxUnity * kFxUnity;
    const double scale = kFxUnity * 4.0 * 0.25 * 0.5 * m;
    // Find where the bell leaves zero in the right output, then compare a whole cycle with the
    // table read at the matching phase.
    size_t start = 0;
    while (start < 2048 && !(out.right[start] == 0.0f && out.right[start + 1] != 0.0f)) ++start;
    ASSERT_LT(start, 2048u);
    // The accumulator's phase at `start` lies within two table steps of the turn-over: search it.
    double bestError = 1e9;
    uint32_t bestPhase = 0;
    for (uint32_t p0 = 0; p0 < 8192u * 2u; p0 += 7u) {
        double err = 0.0;
        uint32_t ph = (1u << 20) - 8192u + p0;
        for (size_t i = start; i < start + 1000; i += 10) {
            const uint32_t q = ph + static_cast<uint32_t>(1007 * (i - start));
            const double b = FxLfoRead(FxLfoWave::kBell, FxLfoIndex(q), FxLfoFraction(q));
            err += std::fabs(out.right[i] - scale * b);
        }
        if (err < bestError) {
            bestError = err;
            bestPhase = ph;
        }
    }
    double worst = 0.0;
    for (size_t i = start; i < start + 1040; ++i) {
        const uint32_t q = bestPhase + static_cast<uint32_t>(1007 * (i - start));
        const double b = FxLfoRead(FxLfoWave::kBell, FxLfoIndex(q), FxLfoFraction(q));
        worst = std::max(worst, std::fabs(out.right[i] - scale * b));
    }
    EXPECT_LT(worst, 0.002);
    EXPECT_NEAR(FxPeak(out.right), scale * 511.0 / 512.0, 0.002);
    // The left output loses what the right gains: together they keep the input's 0.5 x 511/512.
    for (size_t i = start; i < start + 1040; ++i)
        ASSERT_NEAR(out.left[i] + out.right[i], 0.5 * kFxUnity * kFxUnity, 0.002);
}

struct DepthCase {
    int dryWet;
    int depth;
    double expectedPeak;  // right output peak for the left-only input
};

class PanDepth : public ::testing::TestWithParam<DepthCase> {
  protected:
    FxScopedDenormalFlush flush_;
};

TEST_P(PanDepth, PeakCrossfadeIsBlendTimesDepthTable) {
    FxHarness fx(34);
    SetParams(fx, {{FxModPanParam::DryWet, GetParam().dryWet},
                   {FxModPanParam::LfoDepth, GetParam().depth},
                   {FxModPanParam::LfoRate, 100}});
    fx.Settle(8192);
    FxStereo out = fx.Render(LeftOnly(4096));
    EXPECT_NEAR(FxPeak(out.right), GetParam().expectedPeak, 0.002);
}

// 0.5 x 511/512 (wet path) x blend x depth x 511/512 (bell top).
constexpr double kTop = 0.5 * kFxUnity * kFxUnity;
INSTANTIATE_TEST_SUITE_P(Settings, PanDepth,
                         ::testing::Values(DepthCase{11, 10, kTop* kFxUnity}, DepthCase{11, 0, 0.0},
                                           DepthCase{1, 10, 0.0}, DepthCase{6, 10, kTop * 0.5 * kFxUnity},
                                           DepthCase{11, 5, kTop * 0.5},
                                           DepthCase{11, 1, kTop * 52.0 / 512.0}));

TEST(ModPan, DepthZeroPassesTheEqualisedInputWithoutMovement) {
    FxScopedDenormalFlush flush;
    FxHarness fx(34);
    SetParams(fx, {{FxModPanParam::LfoDepth, 0}, {FxModPanParam::LfoRate, 100}});
    fx.Settle(8192);
    FxStereo in = FxNoise(4096, 0.5f, 3);
    FxStereo out = fx.Render(in);
    // Flat shelves pass 1/2 each, made up by the effect gain 4: the input at 511/512.
    for (size_t i = 16; i < in.size(); ++i) {
        ASSERT_NEAR(out.left[i], kFxUnity * in.left[i], 2e-3);
        ASSERT_NEAR(out.right[i], kFxUnity * in.right[i], 2e-3);
    }
}

TEST(ModPan, MonoInputIsNotMovedByTheLfo) {
    FxScopedDenormalFlush flush;
    FxHarness fx(35);
    fx.SetParam(FxModPanParam::LfoRate, 100);
    fx.Settle(8192);
    FxStereo in = FxSine(300.0, 4096);
    in.right = in.left;
    FxStereo out = fx.Render(in);
    for (size_t i = 16; i < in.size(); ++i) ASSERT_NEAR(out.left[i], kFxUnity * in.left[i], 2e-3);
}

// Type 35's right crossfade follows the LFO a quarter cycle later than type 34's.
TEST(ModPan, QuadratureModPeaksAQuarterCycleApart) {
    FxScopedDenormalFlush flush;
    const double period = static_cast<double>(kFxLfoCycle) / FxLfoRateIncrement(100);
    std::vector<float> traces[2];
    for (int k = 0; k < 2; ++k) {
        FxHarness fx(34 + k);
        fx.SetParam(FxModPanParam::LfoRate, 100);
        // Right-only input, so the left output traces the left crossfade.
        FxStereo in;
        in.resize(4096);
        for (float& v : in.right) v = 0.5f;
        FxStereo out = fx.Render(in);
        FxStereo lin = LeftOnly(4096);
        FxHarness fx2(34 + k);
        fx2.SetParam(FxModPanParam::LfoRate, 100);
        FxStereo out2 = fx2.Render(lin);
        // Left crossfade (from the right-only render) against right crossfade (from the left-only one).
        const std::vector<size_t> a = RisingCrossings(out.left, 0.1f, 1024);
        const std::vector<size_t> b = RisingCrossings(out2.right, 0.1f, 1024);
        ASSERT_FALSE(a.empty());
        ASSERT_FALSE(b.empty());
        double lag = static_cast<double>(b.front()) - static_cast<double>(a.front());
        while (lag < 0) lag += period;
        if (k == 0) {
            EXPECT_NEAR(lag, 0.0, 2.0);
        } else {
            // The right index runs 32 steps ahead, so its bell rises a quarter cycle earlier.
            EXPECT_NEAR(lag, 0.75 * period, 3.0);
        }
    }
}

}  // namespace
