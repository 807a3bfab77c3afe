/*
 * Checks the wave catalogue through its lookup functions and the spectra of its families. One test
 * counts the entries of groups 10 to 16 and cross-checks CatalogueIndex, FindWave and per-group
 * name uniqueness. Another checks which group and number ranges may hold non-multisample layouts.
 * A third checks that step list one names only struck, plucked or vocal categories. The last
 * builds normalised spectra with FamilySpectrum and checks that each series changes gradually and
 * ends brighter than it starts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "content/WaveCatalogue.h"
#include "content/WaveSynth.h"

namespace {

using namespace vxcontent;

TEST(WaveCatalogue, HoldsEveryWaveOfEveryGroupOnceWithAShortName) {
    const auto& c = WaveCatalogue();
    // The seven per-group counts below add up to this total (484 + 1 + 48 + 66 + 16 + 99 + 66 =
    // 780), so if they all pass, no entry lies outside groups 10 to 16.
    ASSERT_EQ(c.size(), 780u);
    // Indexed by group minus 10: for example, group 10 expects 484 entries and group 15 expects
    // 99.
    int expectedCounts[7] = {484, 1, 48, 66, 16, 99, 66};
    for (int g = 10; g <= 16; ++g) {
        int n = 0;
        for (const auto& w : c)
            if (w.group == g) ++n;
        EXPECT_EQ(n, expectedCounts[g - 10]) << g;
        // WaveGroupCount is each group's count plus 32; for group 10 that is 516, one past the
        // highest valid number, since lookups of 31 and 516 must fail below.
        EXPECT_EQ(WaveGroupCount(g), expectedCounts[g - 10] + 32);
    }
    std::set<std::pair<int, std::string>> names;
    for (size_t i = 0; i < c.size(); ++i) {
        const WaveInfo& w = c[i];
        // An entry's position in the catalogue must equal CatalogueIndex of its group and number,
        // and FindWave must return the address of that very element, not an equal copy.
        EXPECT_EQ(CatalogueIndex(w.group, w.number), int(i));
        EXPECT_EQ(FindWave(w.group, w.number), &w);
        size_t len = std::strlen(w.name);
        EXPECT_GE(len, 1u);
        EXPECT_LE(len, 10u) << w.name;
        // The set is keyed by group and name together, so a name may recur in another group but
        // not within one.
        EXPECT_TRUE(names.insert({w.group, w.name}).second)
            << "duplicate name in group " << w.group << ": " << w.name;
    }
    // Numbers 31 and 516 lie just outside group 10's range, and group 17 does not exist, so each
    // lookup must give null.
    EXPECT_EQ(FindWave(10, 31), nullptr);
    EXPECT_EQ(FindWave(10, 516), nullptr);
    EXPECT_EQ(FindWave(17, 32), nullptr);
}

TEST(WaveCatalogue, FamiliesLieWhereTheMemoryLayoutAllowsThem) {
    // Card 1 and 2 and 4 and 6 hold no families; card 3 from 64, card 5 from 98; the second internal
    // source holds nine-zone families only at the end (the timbre series).
    for (const auto& w : WaveCatalogue()) {
        // Every layout other than Multisample counts as a family here.
        bool family = w.layout != WaveLayout::Multisample;
        switch (w.group) {
            case 11:
            case 12:
            case 14:
            case 16:
                EXPECT_FALSE(family) << w.name;
                break;
            case 13:
                // The equality checks both directions: families from 64 upward, and only
                // multisamples below.
                EXPECT_EQ(family, w.number >= 64) << w.name;
                break;
            case 15:
                EXPECT_EQ(family, w.number >= 98) << w.name;
                break;
            case 10:
                // Only numbers from 397 on are constrained: 397 to 485 must be multisamples and
                // 486 onward families; below 397 either layout is allowed.
                if (w.number >= 397) {
                    EXPECT_EQ(family, w.number >= 486) << w.number;
                }
                break;
        }
    }
}

// Fourteen single numbers plus 110–117 (8), 123–143 (21), six numbers from 444 to 451 and 455–484
// (30): 79 in all, as the test asserts.
std::vector<int> List1() {
    std::vector<int> v = {46, 47, 48, 53, 54, 55, 62, 65, 66, 68, 72, 73, 77, 87};
    for (int i = 110; i <= 117; ++i) v.push_back(i);
    for (int i = 123; i <= 143; ++i) v.push_back(i);
    for (int i : {444, 446, 447, 448, 449, 451}) v.push_back(i);
    for (int i = 455; i <= 484; ++i) v.push_back(i);
    return v;
}

TEST(WaveCatalogue, StepListOneHoldsPercussivePluckedAndVocalSounds) {
    auto list = List1();
    ASSERT_EQ(list.size(), 79u);
    for (int n : list) {
        const WaveInfo* w = FindWave(10, n);
        ASSERT_NE(w, nullptr);
        WaveCategory c = w->category;
        bool ok = c == WaveCategory::Drum || c == WaveCategory::Percussion || c == WaveCategory::Hit ||
                  c == WaveCategory::Pluck || c == WaveCategory::Guitar || c == WaveCategory::Mallet ||
                  c == WaveCategory::Vocal || c == WaveCategory::Syllable || c == WaveCategory::Strings;
        EXPECT_TRUE(ok) << n << " " << w->name;
        // Strings are accepted in this list only when rendered by the Pluck synth.
        if (c == WaveCategory::Strings) {
            EXPECT_EQ(w->recipe.synth, Synth::Pluck) << "only pizzicato strings: " << w->name;
        }
    }
}

// Normalised harmonic spectrum of a family (first 64 harmonics).
std::vector<double> Spectrum(const WaveInfo& w) {
    // Squares the first 64 amplitudes and takes the square root of each one's share of the total
    // energy, so the vector has unit length and distances compare shape, not level.
    CycleSpectrum s = FamilySpectrum(w.recipe);
    std::vector<double> v(64);
    double sum = 0;
    for (int h = 0; h < 64; ++h) sum += (v[size_t(h)] = s.amp[size_t(h)] * s.amp[size_t(h)]);
    for (auto& x : v) x = std::sqrt(x / sum);
    return v;
}

double Distance(const std::vector<double>& a, const std::vector<double>& b) {
    double d = 0;
    for (size_t i = 0; i < a.size(); ++i) d += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(d);
}

// Energy-weighted mean harmonic number, counting the fundamental as 1: a pure fundamental gives
// 1.0, and equal energy in harmonics 1 and 2 gives 1.5.
double Centroid(const std::vector<double>& s) {
    double num = 0, den = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        num += (double(i) + 1) * s[i] * s[i];
        den += s[i] * s[i];
    }
    return num / den;
}

TEST(WaveCatalogue, StepListsTwoToFourAreGradualSeriesOfFamilies) {
    struct Series {
        const char* name;
        std::vector<int> numbers;
        bool brighter;
    };
    std::vector<int> l2, l3, l4;
    // List two runs 163–253 (91 members) and then continues at 486–515 (30), so its neighbour
    // checks also span the jump from 253 to 486.
    for (int i = 163; i <= 253; ++i) l2.push_back(i);
    for (int i = 486; i <= 515; ++i) l2.push_back(i);
    for (int i = 278; i <= 309; ++i) l3.push_back(i);
    for (int i = 310; i <= 341; ++i) l4.push_back(i);
    const Series all[] = {{"list 2", l2, true}, {"list 3", l3, true}, {"list 4", l4, true}};
    for (const auto& s : all) {
        std::vector<std::vector<double>> spectra;
        for (int n : s.numbers) {
            const WaveInfo* w = FindWave(10, n);
            ASSERT_NE(w, nullptr);
            // Series members must be families, not multisamples, since their spectra come from
            // FamilySpectrum.
            EXPECT_NE(w->layout, WaveLayout::Multisample) << s.name << " " << n;
            EXPECT_EQ(w->category, WaveCategory::Series) << s.name << " " << n;
            spectra.push_back(Spectrum(*w));
        }
        // Ordered by similarity: each member is nearer its neighbour than the member three places on.
        for (size_t i = 0; i + 3 < spectra.size(); ++i)
            EXPECT_LT(Distance(spectra[i], spectra[i + 1]), Distance(spectra[i], spectra[i + 3]))
                << s.name << " at " << s.numbers[i];
        // A series that changes smoothly but stays flat or darkens still fails: the last centroid
        // must exceed 1.5 times the first.
        EXPECT_GT(Centroid(spectra.back()), 1.5 * Centroid(spectra.front())) << s.name << " grows brighter";
    }
}

}  // namespace
