// Partial models of the multisampled tones and their key-zone plans.

#include "content/ToneModel.h"

#include <algorithm>
#include <cmath>

#include "content/DspKit.h"

namespace vxcontent {
namespace {

constexpr double kMaxPartialHz = 15000.0;

// Three resonances for FormantGain: f holds centre frequencies in Hz and g the matching peak
// gains, paired by index.
struct Formant3 {
    double f[3];
    double g[3];
};

// Maps a voice index to a formant set. Only 0 to 4 and 10 have their own sets; every other index,
// negative ones included, gets the default set, so callers may pass any int.
Formant3 VoiceFormants(int v) {
    switch (v) {
        case 0:
            return {{730, 1090, 2440}, {1.0, 0.5, 0.25}};
        case 1:
            return {{300, 870, 2240}, {1.0, 0.3, 0.08}};
        case 2:
            return {{530, 1840, 2480}, {1.0, 0.45, 0.3}};
        case 3:
            return {{570, 840, 2410}, {1.0, 0.6, 0.15}};
        case 4:
            return {{270, 2290, 3010}, {1.0, 0.35, 0.3}};
        case 10:
            return {{250, 1200, 2200}, {1.0, 0.06, 0.02}};
        default:
            return {{640, 1190, 2390}, {1.0, 0.5, 0.2}};
    }
}

// Adds a 0.015 floor so the gain stays above zero between resonances. Each formant then adds
// g/sqrt(1+d²), where d is the distance from its shifted centre in bandwidths, and the bandwidth
// widens with the centre (60 Hz + 7%). Example: a centre of 730 Hz has a bandwidth of 111.1 Hz, so
// 730 Hz gets the full g and 841 Hz gets 0.707 g. shift scales all three centres together.
double FormantGain(const Formant3& f, double hz, double shift = 1.0) {
    double r = 0.015;
    for (int i = 0; i < 3; ++i) {
        double c = f.f[i] * shift, bw = 60.0 + 0.07 * c, d = (hz - c) / bw;
        r += f.g[i] / std::sqrt(1.0 + d * d);
    }
    return r;
}

// Magnitude of a two-pole low-pass at hz, with x as the ratio to the cutoff. Well below fc it is
// about 1, at x = 1 it equals q (4.0 gives a resonant peak of 4), and well above it falls off as
// 1/x².
double LowPass(double hz, double fc, double q = 0.707) {
    double x = hz / fc;
    return 1.0 / std::sqrt((1 - x * x) * (1 - x * x) + (x / q) * (x / q));
}

// Counts the harmonics that stay under kMaxPartialHz, capped at most and clamped to at least 1.
// Example: f0 = 440 gives int(34.09) = 34, so most = 48 yields 34 partials. An f0 above 15 kHz
// still yields one partial.
int HarmonicCount(double f0, int most) { return std::max(1, std::min(most, int(kMaxPartialHz / f0))); }

// Adds `voices` detuned copies (cents spread symmetric) of a harmonic partial.
void AddEnsemble(ToneModel& m, TonePartial p, int voices, double spreadCents) {
    // With one voice or fewer, the partial is added unchanged and keeps its own detuneCents.
    if (voices <= 1) {
        m.partials.push_back(p);
        return;
    }
    // Each copy is scaled by 1/sqrt(voices), so the combined power of decorrelated copies stays
    // near that of one partial.
    double amp = 1.0 / std::sqrt(double(voices));
    for (int v = 0; v < voices; ++v) {
        TonePartial q = p;
        q.peak *= amp;
        q.sustain *= amp;
        // Spreads the copies evenly from -spread to +spread cents. Example: 3 voices at 10 cents
        // give -10, 0 and +10; 2 voices give -spread and +spread. Any detune already on p is
        // overwritten.
        q.detuneCents = spreadCents * (2.0 * v / (voices - 1) - 1.0);
        m.partials.push_back(q);
    }
}

ToneModel Piano(const WaveRecipe& r, double f0) {
    ToneModel m;
    double bright = r.p[0];
    // The honky variant is selected only when p[1] lies in [1, 2).
    bool honky = r.p[1] >= 1 && r.p[1] < 2;
    // The stretch coefficient grows with pitch and is 0.00008 at 65 Hz. Partial ratios become
    // h·sqrt(1+Bh²); at 65 Hz harmonic 10 lands at about 10.04.
    double B = 0.00008 * std::pow(f0 / 65.0, 0.9);
    int n = HarmonicCount(f0, 48);
    for (int h = 1; h <= n; ++h) {
        TonePartial p;
        p.ratio = h * std::sqrt(1.0 + B * h * h);
        // The |sin(π·h·0.12)| term carves periodic dips into the spectrum, with a 0.35 floor so no
        // harmonic vanishes. A higher bright flattens the 1/h^(1.35−0.5·bright) rolloff.
        p.peak = (0.35 + std::abs(std::sin(3.14159 * h * 0.12))) / std::pow(double(h), 1.35 - 0.5 * bright);
        // Upper harmonics die faster. Harmonic 1 lasts about 2.17 s and harmonic 10 lasts 2.2/2.2
        // = 1.0 s.
        p.decaySeconds = 2.2 / (1.0 + 0.012 * h * h);
        p.sustain = 0.0;
        p.attackSeconds = 0.0015;
        if (honky) {
            AddEnsemble(m, p, 2, 14.0);
        } else {
            m.partials.push_back(p);
        }
    }
    m.attackSeconds = 0.4;
    // The detuned pair gets a longer loop (0.25 s) than the plain tone (0.02 s).
    m.loopSeconds = honky ? 0.25 : 0.02;
    m.minCycles = 2;
    m.noiseLevel = 0.25;
    m.noiseFreq = 1200 + 1800 * bright;
    m.noiseQ = 0.7;
    m.noiseDecaySeconds = 0.006;
    return m;
}

// Partial k takes the FM-style sum J_{k−1}(I) ± J_{k+1}(I), with a minus sign for odd k. The
// strike spectrum uses index 1.6·p[0] and the sustain uses 0.35·p[0]·0.6, so the attack is
// brighter than what remains. These values can come out negative.
ToneModel ElectricPiano(const WaveRecipe& r, double f0) {
    ToneModel m;
    double index = r.p[0], tine = r.p[1];
    int variant = int(r.p[2]);
    int n = HarmonicCount(f0, 14);
    double i0 = 1.6 * index, i1 = 0.35 * index;
    for (int k = 1; k <= n; ++k) {
        auto fm = [&](double I) {
            return std::cyl_bessel_j(double(k - 1), I) +
                   ((k % 2) ? -1.0 : 1.0) * std::cyl_bessel_j(double(k + 1), I);
        };
        TonePartial p;
        p.ratio = k;
        p.peak = fm(i0);
        p.sustain = fm(i1) * 0.6;
        // Variant 1 drops the even harmonics to 40% in both peak and sustain.
        if (variant == 1 && k % 2 == 0) {
            p.peak *= 0.4;
            p.sustain *= 0.4;
        }
        p.decaySeconds = 0.9 / (1.0 + 0.2 * k);
        p.attackSeconds = 0.001;
        p.phase = 0;
        m.partials.push_back(p);
    }
    // The tine: a short, bright inharmonic ping.
    double tineRatio = variant == 2 ? 7.0 : variant == 3 ? 11.0 : 14.0;
    // The tine is omitted when it would reach the ceiling. For example, f0 = 1100 Hz at ratio 14
    // gives 15400 Hz, so no tine is added.
    if (f0 * tineRatio < kMaxPartialHz) {
        TonePartial t;
        t.ratio = tineRatio;
        t.peak = 0.18 * tine;
        t.decaySeconds = 0.045;
        t.attackSeconds = 0.0005;
        m.partials.push_back(t);
    }
    m.attackSeconds = 0.4;
    m.loopSeconds = 0.02;
    m.minCycles = 2;
    m.noiseLevel = 0.05;
    m.noiseFreq = 3000;
    m.noiseDecaySeconds = 0.003;
    return m;
}

// One resonance mode: its frequency as a multiple of f0, its amplitude, and its decay time in
// seconds.
struct Mode {
    double ratio, amp, decay;
};

// Turns a mode list into partials and drops any mode at or above kMaxPartialHz. For high f0 the
// model can therefore end up with few or no partials. Every kept mode sustains at sustainFraction
// of its amplitude and shares one attack time.
ToneModel Modal(const std::vector<Mode>& modes, double sustainFraction, double attack, double f0) {
    ToneModel m;
    for (const Mode& md : modes) {
        if (md.ratio * f0 >= kMaxPartialHz) continue;
        TonePartial p;
        p.ratio = md.ratio;
        p.peak = md.amp;
        p.sustain = md.amp * sustainFraction;
        p.decaySeconds = md.decay;
        p.attackSeconds = attack;
        m.partials.push_back(p);
    }
    m.attackSeconds = 0.4;
    m.loopSeconds = 0.15;
    m.minCycles = 12;
    m.cycleMultiple = 2;
    m.decayPitchExponent = 0.4;
    return m;
}

ToneModel Bell(const WaveRecipe& r, double f0) {
    int v = int(r.p[0]);
    std::vector<Mode> modes;
    double sustain = 0.15, attack = 0.001;
    // Takes the variant modulo 13. A negative v leaves a negative remainder and so lands in the
    // default case.
    switch (v % 13) {
        case 0:
            modes = {{0.5, 0.6, 3.0}, {1.0, 1.0, 2.5},   {1.19, 0.7, 2.0}, {1.5, 0.45, 1.5}, {2.0, 0.6, 1.2},
                     {2.5, 0.3, 0.8}, {2.66, 0.25, 0.7}, {3.0, 0.2, 0.5},  {4.0, 0.15, 0.3}};
            break;
        case 1:
            modes = {
                {1.0, 1.0, 3.0}, {2.76, 0.6, 1.5}, {5.40, 0.35, 0.7}, {8.93, 0.2, 0.35}, {13.34, 0.1, 0.2}};
            break;
        case 2:
            modes = {{1.0, 1.0, 2.0}, {2.32, 0.5, 1.0}, {4.25, 0.3, 0.5}, {6.63, 0.15, 0.25}};
            break;
        case 3:
            modes = {{1.0, 1.0, 2.5}, {2.0, 0.5, 1.6}, {3.0, 0.35, 1.0}, {4.2, 0.25, 0.6}, {5.4, 0.15, 0.4}};
            break;
        case 4: {
            // Builds 24 random modes from the recipe seed, then adds a fixed ratio-1 mode at
            // amplitude 1.2 so the pitch stays anchored, and raises the sustain fraction to 0.3.
            Random rnd(r.seed);
            for (int i = 0; i < 24; ++i)
                modes.push_back(
                    {0.5 + 5.5 * rnd.uniform(), 0.2 + 0.8 * rnd.uniform(), 1.0 + 3.0 * rnd.uniform()});
            modes.push_back({1.0, 1.2, 4.0});
            sustain = 0.3;
            break;
        }
        case 5:
            // This variant and case 8 give every mode a decay of 0 with full sustain and a slow
            // attack, unlike the struck tables.
            modes = {{1.0, 1.0, 0}, {2.0, 0.4, 0}, {3.01, 0.3, 0}, {4.2, 0.2, 0}, {5.43, 0.12, 0}};
            sustain = 1.0;
            attack = 0.25;
            break;
        case 6:
            modes = {{1.0, 1.0, 2.0}, {3.0, 0.6, 1.0}, {5.2, 0.4, 0.5}, {8.1, 0.25, 0.3}};
            break;
        case 7:
            modes = {{1.0, 1.0, 0.8}, {2.76, 0.7, 0.4}, {5.40, 0.4, 0.2}};
            break;
        case 8:
            modes = {{1.0, 1.0, 0}, {2.76, 0.5, 0}, {5.40, 0.3, 0}, {8.93, 0.12, 0}};
            sustain = 1.0;
            attack = 0.35;
            break;
        default: {
            // Stretches the second and fourth mode ratios with the variant. v = 9 keeps 1.41 and
            // 3.5; v = 12 gives k = 1.39, putting the second mode near 1.96.
            double k = 1.0 + 0.13 * (v - 9);
            modes = {{1.0, 1.0, 1.8},
                     {1.41 * k, 0.5, 1.0},
                     {2.82, 0.4, 0.7},
                     {3.5 * k, 0.3, 0.4},
                     {5.1, 0.2, 0.25}};
            break;
        }
    }
    ToneModel m = Modal(modes, sustain, attack, f0);
    m.levelTrim = 0.9;
    return m;
}

ToneModel Mallet(const WaveRecipe& r, double f0) {
    int v = int(r.p[0]);
    // As in Piano, plain is chosen only when p[1] lies in [1, 2).
    bool plain = r.p[1] >= 1 && r.p[1] < 2;
    std::vector<Mode> modes;
    double sustain = 0.1;
    switch (v % 13) {
        case 0:
            modes = {{1.0, 1.0, 1.6}, {4.0, 0.3, 0.4}, {10.0, 0.08, 0.1}};
            sustain = 0.3;
            break;
        case 1:
            modes = {{1.0, 1.0, 0.6}, {3.93, 0.25, 0.12}, {9.94, 0.06, 0.04}};
            break;
        case 2:
            modes = {{1.0, 1.0, 0.9}, {5.9, 0.25, 0.12}, {12.1, 0.08, 0.05}};
            break;
        case 3:
            modes = {{1.0, 1.0, 2.0}, {2.76, 0.5, 0.9}, {5.40, 0.3, 0.4}};
            sustain = 0.2;
            break;
        case 4:
            modes = {{1.0, 1.0, 1.2}, {2.0, 0.25, 0.6}, {3.0, 0.1, 0.3}, {4.1, 0.08, 0.2}};
            sustain = 0.2;
            break;
        case 5:
            modes = {{1.0, 1.0, 0.35}, {3.0, 0.45, 0.1}, {6.0, 0.2, 0.05}};
            break;
        case 6:
            modes = {{1.0, 1.0, 1.2}, {2.0, 0.55, 0.8}, {2.98, 0.3, 0.5}, {4.0, 0.2, 0.3}, {5.02, 0.1, 0.2}};
            sustain = 0.25;
            break;
        case 7:
            modes = {{1.0, 1.0, 0.4}, {2.3, 0.5, 0.15}, {4.1, 0.3, 0.08}};
            break;
        case 8:
            modes = {{1.0, 1.0, 1.0}, {2.56, 0.6, 0.5}, {4.9, 0.35, 0.25}};
            break;
        default:
            modes = {{1.0, 1.0, 0.15}, {2.0, 0.3 + 0.1 * (v - 9), 0.06}, {3.0, 0.1, 0.03}};
            break;
    }
    ToneModel m = Modal(modes, sustain, 0.0008, f0);
    // Tremolo is added only when v is exactly 0, the recipe is not plain, and Modal kept at least
    // one partial. Each partial then gets 2 AM cycles within a 0.4 s loop.
    if (v == 0 && !plain && !m.partials.empty()) {
        // vibraphone tremolo in the sustain
        m.loopSeconds = 0.4;
        for (auto& p : m.partials) {
            p.amDepth = 0.35;
            p.amCycles = 2;
        }
    }
    m.noiseLevel = 0.15;
    m.noiseFreq = 2500;
    m.noiseDecaySeconds = 0.003;
    return m;
}

// Shared plucked-string generator. position shapes a comb over the harmonics, bright sets both the
// spectral tilt and the decay rolloff, tau0 is the fundamental's decay, stretch adds
// inharmonicity, bodyHz adds a resonance bump (0 turns it off), and a non-zero buzz boosts the mid
// harmonics.
ToneModel Plucked(double f0, double position, double bright, double tau0, double stretch, double bodyHz,
                  int buzz) {
    ToneModel m;
    int n = HarmonicCount(f0, 48);
    // Sets the harmonic at which decay has halved. Example: bright = 0.5 gives hb = 17, so
    // harmonic 17 decays in tau0/2.
    double hb = 5.0 + 24.0 * bright;
    for (int h = 1; h <= n; ++h) {
        TonePartial p;
        // Ratios are stretched by h·(1+stretch·h). With the koto value of 0.0004, harmonic 10 sits
        // at 10.04.
        p.ratio = h * (1.0 + stretch * h);
        // |sin(π·h·position)| silences harmonics that fall on the pluck point. Example: position
        // 0.2 gives sin(π) = 0 at h = 5, leaving only the 0.08 floor.
        double a =
            (0.08 + std::abs(std::sin(3.14159 * h * position))) / std::pow(double(h), 1.6 - 0.7 * bright);
        // Scales each harmonic between 0.6 far from bodyHz and 1.4 at bodyHz, with a width of half
        // of bodyHz.
        if (bodyHz > 0) a *= 0.6 + 0.8 / (1.0 + std::pow((h * f0 - bodyHz) / (bodyHz * 0.5), 2.0));
        // Buzz triples harmonics 8 to 28. Every harmonic from 8 up then takes a flat decay of
        // 0.6·tau0 in place of the rolloff.
        if (buzz && h >= 8 && h <= 28) a *= 3.0;
        p.peak = a;
        p.decaySeconds = tau0 / (1.0 + std::pow(h / hb, 2.0));
        if (buzz && h >= 8) p.decaySeconds = tau0 * 0.6;
        p.sustain = 0.0;
        p.attackSeconds = 0.0006;
        m.partials.push_back(p);
    }
    m.attackSeconds = 0.35;
    m.loopSeconds = 0.02;
    // Stretched spectra get at least 4 cycles rather than 1.
    m.minCycles = stretch > 0 ? 4 : 1;
    m.noiseLevel = 0.2;
    m.noiseFreq = 2500 + 2000 * bright;
    m.noiseQ = 0.8;
    m.noiseDecaySeconds = 0.004;
    return m;
}

ToneModel Pluck(const WaveRecipe& r, double f0) {
    // The pluck position is clamped to [0.04, 0.5]. Variant 7 and any unlisted value fall through
    // to the default.
    double pos = std::clamp(double(r.p[0]), 0.04, 0.5), bright = r.p[1];
    int v = int(r.p[2]);
    switch (v) {
        case 1:
            return Plucked(f0, pos, bright, 1.6, 0, 0, 0);  // harpsichord
        case 2: {
            ToneModel m = Plucked(f0, pos, bright, 0.25, 0, 600, 0);
            m.attackSeconds = 0.2;
            return m;
        }  // pizzicato
        case 3:
            return Plucked(f0, pos, bright, 2.2, 0, 0, 0);  // harp
        case 4:
            return Plucked(f0, pos, bright, 1.1, 0.0004, 900, 0);  // koto
        case 5:
            return Plucked(f0, pos, bright, 1.4, 0, 0, 1);  // sitar
        case 6:
            return Plucked(f0, pos, bright, 0.6, 0, 1000, 0);  // banjo
        case 8:
        case 9:
        case 10: {  // synthetic filter plucks
            // Filter plucks discard pos and bright and reuse only the partial layout. Peaks are
            // set to 1/h, and decay shortens faster as v rises. Example: v = 8, h = 2 gives
            // 0.9/(1+1.0) = 0.45 s.
            ToneModel m = Plucked(f0, 0.5, 0.2 + 0.1 * (v - 8), 0.9, 0, 0, 0);
            for (size_t i = 0; i < m.partials.size(); ++i) {
                int h = int(i) + 1;
                m.partials[i].peak = 1.0 / h;
                m.partials[i].decaySeconds = 0.9 / (1.0 + h * (0.5 + 0.3 * (v - 8)));
            }
            return m;
        }
        default:
            return Plucked(f0, pos, bright, 0.9, 0, 0, 0);  // clavinet-like
    }
}

ToneModel Guitar(const WaveRecipe& r, double f0) {
    double bright = r.p[0];
    int v = int(r.p[1]);
    switch (v) {
        case 0:
            return Plucked(f0, 0.2, bright * 0.7, 1.5, 0, 110, 0);
        case 1:
            return Plucked(f0, 0.15, bright, 2.0, 0.00005, 200, 0);
        case 2: {
            ToneModel m = Plucked(f0, 0.25, bright * 0.6, 1.3, 0, 0, 0);
            m.noiseFreq = 900;
            return m;
        }
        case 3: {
            ToneModel m = Plucked(f0, 0.2, bright * 0.6, 0.15, 0, 150, 0);
            m.attackSeconds = 0.15;
            return m;
        }
        case 4: {
            ToneModel m = Plucked(f0, 0.1, bright, 0.9, 0, 0, 0);
            m.noiseLevel = 0.6;
            m.noiseFreq = 2500;
            return m;
        }
        case 5: {
            ToneModel m = Plucked(f0, 0.3, bright, 2.6, 0, 800, 0);
            for (auto& p : m.partials) p.attackSeconds = 0.012;
            m.noiseLevel = 0.05;
            return m;
        }
        case 6: {
            ToneModel m = Plucked(f0, 0.3, bright * 0.5, 0.8, 0, 180, 0);
            m.noiseFreq = 700;
            m.noiseLevel = 0.35;
            return m;
        }
        case 7:
            return Plucked(f0, 0.25, bright * 0.5, 1.5, 0, 300, 0);
        case 8:
            return Plucked(f0, 0.12, bright, 1.6, 0, 0, 0);
        case 9: {
            // This variant is the only guitar whose partials keep a sustain: 55% of a peak with
            // odd harmonics at full level and even ones at 0.45. The Plucked default for sustain
            // is 0.
            ToneModel m = Plucked(f0, 0.5, 0.9, 3.0, 0, 0, 0);
            for (size_t i = 0; i < m.partials.size(); ++i) {
                int h = int(i) + 1;
                m.partials[i].peak = (h % 2 ? 1.0 : 0.45) / std::pow(double(h), 0.8);
                m.partials[i].sustain = m.partials[i].peak * 0.55;
            }
            return m;
        }
        default:
            return Plucked(f0, 0.12, bright, 1.1, 0, 0, 0);
    }
}

ToneModel SynthBass(const WaveRecipe& r, double f0) {
    ToneModel m;
    int v = int(r.p[0]);
    int n = HarmonicCount(f0, 40);
    // Variants 8 and up are leads. Each harmonic becomes a pair at ±9 cents, and the sustain is
    // darkened by a fixed 4 kHz low-pass.
    bool lead = v >= 8;
    // Random is built for every variant but drawn only in the v >= 4 branch, once per harmonic.
    Random rnd(r.seed);
    for (int h = 1; h <= n; ++h) {
        TonePartial p;
        p.ratio = h;
        double a = 1.0 / h;
        switch (v) {
            case 1:
                // A resonant filter at 3.5·f0 with q = 4 lifts harmonic 3 about 2.9 times and
                // harmonic 4 about 2.4 times.
                a *= LowPass(h * f0, f0 * 3.5, 4.0);
                break;  // acid: resonance near the 3rd-4th harmonic
            case 2:
                a = (h % 2) ? 1.0 / h : 0.0;
                break;
            case 3:
                a = h == 1 ? 1.0 : h == 2 ? 0.25 : h == 3 ? 0.08 : 0.0;
                break;
            default:
                if (v >= 4) a = (0.3 + rnd.uniform()) / std::pow(double(h), 0.9 + 0.1 * (v % 4));
                break;
        }
        p.peak = a;
        // For non-lead variants the darkening cutoff follows the note (5·f0, or 10·f0 for v = 3),
        // so low and high keys lose the same harmonics in the sustain.
        double dark = lead ? LowPass(h * f0, 4000, 0.8) : LowPass(h * f0, f0 * (v == 3 ? 10 : 5), 0.9);
        p.sustain = a * dark;
        p.decaySeconds = 0.12;
        p.attackSeconds = 0.002;
        if (lead)
            AddEnsemble(m, p, 2, 9.0);
        else
            m.partials.push_back(p);
    }
    m.attackSeconds = 0.18;
    m.loopSeconds = lead ? 0.3 : 0.05;
    m.decayPitchExponent = 0.0;
    return m;
}

ToneModel Strings(const WaveRecipe& r, double f0) {
    ToneModel m;
    int v = int(r.p[0]);
    // Variants 0 and 4 use 3 detuned voices, variant 6 uses 5, and all others use 1.
    int voices = (v == 0 || v == 4) ? 3 : v == 6 ? 5 : 1;
    // Variant 5 has one voice but is not solo; it gets its own deep AM below.
    bool solo = voices == 1 && v != 5;
    int n = HarmonicCount(f0, 36);
    double brightTilt = v == 1 ? 1.15 : v == 2 ? 0.8 : 0.95;
    for (int h = 1; h <= n; ++h) {
        TonePartial p;
        p.ratio = h;
        double hz = h * f0;
        // Three body resonances sit over a 0.5 floor. Example: at 450 Hz the sum is 0.5 + 0.6 +
        // 0.111 + 0.045 ≈ 1.26.
        double body = 0.5 + 0.6 / (1 + std::pow((hz - 450) / 200, 2)) +
                      0.5 / (1 + std::pow((hz - 1200) / 400, 2)) +
                      0.35 / (1 + std::pow((hz - 2800) / 900, 2));
        p.peak = body / std::pow(double(h), brightTilt);
        p.sustain = p.peak;
        // Each higher harmonic enters 1.5 ms later. Variant 4 starts from 0.35 s instead of 0.07
        // s.
        p.attackSeconds = (v == 4 ? 0.35 : 0.07) + 0.0015 * h;
        if (solo) {
            p.amDepth = 0.06;
            p.amCycles = 1;
            // Phases spread by 0.7 per harmonic, so the slight AM does not move all harmonics in
            // step.
            p.amPhase = h * 0.7;
        }
        if (v == 5) {
            p.amDepth = 0.7;
            p.amCycles = 2;
        }
        AddEnsemble(m, p, voices, 10.0);
    }
    m.attackSeconds = v == 4 ? 0.45 : 0.16;
    m.loopSeconds = solo ? 0.2 : 0.3;
    m.noiseLevel = 0.08;
    m.noiseFreq = 3000;
    m.noiseAttackSeconds = 0.02;
    m.noiseDecaySeconds = 0.05;
    m.attackPitchExponent = 0.0;
    return m;
}

ToneModel BrassSection(const WaveRecipe& r, double f0) {
    ToneModel m;
    int v = int(r.p[0]);
    // Variants 0 and 5 to 9 double each partial at ±8 cents and use the longer 0.3 s loop.
    bool ensemble = v == 0 || (v >= 5 && v <= 9);
    // The corner is the harmonic where the 1/(1+(h/corner)^2.5) rolloff halves. Variants 5 to 8
    // override it to 10, 12, 14 and 16.
    double corner = v == 1 ? 9.0 : v == 2 ? 4.0 : v == 3 ? 6.0 : 7.0;
    if (v >= 5 && v <= 8) corner = 10.0 + 2 * (v - 5);
    int n = HarmonicCount(f0, 32);
    std::vector<double> chord = {1.0};
    // Variant 4 stacks the tone at 1, 1.5 and 2 times the pitch and divides each peak by 3. Ratios
    // shared between stacks, such as 2·1 and 1·2, are added as separate partials.
    if (v == 4) chord = {1.0, 1.5, 2.0};
    for (double c : chord) {
        for (int h = 1; h <= n; ++h) {
            TonePartial p;
            p.ratio = c * h;
            if (p.ratio * f0 >= kMaxPartialHz) continue;
            p.peak = std::pow(double(h), -0.5) / (1.0 + std::pow(h / corner, 2.5)) / chord.size();
            // Variant 4 has no sustain and a 0.25 s decay, making a short stab. The others hold
            // harmonics above 3 at 75%.
            p.sustain = v == 4 ? 0.0 : p.peak * (h <= 3 ? 1.0 : 0.75);
            p.decaySeconds = v == 4 ? 0.25 : 0.3;
            p.attackSeconds = (v == 9 ? 0.3 : 0.018) + 0.004 * h;
            AddEnsemble(m, p, ensemble ? 2 : 1, 8.0);
        }
    }
    m.attackSeconds = v == 4 ? 0.6 : 0.2;
    m.loopSeconds = ensemble ? 0.3 : 0.06;
    m.noiseLevel = 0.05;
    m.noiseFreq = 1500;
    m.noiseDecaySeconds = 0.02;
    m.attackPitchExponent = 0.0;
    return m;
}

ToneModel Wind(const WaveRecipe& r, double f0) {
    ToneModel m;
    // Takes the variant modulo 6, so only cases 0 to 5 are ever reached.
    int v = int(r.p[0]) % 6;
    int n = HarmonicCount(f0, 30);
    Formant3 sax = {{500, 1500, 2600}, {1.0, 0.6, 0.3}}, oboe = {{1100, 2700, 3600}, {1.0, 0.5, 0.2}},
             bassoon = {{450, 1100, 2500}, {1.0, 0.4, 0.15}};
    for (int h = 1; h <= n; ++h) {
        TonePartial p;
        p.ratio = h;
        double hz = h * f0, a;
        switch (v) {
            case 0:
                // Even harmonics are cut to 10% here. Case 4 below is the only variant doubled at
                // ±12 cents.
                a = ((h % 2) ? 1.0 : 0.1) / std::pow(double(h), 0.9) * LowPass(hz, 2500, 0.7);
                break;
            case 1:
                a = FormantGain(sax, hz) / std::pow(double(h), 0.5);
                break;
            case 2:
                a = FormantGain(oboe, hz) / std::pow(double(h), 0.3);
                break;
            case 3:
                a = FormantGain(bassoon, hz) / std::pow(double(h), 0.6);
                break;
            case 4:
                a = 1.0 / std::pow(double(h), 0.7) * LowPass(hz, 3500, 0.7);
                break;
            default:
                a = ((h % 2) ? 1.0 : 0.5) / std::pow(double(h), 0.7) * LowPass(hz, 4000, 1.0);
                break;
        }
        p.peak = a;
        p.sustain = a;
        p.attackSeconds = 0.025 + 0.002 * h;
        AddEnsemble(m, p, v == 4 ? 2 : 1, 12.0);
    }
    m.attackSeconds = 0.14;
    m.loopSeconds = v == 4 ? 0.3 : 0.06;
    m.noiseLevel = 0.1;
    m.noiseFreq = 1800;
    m.noiseAttackSeconds = 0.01;
    m.noiseDecaySeconds = 0.04;
    m.attackPitchExponent = 0.0;
    return m;
}

ToneModel Flute(const WaveRecipe& r, double f0) {
    ToneModel m;
    // Amplitude table for 6 harmonics per variant. Zero entries and harmonics at or above the
    // ceiling are skipped, so variant 1 never gets a sixth partial.
    int v = int(r.p[0]) % 3;
    static const double amps[3][6] = {{1.0, 0.35, 0.12, 0.05, 0.03, 0.015},
                                      {1.0, 0.15, 0.06, 0.02, 0.01, 0.0},
                                      {1.0, 0.5, 0.2, 0.12, 0.06, 0.03}};
    for (int h = 1; h <= 6; ++h) {
        if (h * f0 >= kMaxPartialHz || amps[v][h - 1] == 0) continue;
        TonePartial p;
        p.ratio = h;
        p.peak = amps[v][h - 1];
        p.sustain = p.peak;
        p.attackSeconds = 0.04 + 0.01 * h;
        p.amDepth = 0.05;
        p.amCycles = 1;
        m.partials.push_back(p);
    }
    m.attackSeconds = 0.16;
    m.loopSeconds = 0.2;
    m.noiseLevel = v == 1 ? 0.45 : 0.25;
    m.noiseFreq = 2200;
    m.noiseQ = 0.7;
    m.noiseAttackSeconds = 0.01;
    m.noiseDecaySeconds = 0.09;
    m.attackPitchExponent = 0.0;
    return m;
}

ToneModel Choir(const WaveRecipe& r, double f0) {
    ToneModel m;
    int v = int(r.p[0]);
    // Picks the formant set: v = 1 gives set 1, 8 gives 10, 9 gives 3, 4 to 7 give 0 to 3, and all
    // others give 0.
    int vowel = v == 1 ? 1 : v == 8 ? 10 : v == 9 ? 3 : (v >= 4 && v <= 7) ? (v - 4) : 0;
    // v = 9 raises every formant centre by 15% through FormantGain's shift.
    double shift = v == 9 ? 1.15 : 1.0;
    Formant3 f = VoiceFormants(vowel);
    // Only v = 2 is a single voice, with its own light AM. All others spread 4 copies over ±11
    // cents.
    int voices = (v == 2) ? 1 : 4;
    int n = HarmonicCount(f0, 40);
    for (int h = 1; h <= n; ++h) {
        TonePartial p;
        p.ratio = h;
        // Variants 3 to 7 use the flatter 1/h^0.7 source and the rest use 1/h^1.1.
        double src =
            (v == 3 || (v >= 4 && v <= 7)) ? 1.0 / std::pow(double(h), 0.7) : 1.0 / std::pow(double(h), 1.1);
        p.peak = FormantGain(f, h * f0, shift) * src;
        p.sustain = p.peak;
        p.attackSeconds = 0.12 + 0.002 * h;
        if (voices == 1) {
            p.amDepth = 0.05;
            p.amCycles = 1;
            p.amPhase = 0.5 * h;
        }
        AddEnsemble(m, p, voices, 11.0);
    }
    m.attackSeconds = 0.2;
    m.loopSeconds = 0.3;
    m.noiseLevel = 0.04;
    m.noiseFreq = 2500;
    m.noiseAttackSeconds = 0.05;
    m.noiseDecaySeconds = 0.1;
    m.attackPitchExponent = 0.0;
    return m;
}

ToneModel OrganTone(const WaveRecipe& r, double f0) {
    ToneModel m;
    static const uint32_t regs[6] = {888000000, 800000888, 868000000, 888888888, 846000000, 808808008};
    static const int footage[9] = {1, 3, 2, 4, 6, 8, 10, 12, 16};
    int v = int(r.p[0]) % 6;
    uint32_t c = regs[v];
    int digits[9];
    // Splits the register into nine decimal digits. The leftmost digit goes into digits[0] and
    // pairs with footage[0].
    for (int i = 8; i >= 0; --i) {
        digits[i] = int(c % 10);
        c /= 10;
    }
    // The fundamental is the 16' drawbar: the wave sounds an octave below the 8' pitch, so the
    // 8' (harmonic 2) is the key's pitch; ratios are taken relative to the 8'.
    for (int i = 0; i < 9; ++i) {
        if (!digits[i]) continue;
        // Each footage is halved, so footage 2 maps to ratio 1 and footage 1 to ratio 0.5.
        double ratio = footage[i] / 2.0;
        if (ratio * f0 >= kMaxPartialHz) continue;
        TonePartial p;
        p.ratio = ratio;
        // Each step below 8 costs 3 dB. A digit of 8 gives 1.0 and a digit of 6 gives 10^(−0.3) ≈
        // 0.50; a zero digit adds no partial.
        p.peak = std::pow(10.0, -(8 - digits[i]) * 3.0 / 20.0);
        p.sustain = p.peak;
        p.attackSeconds = v == 5 ? 0.3 : 0.004;
        AddEnsemble(m, p, v == 5 ? 2 : 1, 6.0);
    }
    m.attackSeconds = v == 5 ? 0.35 : 0.05;
    m.loopSeconds = v == 5 ? 0.3 : 0.08;
    m.cycleMultiple = 2;  // the 16' lies an octave below: whole cycles of it per loop
    m.noiseLevel = v == 5 ? 0.0 : 0.25;
    m.noiseFreq = 3500;
    m.noiseDecaySeconds = 0.003;
    m.attackPitchExponent = 0.0;
    return m;
}

ToneModel Pad(const WaveRecipe& r, double f0, bool texture) {
    ToneModel m;
    // A texture forces v = 100. That hits the default switch branch, where the random amplitudes
    // apply only to v 5 to 8, so textures keep plain 1/h amplitudes.
    int v = texture ? 100 : int(r.p[0]);
    Random rnd(r.seed);
    int n = HarmonicCount(f0, texture ? 40 : 32);
    // v = 2 uses 2 voices, v = 3 or a texture uses 4, and all others use 3.
    int voices = (v == 2) ? 2 : (v == 3 || texture) ? 4 : 3;
    for (int h = 1; h <= n; ++h) {
        TonePartial p;
        p.ratio = h;
        double a = 1.0 / h;
        switch (v) {
            case 1:
                a = 1.0 / std::pow(double(h), 1.5);
                break;
            case 2:
                // Only harmonics 1, 2, 4 and 6 sound here. The rest become zero and are dropped
                // below.
                a = (h == 1 || h == 2 || h == 4 || h == 6) ? 1.0 / std::sqrt(double(h)) : 0.0;
                break;
            case 3:
                a = 1.0 / std::pow(double(h), 0.8);
                break;
            case 9:
                a = 1.0 / std::pow(double(h), 1.1) * (h % 2 ? 1.0 : 0.6);
                break;
            case 10:
                a = (h % 2 ? 1.0 : 0.2) / std::pow(double(h), 0.6) * (h > 4 ? 1.0 : 0.3);
                break;
            case 11:
                a = 1.0 / double(h * h);
                break;
            case 12:
                a = (h == 1 || h == 2 || h == 4 || h == 8) ? 1.0 : 0.1 / h;
                break;
            default:
                if (v >= 5 && v <= 8) a = (0.2 + rnd.uniform()) / std::pow(double(h), 0.9);
                break;
        }
        // A fixed cutoff is applied, 900 Hz for v = 11 and 5 kHz otherwise, so the filtering does
        // not follow the note.
        a *= LowPass(h * f0, v == 11 ? 900 : 5000, 0.7);
        // Silent partials are skipped before AddEnsemble so they add no empty copies.
        if (a == 0.0) continue;
        p.peak = a;
        p.sustain = a;
        p.attackSeconds = 0.25 + 0.004 * h;
        if (v == 4 || v == 10 || v == 12 || texture) {
            p.amDepth = texture ? 0.75 : 0.6;
            // Texture partials draw 1 to 3 AM cycles and a random start phase from the seeded
            // generator. The pad variants 4, 10 and 12 use one cycle with phase 0.45·h.
            p.amCycles = texture ? 1 + int(rnd.uniform() * 3) : 1;
            p.amPhase = texture ? rnd.uniform() * 6.283 : 0.45 * h;
        }
        AddEnsemble(m, p, voices, texture ? 14.0 : 9.0);
    }
    m.attackSeconds = texture ? 0.5 : 0.3;
    m.loopSeconds = texture ? 3.0 : 0.4;
    m.loopShare = texture ? 0.85 : 0.45;  // the texture lives in its long loop
    // The texture's beating voices swell far above their average: evened out, it is as loud as the pads.
    m.evenness = texture ? 0.85 : 0.0;
    m.attackPitchExponent = 0.0;
    return m;
}

ToneModel Syllable(const WaveRecipe& r, double f0) {
    ToneModel m;
    int consonant = int(r.p[0]);
    int vowel = int(r.p[1]) % 5;
    // Consonants 8 and 9 replace the vowel's formants with sets 10 and 1.
    Formant3 f = VoiceFormants(consonant == 8 ? 10 : consonant == 9 ? 1 : vowel);
    int n = HarmonicCount(f0, 40);
    // Consonants 6 and 7 get a slower 50 ms onset instead of 20 ms. The noise burst decays in 60%
    // of that onset.
    double onset = (consonant == 6 || consonant == 7) ? 0.05 : 0.02;
    for (int h = 1; h <= n; ++h) {
        TonePartial p;
        p.ratio = h;
        p.peak = FormantGain(f, h * f0) / std::pow(double(h), 1.0);
        p.sustain = 0;
        p.decaySeconds = 0.28;
        p.attackSeconds = onset;
        m.partials.push_back(p);
    }
    static const double noiseHz[10] = {4500, 2200, 900, 3500, 1800, 700, 3800, 6500, 300, 400};
    static const double noiseLevel[10] = {0.6, 0.6, 0.5, 0.25, 0.25, 0.2, 0.5, 0.5, 0.0, 0.0};
    // Consonant modulo 10 indexes both tables. Consonants 8 and 9 have a noise level of 0.
    m.noiseLevel = noiseLevel[consonant % 10];
    m.noiseFreq = noiseHz[consonant % 10];
    m.noiseQ = 1.2;
    m.noiseDecaySeconds = onset * 0.6;
    m.attackSeconds = 0.36;
    m.attackPitchExponent = 0.0;
    m.decayPitchExponent = 0.0;
    return m;
}

// Writes a key range only for the synths listed. Any other synth leaves low and high as the caller
// set them, which is 36 to 92 in both callers.
void ZoneRange(const WaveInfo& w, int& low, int& high) {
    switch (w.recipe.synth) {
        case Synth::Piano:
        case Synth::ElectricPiano:
            low = 30;
            high = 98;
            break;
        case Synth::Bell:
        case Synth::Mallet:
            low = 40;
            high = 96;
            break;
        case Synth::SynthBass:
            low = 24;
            high = 84;
            break;
        case Synth::Guitar:
            if (w.category == WaveCategory::Bass) {
                low = 24;
                high = 80;
            } else {
                low = 36;
                high = 92;
            }
            break;
        case Synth::Flute:
            low = 48;
            high = 96;
            break;
        case Synth::Texture:
            low = 36;
            high = 84;
            break;
        case Synth::Syllable:
            low = 36;
            high = 84;
            break;
        default:
            break;
    }
}

// Key distance between zone roots. Looped bells and mallets get closer zones (8) than one-shot
// ones (12).
int Spacing(const WaveInfo& w) {
    switch (w.recipe.synth) {
        case Synth::Texture:
            return 24;
        case Synth::OrganTone:
            return 12;
        case Synth::Bell:
        case Synth::Mallet:
            return w.looped ? 8 : 12;
        case Synth::Syllable:
            return 12;
        case Synth::SynthBass:
            return 8;
        case Synth::Strings:
        case Synth::Choir:
        case Synth::Pad:
            return 7;
        default:
            return 6;
    }
}

}  // namespace

// Returns true only for the listed percussion synths.
bool IsOneShotSynth(Synth s) {
    switch (s) {
        case Synth::Kick:
        case Synth::Snare:
        case Synth::Tom:
        case Synth::HiHat:
        case Synth::Cymbal:
        case Synth::Clap:
        case Synth::Click:
        case Synth::Knock:
        case Synth::Metal:
        case Synth::Wood:
        case Synth::NoiseBurst:
        case Synth::Shaker:
        case Synth::Cowbell:
            return true;
        default:
            return false;
    }
}

ZonePlan PlanZones(const WaveInfo& w) { return PlanZones(w, 0); }

// Counts the zones at natural spacing. Example: Piano spans 30 to 98 with spacing 6, giving 68/6 +
// 1 = 12.
int NaturalZoneCount(const WaveInfo& w) {
    int low = 36, high = 92;
    ZoneRange(w, low, high);
    return (high - low) / Spacing(w) + 1;
}

// fewer removes zones from the natural count, never going below one. With the full count the roots
// run from low to high inclusive; Piano gives 30 + round(68·i/11), from 30 to 98. With fewer, each
// root sits at the centre of an equal slice, so a single zone gets 30 + round(34) = 64.
ZonePlan PlanZones(const WaveInfo& w, int fewer) {
    int low = 36, high = 92;
    ZoneRange(w, low, high);
    int count = std::max(1, NaturalZoneCount(w) - fewer);
    ZonePlan plan;
    for (int i = 0; i < count; ++i)
        plan.roots.push_back(count == NaturalZoneCount(w)
                                 ? low + int(std::lround(double(high - low) * i / std::max(1, count - 1)))
                                 : low + int(std::lround(double(high - low) * (i + 0.5) / count)));
    // A small top zone keeps the zones below it from being band-limited for the highest keys.
    if (plan.roots.back() < 104 && w.recipe.synth != Synth::Texture) plan.roots.push_back(108);
    // Each zone's top key is the integer midpoint to the next root, and the last zone runs to 127.
    // Example: roots 92 and 108 give a top of 100.
    for (size_t i = 0; i < plan.roots.size(); ++i)
        plan.tops.push_back(i + 1 < plan.roots.size() ? (plan.roots[i] + plan.roots[i + 1]) / 2 : 127);
    return plan;
}

// Routes each recipe to its generator. Texture shares Pad with the texture flag set, and any synth
// not listed, one-shots included, falls back to a plain Pad.
ToneModel BuildToneModel(const WaveInfo& w, double f0) {
    const WaveRecipe& r = w.recipe;
    switch (r.synth) {
        case Synth::Piano:
            return Piano(r, f0);
        case Synth::ElectricPiano:
            return ElectricPiano(r, f0);
        case Synth::Bell:
            return Bell(r, f0);
        case Synth::Mallet:
            return Mallet(r, f0);
        case Synth::Pluck:
            return Pluck(r, f0);
        case Synth::Guitar:
            return Guitar(r, f0);
        case Synth::SynthBass:
            return SynthBass(r, f0);
        case Synth::Strings:
            return Strings(r, f0);
        case Synth::BrassSection:
            return BrassSection(r, f0);
        case Synth::Wind:
            return Wind(r, f0);
        case Synth::Flute:
            return Flute(r, f0);
        case Synth::Choir:
            return Choir(r, f0);
        case Synth::OrganTone:
            return OrganTone(r, f0);
        case Synth::Pad:
            return Pad(r, f0, false);
        case Synth::Texture:
            return Pad(r, f0, true);
        case Synth::Syllable:
            return Syllable(r, f0);
        default:
            return Pad(r, f0, false);
    }
}

}  // namespace vxcontent
