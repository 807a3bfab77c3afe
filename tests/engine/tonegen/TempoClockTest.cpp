#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/tonegen/CVxToneGenerator.h"

namespace {

// Runs render calls of 32 samples; returns the sample numbers at which ticks happened.
std::vector<long> RunClock(CVxToneGenerator& tg, long samples, const std::vector<long>& midiClocks = {}) {
    std::vector<long> ticks;
    size_t nextClock = 0;
    for (long s = 0; s < samples; ++s) {
        if (s % 32 == 0) tg.PrepareClock();
        if (nextClock < midiClocks.size() && midiClocks[nextClock] == s) {
            tg.ReceiveMidiClock();
            ++nextClock;
        }
        uint64_t before = tg.clockTickCount();
        tg.StepClock();
        for (uint64_t t = before; t < tg.clockTickCount(); ++t) ticks.push_back(s);
    }
    return ticks;
}

class TempoClock : public ::testing::Test {
  protected:
    std::unique_ptr<CVxToneGenerator> tg = std::make_unique<CVxToneGenerator>();
};

TEST_F(TempoClock, FixedTempoTicksEvery750Samples) {
    auto ticks = RunClock(*tg, 750 * 40 + 10);
    ASSERT_GE(ticks.size(), 40u);
    // The accumulator starts one period below zero and gains 2,499.9999384 a sample, so it first
    // reaches zero at the check of sample 751 (0-based), after 750 whole samples of increments.
    EXPECT_EQ(ticks[0], 751);
    for (size_t i = 1; i < ticks.size(); ++i) EXPECT_EQ(ticks[i] - ticks[i - 1], 750) << i;
}

TEST_F(TempoClock, HostTempoAndSourceChangeNothingWithoutFollow) {
    tg->SetTempo(120);
    tg->tempoSource = 1;
    auto ticks = RunClock(*tg, 750 * 20 + 10);
    ASSERT_EQ(ticks.size(), 20u);
    for (size_t i = 1; i < ticks.size(); ++i) EXPECT_EQ(ticks[i] - ticks[i - 1], 750);
    EXPECT_FLOAT_EQ(tg->tickFraction(), 0.0013333333f);
}

TEST_F(TempoClock, FollowingTheHostAt120BpmTicksEvery651Samples) {
    tg->tempoFollow = 1;
    tg->SetTempo(120);
    auto ticks = RunClock(*tg, 200000);
    ASSERT_GT(ticks.size(), 100u);
    double mean = double(ticks.back() - ticks.front()) / double(ticks.size() - 1);
    EXPECT_NEAR(mean, 651.04, 0.01);
    for (size_t i = 1; i < ticks.size(); ++i) {
        long d = ticks[i] - ticks[i - 1];
        EXPECT_TRUE(d == 651 || d == 652) << d;
    }
    EXPECT_FLOAT_EQ(tg->tickFraction(), 120.0f * 1.28e-05f);
}

// Following the host: a reported tempo is held to 20..400 BPM; until a host reports one (0, or a value
// SetTempo refuses) the clock keeps the fixed tempo instead of standing still.
TEST(TempoClockFollow, ClockRunsOnTheReportedTempoOrTheFixedOne) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kFixed = CVxToneGenerator::kFixedTempo;
    struct Case {
        std::vector<double> reported;  // SetTempo calls, in order
        double tempo;                  // the clock's tempo then
    };
    const Case cases[] = {
        {{}, kFixed},           {{0.0}, kFixed},        {{kNaN}, kFixed},
        {{kInf}, kFixed},       {{-1.0}, kFixed},       {{120.0}, 120.0},
        {{120.0, 0.0}, kFixed}, {{120.0, kNaN}, 120.0}, {{120.0, 450.0}, 120.0},
        {{5.0}, 20.0},          {{400.0}, 400.0},
    };
    auto tg = std::make_unique<CVxToneGenerator>();
    tg->tempoFollow = 1;
    for (const Case& c : cases) {
        tg->SetTempo(0.0);  // as constructed: no tempo reported
        for (double bpm : c.reported) tg->SetTempo(bpm);
        const std::vector<long> ticks = RunClock(*tg, 210000);
        const std::string what = ::testing::PrintToString(c.reported);
        EXPECT_EQ(tg->clockTempo(), c.tempo) << what;
        if (c.tempo == kFixed) {
            EXPECT_FLOAT_EQ(tg->tickFraction(), CVxToneGenerator::kFixedTickFraction) << what;
        } else {
            EXPECT_FLOAT_EQ(tg->tickFraction(), float(c.tempo) * 1.28e-05f) << what;
        }
        ASSERT_GT(ticks.size(), 50u) << what;
        const double mean = double(ticks.back() - ticks.front()) / double(ticks.size() - 1);
        EXPECT_NEAR(mean, CVxToneGenerator::kClockPeriod / (24.0 * c.tempo), 0.05) << what;
    }
}

TEST_F(TempoClock, MidiClockTicksOncePerMessageAndNeverWithout) {
    tg->tempoFollow = 1;
    tg->tempoSource = 1;
    EXPECT_TRUE(RunClock(*tg, 20000).empty());
    std::vector<long> clocks = {100, 900, 1700, 1701, 5000};
    auto ticks = RunClock(*tg, 6000, clocks);
    EXPECT_EQ(ticks, clocks);
}

TEST_F(TempoClock, MidiClockSetsTheTickFractionFromItsInterval) {
    tg->tempoFollow = 1;
    tg->tempoSource = 1;
    RunClock(*tg, 2000, {100, 600, 1100});
    // 499 samples counted between two messages (the message sample itself restarts the count)
    EXPECT_FLOAT_EQ(tg->tickFraction(), 1.0f / 499.0f);
}

TEST_F(TempoClock, MidiClockIsIgnoredUnlessFollowingIt) {
    tg->tempoSource = 1;  // follow off: the fixed clock runs, messages do nothing extra
    auto ticks = RunClock(*tg, 1600, {10, 20, 30});
    EXPECT_EQ(ticks, (std::vector<long>{751, 1501}));
}

}  // namespace
