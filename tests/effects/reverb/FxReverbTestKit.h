#pragma once

// Shared helpers of the reverb, delay and EQ tests: rendering through the effect harness with
// flush-to-zero on, impulse arrivals and per-type parameter counts.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effects/FxDenormals.h"
#include "effects/harness/FxHarness.h"
#include "effects/harness/FxMeasure.h"
#include "effects/harness/FxSignals.h"

constexpr int kRate = 31250;

// Every type built by these families.
inline const std::vector<int>& AllFamilyTypes() {
    static const std::vector<int> types = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                           13, 14, 15, 16, 17, 18, 19, 20, 36, 39, 40};
    return types;
}

// Number of parameters from 20 on.
inline int FamilyParamCount(int type) {
    if (type >= 1 && type <= 9) return 6;
    if (type >= 10 && type <= 14) return 4;
    if (type >= 15 && type <= 17) return 10;
    if (type >= 18 && type <= 20) return 6;
    return 7;  // 36, 39, 40
}

// A harness with the effect fully wet (mix 100) and its wet level settled.
inline void MakeWet(FxHarness& fx) {
    fx.SetParam(3, 100);
    fx.Settle(4096);
}

// First index at or after `from` whose magnitude exceeds threshold.
inline long Arrival(const std::vector<float>& x, float threshold, size_t from = 1) {
    return FxFirstAbove(x, threshold, from);
}

inline FxStereo LeftOnly(FxStereo s) {
    std::fill(s.right.begin(), s.right.end(), 0.0f);
    return s;
}

inline FxStereo RightOnly(FxStereo s) {
    std::fill(s.left.begin(), s.left.end(), 0.0f);
    return s;
}

inline FxStereo Constant(size_t frames, float value) {
    FxStereo s;
    s.resize(frames);
    std::fill(s.left.begin(), s.left.end(), value);
    std::fill(s.right.begin(), s.right.end(), value);
    return s;
}

inline float MaxAbsDiff(const std::vector<float>& a, const std::vector<float>& b, size_t begin = 0,
                        size_t end = static_cast<size_t>(-1)) {
    float m = 0.0f;
    for (size_t i = begin; i < a.size() && i < b.size() && i < end; ++i)
        m = std::max(m, std::fabs(a[i] - b[i]));
    return m;
}

// The gain in dB of the steady-state response at hz: output tone over input tone, measured over
// whole periods after `settle` frames.
inline double SteadyGainDb(FxHarness& fx, double hz, float amplitude = 0.1f, size_t settle = 16384,
                           size_t measure = 31250) {
    FxStereo in = FxSine(hz, settle + measure, amplitude);
    FxStereo out = fx.Render(in);
    size_t periods = static_cast<size_t>(std::floor(measure * hz / kRate));
    size_t len = periods > 0 ? static_cast<size_t>(std::llround(periods * kRate / hz)) : measure;
    if (len > measure) len = measure;
    return FxToDb(FxToneAmplitude(out.left, hz, settle, settle + len) /
                  FxToneAmplitude(in.left, hz, settle, settle + len));
}

// Flush-to-zero on for every DSP test, as on the render thread.
class FxFamilyTest : public ::testing::Test {
  protected:
    FxScopedDenormalFlush ftz_;
};
