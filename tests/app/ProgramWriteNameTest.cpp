// The name a typed text becomes when a sound is written into a user bank: printable ASCII only, the local
// date and time for a name of nothing but blanks, padded to sixteen when shorter.

#include <gtest/gtest.h>

#include <string>

#include "app/ProgramWriteName.h"
#include "tests/support/LocalTime.h"

TEST(ProgramWriteName, TypedNamesBecomePrintableNamesOfSixteenOrMore) {
    const auto at = vx::test::localTime(2024, 3, 1, 9, 5);  // 09:05 local time
    struct Case {
        std::string typed, name;
    };
    const Case cases[] = {
        {"ピアノ", "09:05 24-03-01  "},          {"   ", "09:05 24-03-01  "},
        {"Pad\t✓ 2", "Pad 2           "},        {"Twenty characters!!!", "Twenty characters!!!"},
        {"~Tilde & Space ", "~Tilde & Space  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(vx::programWriteName(c.typed, at), c.name);
    }
}
