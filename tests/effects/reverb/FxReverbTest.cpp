// The hall, room, plate and spring reverbs (types 1..9), measured from rendered output.

#include <cmath>
#include <vector>

#include "FxReverbTestKit.h"
#include "effects/FxReverbFamily.h"

namespace {

class ReverbTest : public FxFamilyTest {};

// A type with its reflections at full "E/R LEVEL", flat input sections, fully wet.
void PrepareForArrivals(FxHarness& fx, int preDelayMs) {
    fx.SetParam(20, preDelayMs);
    fx.SetParam(22, 10);
    fx.SetParam(24, 0);
    fx.SetParam(25, 0);
    MakeWet(fx);
}

float ReflectionGain(int base) { return 0.998046875f * 0.001f * (base * 511.0f + 1000.0f) / 512.0f; }

}  // namespace

// The first thing heard after an impulse is the common reflection T1 = truncate(ms * 31.25) + 1
// (types with a common tap base of 0), on both sides, at gain eC times the flat input sections'
// 1/4: the pre-delay conversion truncates.
TEST_F(ReverbTest, CommonReflectionArrivesAfterThePreDelay) {
    struct Case {
        int type;
        int preDelayMs;
        long arrival;
    };
    const Case cases[] = {{1, 0, 1},       {1, 1, 32},    {1, 55, 1719}, {1, 400, 12501},
                          {2, 375, 11719}, {4, 3, 94},    {5, 22, 688},  {6, 7, 219},
                          {7, 100, 3126},  {8, 33, 1032}, {9, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " pre-delay " << c.preDelayMs);
        FxHarness fx(c.type);
        PrepareForArrivals(fx, c.preDelayMs);
        FxStereo out = fx.Render(FxImpulse(c.arrival + 64, 0.5f));
        EXPECT_EQ(Arrival(out.left, 1e-3f), c.arrival);
        EXPECT_EQ(Arrival(out.right, 1e-3f), c.arrival);
        const FxReverbTypeTable& t = *FxReverbTypeTableOf(c.type);
        EXPECT_NEAR(out.left[c.arrival], 0.998046875f * ReflectionGain(t.gainBase[0]) * 0.25f, 2e-3f);
    }
}

// The large hall has no early common tap: the reverb feed (T0 one sample behind the pre-delay)
// reaches the left side through comb 3's left tap (746) and the right side through its right tap (473).
TEST_F(ReverbTest, LargeHallStartsWithTheShortestCombTaps) {
    for (int pre : {0, 100}) {
        FxHarness fx(3);
        PrepareForArrivals(fx, pre);
        FxStereo out = fx.Render(FxImpulse(4000, 0.5f));
        const long w = static_cast<long>(pre * 31.25);
        EXPECT_EQ(Arrival(out.left, 1e-4f), w + 1 + 746) << pre;
        EXPECT_EQ(Arrival(out.right, 1e-4f), w + 1 + 473) << pre;
    }
}

// "E/R LEVEL" 1 and 10 set the common reflection to 0.009765625 and 0.998046875 of its base.
TEST_F(ReverbTest, ReflectionLevelScalesTheCommonTap) {
    FxHarness fx(1);
    PrepareForArrivals(fx, 0);
    fx.SetParam(22, 1);
    FxStereo quiet = fx.Render(FxImpulse(8, 0.5f));
    EXPECT_NEAR(quiet.left[1],
                0.998046875f * 0.009765625f * 0.001f * (460 * 511.0f + 1000.0f) / 512.0f * 0.25f, 2e-5f);
    EXPECT_NEAR(ReflectionGain(460), 0.46f, 0.001f);
}

// Rows of the decay table cover value ranges: 0..6 give the same tail, 7 another; 94..99 the same.
TEST_F(ReverbTest, DecayTimeRowsCoverValueRanges) {
    auto tail = [](int type, int decay) {
        FxHarness fx(type);
        fx.SetParam(21, decay);
        MakeWet(fx);
        return fx.Render(FxImpulse(kRate / 2, 0.5f)).left;
    };
    for (int type : {1, 4, 9}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(tail(type, 0), tail(type, 6));
        EXPECT_NE(tail(type, 6), tail(type, 7));
        EXPECT_EQ(tail(type, 94), tail(type, 99));
    }
}

// A longer "DECAY TIME" leaves more energy late in the tail; every type decays.
TEST_F(ReverbTest, DecayTimeLengthensTheTail) {
    for (int type = 1; type <= 9; ++type) {
        SCOPED_TRACE(type);
        double late[3];
        const int decays[3] = {10, 50, 99};
        for (int k = 0; k < 3; ++k) {
            FxHarness fx(type);
            fx.SetParam(21, decays[k]);
            MakeWet(fx);
            FxStereo out = fx.Render(FxImpulse(3 * kRate, 0.5f));
            late[k] = FxRms(out.left, kRate / 2, kRate);
            const double end = FxRms(out.left, 2 * kRate, 3 * kRate);
            EXPECT_LT(end, late[k]) << "decay " << decays[k];
        }
        EXPECT_LT(late[0], late[1]);
        EXPECT_LT(late[1], late[2]);
    }
}

// "HIGH DAMP" 0 leaves the combs undamped; 99 darkens the tail (less sample-to-sample change).
TEST_F(ReverbTest, HighDampDarkensTheTail) {
    auto brightness = [](int damp) {
        FxHarness fx(2);
        fx.SetParam(23, damp);
        MakeWet(fx);
        FxStereo out = fx.Render(FxNoise(kRate, 0.3f));
        std::vector<float> diff(out.size() - 1);
        for (size_t i = 0; i + 1 < out.size(); ++i) diff[i] = out.left[i + 1] - out.left[i];
        return FxRms(diff, kRate / 2) / FxRms(out.left, kRate / 2);
    };
    EXPECT_GT(brightness(0), 1.3 * brightness(99));
}

// The input sections: a shelf at +12 dB raises its end by 12 dB relative to 0 dB, and leaves the
// far end alone (the reverb is linear below its clamps, so the ratio is the shelf's own).
TEST_F(ReverbTest, InputShelvesSetTheirGainAtTheShelfEnd) {
    auto gain = [](int param, int db, double hz) {
        FxHarness fx(4);
        fx.SetParam(21, 0);
        fx.SetParam(22, 10);
        fx.SetParam(param, db);
        fx.SetParam(param == 24 ? 25 : 24, 0);
        MakeWet(fx);
        return SteadyGainDb(fx, hz, 0.05f);
    };
    EXPECT_NEAR(gain(24, 12, 20.0) - gain(24, 0, 20.0), 12.0, 0.5);
    EXPECT_NEAR(gain(24, 12, 12000.0) - gain(24, 0, 12000.0), 0.0, 0.5);
    EXPECT_NEAR(gain(25, -6, 14000.0) - gain(25, 0, 14000.0), -6.0, 0.5);
    EXPECT_NEAR(gain(25, -6, 20.0) - gain(25, 0, 20.0), 0.0, 0.5);
}

// "DRY/WET" 0: the output is 511/512 of the input.
TEST_F(ReverbTest, DryOnlyPassesTheInputAtUnityOfTheGrid) {
    FxHarness fx(5);
    fx.SetParam(3, 0);
    fx.Settle(4096);
    FxStereo in = FxNoise(4096, 0.7f);
    FxStereo out = fx.Render(in);
    for (size_t i = 0; i < in.size(); ++i) ASSERT_FLOAT_EQ(out.left[i], 0.998046875f * in.left[i]);
}
