// The categories and their pickers, the wave lists, and the drawing and evening of a random sequence, with
// scripted random sources.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "RandomTestSupport.h"
#include "engine/host/CVxHost.h"
#include "engine/host/RandomSequencePlan.h"

namespace {

using Kind = RandomCategory::Kind;
using Durations = std::array<int, RandomCategory::kStepCount>;

// ---------------------------------------------------------------------------------------------------------
// Wave lists

TEST(RandomWaveLists, CountsAndWindowEnds) {
    // A category made by default has an empty name, a zero crossfade floor and every wave in bank
    // 10.
    const RandomCategory c;
    EXPECT_EQ(c.Name, "");
    EXPECT_EQ(c.MinCrossfade, 0);
    for (const RandomWave& w : c.Waves) EXPECT_EQ(w.bank, 10);
    struct Case {
        int list, count, firstWave, lastWave;
    };
    // Each row gives a list, its size, and its first and last waves. List 8 ends below where it
    // starts, so a list is not sorted.
    const Case cases[] = {{0, 483, 32, 514}, {1, 79, 46, 484},   {2, 121, 163, 515}, {3, 32, 278, 309},
                          {4, 32, 310, 341}, {5, 185, 278, 515}, {6, 19, 91, 160},   {7, 16, 58, 426},
                          {8, 18, 87, 56},   {9, 9, 81, 431},    {10, 56, 46, 484}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.list);
        EXPECT_EQ(RandomCategory::WaveListCount(k.list), k.count);
        EXPECT_EQ(c.WaveFromList(k.list, 0).wave, k.firstWave);
        EXPECT_EQ(c.WaveFromList(k.list, k.count - 1).wave, k.lastWave);
        // An index equal to the size is past the end and falls back to wave 32, as it does for
        // every list.
        EXPECT_EQ(c.WaveFromList(k.list, k.count).wave, 32) << "a choice past the list falls back";
    }
    // Only lists 0..10 exist; 11 and -1 count as empty.
    EXPECT_EQ(RandomCategory::WaveListCount(11), 0);
    EXPECT_EQ(RandomCategory::WaveListCount(-1), 0);
}

TEST(RandomWaveLists, ListsHoldTheirWaveSets) {
    const RandomCategory c;
    // set ignores order and duplicates. range adds an inclusive run of waves to a copy.
    auto set = [&](int list) {
        std::set<int> s;
        for (int i = 0; i < RandomCategory::WaveListCount(list); ++i) s.insert(c.WaveFromList(list, i).wave);
        return s;
    };
    auto range = [](std::set<int> s, int a, int b) {
        for (int w = a; w <= b; ++w) s.insert(w);
        return s;
    };
    // The runs sum to the list size: 3+3+1+2+1+2+1+1+8+21+1+4+1+30 = 79.
    EXPECT_EQ(
        set(1),
        range(
            range(
                range(range(range(range(range(range(range(range(range(range(range(range({}, 46, 48), 53, 55),
                                                                            62, 62),
                                                                      65, 66),
                                                                68, 68),
                                                          72, 73),
                                                    77, 77),
                                              87, 87),
                                        110, 117),
                                  123, 143),
                            444, 444),
                      446, 449),
                451, 451),
            455, 484));
    // The series lists 3, 4 and 2 make up list 5 in that order.
    for (int i = 0; i < 32; ++i) EXPECT_EQ(c.WaveFromList(5, i).wave, c.WaveFromList(3, i).wave);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(c.WaveFromList(5, 32 + i).wave, c.WaveFromList(4, i).wave);
    for (int i = 0; i < 121; ++i) EXPECT_EQ(c.WaveFromList(5, 64 + i).wave, c.WaveFromList(2, i).wave);
    // 6 + 3 = 9 waves for list 9, and 5 + 11 = 16 for list 7, matching their sizes.
    EXPECT_EQ(set(9), range(range({}, 81, 86), 429, 431));
    EXPECT_EQ(set(7), range(range({}, 58, 62), 416, 426));
    // List 0 counts through 32..514 without the table.
    EXPECT_EQ(set(0), range({}, 32, 514));
}

// ---------------------------------------------------------------------------------------------------------
// Categories and pickers

TEST(RandomCategories, FixedValues) {
    struct Case {
        Kind kind;
        const char* name;
        int style, list, levelMode, lowOctave, minD, maxD, minXf;
    };
    // The table gives each category's fixed fields. Of these nine, only VOICE and BRASS use level
    // mode 1 and a crossfade floor of 6, and only the three basses set the low octave.
    const Case cases[] = {
        {RandomCategory::Perc, "PERC", 0, 1, 0, 0, 3, 24, 0},
        {RandomCategory::Perc2, "PERC 2", 1, 1, 0, 0, 6, 24, 0},
        {RandomCategory::Voice, "VOICE", 5, 6, 1, 0, 12, 48, 6},
        {RandomCategory::Bass, "BASS", 7, 7, 0, 1, 6, 24, 0},
        {RandomCategory::Bass2, "BASS 2", 8, 8, 0, 1, 6, 48, 0},
        {RandomCategory::Bass3, "BASS 3", 9, 5, 0, 1, 6, 24, 0},
        {RandomCategory::Random2, "RANDOM 2", 4, 0, 0, 0, 6, 24, 0},
        {RandomCategory::Brass, "BRASS", 6, 9, 1, 0, 12, 48, 6},
        {RandomCategory::Bell, "BELL", 10, 10, 0, 0, 6, 24, 0},
    };
    for (const Case& k : cases) {
        const RandomCategory c = RandomCategory::Make(k.kind);
        SCOPED_TRACE(k.name);
        EXPECT_EQ(c.Name, k.name);
        EXPECT_EQ(c.Style, k.style);
        EXPECT_EQ(c.WaveList, k.list);
        EXPECT_EQ(c.LevelMode, k.levelMode);
        EXPECT_EQ(c.LowOctave, k.lowOctave);
        EXPECT_EQ(c.MinDuration, k.minD);
        EXPECT_EQ(c.MaxDuration, k.maxD);
        // All nine categories share coarse mode 2.
        EXPECT_EQ(c.CoarseMode, 2);
        EXPECT_EQ(c.MinCrossfade, k.minXf);
    }
}

TEST(RandomCategories, PickRandomCategoryByDraw) {
    const char* byDraw[14] = {"VOICE",  "VOICE",    "BASS",     "BASS", "BASS 2", "BASS 2", "BASS 3",
                              "BASS 3", "RANDOM 2", "RANDOM 2", "BELL", "BELL",   "BRASS",  "BRASS"};
    for (int a = 0; a < 14; ++a) {
        // The first draw reduced mod 14 picks the name, so 14002 gives 2 and BASS. Each name
        // covers two neighbouring draws.
        ScriptedRandom random{a + 14 * 1000, 1, 1};  // the basses draw twice more: neither shortens
        const RandomCategory c = CVxHost::PickRandomCategory(random);
        EXPECT_EQ(c.Name, byDraw[a]) << a;
        const bool bass = c.Style >= 7 && c.Style <= 9;
        // Only the basses take the two extra draws for shortening their durations; every other
        // category takes one draw.
        EXPECT_EQ(random.Drawn(), bass ? 3 : 1) << a;
        if (bass) {
            EXPECT_EQ(c.MinDuration, 6);
            EXPECT_EQ(c.MaxDuration, c.Name == "BASS 2" ? 48 : 24);
        }
    }
}

TEST(RandomCategories, BassDurationsShortenWithTheirChances) {
    struct Case {
        int a;            // the category draw
        int32_t minDraw;  // drawn first: BASS 1 in 10, the others 1 in 4 for the shortest 3
        int32_t maxDraw;  // then 1 in 4 for the longest 12
        const char* name;
        int minD, maxD;
    };
    const Case cases[] = {
        {2, 10, 4, "BASS", 3, 12},  {2, 5, 5, "BASS", 6, 24},   {3, 21, 3, "BASS", 6, 24},
        {4, 4, 8, "BASS 2", 3, 12}, {5, 1, 4, "BASS 2", 6, 12}, {5, 1, 5, "BASS 2", 6, 48},
        {6, 8, 9, "BASS 3", 3, 24}, {7, 2, 2, "BASS 3", 6, 24},
    };
    for (const Case& k : cases) {
        ScriptedRandom random{k.a, k.minDraw, k.maxDraw};
        const RandomCategory c = CVxHost::PickRandomCategory(random);
        SCOPED_TRACE(std::to_string(k.a) + ": " + std::to_string(k.minDraw) + "/" +
                     std::to_string(k.maxDraw));
        EXPECT_EQ(c.Name, k.name);
        EXPECT_EQ(c.MinDuration, k.minD);
        EXPECT_EQ(c.MaxDuration, k.maxD);
        // Each bass pick uses exactly its three scripted draws.
        EXPECT_EQ(random.Left(), 0u);
    }
}

TEST(RandomCategories, DrumAndMixedPickers) {
    std::array<RandomCategory, 4> out;
    // One draw per part: 0.0 and 0.124 give PERC, 0.125 and 0.99 give PERC 2.
    ScriptedRandom drums{Frac(0.0), Frac(0.124), Frac(0.125), Frac(0.99)};
    CVxHost::PickDrumCategories(out, drums);
    EXPECT_EQ(out[0].Name, "PERC");
    EXPECT_EQ(out[1].Name, "PERC");
    EXPECT_EQ(out[2].Name, "PERC 2");
    EXPECT_EQ(out[3].Name, "PERC 2");
    EXPECT_EQ(drums.Left(), 0u);

    // "PERC 2" when floor(2r) = 1, else a random category (which draws its own numbers next).
    ScriptedRandom mixed{Frac(0.5), Frac(0.49), 12, Frac(0.2), 0, Frac(0.99)};
    // The draws trace as follows. 0.5 gives floor(1.0) = 1 and PERC 2. 0.49 gives 0, so a random
    // category reads 12 and gets BRASS. 0.2 gives 0, and draw 0 gets VOICE. 0.99 gives floor(1.98)
    // = 1 and PERC 2.
    CVxHost::PickMixedCategories(out, mixed);
    EXPECT_EQ(out[0].Name, "PERC 2");
    EXPECT_EQ(out[1].Name, "BRASS");
    EXPECT_EQ(out[2].Name, "VOICE");
    EXPECT_EQ(out[3].Name, "PERC 2");
    EXPECT_EQ(mixed.Left(), 0u);
}

// ---------------------------------------------------------------------------------------------------------
// Drawing the steps

// The draws of one step in the generator's order: duration, wave, crossfade (not for the bass list),
// coarse (not for the vocal list, a second fraction picks the table entry), level, fine (vocal list only).
std::vector<int32_t> StepDraws(const RandomCategory& c, double durationR, int32_t wave, double crossfadeR,
                               int32_t level, double coarseR = 0.0, double coarseIndexR = 0.0,
                               int32_t fine = 0) {
    // The order must match the generator's draws exactly; one draw too many or too few shifts
    // every later value.
    std::vector<int32_t> v{Frac(durationR), wave};
    // The bass list 7 takes no crossfade draw.
    if (c.WaveList != 7) v.push_back(Frac(crossfadeR));
    if (c.WaveList != 6) {
        v.push_back(Frac(coarseR));
        // Only a coarse fraction of 0.666 or more takes a second draw, for the table index.
        if (coarseR >= 0.666) v.push_back(Frac(coarseIndexR));
    }
    v.push_back(level);
    // Only the vocal list 6 draws a fine tuning, and it is the last draw of the step.
    if (c.WaveList == 6) v.push_back(fine);
    return v;
}

TEST(RandomSequenceDraw, DurationSetsOfTheCategories) {
    struct Case {
        Kind kind;
        int minD, maxD;
        std::set<int> durations;
    };
    const Case cases[] = {
        {RandomCategory::Voice, 12, 48, {48, 24, 12}},   {RandomCategory::Brass, 12, 48, {48, 24, 12}},
        {RandomCategory::Perc, 3, 24, {24, 12, 6, 3}},   {RandomCategory::Perc2, 6, 24, {24, 12, 6}},
        {RandomCategory::Bass, 3, 12, {12, 6, 3}},       {RandomCategory::Bass, 6, 12, {12, 6}},
        {RandomCategory::Bass2, 6, 48, {48, 24, 12, 6}}, {RandomCategory::Bass2, 3, 48, {48, 24, 12, 6, 3}},
    };
    for (const Case& k : cases) {
        RandomCategory c = RandomCategory::Make(k.kind);
        // The ranges are overridden so that the shortened bass ranges are swept too.
        c.MinDuration = k.minD;
        c.MaxDuration = k.maxD;
        SCOPED_TRACE(c.Name + " " + std::to_string(k.minD) + ".." + std::to_string(k.maxD));
        // Sweep the duration fraction in 64ths over the 16 steps of four sequences.
        std::set<int> seen;
        for (int run = 0; run < 4; ++run) {
            ScriptedRandom random;
            // The vocal list draws its one shared coarse value before any step.
            if (c.WaveList == 6) random.Push(Frac(0.1));
            for (int i = 0; i < 16; ++i) {
                // Across the four runs r takes 0, 1/64, ..., 63/64, which reaches every duration
                // band.
                const double r = (run * 16 + i) / 64.0;
                random.Push(StepDraws(c, r, 0, 0.5, 7));
            }
            // The draw after the steps gives the plan its strategy.
            random.Push(0);
            const RandomSequencePlan plan = DrawRandomSequence(c, random);
            EXPECT_EQ(random.Left(), 0u) << "every scripted draw is used";
            for (const RandomStep& s : plan.steps) seen.insert(s.duration);
        }
        // The durations are the maximum halved down to the minimum. For 3..24 that gives 24, 12, 6
        // and 3.
        EXPECT_EQ(seen, k.durations);
    }
    // The boundaries of the vocal category: e = trunc(3r + 0.25).
    RandomCategory voice = RandomCategory::Make(RandomCategory::Voice);
    // Tracing the formula: 0.2499 gives trunc(0.9997) = 0 and 48, and 0.25 gives 1 and 24. 0.5833
    // gives trunc(1.9999) = 1 and 24, while 0.5834 gives 2 and 12.
    const std::pair<double, int> edges[] = {{0.0, 48},    {0.2499, 48}, {0.25, 24},
                                            {0.5833, 24}, {0.5834, 12}, {0.9999, 12}};
    for (auto [r, d] : edges) {
        ScriptedRandom random{Frac(0.0), Frac(r)};  // the shared coarse, then step 0
        EXPECT_EQ(DrawRandomSequence(voice, random).steps[0].duration, d) << r;
    }
}

TEST(RandomSequenceDraw, CrossfadeFloors) {
    for (Kind kind :
         {RandomCategory::Voice, RandomCategory::Brass, RandomCategory::Bell, RandomCategory::Bass}) {
        const RandomCategory c = RandomCategory::Make(kind);
        SCOPED_TRACE(c.Name);
        for (double xfR : {0.0, 0.5, 0.9999}) {
            ScriptedRandom random;
            // The shared coarse draw comes first for the vocal list.
            if (c.WaveList == 6) random.Push(Frac(0.0));
            for (int i = 0; i < 16; ++i) {
                // A different duration fraction on each step makes the crossfade scale against
                // several durations.
                const double durationR = i / 16.0;
                random.Push(StepDraws(c, durationR, i, xfR, 2));
            }
            const RandomSequencePlan plan = DrawRandomSequence(c, random);
            for (const RandomStep& s : plan.steps) {
                if (c.WaveList == 7) {
                    EXPECT_EQ(s.crossfade, 0) << "the bass list steps hard";
                    continue;
                }
                EXPECT_GE(s.crossfade, c.MinCrossfade);
                // The crossfade stays below the duration, except when the duration is no greater
                // than the floor; then the crossfade equals the floor.
                EXPECT_LT(s.crossfade, std::max(s.duration, c.MinCrossfade + 1));
                // For example, VOICE with duration 24 and a fraction of 0.5 gives int(0.5 * (24 -
                // 6) + 6) = 15.
                EXPECT_EQ(s.crossfade, int(xfR * (s.duration - c.MinCrossfade) + c.MinCrossfade));
            }
        }
    }
}

TEST(RandomSequenceDraw, LevelWindows) {
    // Level mode 1: rand() mod 4 + 80.
    for (Kind kind : {RandomCategory::Voice, RandomCategory::Brass}) {
        const RandomCategory c = RandomCategory::Make(kind);
        ScriptedRandom random;
        if (c.WaveList == 6) random.Push(Frac(0.0));
        // The level draws are 1000, 1007, and so on. 1007 % 4 = 3, which gives 83.
        for (int i = 0; i < 16; ++i) random.Push(StepDraws(c, 0.1, 0, 0.1, i * 7 + 1000));
        const RandomSequencePlan plan = DrawRandomSequence(c, random);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(plan.steps[size_t(i)].level, (i * 7 + 1000) % 4 + 80) << c.Name;
    }
    // Level mode 0: 99 for v mod 6 = 0, 0 for v mod 6 = 1, else v mod 100.
    const RandomCategory perc = RandomCategory::Make(RandomCategory::Perc2);
    // 2147483646 = 6 * 357913941, which gives 99. 1234 % 6 = 4, which gives 34. 1207 % 6 = 1,
    // which gives 0.
    const int32_t v[16] = {600, 601, 602, 603, 604, 605, 1206, 1207, 1234, 1235, 77, 2147483646, 0, 1, 5, 11};
    ScriptedRandom random;
    for (int32_t level : v) random.Push(StepDraws(perc, 0.1, 0, 0.1, level));
    const RandomSequencePlan plan = DrawRandomSequence(perc, random);
    for (int i = 0; i < 16; ++i) {
        const int expected = v[i] % 6 == 0 ? 99 : v[i] % 6 == 1 ? 0 : v[i] % 100;
        EXPECT_EQ(plan.steps[size_t(i)].level, expected) << v[i];
        // For these non-negative draws every branch gives at most 99.
        EXPECT_LE(plan.steps[size_t(i)].level, 99);
    }
}

TEST(RandomSequenceDraw, CoarseTuningAndVocalFine) {
    // Per step for the other lists: a fraction at or above 0.666 picks from the table by a second fraction.
    const RandomCategory bell = RandomCategory::Make(RandomCategory::Bell);
    ScriptedRandom random;
    const double indexR[9] = {0.0, 0.12, 0.23, 0.34, 0.45, 0.56, 0.67, 0.78, 0.89};
    // Each indexR[i] lies in [i/9, (i+1)/9), and steps 0..8 take table entries 0..8 in order.
    for (int i = 0; i < 9; ++i) random.Push(StepDraws(bell, 0.1, 0, 0.1, 2, 0.7, indexR[i]));
    // 0.665 is just below the threshold: the coarse value stays 0 and no index draw follows.
    for (int i = 9; i < 16; ++i) random.Push(StepDraws(bell, 0.1, 0, 0.1, 2, 0.665));
    random.Push(3);
    const RandomSequencePlan plan = DrawRandomSequence(bell, random);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(plan.steps[size_t(i)].coarse, RandomCategory::kCoarseTable[size_t(i)]);
    for (int i = 9; i < 16; ++i) EXPECT_EQ(plan.steps[size_t(i)].coarse, 0);
    EXPECT_FALSE(plan.withFine);
    EXPECT_EQ(plan.strategy, 3);
    EXPECT_EQ(random.Left(), 0u);

    // The vocal list draws one coarse value for all steps first, and a fine tuning -20..20 per step.
    const RandomCategory voice = RandomCategory::Make(RandomCategory::Voice);
    // The shared coarse fraction of 0.8, with an index fraction of 0.0, gives -24 on every step.
    ScriptedRandom vocal{Frac(0.8), Frac(0.0)};
    for (int i = 0; i < 16; ++i) vocal.Push(StepDraws(voice, 0.1, i, 0.1, 0, 0, 0, i * 5));
    vocal.Push(6);
    const RandomSequencePlan v = DrawRandomSequence(voice, vocal);
    EXPECT_TRUE(v.withFine);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(v.steps[size_t(i)].coarse, -24);
        // For example, step 15 draws 75, and 75 % 41 - 20 = 14. Step 3 draws 15, which gives -5.
        EXPECT_EQ(v.steps[size_t(i)].fine, (i * 5) % 41 - 20);
        // Each step's wave is the list 6 entry at its scripted wave draw i.
        EXPECT_EQ(v.steps[size_t(i)].wave, voice.WaveFromList(6, i).wave);
    }
    EXPECT_EQ(v.strategy, 2);
    EXPECT_EQ(vocal.Left(), 0u);
}

// ---------------------------------------------------------------------------------------------------------
// Evening the durations

Durations Steps(std::initializer_list<int> head, int rest) {
    Durations d;
    d.fill(rest);
    // The head overwrites the first steps, and the rest keep the fill value.
    std::copy(head.begin(), head.end(), d.begin());
    return d;
}

int Total(const Durations& d) { return std::accumulate(d.begin(), d.end(), 0); }

TEST(RandomSequenceEvening, Targets) {
    // A total already on a target gives -1. Otherwise the nearest target is chosen: 102 goes to 96
    // and 290 to 384. On ties the lower target wins: 120 goes to 96 and 288 to 192.
    const std::pair<int, int> cases[] = {{48, -1},   {96, -1},   {192, -1},  {384, -1}, {768, -1},
                                         {144, 144}, {102, 96},  {132, 144}, {120, 96}, {168, 144},
                                         {288, 192}, {290, 384}, {60, 48},   {600, 768}};
    for (auto [total, target] : cases) EXPECT_EQ(DurationTarget(total), target) << total;
}

TEST(RandomSequenceEvening, TotalsOnATargetStay) {
    for (int m = 0; m < 4; ++m) {
        // These totals are 96, 192, 180 and 144. 180 is not a target, so the loop skips it.
        for (Durations d : {Steps({}, 6), Steps({}, 12), Steps({48, 48}, 6), Steps({}, 9)}) {
            const Durations before = d;
            const int total = Total(d);
            if (total != 96 && total != 192 && total != 144) continue;
            // A total already on a target yields no changes and leaves every step as it was.
            EXPECT_TRUE(EvenDurations(d, 6, 48, m).empty()) << total;
            EXPECT_EQ(d, before);
        }
    }
    Durations d = Steps({48, 48}, 6);  // 180 is not a target: evened
    EXPECT_FALSE(EvenDurations(d, 6, 48, 0).empty());
}

TEST(RandomSequenceEvening, ShortensAndLengthensToTheNearestTarget) {
    for (int m = 0; m < 4; ++m) {
        SCOPED_TRACE(m);
        // 12 + 15 * 6 = 102 and 48 + 14 * 6 = 132.
        Durations longer = Steps({12}, 6);  // 102 -> 96
        ASSERT_EQ(Total(longer), 102);
        EvenDurations(longer, 6, 24, m);
        EXPECT_EQ(Total(longer), 96);
        Durations shorter = Steps({24, 24}, 6);  // 132 -> 144
        ASSERT_EQ(Total(shorter), 132);
        EvenDurations(shorter, 6, 24, m);
        EXPECT_EQ(Total(shorter), 144);
        // After evening, every step stays a multiple of the unit 6 within 6..24.
        for (int v : shorter) {
            EXPECT_EQ(v % 6, 0);
            EXPECT_GE(v, 6);
            EXPECT_LE(v, 24);
        }
    }
}

TEST(RandomSequenceEvening, StrategiesChooseTheirSteps) {
    using Changes = std::vector<std::pair<int, int>>;
    struct Case {
        Durations d;
        int m;
        Changes changes;
    };
    const Durations up = Steps({48, 48}, 6);                // 180: 12 short of 192
    const Durations down = Steps({48, 48, 48}, 6);          // 222: 30 over 192
    const Durations twelveOver = Steps({6, 12, 6, 12}, 6);  // 108: 12 over 96
    const Case cases[] = {
        // Lengthening: the shortest step (first or last of equals) by a doubling amount, or by the unit.
        {up, 0, {{2, 18}}},
        {up, 3, {{15, 18}}},
        {up, 1, {{2, 18}}},
        {up, 2, {{2, 12}, {3, 12}}},
        // Shortening: the longest step by a doubling amount below its half, then the rest.
        {down, 0, {{0, 24}, {1, 42}}},
        {down, 3, {{2, 24}, {1, 42}}},
        {down, 1, {{0, 24}, {0, 18}}},
        {down, 2, {{0, 42}, {0, 36}, {0, 30}, {0, 24}, {0, 18}}},
        // The unit strategy: two moves of 6, each on the first step then longer than 6.
        {twelveOver, 2, {{1, 6}, {3, 6}}},
    };
    for (const Case& k : cases) {
        Durations d = k.d;
        const int target = DurationTarget(Total(d));
        Changes got;
        // The pairs are collected in the order the changes are returned.
        for (const DurationChange& c : EvenDurations(d, 6, 48, k.m)) got.push_back({c.step, c.duration});
        EXPECT_EQ(got, k.changes) << "m " << k.m << " total " << Total(k.d);
        EXPECT_EQ(Total(d), target);
    }
}

TEST(RandomSequenceEvening, FirstMovableStepAndInconsistentRanges) {
    Durations nearlyFull = Steps({}, 12);
    // 15 * 12 + 6 = 186, and the nearest target is 192. Step 5 is the only step below the longest
    // duration 12.
    nearlyFull[5] = 6;  // 186: m = 1 lengthens the first step shorter than the longest duration
    const auto changes = EvenDurations(nearlyFull, 6, 12, 1);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].step, 5);
    EXPECT_EQ(changes[0].duration, 12);
    // No step can move (every step past a too-small longest duration): the fallback step cannot take the
    // move either, and evening stops instead of looping.
    Durations stuck = Steps({}, 6);
    // 15 * 6 + 3 = 93, with 96 as the target.
    stuck[15] = 3;  // 93 towards 96 with a longest duration of 3
    EXPECT_TRUE(EvenDurations(stuck, 3, 3, 1).empty());
    // A unit that cannot reach the target stops at once.
    Durations odd = Steps({7}, 6);  // 97 with unit 6
    EXPECT_TRUE(EvenDurations(odd, 6, 48, 0).empty());
}

TEST(RandomSequenceEvening, SeededSequencesEndOnATarget) {
    SeededRandom random(17);
    for (int run = 0; run < 300; ++run) {
        // Every third run uses PERC or PERC 2 instead, so the percussion ranges are covered too.
        RandomCategory c = CVxHost::PickRandomCategory(random);
        if (run % 3 == 0) c = RandomCategory::Make(run % 2 ? RandomCategory::Perc : RandomCategory::Perc2);
        RandomSequencePlan plan = DrawRandomSequence(c, random);
        Durations d;
        for (size_t i = 0; i < d.size(); ++i) d[i] = plan.steps[i].duration;
        // The category's minimum duration serves as the unit, and the plan's strategy chooses
        // which steps move.
        EvenDurations(d, c.MinDuration, c.MaxDuration, plan.strategy);
        const int total = Total(d);
        SCOPED_TRACE(c.Name + " total " + std::to_string(total));
        EXPECT_TRUE(std::count(RandomCategory::kDurationTargets.begin(),
                               RandomCategory::kDurationTargets.end(), total));
        for (int v : d) {
            EXPECT_GE(v, c.MinDuration);
            EXPECT_LE(v, c.MaxDuration);
            // Every duration stays a multiple of the category's minimum.
            EXPECT_EQ(v % c.MinDuration, 0);
        }
    }
}

}  // namespace
