// Chorus family (types 21, 22, 23, 41, 42): the swept delay read back from a slow ramp input
// (its range per LFO shape and depth, its rate), feedback sign, footswitch, crossed routing, the
// plain left delay of types 41/42 and the LFO stop at the rate floor.

#include <gtest/gtest.h>

#include "ModTestSupport.h"
#include "effects/FxChorusFamily.h"

using namespace fxmod;

namespace {

constexpr double kSlope = 1e-4;  // 18,000 samples per ramp
constexpr size_t kGuard = 1000;  // samples after a wrap of the ramp that still see the old ramp

// Chorus settings with flat EQ and no feedback.
void Plain(FxHarness& fx, int delayLeftMs, int delayRightMs, int rate, int depth, int shape) {
    SetParams(fx, {{FxChorusParam::Footswitch, 0},
                   {FxChorusParam::DelayLeft, delayLeftMs},
                   {FxChorusParam::DelayRight, delayRightMs},
                   {FxChorusParam::FeedbackLeft, 0},
                   {FxChorusParam::FeedbackRight, 0},
                   {FxChorusParam::LfoRate, rate},
                   {FxChorusParam::LfoDepth, depth},
                   {FxChorusParam::LfoShape, shape},
                   {FxChorusParam::EqLow, 0},
                   {FxChorusParam::EqHigh, 0}});
}

// Types 21-23 with blend 1/2: out = 4 g0 ((511/512 - 1/2) y + 1/2 tap) with y = x / 4 (two flat
// shelving sections) and g0 = 511/512; the tap is the line (y) read D samples back.
struct SweptDelay {
    std::vector<double> left, right;
};
SweptDelay MeasureSweep(FxHarness& fx, size_t frames, double slope = kSlope, size_t guard = kGuard) {
    fx.Settle(4096);
    FxStereo in = SlowRamp(frames, slope);
    FxStereo out = fx.Render(in);
    SweptDelay d;
    std::vector<double> tap[2];
    for (int ch = 0; ch < 2; ++ch) {
        const std::vector<float>& o = ch == 0 ? out.left : out.right;
        const std::vector<float>& x = ch == 0 ? in.left : in.right;
        tap[ch].resize(o.size());
        for (size_t i = 0; i < o.size(); ++i) {
            const double e = o[i] / (4.0 * kFxUnity);
            const double y = 0.25 * x[i];
            tap[ch][i] = 4.0 * (e - (kFxUnity - 0.5) * y) / 0.5;  // back in input units
        }
    }
    d.left = DelayOfRamp(in.left, tap[0], slope, guard);
    d.right = DelayOfRamp(in.right, tap[1], slope, guard);
    return d;
}

struct ShapeCase {
    int shape;
    int waveOffset;  // base waveform
    double mix;      // weight of the double hump
};

class ChorusShape : public ::testing::TestWithParam<ShapeCase> {
  protected:
    FxScopedDenormalFlush flush_;
};

// The swing spans depth x (the lowest .. highest value of base + mix x double hump).
TEST_P(ChorusShape, SweptDelaySpansTheShapedWaveformTimesDepth) {
    FxHarness fx(21);
    Plain(fx, 10, 10, 60, 100, GetParam().shape);
    const SweptDelay d = MeasureSweep(fx, 40000);
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i < 128; ++i) {
        const double w = FxLfoWaveTable[GetParam().waveOffset + i] +
                         GetParam().mix * FxLfoWaveTable[FxLfoWave::kDoubleHump + i];
        lo = std::min(lo, w);
        hi = std::max(hi, w);
    }
    const double depth = kFxUnity * 256.0;
    const double base = 312 + 1;  // 10 ms
    EXPECT_NEAR(MinOf(d.left), base + std::max(0.0, lo) * depth, 0.6);
    EXPECT_NEAR(MaxOf(d.left), base + hi * depth, 0.6);
    EXPECT_NEAR(MaxOf(d.right), base + hi * depth, 0.6);
    EXPECT_LT(hi, 1.0343);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ChorusShape,
    ::testing::Values(ShapeCase{10, FxLfoWave::kBell, 0.0}, ShapeCase{-11, FxLfoWave::kTriangle, 0.0},
                      ShapeCase{20, FxLfoWave::kBell, 0.3125}, ShapeCase{-21, FxLfoWave::kTriangle, 0.3125},
                      ShapeCase{0, FxLfoWave::kBell, -0.3125}, ShapeCase{-1, FxLfoWave::kTriangle, -0.3125}));

TEST(Chorus, StereoChorusSweepsTheRightHalfACycleLater) {
    FxScopedDenormalFlush flush;
    FxHarness fx(21);
    Plain(fx, 10, 10, 60, 100, 10);
    const SweptDelay d = MeasureSweep(fx, 40000);
    // Where the left swing is at its top the right one is at its bottom, and the other way round.
    for (size_t i = 0; i < d.left.size(); ++i) {
        if (std::isnan(d.left[i])) continue;
        if (d.left[i] > 313 + 254.0) {
            ASSERT_LT(d.right[i], 313 + 2.0) << i;
        }
    }
}

TEST(Chorus, LfoRunsAtTheTableRate) {
    FxScopedDenormalFlush flush;
    FxHarness fx(22);
    Plain(fx, 10, 10, 70, 100, -11);
    const SweptDelay d = MeasureSweep(fx, 40000);
    // Rising crossings of the mid-swing level.
    std::vector<size_t> up;
    const double mid = 313 + 0.5 * 251.0;
    for (size_t i = 1; i < d.left.size(); ++i)
        if (!std::isnan(d.left[i - 1]) && d.left[i - 1] < mid && d.left[i] >= mid) up.push_back(i);
    ASSERT_GE(up.size(), 3u);
    const double period = static_cast<double>(up.back() - up.front()) / static_cast<double>(up.size() - 1);
    EXPECT_NEAR(period, static_cast<double>(kFxLfoCycle) / FxLfoRateIncrement(70), 3.0);
}

// With no swing the tap is the line read exactly truncate(ms x 31.25) + 1 samples back: an impulse
// comes back at that sample and nowhere else.
TEST(Chorus, DelayTimesMapToBaseDelays) {
    FxScopedDenormalFlush flush;
    for (int ms : {0, 10, 500}) {
        FxHarness fx(21);
        Plain(fx, ms, ms, 60, 0, 10);
        fx.Settle(4096);
        FxStereo out = fx.Render(FxImpulse(16384, 0.5f));
        const size_t base = static_cast<size_t>(ms * 31.25) + 1;
        EXPECT_NEAR(out.left[base], 4.0 * kFxUnity * 0.5 * 0.25 * 0.5, 1e-3) << ms;
        EXPECT_LT(FxPeak(out.left, 1, base), 1e-4f) << ms;
        EXPECT_LT(FxPeak(out.left, base + 1), 1e-4f) << ms;
    }
}

TEST(Chorus, RateFloorStopsTheLfo) {
    FxScopedDenormalFlush flush;
    FxHarness fx(21);
    Plain(fx, 10, 10, 1, 100, -11);
    SetParams(fx, {{FxModSourceParam(1), 3}, {FxModAmountParam(1), -15}});
    fx.SetModSourceValue(3, 1.0f);
    EXPECT_EQ(static_cast<CVxfxDLYDsp&>(fx.Effect()).State().increment, 0);
    const SweptDelay held = MeasureSweep(fx, 40000);
    // Without the modulation the same rate moves (slowly: 1/2^20 of a cycle per sample).
    fx.SetModSourceValue(3, 0.0f);
    EXPECT_EQ(static_cast<CVxfxDLYDsp&>(fx.Effect()).State().increment, 1);
    const SweptDelay moving = MeasureSweep(fx, 40000);
    EXPECT_LT(MaxOf(held.left) - MinOf(held.left), 1.5);
    EXPECT_GT(MaxOf(moving.left) - MinOf(moving.left), 10.0);
}

// Impulse response peaks after the direct sound: echo k at k x (base delay).
std::vector<float> EchoPeaks(const std::vector<float>& x, size_t spacing, int count) {
    std::vector<float> peaks;
    for (int k = 1; k <= count; ++k) {
        float best = 0.0f;
        for (size_t i = k * spacing - 2; i <= k * spacing + 2; ++i)
            if (std::fabs(x[i]) > std::fabs(best)) best = x[i];
        peaks.push_back(best);
    }
    return peaks;
}

TEST(Chorus, FeedbackSignIsInverted) {
    FxScopedDenormalFlush flush;
    for (int fb : {100, -100}) {
        FxHarness fx(21);
        Plain(fx, 10, 10, 60, 0, 10);
        fx.SetParam(FxChorusParam::FeedbackLeft, fb);
        EXPECT_FLOAT_EQ(static_cast<CVxfxDLYDsp&>(fx.Effect()).State().feedback[0],
                        fb > 0 ? -kFxUnity : kFxUnity);
        fx.Settle(4096);
        FxStereo out = fx.Render(FxImpulse(2000, 0.5f));
        const std::vector<float> p = EchoPeaks(out.left, 313, 4);
        for (int k = 1; k < 4; ++k) EXPECT_NEAR(p[k] / p[k - 1], fb > 0 ? -kFxUnity : kFxUnity, 0.01) << k;
    }
}

TEST(Chorus, FootswitchWithEffectSwitchOffLeavesOnlyTheEqualisedInput) {
    FxScopedDenormalFlush flush;
    FxHarness fx(21);
    Plain(fx, 10, 10, 60, 50, 10);
    fx.SetParam(FxChorusParam::Footswitch, 1);
    fx.SetEffectSwitch(false);
    fx.Settle(4096);
    FxStereo in = FxImpulse(1000, 0.5f);
    FxStereo out = fx.Render(in);
    EXPECT_NEAR(out.left[0], 0.5 * kFxUnity * kFxUnity, 1e-3);
    EXPECT_LT(FxPeak(out.left, 2), 1e-4);
    // The effect switch on brings the echo back.
    fx.SetEffectSwitch(true);
    fx.Settle(4096);
    out = fx.Render(in);
    EXPECT_GT(FxPeak(out.left, 300), 0.1f);
}

TEST(Chorus, CrossoverChorusExchangesTheEchoes) {
    FxScopedDenormalFlush flush;
    FxHarness fx(23);
    Plain(fx, 10, 20, 60, 0, -11);
    fx.SetParam(FxChorusParam::FeedbackLeft, 50);
    fx.SetParam(FxChorusParam::FeedbackRight, 50);
    fx.Settle(4096);
    FxStereo in = FxImpulse(3000, 0.5f);
    for (float& v : in.right) v = 0.0f;
    FxStereo out = fx.Render(in);
    // The left impulse is heard first on the right (the right tap reads the left line at 20 ms),
    // then back on the left after a further 10 ms (the left tap reads the right line, which took
    // the fed-back right tap).
    const size_t right = 625 + 1, left = right + 313;
    EXPECT_GT(std::fabs(out.right[right]), 0.05f);
    EXPECT_LT(FxPeak(out.left, 2, right), 1e-4f);
    EXPECT_GT(std::fabs(out.left[left]), 0.01f);
}

TEST(DelayChorus, LeftIsAPlainDelayAndRightAModulatedOne) {
    FxScopedDenormalFlush flush;
    FxHarness fx(41);
    SetParams(fx, {{FxChorusParam::DelayMix, 11},
                   {FxChorusParam::DelayLeft, 10},
                   {FxChorusParam::FeedbackLeft, 0},
                   {FxChorusParam::LfoDepth, 100},
                   {FxChorusParam::LfoRate, 100}});
    EXPECT_EQ(fx.GetParam(FxChorusParam::Footswitch), 0);
    const auto& s = static_cast<CVxfxDLYDsp&>(fx.Effect()).State();
    EXPECT_EQ(s.depth[0], 0.0f);
    EXPECT_FLOAT_EQ(s.depth[1], kFxUnity * 256.0f);
    fx.Settle(4096);
    FxStereo out = fx.Render(FxImpulse(2000, 0.5f));
    // DELAY MIX 11: only the tap on the left, exactly 313 samples later.
    EXPECT_LT(std::fabs(out.left[0]), 2e-3f);
    EXPECT_NEAR(out.left[313], 0.5 * kFxUnity * kFxUnity, 2e-3);
}

TEST(DelayChorus, DelayMixFollowsTheMixCurve) {
    FxScopedDenormalFlush flush;
    for (int v : {1, 6, 11}) {
        FxHarness fx(41);
        SetParams(
            fx,
            {{FxChorusParam::DelayMix, v}, {FxChorusParam::DelayLeft, 10}, {FxChorusParam::FeedbackLeft, 0}});
        fx.Settle(4096);
        FxStereo out = fx.Render(FxImpulse(1000, 0.5f));
        const double m = FxMixCurve[v - 1];
        EXPECT_NEAR(out.left[0], 0.5 * kFxUnity * (kFxUnity - m), 2e-3) << v;
        EXPECT_NEAR(out.left[313], 0.5 * kFxUnity * m, 2e-3) << v;
    }
}

// The right channel: 361/512 of the equalised input plus (41) or minus (42) 361/512 of the tap.
TEST(DelayFlanger, RightSubtractsTheModulatedTap) {
    FxScopedDenormalFlush flush;
    for (int type : {41, 42}) {
        FxHarness fx(type);
        SetParams(fx, {{FxChorusParam::DelayRight, 10},
                       {FxChorusParam::LfoDepth, 0},
                       {FxChorusParam::FeedbackRight, 0}});
        fx.Settle(4096);
        FxStereo out = fx.Render(FxImpulse(1000, 0.5f));
        const double b = 0.5 * kFxUnity * 361.0 / 512.0;
        EXPECT_NEAR(out.right[0], b, 2e-3) << type;
        EXPECT_NEAR(out.right[313], type == 42 ? -b : b, 2e-3) << type;
    }
}

}  // namespace
