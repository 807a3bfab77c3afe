// Delay and reverb (types 39, 40), stereo delays (15..17) and multi-tap delays (18..20), measured
// from rendered output: echo arrivals from truncate(ms * 31.25) + 1, feedback per pass, routing.

#include <cmath>
#include <vector>

#include "FxReverbTestKit.h"

namespace {

class DelayReverbTest : public FxFamilyTest {};
class StereoDelayTest : public FxFamilyTest {};
class MultiTapTest : public FxFamilyTest {};

long Samples(int ms) { return static_cast<long>(ms * 31.25) + 1; }

// Indices where |x| first exceeds threshold in each window [start, start + width).
long ArrivalIn(const std::vector<float>& x, float threshold, size_t start, size_t width) {
    long at = Arrival(x, threshold, start);
    return at >= 0 && static_cast<size_t>(at) < start + width ? at : -1;
}

// Sum of an echo spread by linear interpolation over its neighbours.
double EchoSum(const std::vector<float>& x, long at) {
    double s = 0.0;
    for (long i = at - 2; i <= at + 5; ++i) s += x[static_cast<size_t>(i)];
    return s;
}

// The left delay of types 39/40 alone: full delay mix, no feedback.
void PrepareDelaySide(FxHarness& fx, int delayMs, int feedback) {
    fx.SetParam(20, 11);
    fx.SetParam(21, delayMs);
    fx.SetParam(22, feedback);
    MakeWet(fx);
}

// Stereo delays at full "DRY/WET", flat shelves, no feedback unless asked.
void PrepareStereo(FxHarness& fx, int feedback = 0) {
    fx.SetParam(20, 100);
    fx.SetParam(26, feedback);
    MakeWet(fx);
}

// Multi-tap delays at full "DRY/WET": the second tap at time1 ms, the feedback tap at time2 ms.
void PrepareMultiTap(FxHarness& fx, int time1, int time2) {
    fx.SetParam(20, 100);
    fx.SetParam(21, time1);
    fx.SetParam(22, time2);
    MakeWet(fx);
}

}  // namespace

// "DELAY TIME" 0 gives a one-sample delay and 500 the longest, 15,626 samples.
TEST_F(DelayReverbTest, DelayTimeTruncatesMilliseconds) {
    for (int type : {39, 40}) {
        for (int ms : {0, 1, 3, 250, 333, 500}) {
            FxHarness fx(type);
            PrepareDelaySide(fx, ms, 0);
            FxStereo out = fx.Render(LeftOnly(FxImpulse(Samples(ms) + 64, 0.5f)));
            EXPECT_EQ(Arrival(out.left, 0.05f), Samples(ms)) << type << " " << ms;
        }
    }
    EXPECT_EQ(Samples(500), 15626);
}

// Each pass through the loop scales the echo by clamp(d / 100) * 0.966796875, -100 included.
TEST_F(DelayReverbTest, FeedbackIsClampedThenScaled) {
    for (int feedback : {50, -100, 100}) {
        FxHarness fx(39);
        PrepareDelaySide(fx, 10, feedback);
        FxStereo out = fx.Render(LeftOnly(FxImpulse(2000, 0.5f)));
        const long d = Samples(10);
        const float expected =
            std::fmin(std::fmax(feedback * 0.01f, -0.998046875f), 0.998046875f) * 0.966796875f;
        EXPECT_NEAR(out.left[2 * d] / out.left[d], expected, 1e-5f) << feedback;
        EXPECT_NEAR(out.left[3 * d] / out.left[2 * d], expected, 1e-5f) << feedback;
    }
}

// "DELAY MIX" and "REVERB MIX" each scale their side's wet part: at the impulse sample the wet
// signal is still 0, so out / in = 511/512 - wet level * side mix.
TEST_F(DelayReverbTest, SideMixesScaleTheirWetPart) {
    struct Case {
        int param;
        int value;
        float mix;
    };
    const Case cases[] = {{20, 1, 0.0f}, {20, 6, 0.5f},  {20, 11, 0.998046875f},
                          {23, 0, 0.0f}, {23, 50, 0.5f}, {23, 100, 0.998046875f}};
    for (const Case& c : cases) {
        FxHarness fx(40);
        fx.SetParam(c.param, c.value);
        MakeWet(fx);
        FxStereo out = fx.Render(FxImpulse(8, 0.5f));
        const float ratio = (c.param == 20 ? out.left[0] : out.right[0]) / 0.5f;
        EXPECT_NEAR((0.998046875f - ratio) / 0.998046875f, c.mix, 1e-4f) << c.param << " " << c.value;
    }
    // "DELAY MIX" 1: the left output is 511/512 of the input whatever the feedback.
    FxHarness fx(39);
    fx.SetParam(20, 1);
    fx.SetParam(22, 100);
    MakeWet(fx);
    FxStereo in = FxNoise(20000, 0.6f);
    FxStereo out = fx.Render(in);
    for (size_t i = 0; i < in.size(); ++i) ASSERT_FLOAT_EQ(out.left[i], 0.998046875f * in.left[i]);
}

// A split effect: the left input never reaches the right output, nor the right input the left.
TEST_F(DelayReverbTest, SidesAreSeparate) {
    for (int type : {39, 40}) {
        FxHarness a(type), b(type);
        MakeWet(a);
        MakeWet(b);
        EXPECT_EQ(FxPeak(a.Render(LeftOnly(FxNoise(kRate, 0.5f))).right), 0.0f) << type;
        EXPECT_EQ(FxPeak(b.Render(RightOnly(FxNoise(kRate, 0.5f))).left), 0.0f) << type;
    }
}

// The reverb side's first reflection T2 (base 0) arrives one sample after the pre-delay; the second
// (T3) at truncate(ms * 31.25) + truncate(base * 0.3125 + 1): 8,245 samples for type 40 at 250 ms.
TEST_F(DelayReverbTest, ReflectionTapsFollowThePreDelay) {
    struct Case {
        int type;
        int preDelayMs;
        long t3;
    };
    const Case cases[] = {{40, 0, 433}, {40, 250, 8245}, {39, 0, 354}, {39, 150, 4687 + 354}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " pre-delay " << c.preDelayMs);
        FxHarness fx(c.type);
        fx.SetParam(23, 100);
        fx.SetParam(24, c.preDelayMs);
        MakeWet(fx);
        FxStereo out = fx.Render(RightOnly(FxImpulse(c.t3 + 64, 0.5f)));
        EXPECT_EQ(Arrival(out.right, 1e-3f), static_cast<long>(c.preDelayMs * 31.25) + 1);
        EXPECT_GT(std::fabs(out.right[c.t3]), 100.0f * std::fabs(out.right[c.t3 - 1]));
    }
}

TEST_F(DelayReverbTest, DecayTimeLengthensTheReverbTail) {
    auto late = [](int decay) {
        FxHarness fx(39);
        fx.SetParam(23, 100);
        fx.SetParam(24, 0);
        fx.SetParam(25, decay);
        MakeWet(fx);
        FxStereo out = fx.Render(RightOnly(FxImpulse(kRate, 0.5f)));
        return FxRms(out.right, kRate / 2, kRate);
    };
    EXPECT_LT(late(10), late(50));
    EXPECT_LT(late(50), late(99));
}

// "L/R DELAY": index 0 (1:1) at 256 ms gives 8,001 samples on both sides; index 1 (1:2) halves the
// right; index 22 (2:1) halves the left; 255 ms at 1:2 truncates to 127 ms (3,969 samples).
TEST_F(StereoDelayTest, RatioDerivesBothLengths) {
    struct Case {
        int ratio;
        int ms;
        long left;
        long right;
    };
    const Case cases[] = {{0, 256, 8001, 8001}, {1, 256, 8001, 4001}, {22, 256, 4001, 8001},
                          {1, 255, 7969, 3969}, {8, 300, 9376, 6251}, {0, 0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ratio " << c.ratio << " ms " << c.ms);
        FxHarness fx(15);
        fx.SetParam(23, c.ms);
        fx.SetParam(25, c.ratio);
        PrepareStereo(fx);
        FxStereo out = fx.Render(FxImpulse(std::max(c.left, c.right) + 64, 0.5f));
        EXPECT_EQ(Arrival(out.left, 0.05f), c.left);
        EXPECT_EQ(Arrival(out.right, 0.05f), c.right);
    }
}

// "Dual Mono Delay" sets each side's time and feedback on its own.
TEST_F(StereoDelayTest, DualMonoSidesAreIndependent) {
    FxHarness fx(17);
    fx.SetParam(23, 20);
    fx.SetParam(24, 33);
    fx.SetParam(26, 100);
    fx.SetParam(27, -50);
    PrepareStereo(fx, 100);
    fx.SetParam(27, -50);
    FxStereo out = fx.Render(FxImpulse(4000, 0.5f));
    const long l = Samples(20), r = Samples(33);
    EXPECT_EQ(Arrival(out.left, 0.02f), l);
    EXPECT_EQ(Arrival(out.right, 0.02f), r);
    // Feedback per pass: 0.966796875^2 * clamp(d / 100). Linear interpolation keeps each echo's sum
    // up to the drift of the gliding fraction between two samples (a few thousandths).
    EXPECT_NEAR(EchoSum(out.left, 2 * l) / EchoSum(out.left, l), 0.998046875 * 0.934696197509765625, 5e-3);
    EXPECT_NEAR(EchoSum(out.right, 2 * r) / EchoSum(out.right, r), -0.5 * 0.934696197509765625, 5e-3);
}

// Ping-pong: an impulse on the left enters the left line; the right output reads it after the right
// length, feeds it into the right line, which the left output reads after the left length.
TEST_F(StereoDelayTest, PingPongAlternatesSides) {
    FxHarness fx(16);
    fx.SetParam(23, 100);
    fx.SetParam(25, 1);  // 1:2: left 3,126, right 1,563 samples
    PrepareStereo(fx, 100);
    FxStereo out = fx.Render(LeftOnly(FxImpulse(12000, 0.5f)));
    const long left = Samples(100), right = Samples(50);
    EXPECT_EQ(Arrival(out.right, 0.02f), right);
    EXPECT_EQ(Arrival(out.left, 0.02f), right + left);
    EXPECT_EQ(ArrivalIn(out.right, 0.02f, right + 8, left), -1);
    EXPECT_EQ(Arrival(out.right, 0.02f, right + 8), 2 * right + left);
    EXPECT_EQ(Arrival(out.left, 0.02f, right + left + 8), 2 * (right + left));
}

// Types 15 and 16 ignore the right time and feedback; type 17 ignores the ratio: they keep 0.
TEST_F(StereoDelayTest, IgnoredParametersAnswerZero) {
    for (int type : {15, 16, 17}) {
        FxHarness fx(type);
        const bool dual = type == 17;
        EXPECT_EQ(fx.Effect().SetParameter(24, 0, 0.7f) == 0.0f, !dual) << type;
        EXPECT_EQ(fx.Effect().GetParameter(27) == 0.0f, !dual) << type;
        fx.Effect().SetParameter(25, 0, 0.7f);
        EXPECT_EQ(fx.Effect().GetParameter(25) == 0.0f, dual) << type;
    }
}

// Modulation slot 4 ("DELAY TIME MOD") glides the delay longer by up to 0.82 * 511 samples.
TEST_F(StereoDelayTest, DelayModulationGlidesTheTapLater) {
    FxHarness fx(15);
    fx.SetParam(23, 100);
    fx.SetParam(25, 0);
    PrepareStereo(fx);
    fx.SetParam(16, 1);   // source 1
    fx.SetParam(17, 15);  // full depth
    fx.SetModSourceValue(1, 1.0f);
    fx.Settle(40000);  // a step of at most 7 every 95 samples, then the smoothing
    FxStereo out = fx.Render(FxImpulse(8000, 0.5f));
    const long base = Samples(100);
    const long shift = Arrival(out.left, 0.02f) - base;
    EXPECT_GE(shift, 400);  // about 0.82 * 496
    EXPECT_LE(shift, 420);
}

// The delay memory is addressed through the wrapping down-counter: echoes keep their spacing
// however long the effect runs.
TEST_F(StereoDelayTest, EchoSpacingHoldsOverALongRun) {
    FxHarness fx(17);
    fx.SetParam(23, 500);
    fx.SetParam(24, 500);
    PrepareStereo(fx);
    fx.SetParam(26, 0);
    fx.SetParam(27, 0);
    for (int round = 0; round < 20; ++round) {
        FxStereo out = fx.Render(FxImpulse(17000, 0.5f));
        ASSERT_EQ(Arrival(out.left, 0.05f), 15626) << round;
    }
}

// Type 18: feedback echoes of the left line at D2, 2 D2, ... and second taps at D1, D1 + D2, ...;
// the right side stays silent.
TEST_F(MultiTapTest, OwnLanesKeepEachSideApart) {
    FxHarness fx(18);
    PrepareMultiTap(fx, 50, 120);
    FxStereo out = fx.Render(LeftOnly(FxImpulse(12000, 0.5f)));
    const long d1 = Samples(50), d2 = Samples(120);
    EXPECT_EQ(Arrival(out.left, 0.02f), d1);
    EXPECT_EQ(Arrival(out.left, 0.02f, d1 + 1), d2);
    EXPECT_EQ(Arrival(out.left, 0.02f, d2 + 1), d1 + d2);
    EXPECT_EQ(Arrival(out.left, 0.02f, d1 + d2 + 1), 2 * d2);
    EXPECT_EQ(FxPeak(out.right), 0.0f);
}

// Type 19: the second taps cross to the other side; the feedback echoes stay on the left.
TEST_F(MultiTapTest, CrossedSecondTapsAppearOnTheOtherSide) {
    FxHarness fx(19);
    PrepareMultiTap(fx, 50, 120);
    FxStereo out = fx.Render(LeftOnly(FxImpulse(12000, 0.5f)));
    const long d1 = Samples(50), d2 = Samples(120);
    EXPECT_EQ(Arrival(out.right, 0.02f), d1);
    EXPECT_EQ(Arrival(out.right, 0.02f, d1 + 1), d1 + d2);
    EXPECT_EQ(Arrival(out.left, 0.02f), d2);
    EXPECT_EQ(Arrival(out.left, 0.02f, d2 + 1), 2 * d2);
}

// Type 20: the impulse is written into the other lane, so its echoes alternate: right at D2, left
// at 2 D2, right at 3 D2; the second taps follow the lanes (right at D1, left at D2 + D1, right at
// 2 D2 + D1).
TEST_F(MultiTapTest, ExchangedWritesAlternateTheEchoes) {
    FxHarness fx(20);
    PrepareMultiTap(fx, 50, 120);
    FxStereo out = fx.Render(LeftOnly(FxImpulse(16000, 0.5f)));
    const long d1 = Samples(50), d2 = Samples(120);
    EXPECT_EQ(Arrival(out.right, 0.02f), d1);
    EXPECT_EQ(Arrival(out.right, 0.02f, d1 + 1), d2);
    EXPECT_EQ(Arrival(out.left, 0.02f), d1 + d2);
    EXPECT_EQ(Arrival(out.left, 0.02f, d1 + d2 + 1), 2 * d2);
    EXPECT_EQ(Arrival(out.right, 0.02f, d2 + 1), 2 * d2 + d1);
    EXPECT_EQ(Arrival(out.right, 0.02f, 2 * d2 + d1 + 1), 3 * d2);
}

// "DELAY TIME 1" 0 reads the frame written one sample before; "FEEDBACK" +-100 loops at +-511/512.
TEST_F(MultiTapTest, ShortestTapAndFullFeedback) {
    FxHarness fx(18);
    fx.SetParam(20, 100);
    fx.SetParam(21, 0);
    fx.SetParam(22, 10);
    MakeWet(fx);
    FxStereo out = fx.Render(LeftOnly(FxImpulse(64, 0.5f)));
    EXPECT_EQ(Arrival(out.left, 0.02f), 1);
    for (int feedback : {100, -100}) {
        FxHarness loop(18);
        loop.SetParam(20, 100);
        loop.SetParam(21, 500);
        loop.SetParam(22, 10);
        loop.SetParam(23, feedback);
        MakeWet(loop);
        FxStereo o = loop.Render(LeftOnly(FxImpulse(2000, 0.5f)));
        const long d = Samples(10);
        EXPECT_NEAR(o.left[2 * d] / o.left[d], feedback > 0 ? 0.998046875f : -0.998046875f, 1e-5f);
    }
}

// The shelves at the input of the stereo and multi-tap delays: +12 dB at the low end, flat at the far end.
TEST_F(MultiTapTest, InputShelvesSetTheirGainAtTheShelfEnd) {
    struct Case {
        int type;
        int param;
        int db;
        double hz;
        double expected;
    };
    const Case cases[] = {{18, 24, 12, 20.0, 12.0},
                          {18, 25, -8, 14000.0, -8.0},
                          {15, 28, 6, 20.0, 6.0},
                          {15, 29, 6, 20.0, 0.0}};
    for (const Case& c : cases) {
        auto gain = [&](int db) {
            FxHarness fx(c.type);
            fx.SetParam(20, 0);  // the family's own mix at 0: the wet path is the filtered input alone
            fx.SetParam(c.param, db);
            MakeWet(fx);
            return SteadyGainDb(fx, c.hz, 0.05f, 4096, 8192);
        };
        EXPECT_NEAR(gain(c.db) - gain(0), c.expected, 0.5) << c.type << " " << c.param;
    }
}
