#include <gtest/gtest.h>

#include <cmath>

// The build must keep IEEE semantics: no fast-math, so NaN checks and infinities behave.
TEST(BuildFlags, KeepsIeeeSemantics) {
    volatile double zero = 0.0;
    double nan = zero / zero;
    EXPECT_TRUE(std::isnan(nan));
    EXPECT_TRUE(std::isinf(1.0 / zero));
}
