/*
 * Checks the mix envelope arithmetic. A rate byte maps to a time through a table, and each segment
 * slope is the level change scaled by 2^24 and divided by the segment time, saturating at
 * INT32_MAX. UpdateMixEnvelope fills a program's derived times and its X and Y slopes from its
 * four rates and five points. IsOscActive decides from the part's program number and the program's
 * structure which oscillators sound.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/records/ProgramStructure.h"
#include "engine/records/RateTimeTable.h"

using namespace vx;

TEST(RateTimeTable, LinearThenTabulated) {
    // Rates up to 80 map linearly to rate + 1. From 81 the step widens, reaching 700 at 99.
    const std::pair<int, int> cases[] = {{0, 1},    {1, 2},    {79, 80},  {80, 81},  {81, 83},  {82, 85},
                                         {85, 100}, {90, 150}, {91, 180}, {95, 300}, {96, 400}, {99, 700}};
    for (auto [t, time] : cases) EXPECT_EQ(RateTimeTable[size_t(t)], time) << t;
    for (size_t t = 1; t < RateTimeTable.size(); ++t) EXPECT_GT(RateTimeTable[t], RateTimeTable[t - 1]);
    // Rate inputs are clamped to 0..99 before the table is read, so 150 reads entry 99 and -3
    // reads entry 0.
    EXPECT_EQ(RateTime(150), 700);  // a damaged rate byte is held to the table
    EXPECT_EQ(RateTime(-3), 1);
}

TEST(MixEnvelope, SegmentSlopes) {
    struct Case {
        int a, b, time;
        int32_t slope;
    };
    // 127 << 24 is 2130706432, which still fits. 128 << 24 is 2^31, which does not fit, so it
    // saturates like the full 255 swing.
    const Case cases[] = {
        {0, 255, 1, INT32_MAX},  // a full swing in one unit is held, not wrapped negative
        {255, 0, 1, -INT32_MAX},   {0, 127, 1, 127 << 24},  // the largest swing that fits
        {0, 128, 1, INT32_MAX},    {0, 1, 3, 5592405},      // 2^24 / 3 = 5592405.33 truncated
        {1, 0, 3, -5592405},                                // falling: magnitude truncated toward zero
        {200, 100, 7, -239674514},                          // 100 x 2^24 / 7 = 239674514.3
        {100, 200, 7, 239674514},  {50, 50, 10, 0},        {0, 255, 0, 0},  // a time of 0 gives 0
        {255, 0, 700, -6111700},                                            // 255 x 2^24 / 700 = 6111700.1
    };
    for (const Case& c : cases) EXPECT_EQ(MixSegmentSlope(c.a, c.b, c.time), c.slope) << c.a << "->" << c.b;
}

TEST(MixEnvelope, UpdateRewritesTimesAndSlopes) {
    std::vector<uint8_t> bytes(ProgramData::kSize);
    ProgramData prog(bytes.data());
    // Rate 0 gives time 1, 80 gives 81, 81 gives 83, and 99 gives 700. These become the four
    // segment times.
    const int rates[4] = {0, 80, 81, 99};  // times 1, 81, 83, 700
    for (int n = 0; n < 4; ++n) prog.setMixTime(n, rates[n]);
    const int xs[5] = {0, 255, 128, 128, 10};
    const int ys[5] = {255, 0, 3, 200, 200};
    for (int p = 0; p < 5; ++p) {
        prog.setMixX(p, xs[p]);
        prog.setMixY(p, ys[p]);
    }
    UpdateMixEnvelope(prog);
    // The seven derived times are the first three segment times, then the same three in reverse,
    // then the fourth.
    const int times[7] = {1, 81, 83, 83, 81, 1, 700};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(prog.derivedTime(i), times[i]) << i;
    const int segTime[4] = {1, 81, 83, 700};
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(prog.slopeX(n), MixSegmentSlope(xs[n], xs[n + 1], segTime[n])) << n;
        EXPECT_EQ(prog.slopeY(n), MixSegmentSlope(ys[n], ys[n + 1], segTime[n])) << n;
    }
    // X goes from 255 to 128 over time 81: a fall of 127 that truncates toward zero to -26305017.
    EXPECT_EQ(prog.slopeX(1), -26305017);  // 127 x 2^24 / 81 = 26305017.7, negative
    EXPECT_EQ(prog.slopeY(0), -INT32_MAX);
}

TEST(OscActive, StructureAndPartRules) {
    std::vector<uint8_t> bytes(PerformanceData::kSize);
    PerformanceData perf(bytes.data());
    struct Case {
        int program, structure;
        bool active[4];
    };
    // Structure 0 sounds oscillator 0 only, structure 1 sounds oscillators 0 and 2, and structure
    // 2 sounds all four. Structure 3, a negative structure, program 35 or above, a negative
    // program, or the 0xFF program byte all leave every oscillator silent.
    const Case cases[] = {
        {0, 0, {true, false, false, false}},     {0, 1, {true, false, true, false}},
        {34, 2, {true, true, true, true}},       {0, 3, {false, false, false, false}},
        {0, -1, {false, false, false, false}},   {35, 2, {false, false, false, false}},
        {0xFF, 2, {false, false, false, false}}, {-100, 2, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        perf.part(4).setProgram(c.program);
        perf.program(4).setStructure(c.structure);
        for (int osc = 0; osc < 4; ++osc)
            EXPECT_EQ(IsOscActive(perf, 4, osc), c.active[osc])
                << c.program << "/" << c.structure << "/" << osc;
    }
    // An out-of-range part or oscillator, or an empty view, gives false rather than reading
    // outside the record.
    EXPECT_FALSE(IsOscActive(perf, 8, 0));
    EXPECT_FALSE(IsOscActive(perf, -1, 0));
    EXPECT_FALSE(IsOscActive(perf, 0, 4));
    EXPECT_FALSE(IsOscActive(ConstPerformanceData(), 0, 0));
}
