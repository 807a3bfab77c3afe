#pragma once
// Recipes of the multisampled tones as partial models, the key-zone plans, and the one-shot and
// noise renderers.

#include <vector>

#include "content/WaveCatalogue.h"
#include "content/WaveSynth.h"

namespace vxcontent {

struct TonePartial {
    double ratio = 1.0;    // frequency / fundamental
    double peak = 1.0;     // amplitude at the end of the rise
    double sustain = 0.0;  // amplitude the decay approaches
    double attackSeconds = 0.002;
    double decaySeconds = 0.0;  // time constant of the fall from peak towards sustain (0: none)
    double detuneCents = 0.0;   // ensemble voices
    double phase = -1.0;        // start phase (radians); negative: random
    double amDepth = 0.0;       // periodic amplitude movement in the sustain
    int amCycles = 1;           // its cycles per loop (per second for one-shots)
    double amPhase = 0.0;
};

struct ToneModel {
    std::vector<TonePartial> partials;
    double attackSeconds = 0.2;        // data before the loop
    double loopSeconds = 0.05;         // loop target
    double loopShare = 0.45;           // most of a zone's budget the loop may take
    int minCycles = 1;                 // fundamental cycles per loop at least (inharmonic partials need more)
    int cycleMultiple = 1;             // cycles per loop a multiple of this (sub-octave partials need 2)
    double attackPitchExponent = 0.3;  // attack length scales with (261.6 / f0)^e
    double decayPitchExponent = 0.5;   // decay constants scale the same way
    double noiseLevel = 0.0;
    double noiseFreq = 2000.0;
    double noiseQ = 1.0;
    double noiseAttackSeconds = 0.001;
    double noiseDecaySeconds = 0.01;
    double levelTrim = 1.0;
    double evenness = 0.0;  // 0..1: how far slow swings of loudness are evened out (EvenLoudness)
};

struct ZonePlan {
    std::vector<int> roots;
    std::vector<int> tops;
};

ToneModel BuildToneModel(const WaveInfo& w, double f0);
ZonePlan PlanZones(const WaveInfo& w);
bool IsOneShotSynth(Synth s);
RenderedZone RenderOneShot(const WaveInfo& w, int budget);
RenderedZone RenderNoiseColour(const WaveInfo& w, int budget);
ZonePlan PlanZones(const WaveInfo& w, int fewer);  // `fewer` zones than the natural plan
int NaturalZoneCount(const WaveInfo& w);

}  // namespace vxcontent
