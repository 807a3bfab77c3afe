#pragma once
// How loud a factory sound plays through the whole engine (voices, buses, effects, output gain): a
// performance on a four-note chord, a program on one note, both at velocity 100.
//
//   CVxHost host(nullptr, 32);
//   SoundLevel chord = MeasurePerformance(host, 0, 12);   // bank 0, performance 12
//   double db = LevelDb(chord.peak);
//
// Every measurement starts from silence (voices and effect memories cleared), holds its notes for
// kHeldSeconds, then listens to kTailSeconds of release, so that a delay's echo or a slow release counts.
// Loudness is the RMS of the loudest kLoudnessSeconds (a momentary loudness), so that a short hit and a
// held pad compare by what the ear hears of them, not by how long they last.

#include <string>

class CVxHost;

namespace vx::levels {

constexpr int kChordKeys[4] = {48, 60, 64, 67};
constexpr int kProgramKey = 60;
constexpr int kVelocity = 100;
constexpr double kHeldSeconds = 1.5;
constexpr double kTailSeconds = 0.5;
constexpr double kLoudnessSeconds = 0.1;

struct SoundLevel {
    int bank = 0;
    int index = 0;
    std::string name;
    double peak = 0.0;  // largest magnitude of either output channel (full scale 1.0)
    double rms = 0.0;   // RMS of both channels over the loudest kLoudnessSeconds
    double dc = 0.0;    // mean of both channels over the whole measurement
    bool finite = true;
};

// Plays performance `index` of `bank` on the chord.
SoundLevel MeasurePerformance(CVxHost& host, int bank, int index);

// Plays program `index` of `bank` on one key, at full part level, each oscillator to the main buses of its
// own mask (both, in the factory programs): on part 0 of the bank's performance of the same number (in the
// factory banks that program, with the effects chosen for it), the other parts muted.
SoundLevel MeasureProgram(CVxHost& host, int bank, int index);

// 20 log10 of a linear level; -200 for silence.
double LevelDb(double linear);

}  // namespace vx::levels
