#pragma once
// Small deterministic DSP pieces used by the wave synthesis: a random source, an FFT, biquads.

#include <complex>
#include <cstdint>
#include <vector>

namespace vxcontent {

// Deterministic random numbers (splitmix64).
class Random {
  public:
    explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t next();
    double uniform();                                   // [0, 1)
    double bipolar() { return 2.0 * uniform() - 1.0; }  // [-1, 1)

  private:
    uint64_t state_;
};

// In-place radix-2 FFT (size a power of two); inverse when `inverse` (scaled by 1/n).
void Fft(std::vector<std::complex<double>>& data, bool inverse);

// Second-order section (RBJ cookbook forms).
class Biquad {
  public:
    static Biquad BandPass(double freq, double q);
    static Biquad LowPass(double freq, double q);
    static Biquad HighPass(double freq, double q);
    double process(double x);

  private:
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// Evens out slow swings of loudness: each sample is scaled by (local RMS / overall RMS)^-strength, the local
// RMS taken over `window` samples around it. From `periodicFrom` on, x repeats every `period` samples, and so
// does the gain (a loop stays seamless); zero crossings stay where they are.
void EvenLoudness(std::vector<double>& x, int periodicFrom, int period, int window, double strength);

}  // namespace vxcontent
