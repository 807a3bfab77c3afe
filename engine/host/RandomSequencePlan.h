#pragma once
// The values of a random 16-step wave sequence before they reach the edit performance: the steps drawn for
// a category, then the evening of their durations so that the sequence lasts a whole number of beats.

#include <array>
#include <vector>

#include "engine/host/RandomCategory.h"

struct RandomStep {
    int level = 0;
    int duration = 0;
    int wave = 0;
    int coarse = 0;
    int crossfade = 0;
    int fine = 0;  // drawn for wave list 6 only
};

struct RandomSequencePlan {
    std::array<RandomStep, RandomCategory::kStepCount> steps{};
    bool withFine = false;  // the fine tunings are set too
    int strategy = 0;       // the evening strategy 0..3
};

// Draws the steps of a category's sequence and then the evening strategy, in the generator's order.
RandomSequencePlan DrawRandomSequence(const RandomCategory& category, RandomSource& random);

// The duration target of a total: -1 when the total is 48 x 2^k (left as it is), else the nearest of the
// targets (the smaller on a tie).
int DurationTarget(int total);

struct DurationChange {
    int step;
    int duration;  // the step's new duration
};

// Evens the durations out to their target by strategy 0..3, one step at a time, and returns every change
// in order (the durations are updated). Stops, leaving the rest, where a move would leave the duration
// range or pass the target (which the categories' durations never need).
std::vector<DurationChange> EvenDurations(std::array<int, RandomCategory::kStepCount>& durations,
                                          int minDuration, int maxDuration, int strategy);
