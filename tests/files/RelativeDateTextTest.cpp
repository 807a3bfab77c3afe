// The dates the document picker shows: "Today", "Yesterday" or the medium date in the user's language,
// counted in local calendar days.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "files/RelativeDateText.h"
#include "tests/support/LocalTime.h"

using Clock = std::chrono::system_clock;
using vx::RelativeDateText;

TEST(RelativeDateText, DatesReadTodayYesterdayOrTheMediumDateOfTheLanguage) {
    const Clock::time_point now = vx::test::localTime(2026, 12, 14, 0, 30);  // 00:30 local time
    const auto hours = [&](int h) { return std::optional<Clock::time_point>(now - std::chrono::hours(h)); };
    struct Case {
        const char* language;
        std::optional<Clock::time_point> date;
        const char* shown;
    };
    const Case cases[] = {
        {"en-US", hours(0), "Today"},
        {"en-US", hours(1), "Yesterday"},  // 23:30 the evening before
        {"en-US", hours(25), "Dec 12, 2026"},
        {"en-GB", hours(25), "12 Dec 2026"},
        {"de-DE", hours(24 * 14), "30 Nov 2026"},
        {"ja-JP", hours(0), "今日"},
        {"ja-JP", hours(1), "昨日"},
        {"ja-JP", hours(24 * 20), "2026/11/24"},
        {"en-US", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        RelativeDateText text({c.language}, [now] { return now; });
        EXPECT_EQ(text.stringFromDate(c.date), c.shown);
    }
}
