#pragma once
// How each kind of program is shaped: amplifier and ENV 1 envelopes, filter, vibrato, velocity response.
// Times are envelope-rate indices 0..99 (0 about 14 ms, 30 about 0.4 s, 60 about 1.4 s, 80 about 5.6 s).

#include "content/factory/FactoryRecipe.h"

namespace vx::factory {

struct Voicing {
    int ampTimes[4];   // attack, decay, second decay, release
    int ampLevels[4];  // start, peak, break point, sustain
    int env1Times[4];
    int env1Levels[5];
    int cutoff;        // 0..99 before the recipe's brightness
    int resonance;     // 0: exciter mode without excitation; above 0: resonance mode with this amount
    int filterEnv;     // ENV 1 to cutoff amount
    int keyTrack;      // filter keyboard tracking
    int ampVelocity;   // velocity to level
    int vibratoDepth;  // LFO 1 amount (pitch modulation by LFO 1)
    int vibratoDelay;  // LFO 1 delay
    int vibratoRate;   // LFO 1 rate
    int level = 99;    // oscillator level: below full only where the sound is loud by nature
};

const Voicing& VoicingOf(Voice voice);

}  // namespace vx::factory
