#include <gtest/gtest.h>

#include <memory>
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
