#include <gtest/gtest.h>

#include <chrono>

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

TEST(ProcessCpuUsage, ABusyThreadShowsUp) {
    GetProcessCpuUsage();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    volatile unsigned long spin = 0;
    while (std::chrono::steady_clock::now() < end) spin = spin + 1;
    const float usage = GetProcessCpuUsage();
    EXPECT_GT(usage, 0.2f);
    EXPECT_LT(usage, 1.0f * GetCpuCoreCount() + 0.5f);
}
