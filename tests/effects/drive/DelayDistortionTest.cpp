// Delay with distortion (types 43, 44): delay length and feedback of the left side, the doubled
// right input of the distortion side, and the separation of the two sides.

#include <algorithm>
#include <cmath>

#include "DriveTestKit.h"

using namespace drive_test;

namespace {

// The delay side alone: echoes of a left impulse, full "DRY/WET".
FxStereo LeftEchoes(int type, int delayMs, int feedback, size_t frames) {
    FxHarness fx(type);
    fx.SetParam(20, 11);
    fx.SetParam(21, delayMs);
    fx.SetParam(22, feedback);
    fx.SetParam(3, 100);
    fx.Settle(4096);
    FxStereo in = FxImpulse(frames, 0.5f);
    std::fill(in.right.begin(), in.right.end(), 0.0f);
    return fx.Render(in);
}

struct DelayCase {
    int ms;
    long samples;
};

class DelayLength : public DriveTest, public ::testing::WithParamInterface<DelayCase> {};

}  // namespace

// "DELAY TIME" 0 gives one sample, 500 gives 15,626 (truncate(ms * 31.25) + 1).
TEST_P(DelayLength, EchoArrivesAfterTheSetLength) {
    for (int type : {43, 44}) {
        FxStereo out = LeftEchoes(type, GetParam().ms, 0, 16384);
        EXPECT_EQ(FxFirstAbove(out.left, 0.1f, 1), GetParam().samples) << "type " << type;
    }
}

INSTANTIATE_TEST_SUITE_P(Times, DelayLength,
                         ::testing::Values(DelayCase{0, 1}, DelayCase{1, 32}, DelayCase{100, 3126},
                                           DelayCase{500, 15626}));

// "FEEDBACK" +-100 gives +-0.96492 per repeat (511/512 * 495/512).
TEST_F(DriveTest, FeedbackSetsTheRepeatRatio) {
    for (int fb : {100, -100, 50}) {
        FxStereo out = LeftEchoes(43, 10, fb, 2000);
        const long d = 313;
        const double first = out.left[d], second = out.left[2 * d], third = out.left[3 * d];
        const double want = 0.966796875 * std::clamp(fb / 100.0, -0.998046875, 0.998046875);
        EXPECT_NEAR(second / first, want, 1e-4) << "feedback " << fb;
        EXPECT_NEAR(third / second, want, 1e-4) << "feedback " << fb;
    }
}

// The write clamp keeps a full-scale loop within -1..1.
TEST_F(DriveTest, DelayLoopIsClamped) {
    FxHarness fx(44);
    fx.SetParam(21, 0);
    fx.SetParam(22, 100);
    FxStereo out = fx.Render(Constant(31250, 1.0f, 1.0f));
    EXPECT_TRUE(FxAllFiniteWithin(out.left));
    EXPECT_TRUE(FxAllFiniteWithin(out.right));
}

// Left only: no distortion output (the right side carries only the clipper's tiny offset). Right
// only: no echo on the left.
TEST_F(DriveTest, TheTwoSidesAreSeparate) {
    for (int type : {43, 44}) {
        FxHarness fx(type);
        fx.SetParam(26, 100);
        fx.Settle(4096);
        FxStereo tone = FxSine(500.0, 20000, 0.5f);
        FxStereo left = tone;
        std::fill(left.right.begin(), left.right.end(), 0.0f);
        FxStereo out = fx.Render(left);
        EXPECT_LT(FxPeak(out.right, 100), 1e-4f) << type;
        EXPECT_GT(FxPeak(out.left, 10000), 0.2f) << type;

        fx.Restart();
        fx.SetParam(26, 100);
        fx.Settle(4096);
        FxStereo right = tone;
        std::fill(right.left.begin(), right.left.end(), 0.0f);
        out = fx.Render(right);
        EXPECT_EQ(FxPeak(out.left), 0.0f) << type;
        EXPECT_GT(FxPeak(out.right, 10000), 0.05f) << type;
    }
}

// The right input enters the distortion chain doubled: the small-signal DC gain of the right side
// is 2 * the hot-spot filter's DC gain (1 + u) / (1 + 495/512 u) * the clipper's slope at 0
// (4 * (511/512)^4 * k) * "LEVEL", the tone filter passing DC unchanged.
TEST_F(DriveTest, RightInputIsDoubled) {
    auto steady = [](float r) {
        FxHarness fx(43);
        fx.SetParam(23, 1);    // EDGE: k = 511/512
        fx.SetParam(24, 100);  // HOT SPOT: u = 0.5 * 511/512 - 1
        fx.SetParam(25, 0);    // RESONANCE
        fx.SetParam(26, 100);  // LEVEL 511/512
        fx.SetParam(3, 100);
        FxStereo out = fx.Render(Constant(8192, 0.0f, r));
        return static_cast<double>(out.right.back());
    };
    const double a = 0.002;
    const double slope = (steady(static_cast<float>(a)) - steady(static_cast<float>(-a))) / (2 * a);
    const double u = 0.5 * kUnity - 1.0;
    const double w = kUnity;  // settled wet level
    const double expected =
        (kUnity - w) + w * 2.0 * (1 + u) / (1 + 0.966796875 * u) * 4.0 * std::pow(kUnity, 5) * kUnity;
    EXPECT_NEAR(slope / expected, 1.0, 0.01) << slope;
}
