// NSRange: a run of text, `location` and `length` in bytes of the UTF-8 text (ranges never split a
// character). NSNotFound marks "no location".
#pragma once

#include <cstddef>

inline constexpr size_t NSNotFound = static_cast<size_t>(-1);

struct NSRange {
    size_t location = 0;
    size_t length = 0;
    constexpr size_t end() const { return location + length; }
    constexpr bool operator==(const NSRange&) const = default;
};

constexpr NSRange NSMakeRange(size_t location, size_t length) { return {location, length}; }
