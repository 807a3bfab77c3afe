/*
 * Builds the fixed wave table from runs of wave numbers and cuts it into eleven wave lists by
 * window. The nine named category kinds are filled from one constant table. Each category copies
 * the table into its Waves, and WaveFromList reads windows of that copy, except list 0, which
 * counts waves directly. Also supplies the rand()-backed RandomSource.
 */
#include "engine/host/RandomCategory.h"

#include <cstdlib>

#include "engine/records/WaveGroups.h"

namespace {

constexpr int kWaveBank = 10;  // every wave of the table is an internal one

// The wave table as runs of consecutive waves, in table order.
struct WaveRun {
    int first, last;
};

// The runs add up to exactly 382 entries, kWaveTableSize, so BuildWaveTable fills the table
// without cutting any run short. A wave may appear in several runs, e.g. 46 and 62.
constexpr WaveRun kWaveRuns[] = {
    // 0-78: percussive, plucked and vocal hits
    {46, 48},
    {53, 55},
    {62, 62},
    {65, 66},
    {68, 68},
    {72, 73},
    {77, 77},
    {87, 87},
    {110, 117},
    {123, 143},
    {444, 444},
    {446, 449},
    {451, 451},
    {455, 484},
    // 79-110 and 111-142: the two series of 32
    {278, 309},
    {310, 341},
    // 143-263: the long timbre series
    {163, 253},
    {486, 515},
    // 264-282: voices
    {91, 99},
    {405, 407},
    {154, 160},
    // 283-298: basses
    {58, 62},
    {416, 426},
    // 299-316: more basses and hits
    {87, 90},
    {410, 410},
    {427, 428},
    {46, 56},
    // 317-325: brass
    {81, 86},
    {429, 431},
    // 326-381: bells, mallets and hits
    {46, 46},
    {48, 48},
    {53, 53},
    {55, 55},
    {62, 63},
    {65, 69},
    {71, 74},
    {109, 111},
    {113, 113},
    {115, 115},
    {123, 126},
    {129, 131},
    {133, 133},
    {135, 135},
    {408, 408},
    {444, 453},
    {463, 463},
    {466, 466},
    {468, 475},
    {479, 484},
};

std::array<RandomWave, RandomCategory::kWaveTableSize> BuildWaveTable() {
    std::array<RandomWave, RandomCategory::kWaveTableSize> table{};
    size_t i = 0;
    for (const WaveRun& run : kWaveRuns)
        for (int w = run.first; w <= run.last && i < table.size(); ++w) table[i++] = {kWaveBank, w};
    return table;
}

// Built once, on first use, as a function-local static.
const std::array<RandomWave, RandomCategory::kWaveTableSize>& WaveTable() {
    static const auto table = BuildWaveTable();
    return table;
}

// Wave lists 1..10 as (first table entry, count); list 0 reads no table.
struct ListWindow {
    int first, count;
};

// Every window lies inside the table: list 10, {326, 56}, ends exactly at entry 382. List 5 spans
// both 32-wave series and the long series, entries 79..263.
constexpr ListWindow kListWindows[RandomCategory::kWaveListCount] = {
    {0, 483},  {0, 79},   {143, 121}, {79, 32}, {111, 32}, {79, 185},
    {264, 19}, {283, 16}, {299, 18},  {317, 9}, {326, 56},
};

// List 0's largest choice, 482, gives 514, so the modulo never wraps.
constexpr int kInternalWaveCount = 515;  // list 0: (choice + 32) mod 515

struct KindValues {
    const char* name;
    int style, waveList, levelMode, lowOctave, minDuration, maxDuration, minCrossfade;
};

// Rows follow the Kind order. For example, Voice draws from list 6 with level mode 1, durations
// 12..48 and crossfade floor 6.
constexpr KindValues kKinds[RandomCategory::KindCount] = {
    {"PERC", 0, 1, 0, 0, 3, 24, 0},     {"PERC 2", 1, 1, 0, 0, 6, 24, 0}, {"VOICE", 5, 6, 1, 0, 12, 48, 6},
    {"BASS", 7, 7, 0, 1, 6, 24, 0},     {"BASS 2", 8, 8, 0, 1, 6, 48, 0}, {"BASS 3", 9, 5, 0, 1, 6, 24, 0},
    {"RANDOM 2", 4, 0, 0, 0, 6, 24, 0}, {"BRASS", 6, 9, 1, 0, 12, 48, 6}, {"BELL", 10, 10, 0, 0, 6, 24, 0},
};

}  // namespace

const std::array<int, RandomCategory::kCoarseTableSize> RandomCategory::kCoarseTable = {-24, -17, -12, -5, 0,
                                                                                        7,   12,  19,  24};
// 48 times 1, 2, 3, 4, 8 and 16.
const std::array<int, RandomCategory::kDurationTargetCount> RandomCategory::kDurationTargets = {
    48, 96, 144, 192, 384, 768};

RandomCategory::RandomCategory() : Waves(WaveTable()) {}

RandomCategory RandomCategory::Make(Kind kind) {
    RandomCategory c;
    // An unknown kind returns the default category: empty name, zero durations and CoarseMode 0.
    if (kind < 0 || kind >= KindCount) return c;
    const KindValues& v = kKinds[kind];
    c.Name = v.name;
    c.Style = v.style;
    c.WaveList = v.waveList;
    c.LevelMode = v.levelMode;
    c.LowOctave = v.lowOctave;
    c.MinDuration = v.minDuration;
    c.MaxDuration = v.maxDuration;
    c.CoarseMode = 2;
    c.MinCrossfade = v.minCrossfade;
    return c;
}

int RandomCategory::WaveListCount(int list) {
    return list >= 0 && list < kWaveListCount ? kListWindows[list].count : 0;
}

// An unknown list has count 0, so every choice fails this check and kListWindows is never indexed
// outside its eleven rows.
RandomWave RandomCategory::WaveFromList(int list, int choice) const {
    if (choice < 0 || choice >= WaveListCount(list)) return {kWaveBank, vx::kFirstSingleWave};
    if (list == 0) return {kWaveBank, (choice + vx::kFirstSingleWave) % kInternalWaveCount};
    return Waves[size_t(kListWindows[list].first + choice)];
}

namespace {

class CLibraryRandom : public RandomSource {
  public:
    int32_t Next() override {
        // Requires RAND_MAX of 2^31 - 1, so Fraction stays below 1 and draws cover the full range;
        // with a smaller RAND_MAX the build fails.
        static_assert(RAND_MAX == 0x7FFFFFFF, "the generator expects rand() values 0..2^31 - 1");
        return int32_t(std::rand());
    }
};

}  // namespace

// One shared instance, whose draws share rand()'s global state.
RandomSource& RandomSource::CLibrary() {
    static CLibraryRandom source;
    return source;
}
