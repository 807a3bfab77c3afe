#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "platform/audio/ProcessCpuUsage.h"

TEST(ProcessCpuUsage, CoreCountIsPositiveAndStable) {
    EXPECT_GE(GetCpuCoreCount(), 1);
    EXPECT_EQ(GetCpuCoreCount(), GetCpuCoreCount());
}

TEST(ProcessCpuUsage, UsageIsCpuTimeOverWallTime) {
    EXPECT_FLOAT_EQ(vx::cpuUsageBetween(0, 0, 500, 1000), 0.5f);
    EXPECT_FLOAT_EQ(vx::cpuUsageBetween(0, 0, 3000, 1000), 3.0f);  // three busy cores
    EXPECT_EQ(vx::cpuUsageBetween(0, 5, 100, 5), 0.0f);            // no wall time passed
    EXPECT_EQ(vx::cpuUsageBetween(100, 0, 50, 1000), 0.0f);
}

namespace {
double clockSeconds(clockid_t id) {
    timespec t{};
    clock_gettime(id, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
}  // namespace

// The figure agrees with the process's own CPU and wall clocks over a busy spell. The spell is measured in
// CPU time, and the expectation is what the clocks saw, so a loaded machine (less CPU per wall second)
// changes both sides alike.
TEST(ProcessCpuUsage, ABusyThreadShowsUp) {
    GetProcessCpuUsage();
    const double cpu0 = clockSeconds(CLOCK_PROCESS_CPUTIME_ID), wall0 = clockSeconds(CLOCK_MONOTONIC);
    volatile unsigned long spin = 0;
    while (clockSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0 < 0.05) spin = spin + 1;
    const float usage = GetProcessCpuUsage();
    const double seen =
        (clockSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0) / (clockSeconds(CLOCK_MONOTONIC) - wall0);
    EXPECT_GT(usage, 0.0f);
    EXPECT_NEAR(usage, seen, std::max(0.05, 0.25 * seen));
    EXPECT_LT(usage, 1.0f * GetCpuCoreCount() + 0.5f);
}
