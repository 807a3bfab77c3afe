#include "engine/host/RandomSequencePlan.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace {

constexpr int kStepCount = RandomCategory::kStepCount;
constexpr double kCoarseChance = 0.666;  // a fraction at or above this tunes the step
constexpr int kFineListWave = 6;         // the vocal list: one coarse value for all steps, fine tunings
constexpr int kNoCrossfadeList = 7;      // the bass list: hard steps

int DrawCoarse(RandomSource& random) {
    if (random.Fraction() < kCoarseChance) return 0;
    return RandomCategory::kCoarseTable[size_t(random.Fraction() * RandomCategory::kCoarseTableSize)];
}

int DrawDuration(const RandomCategory& c, RandomSource& random) {
    const int minDuration = std::max(1, int(c.MinDuration));
    const int a = std::max(1, int(c.MaxDuration) / minDuration - 1);
    const int e = int((random.Fraction() + 0.25 / a) * a);
    return std::max(minDuration, e < 31 ? int(c.MaxDuration) >> e : 0);
}

int DrawLevel(const RandomCategory& c, RandomSource& random) {
    if (c.LevelMode == 1) return random.Below(4) + 80;
    const int v = random.Next();
    if (v % 6 == 0) return 99;
    if (v % 6 == 1) return 0;
    return v % 100;
}

bool IsPowerTotal(int total) {
    if (total < 48 || total % 48 != 0) return false;
    const int k = total / 48;
    return (k & (k - 1)) == 0;
}

// Index of the longest (longest = true) or shortest step, the first or the last of equals.
int Extreme(const std::array<int, kStepCount>& d, bool longest, bool lastOfEquals) {
    int best = 0;
    for (int i = 1; i < kStepCount; ++i) {
        const bool better = longest ? d[size_t(i)] > d[size_t(best)] : d[size_t(i)] < d[size_t(best)];
        const bool equal = d[size_t(i)] == d[size_t(best)];
        if (better || (lastOfEquals && equal)) best = i;
    }
    return best;
}

}  // namespace

RandomSequencePlan DrawRandomSequence(const RandomCategory& c, RandomSource& random) {
    RandomSequencePlan plan;
    plan.withFine = c.WaveList == kFineListWave;
    const int sharedCoarse = plan.withFine ? DrawCoarse(random) : 0;
    const int count = RandomCategory::WaveListCount(c.WaveList);
    for (RandomStep& s : plan.steps) {
        s.duration = DrawDuration(c, random);
        s.wave = c.WaveFromList(c.WaveList, count > 0 ? random.Below(count) : 0).wave;
        s.crossfade = c.WaveList == kNoCrossfadeList
                          ? 0
                          : int(random.Fraction() * (s.duration - c.MinCrossfade) + c.MinCrossfade);
        s.coarse = plan.withFine ? sharedCoarse : DrawCoarse(random);
        s.level = DrawLevel(c, random);
        if (plan.withFine) s.fine = random.Below(41) - 20;
    }
    plan.strategy = random.Below(4);
    return plan;
}

int DurationTarget(int total) {
    if (IsPowerTotal(total)) return -1;
    int best = RandomCategory::kDurationTargets[0];
    for (int t : RandomCategory::kDurationTargets)
        if (std::abs(t - total) < std::abs(best - total)) best = t;
    return best;
}

std::vector<DurationChange> EvenDurations(std::array<int, kStepCount>& d, int minDuration, int maxDuration,
                                          int strategy) {
    std::vector<DurationChange> changes;
    int total = std::accumulate(d.begin(), d.end(), 0);
    const int target = DurationTarget(total);
    if (target < 0 || minDuration < 1) return changes;
    // Each move changes the total by at least minDuration; the bound only guards inconsistent ranges.
    for (int guard = 0; total != target && guard < 4096; ++guard) {
        const bool shorten = total > target;
        const int gap = shorten ? total - target : target - total;
        int i = 0;
        if (strategy == 0 || (strategy == 2 && !shorten)) {
            i = Extreme(d, shorten, false);
        } else if (strategy == 3) {
            i = Extreme(d, shorten, true);
        } else {
            // The first step that can move; when there is none, the first of the extremes (the last step
            // that raised the running maximum, or lowered the running minimum, in a forward scan).
            auto movable = [&](int v) { return shorten ? v > minDuration : v < maxDuration; };
            auto it = std::find_if(d.begin(), d.end(), movable);
            i = it != d.end() ? int(it - d.begin()) : Extreme(d, shorten, false);
        }
        int amount = minDuration;
        if (strategy != 2) {
            if (shorten)
                while (2 * amount < d[size_t(i)] && 2 * amount <= gap) amount *= 2;
            else
                while (2 * amount <= gap && d[size_t(i)] + 2 * amount <= maxDuration) amount *= 2;
        }
        const int next = shorten ? d[size_t(i)] - amount : d[size_t(i)] + amount;
        if (amount > gap || next < minDuration || next > std::max(maxDuration, minDuration)) break;
        d[size_t(i)] = next;
        total += shorten ? -amount : amount;
        changes.push_back({i, next});
    }
    return changes;
}
