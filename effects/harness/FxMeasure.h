#pragma once

// Measurements on rendered effect output, for tests that check properties (level, arrival time,
// gain at a frequency) rather than sample dumps.

#include <cstddef>
#include <vector>

// Over [begin, end) (end clipped to the signal's size).
double FxRms(const std::vector<float>& x, size_t begin = 0, size_t end = static_cast<size_t>(-1));
float FxPeak(const std::vector<float>& x, size_t begin = 0, size_t end = static_cast<size_t>(-1));
// First index at or after `from` whose magnitude exceeds threshold; -1 when none.
long FxFirstAbove(const std::vector<float>& x, float threshold, size_t from = 0);
// Amplitude of the component at hz over [begin, end) (a single-bin DFT, best over whole periods).
double FxToneAmplitude(const std::vector<float>& x, double hz, size_t begin, size_t end,
                       double sampleRate = 31250.0);
double FxToDb(double ratio);
// Every sample finite and |x| <= limit.
bool FxAllFiniteWithin(const std::vector<float>& x, float limit = 1.0f);
