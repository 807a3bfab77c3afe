/*
 * Checks the generator's lookup tables against the formulas they follow: the level, gain,
 * envelope-rate, ramp-rate and envelope-curve tables, then the per-generator semitone and fine
 * pitch ratios, the filter pole table and the resonance phase table. The filter tests rebuild each
 * table entry's frequency response with complex arithmetic rather than comparing stored numbers,
 * so they hold at any entry the cases pick.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>

#include "engine/tonegen/CVxToneGenerator.h"

namespace {

TEST(ToneGeneratorTables, LevelAndGainFollowTheirFormulas) {
    for (int i = 0; i < 100; ++i) EXPECT_NEAR(LevelTable[size_t(i)], i / 99.0, 2e-5) << i;
    EXPECT_EQ(LevelTable[0], 0.0f);
    EXPECT_EQ(LevelTable[99], 1.0f);
    // Gain is the square of i/127, so index 64 gives about 0.254.
    for (int i = 0; i < 128; ++i) EXPECT_NEAR(GainCurve[size_t(i)], (i / 127.0) * (i / 127.0), 3.1e-5) << i;
    EXPECT_EQ(GainCurve[127], 1.0f);
}

TEST(ToneGeneratorTables, EnvelopeAndRampRates) {
    struct Case {
        int i;
        int k;
    };
    // Rates 0 and 1 share the largest step; from 2 on the steps fall, and the last loop checks
    // they never rise.
    const Case cases[] = {{0, 65534}, {1, 65534}, {2, 32769}, {3, 21846}, {16, 4096},
                          {36, 1821}, {37, 1725}, {41, 1424}, {42, 1408}, {61, 576},
                          {71, 288},  {81, 144},  {89, 86},   {95, 56},   {99, 24}};
    for (const auto& c : cases) {
        EXPECT_EQ(EnvelopeRateSteps[size_t(c.i)], c.k) << c.i;
        EXPECT_FLOAT_EQ(EnvelopeRateTable[size_t(c.i)], float(c.k / 65535.0)) << c.i;
    }
    // The ramp table differs from the envelope steps only at 0, which does not move, and 1, a full
    // 65535 step.
    EXPECT_EQ(RampRateTable[0], 0);
    EXPECT_EQ(RampRateTable[1], 65535);
    for (int i = 2; i < 100; ++i) EXPECT_EQ(RampRateTable[size_t(i)], EnvelopeRateSteps[size_t(i)]) << i;
    for (int i = 2; i < 100; ++i)
        EXPECT_LE(EnvelopeRateSteps[size_t(i)], EnvelopeRateSteps[size_t(i - 1)]) << i;
}

TEST(ToneGeneratorTables, EnvelopeCurveHitsItsPointsAndStaysNearTheExponential) {
    struct Case {
        int i;
        double v;
    };
    const Case cases[] = {{0, 0.0},       {16, 0.23123}, {32, 0.40987}, {64, 0.65452},
                          {128, 0.88765}, {192, 0.9707}, {255, 1.0}};
    for (const auto& c : cases) EXPECT_NEAR(EnvelopeCurve[size_t(c.i)], c.v, 1e-5) << c.i;
    for (int i = 0; i < 256; ++i) {
        // The reference is an exponential rise normalised to run from 0 to 1. For example, i = 128
        // gives about 0.882 here, within 0.01 of the stored 0.88765.
        double x = i / 255.0, ref = (1 - std::exp(-4 * x)) / (1 - std::exp(-4.0));
        EXPECT_NEAR(EnvelopeCurve[size_t(i)], ref, 0.01) << i;
        if (i) {
            EXPECT_GT(EnvelopeCurve[size_t(i)], EnvelopeCurve[size_t(i - 1)]) << i;
        }
    }
}

class ToneGeneratorFixture : public ::testing::Test {
  protected:
    std::unique_ptr<CVxToneGenerator> tg = std::make_unique<CVxToneGenerator>();
};

TEST_F(ToneGeneratorFixture, RatioTables) {
    const double* semi = tg->semitoneRatioTable();
    // Index 140 is unity and each index is one semitone, 2^((i-140)/12): 176 is three octaves up
    // (8) and 128 one octave down (0.5).
    EXPECT_DOUBLE_EQ(semi[140], 1.0);
    EXPECT_DOUBLE_EQ(semi[176], 8.0);
    EXPECT_DOUBLE_EQ(semi[128], 0.5);
    EXPECT_NEAR(semi[0], std::pow(2.0, -140.0 / 12), 1e-18);
    const double* fine = tg->fineRatioTable();
    EXPECT_DOUBLE_EQ(fine[0], 1.0);
    // Fine step k is 2^(k/1536), 1/128 of a semitone, so fine[64] squared is 2^(1/12), the ratio
    // at semitone index 141.
    EXPECT_NEAR(fine[127], std::pow(2.0, 127.0 / 1536), 1e-15);
    // 128 fine steps make one semitone
    EXPECT_NEAR(fine[64] * fine[64], semi[141], 1e-12);
}

TEST_F(ToneGeneratorFixture, FilterPoleTableFallsTowardsItsFloorAndApproachesOneBelow) {
    const float* pole = tg->filterPoleTable();
    // The cutoff of the last entry is 0.436 cycles per sample (13.6 kHz): the floor (the value at half
    // the rate) bounds the table but is not reached inside it.
    for (int j = 0; j < kFilterTableSize; ++j) ASSERT_GE(pole[j], 0.17157399654388428f) << j;
    EXPECT_NEAR(pole[kFilterTableSize - 1], 0.17659, 1e-4);
    EXPECT_GT(pole[0], 0.998f);
    // Strictly falling entries make the pole shrink as the cutoff rises, with no flat or reversed
    // step.
    for (int j = 1; j < kFilterTableSize; ++j) ASSERT_LT(pole[j], pole[j - 1]) << j;
    // j = 4416 is 451.28 Hz: the one-pole's -3 dB point sits there
    double fc = 451.28 / 31250.0, w = 2 * M_PI * fc, g = pole[4416];
    double mag = (1 - g) / std::sqrt(1 - 2 * g * std::cos(w) + g * g);
    EXPECT_NEAR(mag, std::sqrt(0.5), 1e-3);
}

TEST_F(ToneGeneratorFixture, ResonancePhaseTableMakesTheLoopPhaseMinusPi) {
    const float* pole = tg->filterPoleTable();
    const float* ap = tg->resonancePhaseTable();
    for (int j : {500, 2000, 4416, 6000, 7000}) {
        // The cutoff doubles every 768 entries around j = 4416, where it is 0.014441 cycles per
        // sample, the same 451.28 / 31250 as above.
        double fc = std::pow(2.0, (j - 4416) / 768.0) * 0.014441024780273436, w = 2 * M_PI * fc;
        std::complex<double> z = std::polar(1.0, -w), e = pole[j], L = ap[j];
        // four one-pole stages, one sample of delay, then the first-order allpass (z^-1 - L) / (1 - L z^-1)
        std::complex<double> stage = (1.0 - e) / (1.0 - e * z);
        std::complex<double> allpass = (z - L) / (1.0 - L * z);
        std::complex<double> loop = std::pow(stage, 4) * z * allpass;
        double phase = std::arg(loop);
        // Comparing |phase| with pi accepts both +pi and -pi, because arg may return either at the
        // wrap.
        EXPECT_NEAR(std::abs(std::abs(phase) - M_PI), 0.0, 2e-3) << j;
        EXPECT_TRUE(std::isfinite(ap[j]));
    }
}

}  // namespace
