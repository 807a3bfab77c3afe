// Measured properties of the generated wave memory: every wave resolves, zones are in tune at their
// root keys, families are band-limited per zone, loops are clean and levels matched.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "content/WaveCatalogue.h"
#include "content/WaveSynth.h"
#include "engine/tonegen/CVxToneGenerator.h"
#include "engine/tonegen/WaveMemoryInspector.h"

namespace {

using namespace vxwave;

// All tests share one tone generator for the suite. The resource folder is set before it is
// constructed, and each test first asserts HasWaveMemory, reporting GetWaveRomPath when the memory
// is missing.
class WaveData : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        CVxToneGenerator::SetResourceFolder(VX_RESOURCE_BUILD_DIR);
        generator = new CVxToneGenerator();
    }
    static void TearDownTestSuite() {
        delete generator;
        generator = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(CVxToneGenerator::HasWaveMemory()) << CVxToneGenerator::GetWaveRomPath();
    }

    static const int16_t* memory() { return CVxToneGenerator::waveMemory(); }
    static const WaveSource* sources() { return CVxToneGenerator::waveSources(); }
    // Created in SetUpTestSuite, deleted and reset in TearDownTestSuite; no test here reads it
    // directly.
    static CVxToneGenerator* generator;
};
CVxToneGenerator* WaveData::generator = nullptr;

// Maps group g to source kind g − 10, so group 10 is kind 0 and group 16 is kind 6.
int KindOfGroup(int group) { return group == 10 ? 0 : group - 10; }

// Plays a zone from `from` the way a voice reads it (three-point interpolation, loop wrap).
std::vector<double> Play(const int16_t* mem, const WaveZonePlayback& z, uint32_t from, double inc, int n) {
    std::vector<double> out(static_cast<size_t>(n));
    uint32_t pos = from;
    double frac = 0;
    for (int i = 0; i < n; ++i) {
        // Reads up to two samples past pos, so a zone's two samples after its end are read before
        // the wrap; the loop test checks that they repeat the loop start.
        double y0 = mem[pos], y1 = mem[pos + 1], y2 = mem[pos + 2];
        double h = (y2 + y0) * 0.5 - y1;
        // Parabola through y0, y1, y2: frac 0 gives y0 and frac 1 gives y1. For example, y0 = 0,
        // y1 = 10, y2 = 0 gives h = −10, and at frac 0.5 the result is (10 + (−5 + 10)) × 0.5 =
        // 7.5.
        out[size_t(i)] = ((y1 - y0) + (frac * h - h)) * frac + y0;
        double t = inc + frac;
        // The integer part of the step moves pos and the fraction carries over.
        pos += uint32_t(t);
        frac = t - std::floor(t);
        // Wrapping keeps the overshoot: with end 1000 and loopStart 800, pos 1003 becomes 803.
        if (pos >= z.end) pos += z.loopStart - z.end;
    }
    return out;
}

// Period (output samples) near `expected` measured by the autocorrelation at a lag of K periods,
// where K periods span whole loops; 0 when no clear peak lies near the expectation.
// `strongest` is the harmonic that dominates the spectrum: the search stays within less than half
// of its period, where only one correlation peak lies.
double MeasurePeriod(const int16_t* mem, const WaveZonePlayback& z, double inc, double expected, double& corr,
                     int strongest = 1) {
    // Loop length in output samples at this increment.
    double loopOut = double(z.end - z.loopStart) / inc;
    // Enough whole loops to cover at least 1500 output samples; for example, a 400-sample loop
    // gives ceil(3.75) = 4 loops.
    double loops = std::max(1.0, std::ceil(1500.0 / loopOut));
    // K is how many expected periods fit in those loops, so the lag falls where the looped signal
    // repeats exactly; for example, 1600 samples over a period of 80 give K = 20 and lag0 = 1600.
    int k = int(std::lround(loopOut * loops / expected));
    if (k < 1) return 0;
    double lag0 = k * expected;
    // Search less than half a period either way, so that only the peak of the K-th period is in reach.
    const int window = 2048, reach = std::max(1, std::min(12, int(expected * 0.4 / strongest)));
    // Long enough that the window still fits at the largest lag searched, with two samples of
    // margin.
    int n = window + int(lag0) + reach + 2;
    std::vector<double> x = Play(mem, z, z.loopStart, inc, n);
    // Normalised correlation of the first window against itself shifted by lag, from −1 to 1, or 0
    // when either part is silent.
    auto r = [&](int lag) {
        double xy = 0, xx = 0, yy = 0;
        for (int i = 0; i < window; ++i) {
            xy += x[size_t(i)] * x[size_t(i + lag)];
            xx += x[size_t(i)] * x[size_t(i)];
            yy += x[size_t(i + lag)] * x[size_t(i + lag)];
        }
        return xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0.0;
    };
    int centre = int(std::lround(lag0)), best = centre;
    double bestR = -2;
    std::vector<double> rs(size_t(2 * reach + 1));
    for (int d = -reach; d <= reach; ++d) {
        rs[size_t(d + reach)] = r(centre + d);
        if (rs[size_t(d + reach)] > bestR) {
            bestR = rs[size_t(d + reach)];
            best = centre + d;
        }
    }
    corr = bestR;
    int i = best - centre + reach;
    // A best value on either edge of the search is no local peak, so no period is reported.
    if (i == 0 || i == 2 * reach) return 0;
    double a = rs[size_t(i - 1)], b = rs[size_t(i)], c = rs[size_t(i + 1)];
    // Vertex of the parabola through the three correlations gives a sub-sample offset: a = 0.8, b
    // = 1.0, c = 0.9 gives −0.1 / −0.6 ≈ +0.17, toward the larger neighbour.
    double shift = (a - c) / (2 * (a - 2 * b + c));
    // Dividing by K spreads the lag's remaining error over K periods.
    return (best + shift) / k;
}

// Converts cents to units of 1/1536 octave, the scale of the exponent below: 1200 × 1.28 = 1536,
// so 100 cents become 128 units.
double CentsToUnits(int cents) { return std::lround(cents * 1.28); }

TEST_F(WaveData, DumpResolvesEveryWaveWithoutError) {
    WaveInspection r = InspectWaveMemory(memory(), sources(), nullptr);
    EXPECT_EQ(r.waves, 780);
    EXPECT_TRUE(r.errors.empty()) << r.errors.size()
                                  << " errors, first: " << (r.errors.empty() ? "" : r.errors[0]);
    // Memory from the parking sample to the end must stay all zero.
    for (uint32_t i = kParkingSample; i < kWaveMemorySamples; ++i) EXPECT_EQ(memory()[i], 0);
}

TEST_F(WaveData, GeneratedNamesAreTheCatalogueNames) {
    for (const auto& w : vxcontent::WaveCatalogue()) {
        const char* name = GeneratedWaveName(w.group, w.number);
        ASSERT_NE(name, nullptr) << w.group << "/" << w.number;
        EXPECT_STREQ(name, w.name);
    }
    EXPECT_EQ(GeneratedWaveName(10, 516), nullptr);
    EXPECT_EQ(GeneratedWaveName(11, 33), nullptr);
    EXPECT_EQ(GeneratedWaveName(17, 32), nullptr);
    EXPECT_EQ(GeneratedWaveName(10, 31), nullptr);
}

TEST_F(WaveData, MultisampleZonesAreInTuneAtTheirRootKeys) {
    int measured = 0;
    for (const auto& w : vxcontent::WaveCatalogue()) {
        // Only pitched, looping multisamples have a steady period to measure.
        if (w.layout != vxcontent::WaveLayout::Multisample || !w.pitched || !w.looped) continue;
        int kind = KindOfGroup(w.group);
        int lastTop = -1;
        for (int h = 0; h <= 127; ++h) {
            WaveZonePlayback z = LookupWaveZone(sources(), kind, w.number, h);
            ASSERT_TRUE(z.found) << w.name << " key " << h;
            // Keys are scanned upward, so a key in the same zone as the previous one is skipped
            // and each zone is measured once.
            if (int(z.zone) == lastTop) continue;
            lastTop = z.zone;
            // Playback step at the root key: fine tune plus the sample pitch offset, with 1536
            // units doubling the step.
            double inc = std::pow(2.0, (CentsToUnits(z.fineCents) + z.samplePitchOffset) / 1536.0);
            double target = vxcontent::KeyFrequency(z.rootKey);
            double corr = 0;
            // At 31,250 output samples per second, the expected period is 31,250 over the root
            // frequency; for example, 440 Hz gives about 71.02 samples.
            double period = MeasurePeriod(memory(), z, inc, 31250.0 / target, corr);
            ASSERT_GT(period, 0) << w.name << " zone " << z.zone << " root " << z.rootKey << " corr " << corr;
            EXPECT_GT(corr, 0.9) << w.name << " zone " << z.zone;
            // A period 0.1 % too long gives about −1.7 cents, inside the 3-cent tolerance.
            double cents = 1200.0 * std::log2((31250.0 / period) / target);
            EXPECT_NEAR(cents, 0.0, 3.0) << w.name << " zone " << z.zone << " root " << z.rootKey;
            ++measured;
        }
    }
    EXPECT_GT(measured, 600);
}

TEST_F(WaveData, FamilyZonesSoundTheirTablePitchAndStayBelowTheNyquist) {
    int zones = 0;
    for (const auto& w : vxcontent::WaveCatalogue()) {
        if (w.layout == vxcontent::WaveLayout::Multisample) continue;
        int kind = KindOfGroup(w.group);
        int entryKind =
            w.layout == vxcontent::WaveLayout::NineZoneFamily ? kEntryNineZoneFamily : kEntryEightZoneFamily;
        for (int z = 0; z < FamilyZoneCount(entryKind); ++z) {
            const WaveFamilyZone& fz = FamilyZones(entryKind)[z];
            WaveZonePlayback p = LookupWaveZone(sources(), kind, w.number, fz.topKey);
            ASSERT_TRUE(p.found) << w.name;
            ASSERT_EQ(p.zone, z);
            // The stored length must equal the table length, because the DFT below treats those L
            // samples as exactly one cycle.
            ASSERT_EQ(int(p.end - p.start), fz.length);
            const int L = fz.length;
            double inc = std::pow(2.0, fz.fine / 1200.0);
            // Fundamental in Hz at the zone's own pitch; for example, L = 512 and fine 20 give
            // 31,250 / 512 × 2^(20/1200) ≈ 61.74 Hz.
            double expected = 31250.0 / L * inc;
            // Band limit: the highest partial present, at the zone's top key, stays below 15,625 Hz.
            const int16_t* x = memory() + p.start;
            std::vector<double> mag(size_t(L / 2 + 1), 0.0), cosT(static_cast<size_t>(L)),
                sinT(static_cast<size_t>(L));
            // Tables for a direct DFT; the index a = n·k mod L selects each angle without
            // computing sines inside the loop.
            for (int n = 0; n < L; ++n) {
                cosT[size_t(n)] = std::cos(2 * M_PI * n / L);
                sinT[size_t(n)] = std::sin(2 * M_PI * n / L);
            }
            double peak = 0;
            for (int k = 1; k <= L / 2; ++k) {
                double re = 0, im = 0;
                for (int n = 0, a = 0; n < L; ++n, a = (a + k) % L) {
                    re += x[n] * cosT[size_t(a)];
                    im -= x[n] * sinT[size_t(a)];
                }
                mag[size_t(k)] = std::hypot(re, im);
                peak = std::max(peak, mag[size_t(k)]);
            }
            // The index of the dominant harmonic narrows MeasurePeriod's search, so a strong
            // overtone's neighbouring peak stays out of reach.
            int strongest = 1;
            for (int k = 1; k <= L / 2; ++k)
                if (mag[size_t(k)] > mag[size_t(strongest)]) strongest = k;
            // Pitch: the zone played at its fine tune against 31,250 / length x 2^(fine / 1200).
            double corr = 0;
            // The period passed in is 31,250 / expected samples, which is L / 2^(fine/1200).
            double period = MeasurePeriod(memory(), p, inc, 31250.0 / expected, corr, strongest);
            ASSERT_GT(period, 0) << w.name << " zone " << z;
            EXPECT_NEAR(1200.0 * std::log2((31250.0 / period) / expected), 0.0, 3.0)
                << w.name << " zone " << z;
            int highest = 0;
            for (int k = 1; k <= L / 2; ++k)
                if (mag[size_t(k)] > peak * 0.003) highest = k;
            // Shifts that harmonic from the root up to the top key; for example, harmonic 112 at
            // 61.74 Hz, root 35, top 49 gives 112 × 138.6 ≈ 15,520 Hz, just under the limit.
            double topHz = highest * expected * std::pow(2.0, (fz.topKey - fz.root) / 12.0);
            EXPECT_LT(topHz, 15625.0) << w.name << " zone " << z << " harmonic " << highest;
            EXPECT_GT(mag[1], peak * 0.003) << w.name << " zone " << z << ": the fundamental is present";
            ++zones;
        }
    }
    EXPECT_GT(zones, 3000);
}

TEST_F(WaveData, LoopsStartOnUpwardZeroCrossingsAndContinueSeamlessly) {
    for (const auto& w : vxcontent::WaveCatalogue()) {
        if (w.layout != vxcontent::WaveLayout::Multisample) continue;
        int kind = KindOfGroup(w.group);
        int last = -1;
        for (int h = 0; h <= 127; ++h) {
            WaveZonePlayback z = LookupWaveZone(sources(), kind, w.number, h);
            if (!z.found || z.zone == last) continue;
            last = z.zone;
            const int16_t* m = memory();
            // A zone without a loop must belong to a wave the catalogue marks unlooped.
            if (!z.loops) {
                EXPECT_FALSE(w.looped) << w.name;
                // one-shots fade to silence, and the two samples after the end are zero
                EXPECT_LE(std::abs(m[z.end - 1]), 200) << w.name;
                EXPECT_EQ(m[z.end], 0) << w.name;
                EXPECT_EQ(m[z.end + 1], 0) << w.name;
                continue;
            }
            EXPECT_TRUE(w.looped) << w.name;
            // The loop starts on a rising zero crossing: the previous sample is ≤ 0, the start is
            // ≥ 0 and strictly greater, so the wrap from the end joins rising through zero.
            EXPECT_LE(m[z.loopStart - 1], 0) << w.name << " zone " << z.zone;
            EXPECT_GE(m[z.loopStart], 0) << w.name << " zone " << z.zone;
            EXPECT_GT(m[z.loopStart], m[z.loopStart - 1]) << w.name << " zone " << z.zone;
            // the samples after the end repeat the loop's first samples
            EXPECT_NEAR(m[z.end], m[z.loopStart], 2) << w.name << " zone " << z.zone;
            EXPECT_NEAR(m[z.end + 1], m[z.loopStart + 1], 2) << w.name << " zone " << z.zone;
        }
    }
}

TEST_F(WaveData, SustainedTonesAreMatchedInLoudness) {
    // Sustaining categories are normalised by the RMS of their loops; decaying ones may sit lower.
    for (const auto& w : vxcontent::WaveCatalogue()) {
        using C = vxcontent::WaveCategory;
        // Only looped multisamples of sustaining categories are checked, excluding those rendered
        // by the Pluck synth.
        bool sustained = w.layout == vxcontent::WaveLayout::Multisample && w.looped &&
                         (w.category == C::Strings || w.category == C::Choir || w.category == C::Pad ||
                          w.category == C::Brass || w.category == C::Reed || w.category == C::Flute ||
                          w.category == C::Organ || w.category == C::Noise) &&
                         w.recipe.synth != vxcontent::Synth::Pluck;
        if (!sustained) continue;
        int kind = KindOfGroup(w.group);
        // Loudness is measured only in the zone that holds key 60.
        WaveZonePlayback z = LookupWaveZone(sources(), kind, w.number, 60);
        ASSERT_TRUE(z.found);
        double sum = 0;
        for (uint32_t i = z.loopStart; i < z.end; ++i) sum += double(memory()[i]) * memory()[i];
        // RMS over the loop alone, as a fraction of full scale 32767.
        double rms = std::sqrt(sum / (z.end - z.loopStart)) / 32767.0;
        // For example, an RMS twice kTargetRms is about +6 dB and fails the ±4 dB check.
        double db = 20 * std::log10(rms / vxcontent::kTargetRms);
        EXPECT_NEAR(db, 0.0, 4.0) << w.name;
    }
}

}  // namespace
