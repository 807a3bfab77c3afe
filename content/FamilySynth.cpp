// Single-cycle families: the harmonic spectrum of each recipe and its band-limited zones.

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "content/DspKit.h"
#include "content/WaveSynth.h"

namespace vxcontent {
namespace {

constexpr double kPi = std::numbers::pi;
// Spectra hold 512 harmonics; cycles are analysed at 8192 points, so harmonic 512 sits well below
// the highest bin the FFT resolves (4096).
constexpr int kMaxHarmonic = 512;
constexpr int kCyclePoints = 8192;

double Frac(double x) { return x - std::floor(x); }

// Spectrum of a cycle given as a function of phase 0..1 (sampled finely, then analysed).
template <class F>
CycleSpectrum SpectrumOfCycle(F f) {
    std::vector<std::complex<double>> a(kCyclePoints);
    for (int i = 0; i < kCyclePoints; ++i) a[size_t(i)] = f(double(i) / kCyclePoints);
    Fft(a, false);
    CycleSpectrum s;
    s.amp.resize(kMaxHarmonic);
    s.phase.resize(kMaxHarmonic);
    for (int h = 1; h <= kMaxHarmonic; ++h) {
        // The FFT is unscaled and a real signal splits its amplitude over two bins, so 2/N
        // recovers the peak: a unit sine at harmonic 1 gives |c| = 1 and, after the quarter-turn,
        // phase 0.
        std::complex<double> c = a[size_t(h)] * (2.0 / kCyclePoints);
        // x = |c| cos(2 pi h t + arg c) = |c| sin(2 pi h t + arg c + pi/2)
        s.amp[size_t(h - 1)] = std::abs(c);
        s.phase[size_t(h - 1)] = std::arg(c) + kPi / 2;
    }
    return s;
}

// Spectrum given per harmonic (sine phases 0).
template <class F>
CycleSpectrum SpectrumOfAmplitudes(F amp, int count = kMaxHarmonic) {
    CycleSpectrum s;
    s.amp.assign(size_t(kMaxHarmonic), 0.0);
    s.phase.assign(size_t(kMaxHarmonic), 0.0);
    // A negative amplitude is stored as its magnitude with phase pi, an inverted sine; harmonics
    // above count stay zero.
    for (int h = 1; h <= std::min(count, kMaxHarmonic); ++h) {
        double a = amp(h);
        s.amp[size_t(h - 1)] = std::abs(a);
        s.phase[size_t(h - 1)] = a < 0 ? kPi : 0.0;
    }
    return s;
}

struct Formants {
    double f[3];
    double gain[3];
};

Formants Vowel(int v) {
    switch (v) {
        case 0:
            return {{730, 1090, 2440}, {1.0, 0.5, 0.25}};  // a
        case 1:
            return {{530, 1840, 2480}, {1.0, 0.45, 0.3}};  // e
        case 2:
            return {{270, 2290, 3010}, {1.0, 0.35, 0.3}};  // i
        case 3:
            return {{570, 840, 2410}, {1.0, 0.6, 0.15}};  // o
        case 4:
            return {{300, 870, 2240}, {1.0, 0.3, 0.08}};  // u
        case 5:
            return {{250, 1200, 2800}, {0.7, 1.0, 0.6}};  // nasal
        case 6:
            return {{640, 1190, 2390}, {1.0, 0.5, 0.2}};  // uh
        case 7:
            return {{390, 1990, 2550}, {1.0, 0.45, 0.35}};  // ih
        case 8:
            return {{650, 950, 2500}, {1.0, 0.65, 0.15}};  // aw
        case 9:
            return {{490, 1350, 1690}, {1.0, 0.6, 0.5}};  // er
        default:
            return {{250, 1200, 2200}, {1.0, 0.08, 0.03}};  // mm
    }
}

// Resonance response of a vowel at frequency f (bandwidths widen with the formant).
double FormantResponse(const Formants& v, double f) {
    // The 0.02 floor keeps every harmonic audible between formants. Bandwidth widens with
    // frequency: 730 Hz gets 60 + 43.8 = 103.8 Hz, so a harmonic 103.8 Hz off the peak gets that
    // gain over sqrt 2.
    double r = 0.02;
    for (int i = 0; i < 3; ++i) {
        double bw = 60.0 + 0.06 * v.f[i];
        double d = (f - v.f[i]) / bw;
        r += v.gain[i] / std::sqrt(1.0 + d * d);
    }
    return r;
}

// Two-pole low-pass magnitude with a resonance peak.
double LowPassResponse(double f, double fc, double reso) {
    double q = 0.707 + reso * 6.0, x = f / fc;
    // x is frequency over the corner; at x = 1 the response equals q, so reso 0 peaks at 0.707 and
    // reso 1 at 6.707.
    return 1.0 / std::sqrt((1 - x * x) * (1 - x * x) + (x / q) * (x / q));
}

double Pulse(double ph, double w) { return Frac(ph) < w ? 1.0 : -1.0; }
double SawWave(double ph) { return 1.0 - 2.0 * Frac(ph); }

CycleSpectrum DigitalSpectrum(double tilt, int variant, int style, uint32_t seed) {
    Random rnd(seed * 7919u + uint32_t(variant) * 104729u + uint32_t(style));
    if (style == 1) {
        // A stepped random cycle: the hard edges of early digital waves.
        int steps = 16 << (variant % 3);
        std::vector<double> v(static_cast<size_t>(steps));
        for (auto& x : v) x = rnd.bipolar();
        // smooth sets how fast each step ramps to the next value: at 1 (tilt 0.5) the smoothstep
        // completes exactly at the step's end, above 1 it arrives early and holds, below 1 it
        // stops short and jumps, and at 0 (tilt 1.5 or more) the cycle is pure steps.
        double smooth = std::max(0.0, 1.5 - tilt);
        return SpectrumOfCycle([&](double ph) {
            double pos = ph * steps;
            int i = int(pos);
            double a = v[size_t(i % steps)], b = v[size_t((i + 1) % steps)];
            double t = (pos - i) * smooth;
            return t < 1.0 ? a + (b - a) * t * t * (3 - 2 * t) : b;
        });
    }
    if (style == 2) {
        // A few-bit quantised mixture of sines.
        int levels = 3 + variant % 4;
        // levels runs 3 to 6 and the partner sines sit on harmonics 2 to 4 and 3 to 7; 1.8 is the
        // sum of the three amplitudes, so the rounded result stays within -1..1.
        double r2 = 2 + variant % 3, r3 = 3 + variant % 5;
        return SpectrumOfCycle([&](double ph) {
            double x = std::sin(2 * kPi * ph) + 0.5 * std::sin(2 * kPi * r2 * ph) +
                       0.3 * std::sin(2 * kPi * r3 * ph);
            return std::round(x * levels / 1.8) / levels;
        });
    }
    // Random harmonic amplitudes with gaps, under a spectral tilt.
    std::vector<double> amp(kMaxHarmonic);
    for (int h = 1; h <= kMaxHarmonic; ++h) {
        double r = rnd.uniform();
        // The fundamental is always kept; any other harmonic is dropped when its draw is under
        // 0.35 and otherwise keeps the draw as its level, before the 1/h^tilt slope.
        double keep = (h == 1) ? 1.0 : (r < 0.35 ? 0.0 : r);
        amp[size_t(h - 1)] = keep / std::pow(double(h), tilt);
    }
    CycleSpectrum s;
    s.amp = amp;
    s.phase.resize(kMaxHarmonic);
    // Phases are drawn after all amplitudes, so this draw order fixes both for a given seed.
    for (auto& p : s.phase) p = rnd.uniform() * 2 * kPi;
    return s;
}

// The timbre series: dark filtered saw -> moving formants -> bright digital spectra.
CycleSpectrum TimbreSweep(double t) {
    auto filtered = [](double u, int h) {
        // The cutoff moves exponentially from 150 to 2500 Hz across the stage, applied to
        // harmonics of a 110 Hz fundamental, with resonance rising to 0.3.
        double fc = 150.0 * std::pow(2500.0 / 150.0, u);
        return LowPassResponse(h * 110.0, fc, 0.3 * u) / h;
    };
    auto formant = [](double u, int h) {
        // u 0..1 walks u -> o -> a -> e -> i, interpolating formant frequencies.
        static const int order[5] = {4, 3, 0, 1, 2};
        double pos = u * 4.0;
        // The clamp keeps u = 1 on the last pair: pos 4 gives i = 3 and k = 1, the pure last
        // vowel.
        int i = std::min(3, int(pos));
        double k = pos - i;
        Formants a = Vowel(order[i]), b = Vowel(order[i + 1]), m{};
        for (int j = 0; j < 3; ++j) {
            m.f[j] = a.f[j] + (b.f[j] - a.f[j]) * k;
            m.gain[j] = a.gain[j] + (b.gain[j] - a.gain[j]) * k;
        }
        return FormantResponse(m, h * 110.0) / std::pow(double(h), 0.7) * 0.8;
    };
    // Computed once, on first use, from fixed arguments and shared by every call.
    static const CycleSpectrum digital = DigitalSpectrum(0.6, 3, 0, 4242);
    auto digi = [](double u, int h) {
        double base = 1.0 / h;
        double bright = digital.amp[size_t(h - 1)] * std::pow(double(h), 0.6 * u);
        // At u = 0 this is a plain 1/h saw; by u = 1 the random spectrum, brightened by h^0.6, has
        // taken over at 1.4 times its level.
        return base * (1.0 - u) + bright * u * 1.4;
    };
    auto stage = [&](double tt, int h) {
        if (tt < 1.0 / 3) return filtered(tt * 3, h);
        if (tt < 2.0 / 3) return formant(tt * 3 - 1, h);
        return digi(tt * 3 - 2, h);
    };
    CycleSpectrum s;
    s.amp.resize(kMaxHarmonic);
    s.phase.assign(kMaxHarmonic, 0.0);
    // Blend across the stage borders so that each member is a small step from the one before.
    const double blend = 0.04;
    for (int h = 1; h <= kMaxHarmonic; ++h) {
        double a = stage(t, h);
        for (double border : {1.0 / 3, 2.0 / 3}) {
            // Within 0.04 of a border the amplitude is pulled toward a line between the two
            // stages' values at the border, fully at the border itself: at t = 1/3, k = 0.5 and w
            // = 1, giving the midpoint of both.
            if (std::abs(t - border) < blend) {
                double k = (t - (border - blend)) / (2 * blend);  // 0..1 across the border
                double lo = stage(border - 1e-6, h), hi = stage(border + 1e-6, h);
                double edge = lo + (hi - lo) * k;
                double w = 1.0 - std::abs(t - border) / blend;
                a = a * (1 - w) + edge * w;
            }
        }
        s.amp[size_t(h - 1)] = a;
        // Phases stay zero until the last third, then grow from zero to the digital spectrum's
        // full phases at t = 1.
        if (t > 2.0 / 3) s.phase[size_t(h - 1)] = digital.phase[size_t(h - 1)] * (t - 2.0 / 3) * 3;
    }
    return s;
}

}  // namespace

// Key 69 maps to 440 Hz and each 12 keys double it: key 81 gives 880 Hz.
double KeyFrequency(double key) { return 440.0 * std::pow(2.0, (key - 69.0) / 12.0); }

CycleSpectrum FamilySpectrum(const WaveRecipe& r) {
    const float* p = r.p;
    int v = int(p[1]);
    switch (r.synth) {
        case Synth::Saw:
            return SpectrumOfAmplitudes([&](int h) { return 1.0 / std::pow(double(h), 1.0 + p[0]); });
        case Synth::Square:
            return SpectrumOfAmplitudes([&](int h) {
                if (h % 2 == 0) return 0.0;
                // Only odd harmonics; a positive p[0] adds a first-order roll-off, harmonic
                // 10/p[0] being down by sqrt 2.
                double soft = p[0] > 0 ? 1.0 / std::sqrt(1.0 + std::pow(h * p[0] / 10.0, 2.0)) : 1.0;
                return soft / h;
            });
        case Synth::Triangle: {
            int variant = int(p[0]);
            if (variant == 3)
                return SpectrumOfCycle(
                    [](double ph) { return ph < 0.3 ? ph / 0.3 * 2 - 1 : 1 - (ph - 0.3) / 0.7 * 2; });
            return SpectrumOfAmplitudes([&](int h) {
                // Odd harmonics at 1/h^2 with alternating sign: h 1 gives +1, h 3 gives -1/9, h 5
                // +1/25. Variant 1 adds a small second harmonic; variant 2 keeps only harmonics 1
                // and 3.
                double a = (h % 2) ? ((h / 2) % 2 ? -1.0 : 1.0) / double(h * h) : 0.0;
                if (variant == 1 && h == 2) a = 0.12;
                if (variant == 2 && h > 3) a = 0.0;
                return a;
            });
        }
        case Synth::Sine:
            return SpectrumOfAmplitudes([](int h) { return h == 1 ? 1.0 : 0.0; });
        case Synth::Pulse: {
            double w = p[0];
            return SpectrumOfCycle([&](double ph) {
                // Subtracting 2w - 1, the pulse's mean, removes its DC: with w = 0.25 the levels
                // become 1.5 and -0.5.
                double x = Pulse(ph, w) - (2 * w - 1);
                if (v == 1) x += 0.6 * (Pulse(2 * ph, w) - (2 * w - 1));
                if (v == 2) x += 1.2 * std::sin(2 * kPi * ph);
                return x;
            });
        }
        case Synth::SawSquare: {
            double mix = p[0];
            return SpectrumOfCycle([&](double ph) {
                double saw = SawWave(ph);
                switch (v) {
                    case 1:
                        return saw * (1 - mix) + SawWave(2 * ph) * mix;
                    case 2:
                        return (1 - mix) * (1 - 4 * std::abs(Frac(ph + 0.25) - 0.5)) + mix * saw;
                    case 3:
                        return (1 - mix) * saw + mix * (Pulse(ph, 0.2) + 0.6);
                    case 4:
                        return (1 - mix) * saw + mix * 1.5 * std::sin(2 * kPi * ph);
                    default:
                        return (1 - mix) * saw + mix * Pulse(ph, 0.5);
                }
            });
        }
        case Synth::Organ: {
            static const int footage[9] = {1, 3, 2, 4, 6, 8, 10, 12, 16};
            int digits[9] = {};
            uint32_t c = r.code;
            // The code is read as nine decimal digits, most significant first, each digit setting
            // the level of one harmonic in footage order.
            for (int i = 8; i >= 0; --i) {
                digits[i] = int(c % 10);
                c /= 10;
            }
            return SpectrumOfAmplitudes(
                [&](int h) {
                    double a = 0;
                    for (int i = 0; i < 9; ++i)
                        if (footage[i] == h && digits[i] > 0)
                            a += std::pow(10.0, -(8 - digits[i]) * 3.0 / 20.0);
                    return a;
                },
                16);
        }
        case Synth::FM: {
            double ratio = p[0], index = p[1], extra = p[3];
            int mode = int(p[2]);
            return SpectrumOfCycle([&](double ph) {
                double w = 2 * kPi * ph;
                // Mode 1 also modulates the modulator by the fundamental, mode 2 mixes carriers on
                // harmonics 1 and 2, and the default adds a second-harmonic term to the phase.
                switch (mode) {
                    case 1:
                        return std::sin(w + index * std::sin(ratio * w + extra * std::sin(w)));
                    case 2:
                        return 0.6 * std::sin(w + index * std::sin(ratio * w)) +
                               0.4 * std::sin(2 * w + extra * std::sin(w));
                    default:
                        return std::sin(w + index * std::sin(ratio * w) + extra * std::sin(2 * w));
                }
            });
        }
        case Synth::Sync: {
            double ratio = p[0];
            return SpectrumOfCycle([&](double ph) {
                // The slave restarts with every master cycle; its fading level keeps the master's
                // fundamental.
                double slave = v == 1 ? std::sin(2 * kPi * ratio * ph) : SawWave(ratio * ph);
                // A non-integer ratio leaves the slave mid-cycle at the cycle's end, so the jump
                // back at each master cycle supplies the sync edge.
                return slave * (v == 1 ? (1.0 - 0.8 * ph) : (1.0 - 0.3 * ph));
            });
        }
        case Synth::Formant: {
            Formants f = Vowel(int(p[0]));
            // The formants are sampled on harmonics of a fixed reference pitch, 130 Hz by default,
            // so the vowel shape is fixed into the cycle.
            double ref = v == 1 ? 110.0 : v == 2 ? 165.0 : 130.0;
            return SpectrumOfAmplitudes(
                [&](int h) { return FormantResponse(f, h * ref) / std::pow(double(h), 0.6); });
        }
        case Synth::Digital:
            return DigitalSpectrum(p[0], v, int(p[2]), r.seed);
        case Synth::FilteredSaw:
            return SpectrumOfAmplitudes([&](int h) { return LowPassResponse(h * 110.0, p[0], p[1]) / h; });
        case Synth::Additive:
        case Synth::PartialSeries: {
            int n = std::max(1, int(p[0]));
            return SpectrumOfAmplitudes([&](int h) { return h <= n ? 1.0 / std::pow(double(h), 0.7) : 0.0; });
        }
        case Synth::Reed: {
            int k = int(p[0]);
            Formants f = Vowel(k % 2 ? 5 : 3);
            return SpectrumOfAmplitudes([&](int h) {
                // Even harmonics are damped to 0.12 for k 0 and 0.5 otherwise; from k 2 on, the
                // shape follows a formant set, the nasal one for odd k.
                double odd = (h % 2) ? 1.0 : (k == 0 ? 0.12 : 0.5);
                double shape = k >= 2 ? FormantResponse(f, h * 130.0) : 1.0 / (1.0 + h * 0.08);
                return odd * shape / std::pow(double(h), 0.8 + 0.05 * k);
            });
        }
        case Synth::Brass: {
            int k = int(p[0]);
            // Above corner, harmonics roll off by a further h^-2.5; k 0 puts the corner at
            // harmonic 6.
            double corner = 6.0 + 2.5 * k;
            return SpectrumOfAmplitudes(
                [&](int h) { return std::pow(double(h), -0.6) / (1.0 + std::pow(h / corner, 2.5)); });
        }
        case Synth::Bass: {
            int k = int(p[0]);
            double tilt = 1.2 + 0.15 * (k % 4);
            return SpectrumOfAmplitudes([&](int h) {
                double a = 1.0 / std::pow(double(h), tilt);
                if (k % 3 == 1 && h % 2 == 0) a *= 0.3;
                if (k >= 6 && h == 2) a *= 2.0;
                // The roll-off corner rises with k: harmonic 5 for k 0, 8 for k 1.
                return a / (1.0 + std::pow(h / (5.0 + 3.0 * k), 2.0));
            });
        }
        case Synth::SineStack: {
            int digits[12] = {};
            int n = 0;
            uint32_t c = r.code;
            int tmp[12];
            // Digits of the code become harmonic levels, most significant first: code 321 gives 3,
            // 2, 1 on harmonics 1 to 3; code 0 gives silence.
            while (c && n < 12) {
                tmp[n++] = int(c % 10);
                c /= 10;
            }
            for (int i = 0; i < n; ++i) digits[i] = tmp[n - 1 - i];
            return SpectrumOfAmplitudes([&](int h) { return h <= n ? double(digits[h - 1]) : 0.0; }, 12);
        }
        case Synth::TimbreSweep:
            return TimbreSweep(p[0]);
        case Synth::PulseSeries: {
            // p[0] = 0 gives a square and p[0] = 1 a pulse of width 0.03; DC is removed as for
            // Pulse.
            double w = 0.5 - 0.47 * p[0];
            return SpectrumOfCycle([&](double ph) { return Pulse(ph, w) - (2 * w - 1); });
        }
        default:
            return SpectrumOfAmplitudes([](int h) { return 1.0 / h; });
    }
}

int ZoneHarmonicLimit(const CycleZone& z) {
    // Playback frequency of one cycle of length samples at the engine rate, detuned by fineCents,
    // then raised to the zone's top key.
    double root = kEngineRate / z.length * std::pow(2.0, z.fineCents / 1200.0);
    double top = root * std::pow(2.0, (z.topKey - z.rootKey) / 12.0);
    // Keeps the highest harmonic under Nyquist at the top key: a top at one tenth of Nyquist
    // allows 9, the 0.999 margin keeping the tenth out. byLength keeps harmonics below half the
    // cycle length, and at least one always remains.
    int byNyquist = int(std::floor(kEngineNyquist * 0.999 / top));
    int byLength = z.length / 2 - 1;
    return std::max(1, std::min(byNyquist, byLength));
}

void RenderFamily(const WaveInfo& w, const CycleZone* zones, int zoneCount, int waveSize, float* wave) {
    CycleSpectrum s = FamilySpectrum(w.recipe);
    std::vector<double> out(size_t(waveSize), 0.0);
    // Each zone keeps the loudness of the first as far as +12 dB allows (high zones lose partials),
    // changing by at most 3 dB from one zone to the next: an eight-zone family has no gap between
    // zones, so the interpolation at a zone's end reads the first samples of the next zone.
    double gain0 = 0.0, previous = 0.0;
    for (int z = 0; z < zoneCount; ++z) {
        const CycleZone& zone = zones[z];
        int limit = std::min(ZoneHarmonicLimit(zone), int(s.amp.size()));
        int len = zone.length;
        std::vector<double> cyc(size_t(len), 0.0);
        for (int h = 1; h <= limit; ++h) {
            double a = s.amp[size_t(h - 1)];
            if (a == 0.0) continue;
            // Each harmonic comes from rotating a unit phasor one step per sample; its imaginary
            // part is sin(2 pi h n / len + phase).
            std::complex<double> rot = std::polar(1.0, 2 * kPi * h / len),
                                 ph = std::polar(1.0, s.phase[size_t(h - 1)]);
            for (int n = 0; n < len; ++n) {
                cyc[size_t(n)] += a * ph.imag();
                ph *= rot;
            }
        }
        double sum = 0;
        for (double x : cyc) sum += x * x;
        double rms = std::sqrt(sum / len);
        double gain = rms > 0 ? kFamilyTargetRms / rms : 0.0;
        if (z == 0) gain0 = previous = gain;
        // The 4x cap holds the gain within +12 dB of the first zone and 1.41 (about 3 dB) bounds
        // the step from the previous zone; the peak limit may lower it further, and that final
        // value is the next zone's reference.
        gain = std::clamp(std::min(gain, gain0 * 4.0), previous / 1.41, previous * 1.41);
        double peak = 0;
        for (double x : cyc) peak = std::max(peak, std::abs(x * gain));
        if (peak > 0.97) gain *= 0.97 / peak;
        previous = gain;
        // zone data, then its continuation up to the next zone (the interpolation's guard samples)
        int next = (z + 1 < zoneCount) ? zones[z + 1].offset : waveSize;
        // Fill from this zone's offset to the next zone's, repeating the cycle by index modulo
        // len, so samples past one cycle continue it seamlessly.
        for (int n = zone.offset; n < next && n < waveSize; ++n)
            out[size_t(n)] = cyc[size_t((n - zone.offset) % len)] * gain;
    }
    for (int n = 0; n < waveSize; ++n) wave[n] = float(out[size_t(n)]);
}

}  // namespace vxcontent
