/*
 * Builds the tone generator's constant tables once, during static initialisation. The level and
 * gain tables come from simple formulas. The envelope and pitch-ramp rate tables all copy one
 * hard-coded step list: EnvelopeRateSteps keeps the integers, EnvelopeRateTable divides them by
 * 65,535, and RampRateTable replaces the first two entries. EnvelopeCurve corrects an exponential
 * so it passes through measured points. BuildFilterTables keeps no state; it fills two
 * caller-owned arrays of kFilterTableSize floats, indexed by cutoff.
 */
#include "engine/tonegen/ToneGeneratorTables.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr uint16_t kRateSteps[100] = {
    65534, 65534, 32769, 21846, 16384, 13108, 10923, 9363, 8192, 7282, 6554, 5958, 5462, 5042, 4682,
    4370,  4096,  3856,  3641,  3450,  3277,  3121,  2979, 2850, 2731, 2622, 2521, 2428, 2341, 2260,
    2185,  2115,  2048,  1986,  1928,  1873,  1821,  1725, 1638, 1560, 1489, 1424, 1408, 1392, 1376,
    1360,  1344,  1312,  1280,  1248,  1216,  1152,  1095, 1038, 981,  924,  867,  810,  753,  696,
    639,   576,   548,   520,   492,   464,   436,   408,  380,  352,  324,  288,  274,  260,  246,
    232,   218,   204,   190,   176,   162,   144,   140,  134,  128,  122,  114,  106,  98,   86,
    78,    72,    70,    67,    64,    56,    48,    40,   32,   24};

// Envelope falling-segment shape: the exponential form, corrected to pass exactly through the
// measured points of the curve.
std::array<float, 256> BuildEnvelopeCurve() {
    // Curve indices of the measured points. They must rise strictly and start at 0 and end at 255,
    // or some entries fall outside every segment.
    static const int at[7] = {0, 16, 32, 64, 128, 192, 255};
    // Wanted curve values at the matching indices of `at`; the two arrays stay aligned entry for
    // entry.
    static const double value[7] = {0.0, 0.23123, 0.40987, 0.65452, 0.88765, 0.9707, 1.0};
    // Pure exponential shape, normalised so that base(0) = 0 and base(255) = 1.
    auto base = [](int i) { return (1.0 - std::exp(-4.0 * i / 255.0)) / (1.0 - std::exp(-4.0)); };
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i) {
        // k becomes the segment that holds i; the k < 5 limit keeps at[k + 1] in range. For i = 40
        // the loop stops at k = 2, because 32 < 40 <= 64.
        int k = 0;
        while (k < 5 && i > at[k + 1]) ++k;
        double f = double(i - at[k]) / double(at[k + 1] - at[k]);
        // The exponential's error at both segment ends is interpolated linearly and added back, so
        // the curve hits each measured point exactly. For i = 32, k is 1 and f is 1, giving
        // base(32) + d1 = 0.40987.
        double d0 = value[k] - base(at[k]), d1 = value[k + 1] - base(at[k + 1]);
        t[size_t(i)] = float(base(i) + d0 + (d1 - d0) * f);
    }
    return t;
}

}  // namespace

const std::array<float, 100> LevelTable = [] {
    std::array<float, 100> t{};
    for (int i = 0; i < 100; ++i) t[size_t(i)] = float(i / 99.0);
    return t;
}();

const std::array<float, 128> GainCurve = [] {
    std::array<float, 128> t{};
    // Square law: index 127 gives 1.0 and index 64 gives about 0.254.
    for (int i = 0; i < 128; ++i) t[size_t(i)] = float((i / 127.0) * (i / 127.0));
    return t;
}();

const std::array<uint16_t, 100> EnvelopeRateSteps = [] {
    std::array<uint16_t, 100> t{};
    for (int i = 0; i < 100; ++i) t[size_t(i)] = kRateSteps[i];
    return t;
}();

const std::array<float, 100> EnvelopeRateTable = [] {
    std::array<float, 100> t{};
    // Same integers as EnvelopeRateSteps, as fractions of 65,535; entry 32 (2048) gives about
    // 0.03125.
    for (int i = 0; i < 100; ++i) t[size_t(i)] = float(kRateSteps[i] / 65535.0);
    return t;
}();

const std::array<uint16_t, 100> RampRateTable = [] {
    std::array<uint16_t, 100> t{};
    // An increment of 0 leaves the ramp phase unchanged, and entry 1 covers the whole 16-bit phase
    // in one update.
    t[0] = 0;
    t[1] = 65535;
    for (int i = 2; i < 100; ++i) t[size_t(i)] = kRateSteps[i];
    return t;
}();

const std::array<float, 256> EnvelopeCurve = BuildEnvelopeCurve();

void BuildFilterTables(float* filterPole, float* resonancePhase) {
    const double pi = std::numbers::pi;
    for (int j = 0; j < kFilterTableSize; ++j) {
        // The cutoff in cycles per sample doubles every 768 entries and is capped at 0.5, the
        // Nyquist limit.
        double fc = std::min(std::pow(2.0, (j - 4416) / 768.0) * 0.014441024780273436, 0.5);
        double w = 2 * pi * fc;
        double a = 4 - 2 * std::cos(w);
        // a is at least 2, so the square root is real. e is the smaller root of e^2 - a*e + 1 = 0,
        // raised to a fixed floor.
        double e = std::max((a - std::sqrt(a * a - 4)) / 2, 0.17157399654388428);
        filterPole[j] = float(e);
        // re + i*im is (1 - e*e^(-iw))^4 expanded, the denominator of four cascaded one-pole
        // stages.
        double re = 1 - 4 * e * std::cos(w) + 6 * e * e * std::cos(2 * w) - 4 * e * e * e * std::cos(3 * w) +
                    e * e * e * e * std::cos(4 * w);
        double im = 4 * e * std::sin(w) - 6 * e * e * std::sin(2 * w) + 4 * e * e * e * std::sin(3 * w) -
                    e * e * e * e * std::sin(4 * w);
        double t = std::pow(1 - e, 4);
        // phi is the negated angle of t*(re + i*im)*e^(iw), where t = (1 - e)^4 is the stages'
        // numerator gain.
        double phi =
            std::atan2(-t * (re * std::sin(w) + im * std::cos(w)), t * (re * std::cos(w) - im * std::sin(w)));
        double T = std::tan(phi + pi / 2) * std::sin(w);
        double c = std::cos(w);
        // Stores the root of -(T - c)x^2 - 2x + (T + c) = 0, taken with the minus sign on the
        // square root.
        resonancePhase[j] = float((2 - std::sqrt(4 + 4 * (T - c) * (T + c))) / (-2 * (T - c)));
    }
}
