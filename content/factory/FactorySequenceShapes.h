#pragma once
// Shapes of the factory wave sequences: drum patterns, arpeggios, timbre sweeps and vowel chains, each
// built from tempo-true step durations (whole divisions of the 24-tick beat).

#include <initializer_list>
#include <string>

#include "content/factory/FactoryRecipe.h"

namespace vx::factory {

constexpr int kSixteenth = 6;
constexpr int kEighth = 12;
constexpr int kBeat = 24;
constexpr int kBar = 96;

// A drum pattern in sixteenths: each letter is a hit of the wave its kit names, '.' lets the previous
// hit ring for another sixteenth. Kit letters: K kick, S snare, h closed hat, o open hat, c clap, t tom,
// r rim, k shaker, x click, b bass hit.
struct DrumKit {
    std::string kick, snare, hat, openHat, clap, tom, rim, shaker, click, bassHit;
};
DrumKit InternalKit();
DrumKit CardKit();

SequenceRecipe DrumLoop(const std::string& name, const DrumKit& kit, const std::string& pattern,
                        int tick = kSixteenth);

// One wave stepped through semitone offsets, each step `duration` ticks long.
SequenceRecipe Arpeggio(const std::string& name, const std::string& wave, std::initializer_list<int> semis,
                        int duration, int crossfade = 0);

// A timbre series walked with long crossfades: waves first, first + stride, ... (count steps), looping
// back and forth so that the sweep never jumps.
SequenceRecipe Sweep(const std::string& name, int group, int first, int count, int stride, int duration,
                     int crossfade);

// A chain of given waves with crossfades (vowels, textures), looping forward.
SequenceRecipe Chain(const std::string& name, std::initializer_list<const char*> waves, int duration,
                     int crossfade, bool backAndForth = false);

// One wave gated in a rhythm: levels per step (0 = silent step).
SequenceRecipe Gate(const std::string& name, const std::string& wave, std::initializer_list<int> levels,
                    int duration);

}  // namespace vx::factory
