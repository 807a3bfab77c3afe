/*
 * Measures level, peak, onset and the amplitude at one frequency of rendered output, and each
 * range function first clips end to the vector's size.
 */
#include "effects/harness/FxMeasure.h"

#include <cmath>

namespace {
size_t ClipEnd(const std::vector<float>& x, size_t end) { return end > x.size() ? x.size() : end; }
}  // namespace

double FxRms(const std::vector<float>& x, size_t begin, size_t end) {
    end = ClipEnd(x, end);
    // An empty or reversed range gives 0 instead of dividing by zero.
    if (begin >= end) return 0.0;
    double sum = 0.0;
    for (size_t i = begin; i < end; ++i) sum += static_cast<double>(x[i]) * x[i];
    return std::sqrt(sum / static_cast<double>(end - begin));
}

float FxPeak(const std::vector<float>& x, size_t begin, size_t end) {
    end = ClipEnd(x, end);
    float peak = 0.0f;
    for (size_t i = begin; i < end; ++i) peak = std::fmax(peak, std::fabs(x[i]));
    return peak;
}

long FxFirstAbove(const std::vector<float>& x, float threshold, size_t from) {
    for (size_t i = from; i < x.size(); ++i) {
        if (std::fabs(x[i]) > threshold) return static_cast<long>(i);
    }
    return -1;
}

double FxToneAmplitude(const std::vector<float>& x, double hz, size_t begin, size_t end, double sampleRate) {
    end = ClipEnd(x, end);
    if (begin >= end) return 0.0;
    // Phase is taken from the absolute index, which rotates the bin but leaves its magnitude
    // unchanged. Scaling by 2/N makes a sine of amplitude 0.5 over whole periods read about 0.5.
    const double w = 2.0 * M_PI * hz / sampleRate;
    double re = 0.0, im = 0.0;
    for (size_t i = begin; i < end; ++i) {
        double phase = w * static_cast<double>(i);
        re += x[i] * std::cos(phase);
        im -= x[i] * std::sin(phase);
    }
    return 2.0 * std::sqrt(re * re + im * im) / static_cast<double>(end - begin);
}

// A ratio of 0.5 gives about -6.02 dB, and a ratio of 0 gives minus infinity.
double FxToDb(double ratio) { return 20.0 * std::log10(ratio); }

bool FxAllFiniteWithin(const std::vector<float>& x, float limit) {
    for (float v : x) {
        if (!std::isfinite(v) || std::fabs(v) > limit) return false;
    }
    return true;
}
