// Checks for the test programs that run without GoogleTest (the ThreadSanitizer builds): a failed check
// says what failed on stderr and is counted; main answers non-zero when any failed.
//
//   check(seen == expected, "every message arrives");
//   return checkFailures() ? 1 : 0;
#pragma once

#include <cstdio>

inline int& checkFailures() {
    static int failures = 0;
    return failures;
}

inline void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "FAILED: %s\n", what);
    ++checkFailures();
}
