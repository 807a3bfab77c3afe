// RelativeDateText: a file date as the document picker shows it: "Today" and "Yesterday" (their
// Japanese in Japanese) for the two most recent days, otherwise the date alone in the medium style of
// the user's language: "Dec 14, 2026" (US English and languages without a table entry), "14 Dec 2026"
// (British English and most European languages), "2026/12/14" (Japanese). Local time.
//
//   RelativeDateText dates;                               // the language and clock of this machine
//   std::string s = dates.stringFromDate(file->modifiedDate());   // "" for no date
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vx {

class RelativeDateText {
  public:
    using Date = std::chrono::system_clock::time_point;

    RelativeDateText();  // the preferred languages and the system clock
    RelativeDateText(std::vector<std::string> languages, std::function<Date()> now);

    std::string stringFromDate(const std::optional<Date>& date) const;

  private:
    enum class Style { MonthDayYear, DayMonthYear, Japanese };
    Style style_;
    std::function<Date()> now_;
};

}  // namespace vx
