// Note-handling tables: the stated points and shapes.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/tonegen/NoteTables.h"

TEST(NoteTables, VelocityCurve) {
    // Velocities 0..7 map to zero output.
    for (int v = 0; v <= 7; ++v) EXPECT_EQ(VelocityCurve[size_t(v)], 0);
    EXPECT_EQ(VelocityCurve[64], 32);
    EXPECT_EQ(VelocityCurve[100], 79);
    EXPECT_EQ(VelocityCurve[127], 127);
}

TEST(NoteTables, CentsToPitchUnits) {
    const int points[][2] = {{-100, -128}, {-99, -128}, {-50, -65}, {-1, -1}, {0, 0},   {1, 1},
                             {2, 3},       {6, 8},      {12, 16},   {25, 32}, {50, 65}, {99, 127}};
    // The table is indexed by cents + 100, so -100 cents is entry 0.
    for (const auto& p : points) EXPECT_EQ(CentsToPitchUnits[size_t(p[0] + 100)], p[1]) << p[0];
    for (int c = -100; c < 100; ++c) {
        // Entries stay within 1.7 of 1.28 units per cent and never decrease.
        EXPECT_LE(std::fabs(CentsToPitchUnits[size_t(c + 100)] - c * 1.28), 1.7) << c;
        if (c > -100) {
            EXPECT_GE(CentsToPitchUnits[size_t(c + 100)], CentsToPitchUnits[size_t(c + 99)]) << c;
        }
    }
    // CentsToUnits clamps out-of-range cents to -128..127.
    EXPECT_EQ(CentsToUnits(-500), -128);
    EXPECT_EQ(CentsToUnits(500), 127);
}

TEST(NoteTables, PanTableIsSymmetricAndNearEqualPower) {
    EXPECT_EQ(PanTable[0].a, 255);
    EXPECT_EQ(PanTable[0].b, 0);
    EXPECT_EQ(PanTable[25].a, 221);
    EXPECT_EQ(PanTable[25].b, 127);
    EXPECT_EQ(PanTable[50].a, 181);
    EXPECT_EQ(PanTable[50].b, 181);
    EXPECT_EQ(PanTable[75].a, 127);
    EXPECT_EQ(PanTable[100].b, 255);
    for (int i = 0; i <= 100; ++i) {
        // B mirrors A, and A follows the square root, an equal-power curve.
        EXPECT_EQ(PanTable[size_t(i)].a, PanTable[size_t(100 - i)].b);
        EXPECT_NEAR(PanTable[size_t(i)].a / 255.0, std::sqrt(1.0 - i / 100.0), 0.02) << i;
    }
}

TEST(NoteTables, PureTuningsAndSlope) {
    EXPECT_EQ(PureMajorTable[4], -14);
    EXPECT_EQ(PureMinorTable[3], 16);
    EXPECT_EQ(PitchSlopeTable[0], 0);
    // The slope table climbs about 655 per step, reaching 65535 at 100.
    EXPECT_EQ(PitchSlopeTable[1], 655);
    EXPECT_EQ(PitchSlopeTable[50], 32768);
    EXPECT_EQ(PitchSlopeTable[99], 64881);
    EXPECT_EQ(PitchSlopeTable[100], 65535);
}
