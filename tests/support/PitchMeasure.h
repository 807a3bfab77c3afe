// The pitch of a recorded tone as the audio tests measure it: the fundamental of its loudest stretch of
// 8,192 samples, found by a cumulative-mean normalized difference (robust against strong overtones, where
// zero crossings are not). Header-only: the JACK test clients use it without the support library.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vx::test {

// The fundamental of the loudest 8192-sample stretch (a cumulative-mean normalized difference).
inline double PitchOf(const std::vector<float>& x, size_t from, double rate) {
    const size_t win = 8192;
    if (x.size() < from + win) return 0.0;
    size_t best = from;
    double bestEnergy = -1;
    for (size_t s = from; s + win <= x.size(); s += win / 4) {
        double e = 0;
        for (size_t i = 0; i < win; ++i) e += double(x[s + i]) * x[s + i];
        if (e > bestEnergy) bestEnergy = e, best = s;
    }
    const size_t minLag = static_cast<size_t>(rate / 2000.0), maxLag = static_cast<size_t>(rate / 30.0);
    const size_t n = win - maxLag;
    std::vector<double> dn(maxLag + 1, 1.0);
    double running = 0;
    for (size_t lag = 1; lag <= maxLag; ++lag) {
        double sum = 0;
        for (size_t i = 0; i < n; ++i) {
            const double diff = double(x[best + i]) - x[best + i + lag];
            sum += diff * diff;
        }
        running += sum;
        dn[lag] = running > 0 ? sum * lag / running : 1.0;
    }
    size_t lag = 0;
    for (size_t l = std::max<size_t>(minLag, 2); l < maxLag; ++l)
        if (dn[l] < 0.2) {
            while (l + 1 < maxLag && dn[l + 1] < dn[l]) ++l;
            lag = l;
            break;
        }
    if (lag == 0) {
        lag = minLag;
        for (size_t l = minLag; l < maxLag; ++l)
            if (dn[l] < dn[lag]) lag = l;
    }
    const double a = dn[lag - 1], b = dn[lag], c = dn[lag + 1];
    const double shift = (a - 2 * b + c) != 0 ? 0.5 * (a - c) / (a - 2 * b + c) : 0.0;
    return rate / (double(lag) + shift);
}

}  // namespace vx::test
