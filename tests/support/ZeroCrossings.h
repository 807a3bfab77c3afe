#pragma once
// The pitch of a steady tone, measured from its rising zero crossings (engine and page tests share it).

#include <cstddef>
#include <vector>

namespace vx::test {

// The frequency from the rising zero crossings after sample `from`, at `rate`; 0 without two.
inline double RisingCrossingFrequency(const std::vector<float>& x, double rate, size_t from = 0) {
    int crossings = 0;
    size_t first = 0, last = 0;
    for (size_t i = from + 1; i < x.size(); ++i)
        if (x[i - 1] < 0.0f && x[i] >= 0.0f) {
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        }
    if (crossings < 2) return 0.0;
    return double(crossings - 1) * rate / double(last - first);
}

}  // namespace vx::test
