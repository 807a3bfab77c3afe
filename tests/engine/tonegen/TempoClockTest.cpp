#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/tonegen/TempoClock.h"

namespace {

// A clock with the generator's two switches: follow the host's tempo (0 off), and where from (0 the
// host, 1 MIDI clock).
struct Clock {
    TempoClock clock;
    int follow = 0;
    int source = 0;
};

// Runs render calls of 32 samples; returns the sample numbers at which ticks happened.
std::vector<long> RunClock(Clock& c, long samples, const std::vector<long>& midiClocks = {}) {
    std::vector<long> ticks;
    size_t nextClock = 0;
    for (long s = 0; s < samples; ++s) {
        if (s % 32 == 0) c.clock.Prepare(c.follow, c.source);
        if (nextClock < midiClocks.size() && midiClocks[nextClock] == s) {
            c.clock.ReceiveMidiClock(c.follow, c.source);
            ++nextClock;
        }
        const uint64_t before = c.clock.tickCount();
        const int n = c.clock.Step(c.follow, c.source);
        EXPECT_EQ(c.clock.tickCount(), before + uint64_t(n)) << "the count keeps the ticks answered";
        for (int t = 0; t < n; ++t) ticks.push_back(s);
    }
    return ticks;
}

class TempoClockTest : public ::testing::Test {
  protected:
    Clock c;
};

TEST_F(TempoClockTest, FixedTempoTicksEvery750Samples) {
    auto ticks = RunClock(c, 750 * 40 + 10);
    ASSERT_GE(ticks.size(), 40u);
    // The accumulator starts one period below zero and gains 2,499.9999384 a sample, so it first
    // reaches zero at the check of sample 751 (0-based), after 750 whole samples of increments.
    EXPECT_EQ(ticks[0], 751);
    for (size_t i = 1; i < ticks.size(); ++i) EXPECT_EQ(ticks[i] - ticks[i - 1], 750) << i;
}

TEST_F(TempoClockTest, HostTempoAndSourceChangeNothingWithoutFollow) {
    c.clock.SetHostTempo(120);
    c.source = 1;
    auto ticks = RunClock(c, 750 * 20 + 10);
    ASSERT_EQ(ticks.size(), 20u);
    for (size_t i = 1; i < ticks.size(); ++i) EXPECT_EQ(ticks[i] - ticks[i - 1], 750);
    EXPECT_FLOAT_EQ(c.clock.tickFraction(), 0.0013333333f);
}

TEST_F(TempoClockTest, FollowingTheHostAt120BpmTicksEvery651Samples) {
    c.follow = 1;
    c.clock.SetHostTempo(120);
    auto ticks = RunClock(c, 200000);
    ASSERT_GT(ticks.size(), 100u);
    double mean = double(ticks.back() - ticks.front()) / double(ticks.size() - 1);
    EXPECT_NEAR(mean, 651.04, 0.01);
    for (size_t i = 1; i < ticks.size(); ++i) {
        long d = ticks[i] - ticks[i - 1];
        EXPECT_TRUE(d == 651 || d == 652) << d;
    }
    EXPECT_FLOAT_EQ(c.clock.tickFraction(), 120.0f * 1.28e-05f);
}

// Following the host: a reported tempo is held to 20..400 BPM; until a host reports one (0, or a value
// SetHostTempo refuses) the clock keeps the fixed tempo instead of standing still.
TEST(TempoClockFollow, ClockRunsOnTheReportedTempoOrTheFixedOne) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kFixed = TempoClock::kFixedTempo;
    struct Case {
        std::vector<double> reported;  // SetHostTempo calls, in order
        double tempo;                  // the clock's tempo then
    };
    const Case cases[] = {
        {{}, kFixed},           {{0.0}, kFixed},        {{kNaN}, kFixed},
        {{kInf}, kFixed},       {{-1.0}, kFixed},       {{120.0}, 120.0},
        {{120.0, 0.0}, kFixed}, {{120.0, kNaN}, 120.0}, {{120.0, 450.0}, 120.0},
        {{5.0}, 20.0},          {{400.0}, 400.0},
    };
    Clock c;
    c.follow = 1;
    for (const Case& k : cases) {
        c.clock.SetHostTempo(0.0);  // as constructed: no tempo reported
        for (double bpm : k.reported) c.clock.SetHostTempo(bpm);
        const std::vector<long> ticks = RunClock(c, 210000);
        const std::string what = ::testing::PrintToString(k.reported);
        EXPECT_EQ(c.clock.tempo(), k.tempo) << what;
        if (k.tempo == kFixed) {
            EXPECT_FLOAT_EQ(c.clock.tickFraction(), TempoClock::kFixedTickFraction) << what;
        } else {
            EXPECT_FLOAT_EQ(c.clock.tickFraction(), float(k.tempo) * 1.28e-05f) << what;
        }
        ASSERT_GT(ticks.size(), 50u) << what;
        const double mean = double(ticks.back() - ticks.front()) / double(ticks.size() - 1);
        EXPECT_NEAR(mean, TempoClock::kClockPeriod / (24.0 * k.tempo), 0.05) << what;
    }
}

TEST_F(TempoClockTest, MidiClockTicksOncePerMessageAndNeverWithout) {
    c.follow = 1;
    c.source = 1;
    EXPECT_TRUE(RunClock(c, 20000).empty());
    std::vector<long> clocks = {100, 900, 1700, 1701, 5000};
    auto ticks = RunClock(c, 6000, clocks);
    EXPECT_EQ(ticks, clocks);
}

TEST_F(TempoClockTest, MidiClockSetsTheTickFractionFromItsInterval) {
    c.follow = 1;
    c.source = 1;
    RunClock(c, 2000, {100, 600, 1100});
    // 499 samples counted between two messages (the message sample itself restarts the count)
    EXPECT_FLOAT_EQ(c.clock.tickFraction(), 1.0f / 499.0f);
}

TEST_F(TempoClockTest, MidiClockIsIgnoredUnlessFollowingIt) {
    c.source = 1;  // follow off: the fixed clock runs, messages do nothing extra
    auto ticks = RunClock(c, 1600, {10, 20, 30});
    EXPECT_EQ(ticks, (std::vector<long>{751, 1501}));
}

}  // namespace
