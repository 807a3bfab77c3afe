/*
 * Formats file dates relative to the current local day. The constructor picks a display style from
 * the first preferred language. stringFromDate compares calendar day numbers of the date and of
 * now: a difference of 0 gives Today, 1 gives Yesterday, and anything else gives the date in that
 * style. The clock is passed in, so tests can fix what now is.
 */
#include "files/RelativeDateText.h"

#include <cstdio>
#include <ctime>

#include "platform/foundation/DeviceInfo.h"

namespace vx {

namespace {

const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::tm localDay(RelativeDateText::Date t) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm out{};
    localtime_r(&seconds, &out);
    return out;
}

// Days since the epoch of a local calendar day, so that day differences ignore the time of day.
long dayNumber(const std::tm& d) {
    // Years are counted from March, so a leap day is the last day of its year. For 1 Jan 1970:
    // y=1969, m=10, doy=306, era=4, yoe=369, doe=135080, and 4×146097+135080−719468 = 0.
    const int y = d.tm_year + 1900 - (d.tm_mon < 2 ? 1 : 0);
    const int m = (d.tm_mon + 9) % 12;  // March = 0
    const long era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = int(y - era * 400);
    const int doy = (153 * m + 2) / 5 + d.tm_mday - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

RelativeDateText::RelativeDateText()
    : RelativeDateText(vx::DeviceInfo::preferredLanguages(),
                       [] { return std::chrono::system_clock::now(); }) {}

RelativeDateText::RelativeDateText(std::vector<std::string> languages, std::function<Date()> now)
    : style_(Style::MonthDayYear), now_(std::move(now)) {
    // An empty language list falls back to "en", which selects month-day-year.
    const std::string first = languages.empty() ? std::string("en") : languages.front();
    // The US-style English prefixes are tested before the generic "en" prefix, so their order
    // matters. A language that matches none of them keeps the MonthDayYear default set in the
    // initializer.
    if (startsWith(first, "ja")) {
        style_ = Style::Japanese;
    } else if (startsWith(first, "en-US") || startsWith(first, "en_US") || first == "en" ||
               startsWith(first, "en-PH") || startsWith(first, "en-CA")) {
        style_ = Style::MonthDayYear;
    } else if (startsWith(first, "en") || startsWith(first, "de") || startsWith(first, "fr") ||
               startsWith(first, "it") || startsWith(first, "es") || startsWith(first, "nl") ||
               startsWith(first, "pt") || startsWith(first, "sv") || startsWith(first, "da") ||
               startsWith(first, "nb") || startsWith(first, "fi") || startsWith(first, "pl")) {
        style_ = Style::DayMonthYear;
    }
}

std::string RelativeDateText::stringFromDate(const std::optional<Date>& date) const {
    if (!date) return {};
    const std::tm day = localDay(*date);
    // A date later than today gives a negative difference, so it falls through to the full date.
    const long behind =
        dayNumber(localDay(now_ ? now_() : std::chrono::system_clock::now())) - dayNumber(day);
    const bool japanese = style_ == Style::Japanese;
    if (behind == 0) return japanese ? "今日" : "Today";
    if (behind == 1) return japanese ? "昨日" : "Yesterday";
    char text[48];
    const int year = day.tm_year + 1900;
    switch (style_) {
        case Style::Japanese:
            std::snprintf(text, sizeof text, "%04d/%02d/%02d", year, day.tm_mon + 1, day.tm_mday);
            break;
        case Style::DayMonthYear:
            std::snprintf(text, sizeof text, "%d %s %d", day.tm_mday, kMonths[day.tm_mon], year);
            break;
        case Style::MonthDayYear:
            std::snprintf(text, sizeof text, "%s %d, %d", kMonths[day.tm_mon], day.tm_mday, year);
            break;
    }
    return text;
}

}  // namespace vx
