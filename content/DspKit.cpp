/*
 * Deterministic DSP helpers: a counter-based random generator, an in-place power-of-two FFT,
 * biquads fixed to a 31250 Hz rate, and a loudness leveller for looped signals. Random and Biquad
 * instances each carry their own state, so output depends only on seeds, parameters and call
 * order.
 */
#include "content/DspKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vxcontent {

uint64_t Random::next() {
    // The counter advances by a fixed odd step and a copy is mixed, so each value depends only on
    // the seed and the number of calls.
    state_ += 0x9E3779B97F4A7C15ull;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, which a double holds exactly, so the result stays below 1.
double Random::uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

void Fft(std::vector<std::complex<double>>& a, bool inverse) {
    const size_t n = a.size();
    // Bit-reversal reordering, n a power of two: for n = 8, index 1 swaps with 4 and 3 with 6.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        double ang = 2.0 * std::numbers::pi / double(len) * (inverse ? 1.0 : -1.0);
        for (size_t i = 0; i < n; i += len) {
            for (size_t k = 0; k < len / 2; ++k) {
                std::complex<double> w = std::polar(1.0, ang * double(k));
                std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
    // Only the inverse is scaled, so a forward then inverse pass returns the input.
    if (inverse)
        for (auto& x : a) x /= double(n);
}

namespace {
constexpr double kRate = 31250.0;
}

Biquad Biquad::BandPass(double freq, double q) {
    Biquad f;
    // Clamped to 0.45 of the rate (14062.5 Hz) so w stays below pi; q must be nonzero.
    double w = 2.0 * std::numbers::pi * std::min(freq, kRate * 0.45) / kRate;
    double alpha = std::sin(w) / (2.0 * q), a0 = 1.0 + alpha;
    f.b0 = alpha / a0;
    f.b1 = 0;
    f.b2 = -alpha / a0;
    f.a1 = -2.0 * std::cos(w) / a0;
    f.a2 = (1.0 - alpha) / a0;
    return f;
}

Biquad Biquad::LowPass(double freq, double q) {
    Biquad f;
    double w = 2.0 * std::numbers::pi * std::min(freq, kRate * 0.45) / kRate;
    double alpha = std::sin(w) / (2.0 * q), c = std::cos(w), a0 = 1.0 + alpha;
    f.b0 = (1.0 - c) / 2.0 / a0;
    f.b1 = (1.0 - c) / a0;
    f.b2 = f.b0;
    f.a1 = -2.0 * c / a0;
    f.a2 = (1.0 - alpha) / a0;
    return f;
}

Biquad Biquad::HighPass(double freq, double q) {
    Biquad f;
    double w = 2.0 * std::numbers::pi * std::min(freq, kRate * 0.45) / kRate;
    double alpha = std::sin(w) / (2.0 * q), c = std::cos(w), a0 = 1.0 + alpha;
    f.b0 = (1.0 + c) / 2.0 / a0;
    f.b1 = -(1.0 + c) / a0;
    f.b2 = f.b0;
    f.a1 = -2.0 * c / a0;
    f.a2 = (1.0 - alpha) / a0;
    return f;
}

double Biquad::process(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

void EvenLoudness(std::vector<double>& x, int periodicFrom, int period, int window, double strength) {
    const int total = int(x.size());
    if (period <= 0 || periodicFrom < 0 || periodicFrom + period > total || window < 2) return;
    // The signal read past its end, where it repeats.
    auto at = [&](long n) {
        while (n >= total) n -= period;
        // Past the end, indices fold back by whole periods into the loop; negative indices read as
        // silence.
        return n < 0 ? 0.0 : x[size_t(n)];
    };
    const int span = periodicFrom + period;  // gains computed here; later samples repeat them
    const int half = window / 2;
    std::vector<double> local(static_cast<size_t>(span));
    double sum = 0.0;
    for (long n = -half; n < half; ++n) sum += at(n) * at(n);
    for (int n = 0; n < span; ++n) {
        // Slide the window: add the sample entering and drop the one leaving; the clamp below
        // absorbs rounding that dips under zero.
        sum += at(n + half) * at(n + half) - at(n - half) * at(n - half);
        local[size_t(n)] = std::sqrt(std::max(sum, 0.0) / window);
    }
    double loop = 0.0;
    for (int n = periodicFrom; n < span; ++n) loop += x[size_t(n)] * x[size_t(n)];
    const double overall = std::sqrt(loop / period);
    if (overall <= 0.0) return;
    for (int n = 0; n < total; ++n) {
        const double l = local[size_t(n < span ? n : periodicFrom + (n - periodicFrom) % period)];
        // With strength 0.5, a spot at twice the loop RMS is scaled by 2^-0.5, about 0.71; samples
        // whose local RMS is zero are left as they are.
        if (l > 0.0) x[size_t(n)] *= std::pow(l / overall, -strength);
    }
}

}  // namespace vxcontent
