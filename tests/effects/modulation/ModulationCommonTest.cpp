// Behaviour every modulation type shares: silence in gives zeros out, random settings keep the output
// finite and within +-1, Process adds exactly what ProcessReplacing stores, the parameter tables
// answer their defaults, and indices past a type's table are ignored.

#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "ModTestSupport.h"

using namespace fxmod;

namespace {

class ModulationType : public ::testing::TestWithParam<int> {
  protected:
    FxScopedDenormalFlush flush_;
};

TEST_P(ModulationType, SilenceInGivesZerosOut) {
    FxHarness fx(GetParam());
    FxStereo out = fx.Render(FxSilence(20000));
    EXPECT_EQ(FxPeak(out.left), 0.0f);
    EXPECT_EQ(FxPeak(out.right), 0.0f);
    // Also after a signal has passed and the lines have been cleared by a restart.
    fx.Render(FxNoise(8000, 0.5f, 7));
    fx.Restart();
    out = fx.Render(FxSilence(4000));
    EXPECT_EQ(FxPeak(out.left), 0.0f);
    EXPECT_EQ(FxPeak(out.right), 0.0f);
}

TEST_P(ModulationType, RandomSettingsStayFiniteWithinUnity) {
    FxHarness fx(GetParam());
    std::mt19937 rng(1234u + static_cast<unsigned>(GetParam()));
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::uniform_int_distribution<int> offset(0, 31);
    for (int round = 0; round < 12; ++round) {
        for (int p = 2; p < 32; ++p) fx.SetParamNormalized(p, unit(rng), offset(rng));
        for (int source = 1; source < 15; ++source) fx.SetModSourceValue(source, unit(rng), offset(rng));
        // Full-scale noise, a loud square and silence, so feedback paths are pushed to their limits.
        FxStereo loud = FxNoise(3000, 1.0f, static_cast<uint32_t>(round + 1));
        for (size_t i = 1000; i < 2000; ++i) loud.left[i] = loud.right[i] = (i / 40) % 2 ? 1.0f : -1.0f;
        for (size_t i = 2000; i < 3000; ++i) loud.left[i] = loud.right[i] = 0.0f;
        FxStereo out = fx.Render(loud);
        ASSERT_TRUE(FxAllFiniteWithin(out.left)) << "round " << round;
        ASSERT_TRUE(FxAllFiniteWithin(out.right)) << "round " << round;
    }
}

// Without flush-to-zero: after a loud burst every feedback path and filter decays to exact zeros
// rather than through the subnormal range (which would cost far more per sample).
TEST(ModulationTails, DecayWithoutSubnormalsInAnyFloatingPointMode) {
    for (int type : ModulationTypes()) {
        FxHarness fx(type);
        fx.Render(FxNoise(4000, 0.9f, 3));
        FxStereo out = fx.Render(FxSilence(120000));
        size_t subnormal = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            for (float v : {out.left[i], out.right[i]})
                if (v != 0.0f && std::fabs(v) < std::numeric_limits<float>::min()) ++subnormal;
        }
        EXPECT_EQ(subnormal, 0u) << "type " << type;
    }
}

TEST_P(ModulationType, ProcessAddsWhatProcessReplacingStores) {
    FxHarness a(GetParam());
    FxHarness b(GetParam());
    FxStereo in = FxNoise(4096, 0.4f, 11);
    float left[32], right[32];
    for (size_t pos = 0; pos < in.size(); pos += 32) {
        const float* buses[4] = {&in.left[pos], &in.right[pos], &in.left[pos], &in.right[pos]};
        float addL[32], addR[32];
        for (int i = 0; i < 32; ++i) addL[i] = addR[i] = 0.25f;
        a.ProcessBlock(buses, left, right, 32, true);
        b.ProcessBlock(buses, addL, addR, 32, false);
        for (int i = 0; i < 32; ++i) {
            ASSERT_FLOAT_EQ(addL[i], left[i] + 0.25f);
            ASSERT_FLOAT_EQ(addR[i], right[i] + 0.25f);
        }
    }
}

TEST_P(ModulationType, AnswersDefaultsAndIgnoresIndicesPastItsTable) {
    FxHarness fx(GetParam());
    CVxfxDsp& e = fx.Effect();
    for (int p = 20; p < 32; ++p) EXPECT_FLOAT_EQ(e.GetParameter(p), e.GetDefaultValue(p)) << "param " << p;
    // The first index past the table stores nothing and echoes its argument.
    const int past = 20 + FamilyParamCount(GetParam());
    EXPECT_NE(e.NormalizedToValue(past - 1, 1.0f), 0);
    EXPECT_FLOAT_EQ(e.SetParameter(past, 0, 0.7f), 0.7f);
    EXPECT_EQ(e.GetParameter(past), 0.0f);
    EXPECT_EQ(e.NormalizedToValue(past, 0.7f), 0);
    EXPECT_EQ(e.GetDefaultValue(past), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(AllModulationTypes, ModulationType, ::testing::ValuesIn(ModulationTypes()));

}  // namespace
