// The text without the white space and line ends at either end (what a typed name or query means).
#pragma once

#include <string>

namespace vx {

inline std::string trimmedText(const std::string& s) {
    const char* blanks = " \t\n\r\v\f";
    const size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

}  // namespace vx
