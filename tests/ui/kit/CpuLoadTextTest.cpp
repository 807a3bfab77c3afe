/*
 * Checks that auLoadText and cpuUsageText turn a load fraction into a prefixed percentage with one
 * decimal, including zero and fractions above one.
 */
#include <gtest/gtest.h>

#include "ui/kit/CpuLoadText.h"

namespace vx {

TEST(CpuLoadText, FormatsFractionsAsPercentages) {
    struct Case {
        double fraction;
        const char* au;
        const char* cpu;
    };
    const Case cases[] = {
        {0.0, "AU:0.0%", "CPU:0.0%"},
        {0.1234, "AU:12.3%", "CPU:12.3%"},
        {1.5, "AU:150.0%", "CPU:150.0%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(auLoadText(c.fraction), c.au);
        EXPECT_EQ(cpuUsageText(c.fraction), c.cpu);
    }
}

}  // namespace vx
