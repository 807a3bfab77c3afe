// The bus switches' mask: four bits in, four bits out, whatever lies above them.
#include <gtest/gtest.h>

#include "ui/patch/pages/BusSwitches.h"

namespace vx {
namespace bus_switches_test {

TEST(BusSwitches, MaskOfTheFourSwitchesAndTheSwitchesOfAMask) {
    const struct {
        std::array<bool, kBusSwitchCount> on;
        int mask;
    } cases[] = {
        {{false, false, false, false}, 0},
        {{true, true, false, false}, 3},
        {{true, false, false, true}, 9},
        {{true, true, true, true}, 15},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(busMaskOf(c.on), c.mask);
        for (int bus = 0; bus < kBusSwitchCount; ++bus) EXPECT_EQ(busIsOn(c.mask, bus), c.on[bus]) << c.mask;
    }
}

TEST(BusSwitches, BitsAboveTheFourthLightNothingAndAreNotWrittenBack) {
    const int stored = 0x70 | 0x5;  // A and C, plus three bits no switch shows
    std::array<bool, kBusSwitchCount> on{};
    for (int bus = 0; bus < kBusSwitchCount; ++bus) on[bus] = busIsOn(stored, bus);
    EXPECT_EQ(on, (std::array<bool, kBusSwitchCount>{true, false, true, false}));
    EXPECT_FALSE(busIsOn(stored, 4));
    EXPECT_FALSE(busIsOn(stored, -1));
    on[1] = true;  // the next tap: B on
    EXPECT_EQ(busMaskOf(on), 0x7);
}

}  // namespace bus_switches_test
}  // namespace vx
