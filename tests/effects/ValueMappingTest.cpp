/*
 * Checks the conversions between normalized floats in 0..1 and integer steps
 * offset..offset+steps-1. It covers clamping of out-of-range and non-finite input, rounding at
 * halfway points, and the biased variant that puts a boundary in the lower step. It also checks
 * that every integer of each range used survives the trip to a normalized value and back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/ValueMapping.h"

TEST(ValueMapping, NormalizedToStepClampsAndOffsets) {
    struct Case {
        int steps, offset;
        float x;
        int want;
    } cases[] = {
        {128, 0, 1.0f, 127}, {128, 0, -0.5f, 0}, {4, 2, 0.5f, 4},     {128, 0, 0.0f, 0},
        {101, 0, 0.5f, 50},  {31, -15, 0.5f, 0}, {31, -15, 1.0f, 15}, {31, -15, 0.0f, -15},
        {2, 0, 0.49f, 0},    {2, 0, 0.5f, 1},    {15, 0, 2.0f, 14},
    };
    // Each case is x * (steps - 1) rounded, plus the offset, then clamped: {4, 2, 0.5} gives 1.5,
    // rounded to 2, plus 2 = 4; {15, 0, 2.0} clamps to 14.
    for (const Case& c : cases)
        EXPECT_EQ(NormalizedToStep(c.steps, c.offset, c.x), c.want)
            << c.steps << " " << c.offset << " " << c.x;
    // NaN and infinities stay inside the range instead of overflowing the conversion.
    EXPECT_EQ(NormalizedToStep(128, 0, std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(NormalizedToStep(128, 0, std::numeric_limits<float>::infinity()), 127);
    EXPECT_EQ(NormalizedToStep(128, 0, -std::numeric_limits<float>::infinity()), 0);
}

TEST(ValueMapping, StepToNormalizedClamps) {
    EXPECT_EQ(StepToNormalized(0, 128, 0), 0.0f);
    EXPECT_EQ(StepToNormalized(127, 128, 0), 1.0f);
    EXPECT_EQ(StepToNormalized(-1, 128, 0), 0.0f);
    EXPECT_EQ(StepToNormalized(200, 128, 0), 1.0f);
    EXPECT_FLOAT_EQ(StepToNormalized(0, 31, -15), 0.5f);
}

TEST(ValueMapping, BiasedStepPutsBoundariesInTheLowerStep) {
    // 0.5 * 127 = 63.5 lands in the lower step 63, where the unbiased {2, 0, 0.5} above rounds up
    // to 1.
    EXPECT_EQ(NormalizedToStepBiased(128, 0, 0.5f), 63);
    EXPECT_EQ(NormalizedToStepBiased(100, 0, 1.0f), 99);
    EXPECT_EQ(NormalizedToStepBiased(101, 0, 0.0f), 0);
    EXPECT_EQ(NormalizedToStepBiased(128, 5, 0.75f), 95 + 5);
}

// Every integer of a range survives NormalizeValue then NormalizedToStep: the round trip the
// effect processor's integer interface relies on.
TEST(ValueMapping, IntegerRoundTripOverEveryRangeUsed) {
    const int ranges[][2] = {{0, 1},  {0, 100},  {0, 14},  {-15, 15}, {0, 127}, {0, 55},
                             {0, 11}, {-12, 12}, {0, 400}, {1, 111},  {0, 1023}};
    for (const auto& r : ranges) {
        for (int v = r[0]; v <= r[1]; ++v) {
            float x =
                NormalizeValue(static_cast<float>(v), static_cast<float>(r[0]), static_cast<float>(r[1]));
            // The step count is the range size plus one: 0..100 has 101 steps, -15..15 has 31.
            ASSERT_EQ(NormalizedToStep(r[1] - r[0] + 1, r[0], x), v) << r[0] << ".." << r[1];
        }
    }
}
