#pragma once

// Shared helpers of the drive, dynamics, rotary and vocoder tests: rendering through the effect
// harness with flush-to-zero on, constant and bus signals, and envelope measurements.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "effects/FxDenormals.h"
#include "effects/harness/FxHarness.h"
#include "effects/harness/FxMeasure.h"
#include "effects/harness/FxSignals.h"

namespace drive_test {

constexpr int kRate = 31250;
constexpr float kUnity = 0.998046875f;

// The types these tests cover.
inline const std::vector<int>& DriveTypes() {
    static const std::vector<int> types = {28, 29, 30, 33, 43, 44, 46, 49, 50, 51, 52, 53, 54, 55};
    return types;
}

inline FxStereo Constant(size_t frames, float left, float right) {
    FxStereo s;
    s.resize(frames);
    std::fill(s.left.begin(), s.left.end(), left);
    std::fill(s.right.begin(), s.right.end(), right);
    return s;
}

inline std::vector<float> Sine(double hz, size_t frames, float amplitude) {
    return FxSine(hz, frames, amplitude).left;
}

// Buses A..D of `frames` frames, all silent.
inline FxBuses SilentBuses(size_t frames) {
    FxBuses b;
    for (auto& v : b.bus) v.assign(frames, 0.0f);
    return b;
}

// RMS of consecutive windows of `window` frames.
inline std::vector<double> WindowRms(const std::vector<float>& x, size_t window, size_t begin = 0) {
    std::vector<double> out;
    for (size_t p = begin; p + window <= x.size(); p += window) out.push_back(FxRms(x, p, p + window));
    return out;
}

// Amplitude of a tone at hz over the last `measure` frames (whole periods).
inline double TailToneAmplitude(const std::vector<float>& x, double hz, size_t measure) {
    size_t periods = static_cast<size_t>(std::floor(measure * hz / kRate));
    size_t len = periods > 0 ? static_cast<size_t>(std::llround(periods * kRate / hz)) : measure;
    len = std::min(len, x.size());
    return FxToneAmplitude(x, hz, x.size() - len, x.size());
}

// The strongest frequency (lo..hi Hz, step Hz) of an envelope sampled at envRate.
inline double DominantFrequency(const std::vector<float>& env, double envRate, double lo, double hi,
                                double step) {
    double mean = 0.0;
    for (float v : env) mean += v;
    mean /= static_cast<double>(env.size());
    std::vector<float> centred(env.size());
    for (size_t i = 0; i < env.size(); ++i) centred[i] = static_cast<float>(env[i] - mean);
    double best = lo, bestAmp = -1.0;
    for (double f = lo; f <= hi; f += step) {
        double a = FxToneAmplitude(centred, f, 0, centred.size(), envRate);
        if (a > bestAmp) {
            bestAmp = a;
            best = f;
        }
    }
    return best;
}

// Flush-to-zero on for every DSP test, as on the render thread.
class DriveTest : public ::testing::Test {
  protected:
    FxScopedDenormalFlush ftz_;
};

}  // namespace drive_test
