// The synthesis itself, under the sanitizers: one wave of every method rendered at a modest budget.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "content/WaveCatalogue.h"
#include "content/WaveSynth.h"

namespace {

using namespace vxcontent;

// The first wave of each synthesis method (multisamples and one-shots).
std::vector<const WaveInfo*> OnePerMethod() {
    // The key is synth method × 2 plus 1 if looped, so each method gives at most one looped and
    // one one-shot wave. emplace keeps the first wave met, and the map orders the output by key.
    std::map<int, const WaveInfo*> first;
    for (const auto& w : WaveCatalogue())
        if (w.layout == WaveLayout::Multisample)
            first.emplace(int(w.recipe.synth) * 2 + (w.looped ? 1 : 0), &w);
    std::vector<const WaveInfo*> out;
    for (auto& [k, w] : first) out.push_back(w);
    return out;
}

TEST(WaveSynth, EveryMethodRendersFiniteZonesWithinItsBudget) {
    // The render budget in samples, shared by all zones of a wave.
    const int budget = 12000;
    auto waves = OnePerMethod();
    ASSERT_GT(waves.size(), 25u);
    for (const WaveInfo* w : waves) {
        RenderedWave r = RenderMultisample(*w, budget);
        ASSERT_FALSE(r.zones.empty()) << w->name;
        size_t total = 0;
        int lastTop = -1;
        for (const RenderedZone& z : r.zones) {
            total += z.samples.size();
            // Top keys must rise strictly and the last must be 127, so every key from 0 up falls
            // in some zone.
            EXPECT_GT(z.topKey, lastTop) << w->name;
            EXPECT_LE(z.rootKey, z.topKey + 24) << w->name;
            lastTop = z.topKey;
            // Each zone holds end + 2 samples: the two guard samples after its end.
            ASSERT_EQ(z.samples.size(), size_t(z.end + 2)) << w->name;
            for (float v : z.samples) ASSERT_TRUE(std::isfinite(v) && std::abs(v) <= 0.98f) << w->name;
            EXPECT_EQ(z.loops, w->looped) << w->name;
            if (z.loops) {
                EXPECT_GT(z.loopStart, 0) << w->name;
                EXPECT_GT(z.end - z.loopStart, 3) << w->name;
                // In a looped zone, the guard samples repeat the loop's first two samples.
                EXPECT_NEAR(z.samples[size_t(z.end)], z.samples[size_t(z.loopStart)], 1e-4) << w->name;
                EXPECT_NEAR(z.samples[size_t(z.end + 1)], z.samples[size_t(z.loopStart + 1)], 1e-4)
                    << w->name;
            } else {
                // A one-shot's first guard sample is silent.
                EXPECT_EQ(z.samples[size_t(z.end)], 0.0f) << w->name;
            }
        }
        EXPECT_EQ(lastTop, 127) << w->name;
        // The total may overrun the budget by at most 25 %, for example 15,000 samples against
        // 12,000.
        EXPECT_LE(total, size_t(budget * 1.25)) << w->name << " stays near its budget";
    }
}

TEST(WaveSynth, FamilyZonesAreWholeCyclesWithTheirGuardSamples) {
    // Nine zones lie end to end, each followed by two guard samples: 0 + 512 + 2 = 514, 514 + 362
    // + 2 = 878, and so on up to 2393 + 32 + 2 = 2427, the buffer size below.
    static const CycleZone zones[9] = {
        {0, 512, 35, 49, 20},    {514, 362, 41, 54, 20},  {878, 512, 35, 61, 20},
        {1392, 362, 41, 66, 20}, {1756, 256, 47, 73, 20}, {2014, 181, 53, 78, 20},
        {2197, 128, 59, 87, 20}, {2327, 64, 71, 99, 20},  {2393, 32, 83, 113, 20}};
    for (int number : {32, 49, 62, 71, 486, 515}) {
        const WaveInfo* w = FindWave(10, number);
        std::vector<float> wave(2427);
        RenderFamily(*w, zones, 9, 2427, wave.data());
        for (const CycleZone& z : zones) {
            // the two samples after a zone continue its cycle
            EXPECT_FLOAT_EQ(wave[size_t(z.offset + z.length)], wave[size_t(z.offset)]) << w->name;
            EXPECT_FLOAT_EQ(wave[size_t(z.offset + z.length + 1)], wave[size_t(z.offset + 1)]) << w->name;
            double sum = 0, peak = 0;
            for (int n = 0; n < z.length; ++n) {
                sum += double(wave[size_t(z.offset + n)]) * wave[size_t(z.offset + n)];
                peak = std::max(peak, double(std::abs(wave[size_t(z.offset + n)])));
            }
            // Each cycle peaks at no more than 0.97 and keeps an RMS above 0.03, so no zone is
            // silent.
            EXPECT_LE(peak, 0.97 + 1e-6) << w->name;
            EXPECT_GT(std::sqrt(sum / z.length), 0.03) << w->name << " zone at " << z.offset;
        }
    }
}

TEST(WaveSynth, ZoneHarmonicLimitFollowsTheTopKey) {
    struct Case {
        CycleZone zone;
        int limit;
    };
    // 31,250 / 512 x 2^(20/1200) = 61.74 Hz at key 35; at key 49 (+14 semitones) 138.6 Hz -> 112 harmonics
    const Case cases[] = {{{0, 512, 35, 49, 20}, 112},
                          {{0, 32, 83, 113, 20}, 2},
                          {{0, 4, 119, 125, 25}, 1},
                          {{0, 8, 107, 113, 23}, 2}};
    // The other cases agree with the whole number of top-key harmonics below 15,625 Hz: for length
    // 32, 987.9 Hz × 2^(30/12) ≈ 5,588 Hz leaves room for 2.
    for (const auto& c : cases) EXPECT_EQ(ZoneHarmonicLimit(c.zone), c.limit) << c.zone.length;
}

}  // namespace
