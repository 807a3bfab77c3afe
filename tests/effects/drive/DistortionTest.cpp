// Distortion and overdrive (types 29, 30): transfer curves measured with DC levels through a
// transparent filter and equaliser, the drive law of "EDGE", the footswitch, the hot-spot filter
// at its top setting, the shaper's offset on silence and full-scale input.

#include <cmath>

#include "DriveTestKit.h"

using namespace drive_test;

namespace {

constexpr float kShaperOffset = 0.990234375f;

// Expected drive factor of "EDGE" v: (1 + (v - 1) / 100)^4 * 511/512, times (1 + boost)^2 above 101.
double ExpectedDrive(int v) {
    static const double kBoost[11] = {0,           0.08203125, 0.19921875, 0.30078125,  0.400390625, 0.5,
                                      0.599609375, 0.69921875, 0.80078125, 0.900390625, 0.998046875};
    const double o = v < 102 ? v - 1 : 100;
    const double m = 1.0 + std::min(o / 100.0, static_cast<double>(kUnity));
    const double e = 1.0 + kBoost[v > 101 ? v - 101 : 0];
    return kUnity * std::pow(m, 4) * e * e;
}

// The quartic soft clipper: sign(y) * (507/512 - 511/512 * (511/512 - min(k|y|, 511/512))^4).
double Clipper(double y, double k) {
    const double t = kUnity - std::min(k * std::fabs(y), static_cast<double>(kUnity));
    const double s = kShaperOffset - kUnity * std::pow(t, 4);
    return y >= 0 ? s : -s;
}

// A harness whose filter is a plain two-sample delay and whose equaliser is flat (1/4 through both
// sections, made up by 2 at the output), level 100: the wet signal is half the clipper's output.
void MakeTransparent(FxHarness& fx, int edge) {
    fx.SetParam(20, 10);  // DRY/WET 11
    fx.SetParam(22, edge);
    fx.SetParam(23, 100);  // HOT SPOT: u = 0
    fx.SetParam(24, 0);    // RESONANCE
    fx.SetParam(25, 100);  // LEVEL
    fx.SetParam(26, 0);
    fx.SetParam(27, 0);
    fx.SetParam(8, 0);  // no hot-spot modulation
    fx.SetParam(3, 100);
    fx.Settle(8192);
}

// The steady output for a DC level a on the left input, turned back into the wet signal.
double WetAt(FxHarness& fx, float a) {
    FxStereo out = fx.Render(Constant(2048, a, 0.0f));
    const double w = kUnity * kUnity;  // "DRY/WET" gain times the settled wet level
    return (out.left.back() - (kUnity - w) * a) / w;
}

struct CurveCase {
    int type;
    int edge;
};

class DistortionCurve : public DriveTest, public ::testing::WithParamInterface<CurveCase> {};

}  // namespace

TEST_P(DistortionCurve, FollowsTheQuarticClipper) {
    const CurveCase c = GetParam();
    FxHarness fx(c.type);
    MakeTransparent(fx, c.edge);
    const double k = ExpectedDrive(c.edge);
    const double level = kUnity;  // the level curve at 100
    double previous = -2.0;
    for (int step = -20; step <= 20; ++step) {
        const float a = static_cast<float>(step) / 20.0f * 0.95f;
        const double wet = WetAt(fx, a);
        EXPECT_NEAR(wet, 0.5 * level * Clipper(a, k), 2e-3) << "input " << a;
        EXPECT_GE(wet, previous - 1e-6) << "monotonic at " << a;
        previous = wet;
    }
    // Saturation: far above 1/k the output sits at the clipper's ceiling.
    if (k > 10.0) {
        EXPECT_NEAR(WetAt(fx, 0.5f), 0.5 * level * kShaperOffset, 1e-3);
    }
    // Odd symmetry.
    EXPECT_NEAR(WetAt(fx, 0.3f), -WetAt(fx, -0.3f), 1e-4);
}

INSTANTIATE_TEST_SUITE_P(EdgeSettings, DistortionCurve,
                         ::testing::Values(CurveCase{29, 1}, CurveCase{29, 50}, CurveCase{29, 101},
                                           CurveCase{29, 111}, CurveCase{30, 1}, CurveCase{30, 50},
                                           CurveCase{30, 106}));

// The small-signal slope of the curve is about 4 * 511/512^4 * k: "EDGE" 1..101 raise k as
// (1 + (v - 1)/100)^4, 102..111 add the boost table on top.
TEST_F(DriveTest, EdgeRaisesTheDriveByItsLaw) {
    for (int edge : {1, 26, 51, 76, 101, 102, 106, 111}) {
        FxHarness fx(29);
        MakeTransparent(fx, edge);
        // One-sided: the clipper steps by twice its offset where y changes sign.
        const float a = 0.00002f;
        const double slope = (WetAt(fx, 2 * a) - WetAt(fx, a)) / a;
        const double expected = 0.5 * kUnity * 4.0 * std::pow(kUnity, 4) * ExpectedDrive(edge);
        EXPECT_NEAR(slope / expected, 1.0, 0.02) << "EDGE " << edge;
    }
}

// With "HOT SPOT" 100 the allpasses are one-sample delays and the lowpass passes its input: a
// small impulse comes out two samples later, nowhere else.
TEST_F(DriveTest, HotSpotTopIsATwoSampleDelay) {
    FxHarness fx(29);
    MakeTransparent(fx, 1);
    FxStereo silence = fx.Render(FxSilence(64));
    FxStereo out = fx.Render(FxImpulse(64, 0.01f));
    size_t peak = 0;
    float peakValue = 0.0f;
    for (size_t i = 0; i < 64; ++i) {
        const float d = std::fabs((out.right[i] - silence.right[i]));
        if (d > peakValue) {
            peakValue = d;
            peak = i;
        }
    }
    EXPECT_EQ(peak, 2u);
    EXPECT_GT(peakValue, 0.005f);
}

// Silence in gives a tiny constant out: the clipper's value at 0 is 507/512 - (511/512)^5.
TEST_F(DriveTest, SilenceGivesTheClipperOffset) {
    FxHarness fx(29);
    MakeTransparent(fx, 50);
    FxStereo out = fx.Render(FxSilence(4096));
    const double offset = kShaperOffset - std::pow(static_cast<double>(kUnity), 5);
    EXPECT_LT(offset, 0.0);
    for (size_t i = 3000; i < 4096; i += 97) {
        EXPECT_NEAR(out.left[i], 0.5 * kUnity * offset * kUnity * kUnity, 2e-6);
        EXPECT_NE(out.left[i], 0.0f);
    }
}

// "FOOTSWITCH" 1 with the effects switch off: the wet level ramps to 0; switching on brings the
// effect back without a jump.
TEST_F(DriveTest, FootswitchFollowsTheEffectsSwitch) {
    FxHarness fx(30);
    fx.SetParam(3, 100);
    fx.Settle(4096);
    fx.SetParam(21, 1);
    fx.Settle(4096);
    EXPECT_LT(fx.Effect().WetLevel(), 0.01f);
    FxStereo tone = FxSine(300.0, 8192, 0.3f);
    FxStereo dry = fx.Render(tone);
    for (size_t i = 0; i < dry.size(); i += 101) EXPECT_NEAR(dry.left[i], kUnity * tone.left[i], 1e-3);
    fx.SetEffectSwitch(true);
    EXPECT_FLOAT_EQ(fx.Effect().GetParameter(3), 1.0f);
    FxStereo back = fx.Render(FxSine(300.0, 8192, 0.3f));
    float jump = 0.0f;
    for (size_t i = 1; i < back.size(); ++i)
        jump = std::max(jump, std::fabs(back.left[i] - back.left[i - 1]));
    EXPECT_LT(jump, 0.2f);
    EXPECT_GT(fx.Effect().WetLevel(), 0.9f);
    fx.SetEffectSwitch(false);
    EXPECT_FLOAT_EQ(fx.Effect().GetParameter(3), 0.0f);
    fx.SetParam(21, 0);
    EXPECT_FLOAT_EQ(fx.Effect().GetParameter(3), 1.0f);
}

// Full-scale input with full resonance and drive: the loop and output clamps hold.
TEST_F(DriveTest, FullScaleStaysWithinRange) {
    for (int type : {29, 30}) {
        FxHarness fx(type);
        fx.SetParam(24, 100);
        fx.SetParam(22, 111);
        fx.SetParam(26, 12);
        fx.SetParam(27, 12);
        FxStereo sq = FxSine(80.0, 31250, 1.0f);
        for (auto& v : sq.left) v = v >= 0 ? 1.0f : -1.0f;
        sq.right = sq.left;
        FxStereo out = fx.Render(sq);
        EXPECT_TRUE(FxAllFiniteWithin(out.left));
        EXPECT_TRUE(FxAllFiniteWithin(out.right));
    }
}

// Slot 2 moves the hot spot and slot 3 the level: a full level modulation downwards silences the
// wet path to what is left of the level.
TEST_F(DriveTest, LevelModulationScalesTheShaperOutput) {
    FxHarness fx(29);
    MakeTransparent(fx, 50);
    fx.SetParam(12, 1);    // LEVEL MOD: wheel
    fx.SetParam(13, -15);  // full depth down
    const double full = WetAt(fx, 0.3f);
    fx.SetModSourceValue(1, 1.0f);
    fx.Settle(4096);
    EXPECT_GT(std::fabs(full), 0.3);
    // The level falls from 511/512 to 511/512 - 127/128.
    EXPECT_NEAR(WetAt(fx, 0.3f) / full, (kUnity - 0.9921875) / kUnity, 0.01);
}
