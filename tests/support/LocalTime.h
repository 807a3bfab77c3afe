// A moment given by its local calendar date and clock time, as the tests of dated names and texts set
// their clocks (the time zone's daylight saving worked out by the system).
//
//   const auto at = vx::test::localTime(2024, 3, 1, 9, 5);   // 09:05 local time on 1 March 2024
#pragma once

#include <chrono>
#include <ctime>

namespace vx::test {

inline std::chrono::system_clock::time_point localTime(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

}  // namespace vx::test
