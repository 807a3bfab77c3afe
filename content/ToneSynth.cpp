// Multisampled tones: additive partials with their own envelopes, an attack noise, and a sustain
// that is exactly periodic over the loop (each partial on a whole number of cycles per loop).

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "content/DspKit.h"
#include "content/ToneModel.h"
#include "content/WaveSynth.h"

namespace vxcontent {
namespace {

constexpr double kPi = std::numbers::pi;

// Loop length L (samples) holding m cycles of the fundamental, close to the target length.
void ChooseLoop(double f0, double targetSamples, int minCycles, int multiple, int& m, int& L) {
    m = std::max(minCycles, int(std::lround(f0 * targetSamples / kEngineRate)));
    m = std::max(multiple, (m + multiple - 1) / multiple * multiple);
    L = int(std::lround(m * kEngineRate / f0));
    if (L < 8) {
        L = 8;
    }
}

// The loudest a zone's sample may be.
constexpr double kFullScale = 0.97;
// An attack louder than full scale at the zone's level is rounded off under a soft knee by up to this
// factor (the first milliseconds of a note, which the instrument fades in, lose a little edge), and only
// scaled down beyond it; the knee lies at the loop's own peak or at kAttackKnee, whichever is higher, so a
// sustain is never touched.
constexpr double kAttackSquash = 2.0;
constexpr double kAttackKnee = 0.6;
constexpr double kHighestKnee = 0.85;  // a knee needs room below full scale to bend in

// Passes |v| up to `knee` unchanged and bends what lies above towards kFullScale, never reaching it.
double SoftLimit(double v, double knee) {
    const double a = std::abs(v);
    if (a <= knee || knee >= kFullScale) return std::clamp(v, -kFullScale, kFullScale);
    const double room = kFullScale - knee;
    return std::copysign(knee + room * std::tanh((a - knee) / room), v);
}

// Raised-sine rise over `samples`.
double Rise(double n, double samples) {
    if (samples <= 0 || n >= samples) return 1.0;
    double s = std::sin(0.5 * kPi * n / samples);
    return s * s;
}

RenderedZone RenderToneZone(const WaveInfo& w, const ToneModel& model, int root, int top, int allot,
                            uint64_t seed) {
    RenderedZone z;
    z.rootKey = root;
    z.topKey = top;
    z.loops = w.looped;
    const double f0 = KeyFrequency(root);
    const double transposeUp = std::pow(2.0, (top - root) / 12.0);
    Random rnd(seed);

    // Frequencies: on loop bins for looped zones, exact for one-shots.
    int m = 1, L = 0;
    double fs = f0;
    if (w.looped) {
        double target = std::min(model.loopSeconds * kEngineRate, model.loopShare * allot);
        target = std::max(target, 2.0 * kEngineRate / f0);
        ChooseLoop(f0, target, model.minCycles, model.cycleMultiple, m, L);
        fs = m * kEngineRate / L;
        z.pitchOffset = int(std::lround(1536.0 * std::log2(f0 / fs)));
    }
    const double pitchFactor = std::clamp(std::pow(261.6 / f0, model.attackPitchExponent), 0.35, 1.6);
    int attack = int(model.attackSeconds * kEngineRate * pitchFactor);
    attack = std::max(std::min(attack, allot - L - 2), 400);
    int total = w.looped ? attack + 2 * L + 2 : attack;

    std::vector<double> x(size_t(total), 0.0);
    const double nyquistAtTop = kEngineNyquist * 0.95;
    const double correction = std::pow(2.0, z.pitchOffset / 1536.0);
    for (const TonePartial& pt : model.partials) {
        double freq;
        if (w.looped) {
            long plain = std::lround(pt.ratio * m);
            long bin = std::lround(pt.ratio * m * std::pow(2.0, pt.detuneCents / 1200.0));
            if (pt.detuneCents != 0 && bin == plain) bin += pt.detuneCents > 0 ? 1 : -1;
            if (bin <= 0) continue;
            freq = double(bin) * kEngineRate / L;
        } else {
            freq = pt.ratio * f0 * std::pow(2.0, pt.detuneCents / 1200.0);
        }
        if (freq * correction * transposeUp >= nyquistAtTop || freq >= kEngineNyquist * 0.98) continue;
        double omega = 2 * kPi * freq / kEngineRate;
        std::complex<double> rot = std::polar(1.0, omega);
        std::complex<double> ph = std::polar(1.0, pt.phase < 0 ? rnd.uniform() * 2 * kPi : pt.phase);
        double tau = pt.decaySeconds > 0
                         ? pt.decaySeconds * kEngineRate *
                               std::clamp(std::pow(261.6 / f0, model.decayPitchExponent), 0.2, 3.0)
                         : 0.0;
        double decayStep = tau > 0 ? std::exp(-1.0 / tau) : 1.0;
        double riseLen = std::min(pt.attackSeconds * kEngineRate, double(attack));  // risen before the loop
        double amStep = 0;
        if (pt.amDepth > 0) amStep = 2 * kPi * pt.amCycles / (w.looped ? double(L) : kEngineRate);
        std::complex<double> amRot = std::polar(1.0, amStep), am = std::polar(1.0, pt.amPhase);
        double decay = 1.0;
        for (int n = 0; n < total; ++n) {
            if (n < attack) decay *= decayStep;
            double env =
                (n < riseLen ? Rise(n, riseLen) : 1.0) * (pt.sustain + (pt.peak - pt.sustain) * decay);
            if (pt.amDepth > 0) {
                env *= 1.0 + pt.amDepth * am.imag();
                am *= amRot;
            }
            x[size_t(n)] += env * ph.imag();
            ph *= rot;
        }
    }

    // Attack noise (hammer, pluck, breath, bow), gone before the loop starts.
    if (model.noiseLevel > 0) {
        Biquad bp = Biquad::BandPass(model.noiseFreq, model.noiseQ);
        double tauN = model.noiseDecaySeconds * kEngineRate;
        int len = std::min(attack, total);
        double level = model.noiseLevel;
        for (int n = 0; n < len; ++n) {
            double fade = 1.0 - double(n) / len;
            double env = Rise(n, model.noiseAttackSeconds * kEngineRate) * std::exp(-n / tauN) * fade * fade;
            x[size_t(n)] += level * env * bp.process(rnd.bipolar());
        }
    }

    if (w.looped) {
        // Loop start: the first upward zero crossing after the attack (the sustain is periodic from there,
        // so any crossing is as clean as another; the first keeps the zone short).
        int best = attack;
        for (int n = attack; n < attack + L; ++n) {
            if (x[size_t(n - 1)] < 0 && x[size_t(n)] >= 0) {
                best = n;
                break;
            }
        }
        z.loopStart = best;
        z.end = best + L;
        if (model.evenness > 0) EvenLoudness(x, attack, L, int(0.05 * kEngineRate), model.evenness);
        // Level: RMS of the sustain loop.
        double sum = 0;
        for (int n = z.loopStart; n < z.end; ++n) sum += x[size_t(n)] * x[size_t(n)];
        double rms = std::sqrt(sum / L);
        double gain = rms > 0 ? kTargetRms * model.levelTrim / rms : 0;
        double peak = 0, loopPeak = 0;
        for (int n = 0; n < z.end + 2; ++n) peak = std::max(peak, std::abs(x[size_t(n)]) * gain);
        for (int n = z.loopStart; n < z.end; ++n)
            loopPeak = std::max(loopPeak, std::abs(x[size_t(n)]) * gain);
        double knee = kFullScale;  // nothing to round off
        if (peak > kFullScale) {
            double squash = std::min(kAttackSquash, peak / kFullScale);
            if (loopPeak * kFullScale / peak * squash > kHighestKnee) squash = 1.0;
            const double scale = squash * kFullScale / peak;
            gain *= scale;
            knee = squash > 1.0 ? std::max(loopPeak * scale, kAttackKnee) : kFullScale;
        }
        z.samples.resize(size_t(z.end + 2));
        for (int n = 0; n < z.end + 2; ++n)
            z.samples[size_t(n)] = float(SoftLimit(x[size_t(n)] * gain, knee));
    } else {
        // One-shot: fade the tail to silence; two zero samples after the end.
        int fadeLen = std::max(1, total / 5);
        for (int n = total - fadeLen; n < total; ++n) {
            double k = double(total - n) / fadeLen;
            x[size_t(n)] *= k * k;
        }
        double peak = 0;
        for (double v : x) peak = std::max(peak, std::abs(v));
        double gain = peak > 0 ? kAttackSquash * kFullScale * model.levelTrim / peak : 0;
        z.end = total;
        z.loopStart = 0;
        z.samples.assign(size_t(total + 2), 0.0f);
        for (int n = 0; n < total; ++n)
            z.samples[size_t(n)] = float(SoftLimit(x[size_t(n)] * gain, kAttackKnee));
    }
    return z;
}

}  // namespace

double BudgetWeight(const WaveInfo& w) {
    switch (w.recipe.synth) {
        case Synth::Piano:
        case Synth::ElectricPiano:
            return 1.6;
        case Synth::Strings:
        case Synth::Choir:
        case Synth::Pad:
            return 1.5;
        case Synth::Texture:
            return 4.0;
        case Synth::Bell:
        case Synth::Mallet:
            return w.looped ? 1.2 : 0.8;
        case Synth::Pluck:
        case Synth::Guitar:
            return 1.2;
        case Synth::OrganTone:
            return 0.6;
        case Synth::Syllable:
            return 1.0;
        case Synth::NoiseColour:
            return 1.7;  // a short noise loop is heard as a flutter
        case Synth::Cymbal:
            return 3.0;  // a cymbal cut short loses its wash
        default:
            return IsOneShotSynth(w.recipe.synth) ? 0.9 : 1.0;
    }
}

int NaturalLength(const WaveInfo& w) {
    if (IsOneShotSynth(w.recipe.synth)) return int(RenderOneShot(w, 1 << 30).samples.size());
    if (w.recipe.synth == Synth::NoiseColour) return 16384 + 66;
    // tones: what every zone would take at its full attack and loop lengths
    ZonePlan plan = PlanZones(w);
    double total = 0;
    for (int root : plan.roots) {
        ToneModel m = BuildToneModel(w, KeyFrequency(root));
        double f0 = KeyFrequency(root);
        double pitchFactor = std::clamp(std::pow(261.6 / f0, m.attackPitchExponent), 0.35, 1.6);
        total += m.attackSeconds * kEngineRate * pitchFactor +
                 (w.looped ? m.loopSeconds * kEngineRate * 2 : 0) + 2;
    }
    return int(total);
}

RenderedWave RenderMultisample(const WaveInfo& w, int budget) {
    RenderedWave out;
    if (IsOneShotSynth(w.recipe.synth) && !w.pitched) {
        out.zones.push_back(RenderOneShot(w, budget));
        return out;
    }
    if (w.recipe.synth == Synth::NoiseColour) {
        out.zones.push_back(RenderNoiseColour(w, budget));
        return out;
    }
    // Fewer, wider zones when the budget is small.
    int extra = 0;
    ZonePlan plan = PlanZones(w, 0);
    // Decaying sounds need room for their attack and decay; sustained ones live on their loops.
    bool decaying = w.recipe.synth == Synth::Piano || w.recipe.synth == Synth::ElectricPiano ||
                    w.recipe.synth == Synth::Pluck || w.recipe.synth == Synth::Guitar ||
                    w.recipe.synth == Synth::Mallet || w.recipe.synth == Synth::Bell;
    const int minZone = (!w.looped || decaying) ? 5000 : 3000;
    while (extra + 1 < NaturalZoneCount(w) && budget / int(plan.roots.size()) < minZone)
        plan = PlanZones(w, ++extra);
    // Low zones get more of the budget: their cycles and decays are longer.
    std::vector<double> share(plan.roots.size());
    double shares = 0;
    for (size_t i = 0; i < plan.roots.size(); ++i)
        shares += share[i] = std::clamp(std::pow(261.6 / KeyFrequency(plan.roots[i]), 0.35), 0.4, 1.6);
    uint64_t seed = uint64_t(w.recipe.seed) * 2654435761ull;
    for (size_t i = 0; i < plan.roots.size(); ++i) {
        int root = plan.roots[i];
        int top = (i + 1 < plan.roots.size()) ? plan.tops[i] : 127;
        int allot = int(budget * share[i] / shares);
        ToneModel model = BuildToneModel(w, KeyFrequency(root));
        out.zones.push_back(RenderToneZone(w, model, root, top, allot, seed + i * 7777));
    }
    return out;
}

}  // namespace vxcontent
