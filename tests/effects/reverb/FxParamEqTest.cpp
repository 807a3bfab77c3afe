// The stereo parametric EQ (type 36), measured from rendered output.

#include <cmath>

#include "FxReverbTestKit.h"

namespace {

class ParamEqTest : public FxFamilyTest {};

constexpr double kPole = 0.966796875;

// The EQ with flat shelves, no mid modulation and the given mid band, fully wet.
void PrepareMid(FxHarness& fx, int midFreq, int midLevel, int midWidth) {
    fx.SetParam(21, 0);
    fx.SetParam(26, 0);
    fx.SetParam(8, 0);
    fx.SetParam(22, midFreq);
    fx.SetParam(23, midLevel);
    fx.SetParam(24, midWidth);
    MakeWet(fx);
    fx.Settle(8192);  // ramp 1 glides to the mid coefficient
}

}  // namespace

// The mid band's two stages turn the phase by half a turn where each first-order stage turns a
// quarter, 2 atan((1 + v) / (1 - v)) with v = "MID FREQ" / 100 - 1; there the band adds
// -M * 0.966796875^2 of the input: 20 log10(1 + T * 0.9347) dB for the level factor T.
TEST_F(ParamEqTest, MidBandGainAtItsFrequency) {
    struct Level {
        int value;
        double factor;
    };
    const Level levels[] = {{12, 0.998046875}, {6, 0.5}, {-6, -0.5}, {-3, -0.25}};
    for (int midFreq : {50, 75, 100}) {
        const double v = midFreq * 0.01 - 1.0;
        const double hz = 2.0 * std::atan((1.0 + v) / (1.0 - v)) * kRate / (2.0 * M_PI);
        for (const Level& l : levels) {
            FxHarness fx(36);
            PrepareMid(fx, midFreq, l.value, 0);
            const double expected = 20.0 * std::log10(1.0 + l.factor * kPole * kPole);
            EXPECT_NEAR(SteadyGainDb(fx, hz, 0.1f, 4096, 8192), expected, 0.5)
                << "mid freq " << midFreq << " (" << hz << " Hz) level " << l.value;
        }
    }
}

// "MID FREQ" 100 makes the stages plain one-sample delays: the band sits at a quarter of the rate.
TEST_F(ParamEqTest, TopMidFrequencyIsAQuarterOfTheRate) {
    FxHarness fx(36);
    PrepareMid(fx, 100, 12, 0);
    const double at = SteadyGainDb(fx, kRate / 4.0, 0.1f, 4096, 8192);
    FxHarness off(36);
    PrepareMid(off, 100, 12, 0);
    EXPECT_GT(at, SteadyGainDb(off, kRate / 8.0, 0.1f, 4096, 8192) + 3.0);
}

// "MID LEVEL" 0 with both shelves at 0 dB: the shelves pass 1/4, the make-up of 4 restores it,
// so the output is very nearly 511/512 of the input whatever the other settings and wet level.
TEST_F(ParamEqTest, FlatSettingsPassTheInput) {
    for (int mix : {100, 40}) {
        FxHarness fx(36);
        fx.SetParam(21, 0);
        fx.SetParam(26, 0);
        fx.SetParam(23, 0);
        fx.SetParam(22, 37);
        fx.SetParam(24, 90);
        fx.SetParam(3, mix);
        fx.Settle(8192);
        FxStereo in = FxNoise(8192, 0.5f);
        FxStereo out = fx.Render(in);
        std::vector<float> expected(in.left.size());
        for (size_t i = 0; i < expected.size(); ++i) expected[i] = 0.998046875f * in.left[i];
        EXPECT_LT(MaxAbsDiff(out.left, expected), 1e-3f) << mix;
    }
}

// The shelves set their gain at their end of the spectrum (corners 17 and 20) within 0.5 dB.
TEST_F(ParamEqTest, ShelvesSetTheirGainAtTheShelfEnd) {
    struct Case {
        int levelParam;
        int freqParam;
        int corner;
        int db;
        double hz;
    };
    const Case cases[] = {{26, 25, 17, 12, 20.0},   {26, 25, 17, -6, 20.0},     {26, 25, 20, 9, 20.0},
                          {21, 20, 17, 6, 14000.0}, {21, 20, 20, -12, 14000.0}, {21, 20, 17, 3, 14000.0}};
    for (const Case& c : cases) {
        FxHarness fx(36);
        fx.SetParam(23, 0);
        fx.SetParam(21, 0);
        fx.SetParam(26, 0);
        fx.SetParam(c.freqParam, c.corner);
        fx.SetParam(c.levelParam, c.db);
        MakeWet(fx);
        EXPECT_NEAR(SteadyGainDb(fx, c.hz, 0.1f, 8192, 16384), c.db, 0.5)
            << "param " << c.levelParam << " corner " << c.corner << " dB " << c.db;
    }
}

// Modulation slot 2 (source 12, amount 6 by default) moves the mid frequency through ramp 1:
// the response glides instead of jumping at the change.
TEST_F(ParamEqTest, MidModulationGlides) {
    EXPECT_FLOAT_EQ(FxHarness(36).Effect().GetDefaultValue(8), 0.8f);
    EXPECT_FLOAT_EQ(FxHarness(36).Effect().GetDefaultValue(9), 0.7f);
    FxHarness still(36), moved(36);
    for (FxHarness* fx : {&still, &moved}) {
        fx->SetParam(22, 20);
        MakeWet(*fx);
        fx->Settle(8192);
    }
    const int changeBlock = 64;
    const FxStereo in = FxSine(3000.0, 256 * 32, 0.3f);
    FxStereo a = still.Render(in), b;
    b.resize(in.size());
    for (size_t pos = 0, blk = 0; pos < in.size(); pos += 32, ++blk) {
        if (blk == changeBlock) moved.SetModSourceValue(12, 1.0f, 5);
        const float* buses[4] = {&in.left[pos], &in.right[pos], &in.left[pos], &in.right[pos]};
        moved.ProcessBlock(buses, &b.left[pos], &b.right[pos], 32);
    }
    const size_t change = changeBlock * 32 + 5;
    EXPECT_EQ(MaxAbsDiff(a.left, b.left, 0, change), 0.0f);
    const float settled = MaxAbsDiff(a.left, b.left, change + 2000, in.size());
    EXPECT_GT(settled, 0.02f);
    EXPECT_LT(MaxAbsDiff(a.left, b.left, change, change + 4), 0.25f * settled);
}
