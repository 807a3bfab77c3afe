#pragma once
// Synthesis of the catalogue's waves at the engine rate (31,250 Hz), deterministically.
//
// Families: one single cycle per wave, described by its harmonic spectrum and rendered per zone with
// only the harmonics that stay below the engine's Nyquist at the zone's top key.
// Multisamples: key zones with their own attack and a sustain loop whose content is exactly periodic
// over the loop length (every partial on a whole number of cycles per loop), so loops need no
// crossfade; the loop starts on an upward zero crossing. One-shots play once and end in silence.

#include <vector>

#include "content/WaveCatalogue.h"

namespace vxcontent {

constexpr double kEngineRate = 31250.0;
constexpr double kEngineNyquist = 15625.0;

// Frequency of a key in equal temperament (A4 = key 69 = 440 Hz).
double KeyFrequency(double key);

// Harmonic spectrum of a family's single cycle: amplitude and sine phase of harmonics 1..N.
struct CycleSpectrum {
    std::vector<double> amp;    // amp[h - 1]
    std::vector<double> phase;  // phase[h - 1], radians
};
CycleSpectrum FamilySpectrum(const WaveRecipe& recipe);

// One zone of a family as the memory layout fixes it.
struct CycleZone {
    int offset;  // samples within the wave
    int length;  // one cycle
    int rootKey;
    int topKey;
    int fineCents;
};

// Highest harmonic a zone may hold: below the Nyquist at its top key, and below length / 2.
int ZoneHarmonicLimit(const CycleZone& zone);

// Renders every zone of a family into `wave` (the whole family wave, zones at their offsets),
// normalised by the RMS of the first zone; samples between zones repeat the zone's start.
void RenderFamily(const WaveInfo& w, const CycleZone* zones, int zoneCount, int waveSize, float* wave);

// A zone of a multisample.
struct RenderedZone {
    int rootKey = 60;
    int topKey = 127;
    std::vector<float> samples;  // end + 2 samples (two guard samples continue the loop or stay 0)
    int loopStart = 0;           // start of the loop (looped zones)
    int end = 0;                 // end of the playable data; a looped zone loops from loopStart to end
    bool loops = false;
    int pitchOffset = 0;  // pitch units (1/128 semitone) that put the root key in tune
    int fineCents = 0;
};

struct RenderedWave {
    std::vector<RenderedZone> zones;
};

// Renders a multisample or one-shot within `budget` samples in all (zones, attacks and loops are
// sized to fit; a one-shot longer than the budget is shortened with a fade).
RenderedWave RenderMultisample(const WaveInfo& w, int budget);

// How much of a source's memory a wave deserves relative to others (for sharing a budget), and the
// most it can use (its natural length; one-shots end by themselves).
double BudgetWeight(const WaveInfo& w);
int NaturalLength(const WaveInfo& w);

// Target RMS of the multisampled sustains (full scale 1.0): the vector mix shares one level among a
// program's oscillators, so a wave may be as loud as its peaks allow; an ensemble's sustain peaks about
// 8 dB above its RMS.
constexpr double kTargetRms = 0.4;
// Target RMS of the single-cycle families, whose cycles peak only a few dB above their RMS.
constexpr double kFamilyTargetRms = 0.5;

}  // namespace vxcontent
