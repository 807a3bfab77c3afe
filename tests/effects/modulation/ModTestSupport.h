#pragma once

// Measurement helpers for the modulation-effect tests: peak frequency by FFT, the delay a tap
// applies to a slow ramp, and rendering with flush-to-zero on.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

#include "effects/FxDenormals.h"
#include "effects/harness/FxHarness.h"
#include "effects/harness/FxMeasure.h"
#include "effects/harness/FxSignals.h"

namespace fxmod {

constexpr double kRate = 31250.0;

// In-place radix-2 FFT (size a power of two).
inline void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double ang = -2.0 * M_PI / static_cast<double>(len);
        const std::complex<double> wl(std::cos(ang), std::sin(ang));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= wl;
            }
        }
    }
}

// Frequency of the strongest component between lo and hi Hz over n samples from `begin`
// (Hann window, parabolic interpolation of the log magnitude).
inline double PeakFrequency(const std::vector<float>& x, size_t begin, size_t n, double lo, double hi) {
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < n; ++i) {
        const double w = 0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / static_cast<double>(n));
        a[i] = w * x[begin + i];
    }
    Fft(a);
    const double bin = kRate / static_cast<double>(n);
    size_t best = static_cast<size_t>(lo / bin) + 1;
    for (size_t k = best; k < static_cast<size_t>(hi / bin); ++k)
        if (std::abs(a[k]) > std::abs(a[best])) best = k;
    const double l = std::log(std::abs(a[best - 1]) + 1e-30), c = std::log(std::abs(a[best]) + 1e-30),
                 r = std::log(std::abs(a[best + 1]) + 1e-30);
    const double delta = 0.5 * (l - r) / (l - 2.0 * c + r);
    return (static_cast<double>(best) + delta) * bin;
}

// Transfer magnitude per FFT bin (0 .. nfft/2) of a static system from its input to its output:
// |sum Y X*| / sum |X|^2 over Hann-windowed segments starting at `begin`.
inline std::vector<double> TransferMagnitude(const std::vector<float>& in, const std::vector<float>& out,
                                             size_t begin, size_t nfft) {
    std::vector<std::complex<double>> cross(nfft / 2 + 1);
    std::vector<double> power(nfft / 2 + 1);
    for (size_t at = begin; at + nfft <= in.size(); at += nfft / 2) {
        std::vector<std::complex<double>> x(nfft), y(nfft);
        for (size_t i = 0; i < nfft; ++i) {
            const double w =
                0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / static_cast<double>(nfft));
            x[i] = w * in[at + i];
            y[i] = w * out[at + i];
        }
        Fft(x);
        Fft(y);
        for (size_t k = 0; k <= nfft / 2; ++k) {
            cross[k] += y[k] * std::conj(x[k]);
            power[k] += std::norm(x[k]);
        }
    }
    std::vector<double> h(nfft / 2 + 1);
    for (size_t k = 0; k <= nfft / 2; ++k) h[k] = power[k] > 0.0 ? std::abs(cross[k]) / power[k] : 0.0;
    return h;
}

// The first-order all-pass (a + z^-1) / (1 + a z^-1) at angular frequency w.
inline std::complex<double> AllPass(double a, double w) {
    const std::complex<double> z1 = std::polar(1.0, -w);
    return (a + z1) / (1.0 + a * z1);
}

// Bins of the local minima of a response below `depth`, between bins lo and hi.
inline std::vector<size_t> Notches(const std::vector<double>& h, size_t lo, size_t hi, double depth) {
    std::vector<size_t> at;
    for (size_t k = std::max<size_t>(lo, 1); k + 1 < h.size() && k < hi; ++k)
        if (h[k] < h[k - 1] && h[k] <= h[k + 1] && h[k] < depth) at.push_back(k);
    return at;
}

inline double Cents(double ratio) { return 1200.0 * std::log2(ratio); }

// A slow sawtooth from -0.9 rising by `slope` per sample (wraps back to -0.9 above 0.9).
inline FxStereo SlowRamp(size_t frames, double slope) {
    FxStereo s;
    s.resize(frames);
    double v = -0.9;
    for (size_t i = 0; i < frames; ++i) {
        s.left[i] = s.right[i] = static_cast<float>(v);
        v += slope;
        if (v > 0.9) v = -0.9;
    }
    return s;
}

// The delay (in samples) by which a tap lags a slow ramp input, for each output sample:
// tap = input at (n - D), so D = (in[n] - tap[n]) / slope. Samples within `guard` of a wrap of the
// ramp are NaN. `tap` is the tap already separated from the output by the caller.
inline std::vector<double> DelayOfRamp(const std::vector<float>& in, const std::vector<double>& tap,
                                       double slope, size_t guard) {
    std::vector<double> d(tap.size(), std::nan(""));
    size_t lastWrap = 0;
    for (size_t i = 1; i < tap.size(); ++i) {
        if (in[i] < in[i - 1]) lastWrap = i;
        if (i >= lastWrap + guard && i >= guard) d[i] = (static_cast<double>(in[i]) - tap[i]) / slope;
    }
    return d;
}

inline double MinOf(const std::vector<double>& v) {
    double m = 1e300;
    for (double x : v)
        if (!std::isnan(x) && x < m) m = x;
    return m;
}
inline double MaxOf(const std::vector<double>& v) {
    double m = -1e300;
    for (double x : v)
        if (!std::isnan(x) && x > m) m = x;
    return m;
}

// Sets a list of {param, value} pairs.
struct ParamValue {
    int param;
    int value;
};
inline void SetParams(FxHarness& fx, std::initializer_list<ParamValue> values) {
    for (const ParamValue& p : values) fx.SetParam(p.param, p.value);
}

// The modulation effects' type numbers.
inline const std::vector<int>& ModulationTypes() {
    static const std::vector<int> types = {21, 22, 23, 24, 25, 26, 27, 31, 32,
                                           34, 35, 37, 38, 41, 42, 45, 47, 48};
    return types;
}

// Types whose footswitch drives the mix (phasers, harmonic chorus): footswitch 1 with the effect
// switch off sets the mix to 0, so the output fades to the dry input at 511/512; the switch on
// brings the mix back to 100.
inline void ExpectFootswitchMutesToDry(int type, int footswitchParam) {
    FxScopedDenormalFlush flush;
    FxHarness fx(type);
    fx.SetParam(footswitchParam, 1);
    fx.SetEffectSwitch(false);
    EXPECT_EQ(fx.GetParam(FxDspParam::Mix), 0);
    fx.Settle(8192);
    FxStereo in = FxNoise(2048, 0.5f, 9);
    FxStereo out = fx.Render(in);
    for (size_t i = 0; i < in.size(); ++i) ASSERT_NEAR(out.left[i], kFxUnity * in.left[i], 1e-4);
    fx.SetEffectSwitch(true);
    EXPECT_EQ(fx.GetParam(FxDspParam::Mix), 100);
}

// How many parameters from 20 on a type has.
inline int FamilyParamCount(int type) {
    switch (type) {
        case 21:
        case 22:
        case 23:
        case 41:
        case 42:
            return 11;
        case 25:
        case 26:
        case 27:
            return 8;
        case 37:
        case 38:
            return 10;
        case 34:
        case 35:
            return 5;
        case 45:
            return 7;
        case 47:
            return 3;
        default:
            return 6;  // 24, 31, 32, 48
    }
}

}  // namespace fxmod
