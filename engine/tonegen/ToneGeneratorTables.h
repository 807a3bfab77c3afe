#pragma once
// Constant tables shared by the tone generator (built once per process).

#include <array>
#include <cstdint>

// Level parameter 0..99 -> gain (i / 99).
extern const std::array<float, 100> LevelTable;
// 15-bit gain index >> 8 -> gain ((i / 127)^2).
extern const std::array<float, 128> GainCurve;
// Fraction of an envelope segment covered per envelope update, K(i) / 65,535.
extern const std::array<float, 100> EnvelopeRateTable;
// The integer rates K(i) behind EnvelopeRateTable.
extern const std::array<uint16_t, 100> EnvelopeRateSteps;
// Pitch-ramp phase increment per update: 0, 65,535, then K(2)..K(99).
extern const std::array<uint16_t, 100> RampRateTable;
// Falling-segment shape, 0 -> 1.0 over 256 entries, close to (1 - e^(-4x)) / (1 - e^(-4)).
extern const std::array<float, 256> EnvelopeCurve;

constexpr int kFilterTableSize = 8192;
constexpr int kSemitoneRatioEntries = 177;
constexpr int kFineRatioEntries = 128;

// Builds the cutoff-indexed one-pole coefficient and resonance-allpass coefficient tables.
void BuildFilterTables(float* filterPole, float* resonancePhase);
