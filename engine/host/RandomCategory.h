#pragma once
// RandomCategory: what kind of sound one generated part gets: the program style, the list of waves its
// sequence steps draw from, the step levels, the octave, the range of step durations and the crossfade
// floor. Four live during one generation run; the pickers of the engine host fill them.

#include <array>
#include <cstdint>
#include <string>

#include "engine/host/RandomSource.h"

// One entry of the wave table: a bank and a wave of it.
struct RandomWave {
    int32_t bank = 0;
    int32_t wave = 0;
};

class RandomCategory {
  public:
    static constexpr int kWaveTableSize = 382;
    static constexpr int kWaveListCount = 11;
    static constexpr int kCoarseTableSize = 9;
    static constexpr int kDurationTargetCount = 6;
    static constexpr int kStepCount = 16;  // steps of every random sequence

    // The per-step coarse tunings (semitones) and the total durations a sequence is evened out to.
    static const std::array<int, kCoarseTableSize> kCoarseTable;
    static const std::array<int, kDurationTargetCount> kDurationTargets;

    // The named kinds the pickers choose from.
    enum Kind : int { Perc, Perc2, Voice, Bass, Bass2, Bass3, Random2, Brass, Bell, KindCount };

    // Empty name, crossfade floor 0, the full wave table; the picker sets the rest.
    RandomCategory();
    // A category of the kind with its fixed values (the basses with their longer durations 6 and 24, 6 and
    // 48, 6 and 24; the pickers may shorten them).
    static RandomCategory Make(Kind kind);

    // Number of choices of a wave list 0..10 (0 for another list).
    static int WaveListCount(int list);
    // The wave of choice 0..count-1 of a list: list 0 counts waves 32..514 directly, the others read
    // windows of the wave table. Bank 10, wave 32 for a choice or list outside the ranges.
    RandomWave WaveFromList(int list, int choice) const;

    int32_t Style = 0;         // program style 0..10 for the program randomiser
    int32_t WaveList = 0;      // wave list 0..10 for the sequence randomiser
    int32_t LevelMode = 0;     // 1: step levels 80..83; 0: mixed levels
    int32_t LowOctave = 0;     // 1: the oscillator sounds one or two octaves down
    int32_t MinDuration = 0;   // shortest step duration, the unit of every duration change
    int32_t MaxDuration = 0;   // longest step duration
    int32_t CoarseMode = 0;    // 2: per-step coarse tuning drawn with probability about 1/3
    int32_t MinCrossfade = 0;  // lower bound of a step's crossfade
    std::string Name;          // also given to the program
    std::array<RandomWave, kWaveTableSize> Waves;
};
