// One-shots (drums, percussion, hits) rendered in the time domain, and looped noise colours.

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "content/DspKit.h"
#include "content/ToneModel.h"

namespace vxcontent {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRate = kEngineRate;

// Falls from 1 at t = 0 to about 0.37 at t = tau and 0.05 at 3·tau; t and tau are both in seconds.
double Env(double t, double tau) { return std::exp(-t / tau); }

// A band-limited square partial set (odd harmonics below the Nyquist) at time t.
double SoftSquare(double phase, double freq) {
    double s = 0;
    for (int k = 1; k * freq < kEngineNyquist * 0.9; k += 2) s += std::sin(k * phase) / k;
    return s;
}

std::vector<double> Kick(const WaveRecipe& r, Random& rnd) {
    // p[0] is the end frequency, p[1] the body's decay (at least 20 ms), and p[2] the sweep. The
    // length is 5·decay capped at 1.2 s, so a decay of 0.1 gives 0.5 s.
    double fEnd = r.p[0], decay = std::max(0.02, double(r.p[1])), sweep = r.p[2];
    int n = int(std::min(1.2, decay * 5.0) * kRate);
    std::vector<double> x(static_cast<size_t>(n));
    double phase = 0;
    Biquad click = Biquad::HighPass(2000, 0.7);
    for (int i = 0; i < n; ++i) {
        double t = i / kRate;
        // With a sweep of 0 or more the pitch starts high and falls to fEnd with a 25 ms time
        // constant: fEnd 50 with sweep 0.5 starts at 150 Hz. A negative sweep instead rises from
        // fEnd toward fEnd·(1+|sweep|) with a 30 ms constant.
        double f = sweep >= 0 ? fEnd * (1.0 + sweep * 4.0 * Env(t, 0.025))
                              : fEnd * (1.0 + (-sweep) * (1.0 - Env(t, 0.03)));
        // Accumulating phase keeps the wave continuous while the frequency moves. The 12 kHz cap
        // holds large sweeps below the Nyquist.
        phase += 2 * kPi * std::min(f, 12000.0) / kRate;
        double body = std::sin(phase) * Env(t, decay);
        // The click is high-passed noise that is gone within a few milliseconds (1.5 ms constant),
        // at half level.
        double c = click.process(rnd.bipolar()) * Env(t, 0.0015) * 0.5;
        x[size_t(i)] = std::tanh(1.3 * body) + c;
    }
    return x;
}

std::vector<double> Snare(const WaveRecipe& r, Random& rnd) {
    // p[0] is the tone, p[1] the noise amount and p[2] the noise decay (at least 30 ms). The
    // length is 6·decay + 50 ms, capped at 0.8 s.
    double f = r.p[0], noiseAmt = r.p[1], decay = std::max(0.03, double(r.p[2]));
    int n = int(std::min(0.8, decay * 6.0 + 0.05) * kRate);
    std::vector<double> x(static_cast<size_t>(n));
    Biquad hp = Biquad::HighPass(1500, 0.7), bp = Biquad::BandPass(5000, 0.8);
    double p1 = 0, p2 = 0;
    for (int i = 0; i < n; ++i) {
        double t = i / kRate;
        // The first partial starts 50% sharp and settles within about 10 ms. The second stays at
        // 1.6·f.
        p1 += 2 * kPi * f * (1.0 + 0.5 * Env(t, 0.01)) / kRate;
        p2 += 2 * kPi * f * 1.6 / kRate;
        double tone = (std::sin(p1) + 0.5 * std::sin(p2)) * Env(t, 0.07);
        // One noise sample feeds both filters, so the two bands move together.
        double w = rnd.bipolar();
        double noise = (hp.process(w) * 0.7 + bp.process(w) * 0.8) * Env(t, decay);
        // At noiseAmt 1 the tone drops to half and the noise is scaled by 1.5. At 0 only the tone
        // sounds.
        x[size_t(i)] = tone * (1.0 - 0.5 * noiseAmt) + noise * noiseAmt * 1.5;
    }
    return x;
}

std::vector<double> Tom(const WaveRecipe& r, Random& rnd) {
    double f = r.p[0], decay = std::max(0.05, double(r.p[1]));
    // p[2] picks the variant: 1 gives a brighter slap (3 kHz, 6 ms) and a shallow 8% glide, others
    // a 25% glide. Variant 2 also adds a partial at 2.44·f.
    int v = int(r.p[2]);
    int n = int(std::min(1.0, decay * 4.0) * kRate);
    std::vector<double> x(static_cast<size_t>(n));
    Biquad lp = Biquad::LowPass(v == 1 ? 3000 : 1200, 0.7);
    double p1 = 0, p2 = 0, p3 = 0;
    for (int i = 0; i < n; ++i) {
        double t = i / kRate;
        double glide = 1.0 + (v == 1 ? 0.08 : 0.25) * Env(t, 0.04);
        p1 += 2 * kPi * f * glide / kRate;
        p2 += 2 * kPi * f * 1.5 * glide / kRate;
        p3 += 2 * kPi * f * 2.44 / kRate;
        double body = std::sin(p1) * Env(t, decay) + 0.3 * std::sin(p2) * Env(t, decay * 0.5);
        if (v == 2) body += 0.35 * std::sin(p3) * Env(t, decay * 0.8);
        double slap = lp.process(rnd.bipolar()) * Env(t, v == 1 ? 0.006 : 0.012) * (v == 1 ? 1.2 : 0.6);
        x[size_t(i)] = body + slap;
    }
    return x;
}

// Six square partials at fixed ratios over 330 + 40·variant Hz, each ratio also scaled by 1 +
// 0.37·variant. Variant 1 puts the first at 370·1.37 ≈ 507 Hz. They pass band-pass at centre, then
// high-pass at 6 kHz, with high-passed noise added at level `noise`.
std::vector<double> Metallic(double decay, double centre, int variant, Random& rnd, double noise) {
    static const double ratios[6] = {1.0, 1.342, 1.2312, 1.6532, 1.9523, 2.1523};
    double base = 330.0 + 40.0 * variant;
    int n = int(std::min(2.0, decay * 5.0 + 0.02) * kRate);
    std::vector<double> x(static_cast<size_t>(n));
    Biquad bp = Biquad::BandPass(centre, 0.6), hp = Biquad::HighPass(6000, 0.7),
           hp2 = Biquad::HighPass(5000, 0.7);
    double ph[6] = {};
    for (int i = 0; i < n; ++i) {
        double t = i / kRate, s = 0;
        for (int k = 0; k < 6; ++k) {
            double f = base * ratios[k] * (1.0 + 0.37 * variant);
            ph[k] += 2 * kPi * f / kRate;
            // Each sample costs six SoftSquare sums, one per partial, each over all of its odd
            // harmonics under the bound.
            s += SoftSquare(ph[k], f);
        }
        double metal = hp.process(bp.process(s * 0.25));
        double air = hp2.process(rnd.bipolar()) * noise;
        // The 0.4 ms rise stops the sound from jumping straight from silence to full level at the
        // first sample.
        x[size_t(i)] = (metal + air) * Env(t, decay) * (1.0 - std::exp(-t / 0.0004));
    }
    return x;
}

std::vector<double> Cymbal(const WaveRecipe& r, Random& rnd) {
    double decay = r.p[0];
    int v = int(r.p[1]);
    // p[0] is the decay and p[1] the variant. The length is 1.6·decay, capped at 2.2 s.
    int n = int(std::min(2.2, decay * 1.6) * kRate);
    std::vector<double> x(size_t(n), 0.0);
    // dense inharmonic partials with their own decays, plus bright noise
    int partials = 70;
    for (int k = 0; k < partials; ++k) {
        // The partials lie between 2.5 and 12 kHz. Variant 3 raises the uniform to the power 1.6,
        // which crowds them toward the low end.
        double f = 2500.0 + 9500.0 * std::pow(rnd.uniform(), v == 3 ? 1.6 : 0.9);
        double amp = 0.3 + rnd.uniform();
        double tau = decay * (0.3 + 0.7 * rnd.uniform()) * (v == 1 ? 0.7 : 1.0);
        // Multiplying ph by rot each sample advances its angle by one step of f, so ph.imag() is
        // the sine without a sin call. Likewise e multiplied by step tracks Env(i/kRate, tau).
        std::complex<double> rot = std::polar(1.0, 2 * kPi * f / kRate),
                             ph = std::polar(1.0, rnd.uniform() * 2 * kPi);
        double e = 1.0, step = std::exp(-1.0 / (tau * kRate));
        for (int i = 0; i < n; ++i) {
            // Dividing by the partial count keeps the sum of 70 partials in a steady range
            // whatever that count is.
            x[size_t(i)] += amp * e * ph.imag() / partials * 4.0;
            ph *= rot;
            e *= step;
        }
    }
    Biquad hp = Biquad::HighPass(v == 1 ? 7000 : 4000, 0.7);
    for (int i = 0; i < n; ++i) {
        double t = i / kRate;
        x[size_t(i)] += hp.process(rnd.bipolar()) * Env(t, decay * (v == 1 ? 0.15 : 0.4)) * 0.6;
        // Only variant 1 adds this 640 Hz tone, and it also gets a 7 kHz noise filter and shorter
        // decays.
        if (v == 1) x[size_t(i)] += 0.5 * std::sin(2 * kPi * 640 * t) * Env(t, decay * 0.6) * 0.3;
        x[size_t(i)] *= 1.0 - std::exp(-t / 0.001);
    }
    return x;
}

std::vector<double> Clap(const WaveRecipe& r, Random& rnd) {
    double decay = r.p[0];
    bool single = int(r.p[1]) == 1;
    // The length is 5·decay + 50 ms with no cap. The filter centre steps with seed % 4: 1,100,
    // 1,250, 1,400 or 1,550 Hz.
    int n = int((decay * 5.0 + 0.05) * kRate);
    std::vector<double> x(static_cast<size_t>(n));
    Biquad bp = Biquad::BandPass(1100 + 150 * (r.seed % 4), 1.2);
    for (int i = 0; i < n; ++i) {
        double t = i / kRate, e;
        if (single) {
            e = Env(t, decay * 0.4);
        } else {
            // Three 4 ms bursts begin at 0, 11 and 22 ms, and the tail begins at 33 ms. The
            // envelope takes whichever of them is highest at each moment.
            double burst = 0;
            for (int k = 0; k < 3; ++k) {
                double tk = t - k * 0.011;
                if (tk >= 0) burst = std::max(burst, Env(tk, 0.004));
            }
            double tail = t > 0.033 ? Env(t - 0.033, decay) : 0;
            e = std::max(burst, tail);
        }
        x[size_t(i)] = bp.process(rnd.bipolar()) * e * 2.5;
    }
    return x;
}

// Amplitudes pair with ratios by position, and a ratio without one gets 0.2. Modes at or above 95%
// of the Nyquist are skipped and do not advance k, so the nth kept mode decays in decay/(1 +
// 0.6·n): the second in decay/1.6.
std::vector<double> Modes(std::initializer_list<double> ratios, std::initializer_list<double> amps, double f,
                          double decay, double noiseDecay, double noiseHz, Random& rnd) {
    int n = int(std::min(2.5, decay * 5.0 + 0.02) * kRate);
    std::vector<double> x(size_t(n), 0.0);
    auto a = amps.begin();
    int k = 0;
    for (double ratio : ratios) {
        double hz = f * ratio;
        double amp = (a != amps.end()) ? *a++ : 0.2;
        if (hz >= kEngineNyquist * 0.95) continue;
        double tau = decay / (1.0 + 0.6 * k++);
        for (int i = 0; i < n; ++i)
            x[size_t(i)] += amp * std::sin(2 * kPi * hz * i / kRate) * Env(i / kRate, tau);
    }
    Biquad bp = Biquad::BandPass(noiseHz, 1.0);
    // Band-passed noise at noiseHz, decaying with noiseDecay, gives the strike.
    for (int i = 0; i < n; ++i) x[size_t(i)] += bp.process(rnd.bipolar()) * Env(i / kRate, noiseDecay) * 0.8;
    return x;
}

std::vector<double> Shaker(const WaveRecipe& r, Random& rnd) {
    double decay = r.p[0];
    int v = int(r.p[1]);
    int n = int((decay * 3.0 + 0.03) * kRate);
    std::vector<double> x(static_cast<size_t>(n));
    Biquad hp = Biquad::HighPass(v == 2 ? 4000 : 5500, 0.8);
    double grain = 0;
    for (int i = 0; i < n; ++i) {
        double t = i / kRate;
        // Each sample has a 2% chance of restarting a grain at 1, which then shrinks by 0.5% every
        // sample. The shape rises with 0.3·decay and falls with 0.6·decay.
        if (rnd.uniform() < 0.02) grain = 1.0;
        grain *= 0.995;
        double shape = (1.0 - std::exp(-t / (decay * 0.3))) * Env(t, decay * 0.6);
        x[size_t(i)] = hp.process(rnd.bipolar()) * (0.4 + grain) * shape;
    }
    if (v == 1) {
        // Variant 1 mixes in jingles at 0.6 over the shorter of the two lengths. They draw from
        // the same rnd, so they change the noise that follows.
        std::vector<double> j = Metallic(decay, 7000, 3, rnd, 0.3);
        for (size_t i = 0; i < x.size() && i < j.size(); ++i) x[i] += 0.6 * j[i];
    }
    return x;
}

// Two square sets at f and 1.48·f go through a band-pass at 1.5·f, under a 20 ms and a 120 ms
// decay, for a fixed 0.45 s. No randomness is used.
std::vector<double> Cowbell(const WaveRecipe& r, Random&) {
    double f = r.p[0];
    int n = int(0.45 * kRate);
    std::vector<double> x(static_cast<size_t>(n));
    Biquad bp = Biquad::BandPass(f * 1.5, 1.5);
    double p1 = 0, p2 = 0;
    for (int i = 0; i < n; ++i) {
        double t = i / kRate;
        p1 += 2 * kPi * f / kRate;
        p2 += 2 * kPi * f * 1.48 / kRate;
        double s = SoftSquare(p1, f) + SoftSquare(p2, f * 1.48);
        x[size_t(i)] = bp.process(s) * (0.7 * Env(t, 0.02) + 0.5 * Env(t, 0.12)) * 2.0;
    }
    return x;
}

std::vector<double> NoiseBurst(const WaveRecipe& r, Random& rnd) {
    double decay = r.p[0], centre = r.p[1];
    // Band-passed noise around p[1], decaying with p[0], lasting 4·decay + 20 ms.
    int n = int((decay * 4.0 + 0.02) * kRate);
    std::vector<double> x(static_cast<size_t>(n));
    Biquad bp = Biquad::BandPass(centre, 0.9);
    for (int i = 0; i < n; ++i) x[size_t(i)] = bp.process(rnd.bipolar()) * Env(i / kRate, decay) * 2.0;
    return x;
}

std::vector<double> Click(const WaveRecipe& r, Random& rnd) {
    // Two modes at f and 1.7·f, with a decay of at least 2 ms and noise at 1.5·f that dies in half
    // that time.
    double f = r.p[0], decay = std::max(0.002, double(r.p[1]));
    return Modes({1.0, 1.7}, {1.0, 0.4}, f, decay, decay * 0.5, f * 1.5, rnd);
}

}  // namespace

// Drive of the one-shots before their level is set (tanh of drive x peak-normalised sample).
constexpr double kDrive = 2.2;

RenderedZone RenderOneShot(const WaveInfo& w, int budget) {
    // The generator is seeded only from the recipe's seed, so equal recipes draw the same noise.
    Random rnd(uint64_t(w.recipe.seed) * 0x2545F4914F6CDD1Dull + 17);
    const WaveRecipe& r = w.recipe;
    std::vector<double> x;
    switch (r.synth) {
        case Synth::Kick:
            x = Kick(r, rnd);
            break;
        case Synth::Snare:
            x = Snare(r, rnd);
            break;
        case Synth::Tom:
            x = Tom(r, rnd);
            break;
        case Synth::HiHat:
            x = Metallic(r.p[0], 9000, int(r.p[1]), rnd, 0.5);
            break;
        case Synth::Cymbal:
            x = Cymbal(r, rnd);
            break;
        case Synth::Clap:
            x = Clap(r, rnd);
            break;
        case Synth::Click:
            x = Click(r, rnd);
            break;
        case Synth::Knock:
            x = Modes({1.0, 2.3, 3.6}, {1.0, 0.4, 0.2}, r.p[0], 0.06, 0.01, 600, rnd);
            break;
        case Synth::Metal: {
            int v = int(r.p[2]);
            double d = r.p[1];
            // Variants 1 and 2 have mode sets of their own. Any other variant uses the five-mode
            // set with its pitch raised by 7% per variant step.
            if (v == 1)
                x = Modes({1.0, 2.76, 5.4, 8.93}, {1.0, 0.5, 0.3, 0.2}, r.p[0], d, 0.003, 6000, rnd);
            else if (v == 2)
                x = Modes({1.0, 2.1, 3.9}, {1.0, 0.4, 0.2}, r.p[0], d, 0.004, 3000, rnd);
            else
                x = Modes({1.0, 2.41, 3.93, 5.4, 6.9}, {1.0, 0.7, 0.5, 0.35, 0.2}, r.p[0] * (1 + 0.07 * v), d,
                          0.005, 4000, rnd);
            break;
        }
        case Synth::Wood:
            x = Modes({1.0, 2.57, 4.2}, {1.0, 0.35, 0.15}, r.p[0], r.p[1], 0.004, r.p[0] * 2, rnd);
            break;
        case Synth::NoiseBurst:
            x = NoiseBurst(r, rnd);
            break;
        case Synth::Shaker:
            x = Shaker(r, rnd);
            break;
        case Synth::Cowbell:
            x = Cowbell(r, rnd);
            break;
        // A synth with no case of its own renders as Click.
        default:
            x = Click(r, rnd);
            break;
    }
    // Fit the budget: shorten with a fade rather than cut.
    size_t keep = std::max<size_t>(size_t(0.03 * kRate), size_t(std::max(budget - 2, 0)));
    if (keep < x.size()) x.resize(keep);
    // The last max(32, size/6) samples fade by k², with k falling from 1 toward 1/fade. For 600
    // samples, samples 500 to 599 are scaled from 1.0 down to 0.0001.
    size_t fade = std::max<size_t>(32, x.size() / 6);
    for (size_t i = x.size() - std::min(fade, x.size()); i < x.size(); ++i) {
        double k = double(x.size() - i) / double(fade);
        x[i] *= k * k;
    }
    // A little drive, as drum sounds are commonly printed: it lifts the body after the first few
    // milliseconds, which a note's start fades in, against the peak of the strike.
    {
        double top = 0;
        for (double v : x) top = std::max(top, std::abs(v));
        // The sound is normalised to its peak, then saturated. Dividing by tanh(2.2) ≈ 0.976 keeps
        // the peak at ±1 while lifting 0.5 to tanh(1.1)/0.976 ≈ 0.82. A silent sound stays silent.
        if (top > 0)
            for (double& v : x) v = std::tanh(kDrive * v / top) / std::tanh(kDrive);
    }
    // Level: RMS of the loudest 20 ms, limited by the peak.
    size_t win = size_t(0.02 * kRate);
    double best = 0, sum = 0, peak = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        sum += x[i] * x[i];
        // This running sum of squares over the last `win` samples gives the energy of the loudest
        // 20 ms window. A sound shorter than win is still divided by win.
        if (i >= win) sum -= x[i - win] * x[i - win];
        best = std::max(best, sum);
        peak = std::max(peak, std::abs(x[i]));
    }
    double rms = std::sqrt(best / double(win));
    double gain = rms > 0 ? 0.6 / rms : 0;
    // The gain aims for an RMS of 0.6 unless that would push the peak past 0.95. With rms 0.3 and
    // peak 0.9, a gain of 2 would reach 1.8, so the gain becomes 0.95/0.9 ≈ 1.06.
    if (peak * gain > 0.95) gain = 0.95 / peak;
    RenderedZone z;
    z.rootKey = 60;
    z.topKey = 127;
    z.loops = false;
    z.end = int(x.size());
    // Two zero samples follow the end.
    z.samples.assign(x.size() + 2, 0.0f);
    for (size_t i = 0; i < x.size(); ++i) z.samples[i] = float(x[i] * gain);
    return z;
}

RenderedZone RenderNoiseColour(const WaveInfo& w, int budget) {
    int v = int(w.recipe.p[0]);
    // L is the longest period of 16,384, 8,192 or 4,096 that fits in the budget with 66 samples to
    // spare, 64 for the lead-in and 2 for padding. Budgets below 8,258 still get 4,096.
    int L = budget >= 16384 + 66 ? 16384 : budget >= 8192 + 66 ? 8192 : 4096;
    Random rnd(uint64_t(w.recipe.seed) * 31337ull + 5);
    std::vector<std::complex<double>> spec(size_t(L), 0.0);
    // Only bins 1 to L/2 − 1 are filled, and below 20 Hz they stay at 0. Variant 1 falls as 1/√hz,
    // 2 as 1/hz, 3 peaks at 2 kHz and 4 at 1.5 and 4 kHz; others are flat. Setting bin L−k to the
    // conjugate of bin k makes the transformed signal real.
    for (int k = 1; k < L / 2; ++k) {
        double hz = k * kRate / L, a;
        switch (v) {
            case 1:
                a = 1.0 / std::sqrt(hz);
                break;
            case 2:
                a = 1.0 / hz;
                break;
            case 3:
                a = 1.0 / std::sqrt(1.0 + std::pow((hz - 2000.0) / 600.0, 2.0));
                break;
            case 4:
                a = 1.0 / std::sqrt(1.0 + std::pow((hz - 1500.0) / 900.0, 2.0)) +
                    0.3 / std::sqrt(1.0 + std::pow((hz - 4000.0) / 1500.0, 2.0));
                break;
            default:
                a = 1.0;
                break;
        }
        if (hz < 20.0) a = 0;
        std::complex<double> c = std::polar(a, rnd.uniform() * 2 * kPi);
        spec[size_t(k)] = c;
        spec[size_t(L - k)] = std::conj(c);
    }
    Fft(spec, true);
    double sum = 0;
    for (auto& c : spec) sum += c.real() * c.real();
    // This scales one period of L samples to an RMS of kTargetRms.
    double gain = kTargetRms / std::sqrt(sum / L);
    RenderedZone z;
    z.rootKey = 60;
    z.topKey = 127;
    z.loops = true;
    // A short fade-in from silence, then the periodic loop, which starts on an upward zero crossing.
    int lead = 64, shift = 1;
    while (shift < L && !(spec[size_t(shift - 1)].real() < 0 && spec[size_t(shift)].real() >= 0)) ++shift;
    z.loopStart = lead;
    z.end = lead + L;
    z.samples.resize(size_t(z.end + 2));
    for (int n = 0; n < z.end + 2; ++n) {
        // Reading the period modulo L from the crossing repeats it seamlessly from loopStart to
        // end and on into the padding. Adding L keeps the index positive during the lead-in, whose
        // samples ramp linearly up from 0.
        double s = spec[size_t((n - lead + shift + L) % L)].real() * gain;
        if (n < lead) s *= double(n) / lead;
        z.samples[size_t(n)] = float(std::clamp(s, -0.97, 0.97));
    }
    return z;
}

}  // namespace vxcontent
