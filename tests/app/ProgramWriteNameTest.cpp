// The name a typed text becomes when a sound is written into a user bank: printable ASCII only, the local
// date and time for a name of nothing but blanks, padded to sixteen when shorter.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>

#include "app/ProgramWriteName.h"

TEST(ProgramWriteName, TypedNamesBecomePrintableNamesOfSixteenOrMore) {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 3 - 1;
    t.tm_mday = 1;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_isdst = -1;
    const auto at = std::chrono::system_clock::from_time_t(std::mktime(&t));  // 09:05 local time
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
