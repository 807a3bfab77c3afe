#pragma once
// Tables of note handling: velocity curve, pure tunings, cents to pitch units, pan gains and the
// keyboard-tracking slope.

#include <array>
#include <cstddef>
#include <cstdint>

// Entry v = round(v^2 / 127).
extern const std::array<int, 128> VelocityCurve;
// Pitch units (1/128 semitone) per note from the root key, C..B.
extern const std::array<int, 12> PureMajorTable;
extern const std::array<int, 12> PureMinorTable;
// Pitch units for cents -100..99, index = cents + 100; rising, within 1.7 of cents x 1.28.
extern const std::array<int8_t, 200> CentsToPitchUnits;
// Pan position 0..100 -> gains of buses A and B in 255ths.
struct PanGains {
    uint8_t a;
    uint8_t b;
};
extern const std::array<PanGains, 101> PanTable;
// Keyboard-tracking slope 0..100 -> factor in 1/65,536 (50 = one semitone per key).
extern const std::array<uint16_t, 101> PitchSlopeTable;

// Cents (limited to -100..99) converted through CentsToPitchUnits.
int CentsToUnits(int cents);
