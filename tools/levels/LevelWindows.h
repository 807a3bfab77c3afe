#pragma once
// Where the factory library's levels belong, and the summary that says whether it is there.
//   performances (four-note chord): median peak -7 dBFS +- 2 dB; each peak within -14..-2 dBFS; each RMS
//   within 6 dB of the library's median RMS; nothing clips;
//   programs (one note): median peak -16 dBFS +- 2 dB; none below -24 dBFS; nothing clips.
// One note of a sound peaks about 9 dB below a four-note chord of it, and a lone voice at full level
// reaches -12 dBFS by the engine's fixed gains (a bus carries 1/8 of it, the output doubles that): the
// programs' median sits where the performances' median puts it.

#include <string>
#include <vector>

#include "tools/levels/SoundLevels.h"

namespace vx::levels {

struct LevelWindow {
    double medianPeakDb;
    double medianTolerance;  // dB either side of medianPeakDb
    double lowestPeakDb;
    double highestPeakDb;
    double rmsSpreadDb;  // largest distance of one sound's RMS from the median RMS; 0: not checked
};

constexpr LevelWindow kPerformanceWindow{-7.0, 2.0, -14.0, -2.0, 6.0};
// A lone note: no ceiling below full scale beyond not clipping.
constexpr LevelWindow kProgramWindow{-16.0, 2.0, -24.0, 0.0, 0.0};

// A peak at or above this clips (the last step of 16-bit full scale).
constexpr double kClipLevel = 32767.0 / 32768.0;

struct LevelSummary {
    int count = 0;
    double medianPeakDb = -200.0;
    double lowPeakDb = -200.0;   // 10th percentile
    double highPeakDb = -200.0;  // 90th percentile
    double medianRmsDb = -200.0;
    int outside = 0;  // sounds outside the window
};

LevelSummary Summarize(const std::vector<SoundLevel>& levels, const LevelWindow& window);

// What is wrong with one sound, against the window and the library's median RMS ("" when nothing).
std::string SoundFault(const SoundLevel& level, const LevelWindow& window, double medianRmsDb);

// Every fault of the library: one line per sound outside the window, and one for a median out of place.
std::vector<std::string> WindowFaults(const std::vector<SoundLevel>& levels, const LevelWindow& window);

// "peak median -7.1 dBFS (10 % -9.8, 90 % -4.9), RMS median -19.5 dBFS, 0 of 900 outside the window"
std::string SummaryLine(const LevelSummary& summary);

}  // namespace vx::levels
