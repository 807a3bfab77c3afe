/*
 * Defines the range tables declared in ParamRanges.h, each entry {min, max} at its parameter's
 * index. ParamRangeAt packs one entry into a 64-bit word for callers. Shared constants give the
 * oscillator table's repeated source, amount and 0..99 ranges one definition.
 */
#include "engine/host/ParamRanges.h"

// Indexed by PartParamId. For example, Transpose (index 9) is -24..24 and Detune is -49..49, while
// Program and Mode read 0..0.
const ParamRange PartParamRanges[kPartRangeCount] = {
    {0, 17},   {0, 0},    {0, 99}, {0, 105}, {0, 0}, {0, 127}, {0, 127}, {1, 127},  {1, 127},
    {-24, 24}, {-49, 49}, {0, 15}, {0, 11},  {0, 0}, {0, 0},   {0, 1},   {0, 9999},
};

const ParamRange ProgramParamRanges[kProgramRangeCount] = {
    {0, 99},  {0, 99},     {0, 99},  {0, 99},                // mix rates
    {0, 255}, {0, 255},    {0, 255}, {0, 255},    {0, 255},  // X points
    {0, 255}, {0, 255},    {0, 255}, {0, 255},    {0, 255},  // Y points
    {0, 127}, {0, 6},                                        // repeats, loop
    {0, 12},  {-127, 127}, {0, 12},  {-127, 127},            // X modulation
    {0, 12},  {-127, 127}, {0, 12},  {-127, 127},            // Y modulation
    {0, 2},   {0, 1},                                        // structure, hard sync
};

namespace {
constexpr ParamRange kAmount{-127, 127};
constexpr ParamRange kSource{0, 12};
constexpr ParamRange k99{0, 99};
}  // namespace

// Indexed by OscParamId. For example, Lfo1Shape (index 9) is 0..4 and WaveNumber (index 3) is
// 0..0.
const ParamRange OscParamRanges[kOscRangeCount] = {
    {-24, 24}, {-99, 99}, {0, 17}, {0, 0},  {-100, 100}, k99,     {0, 127}, k99,     k99,
    {0, 4},    kSource,   kAmount, kSource, kAmount,                                           // LFO 1
    k99,       {0, 127},  k99,     k99,     {0, 4},      kSource, kAmount,  kSource, kAmount,  // LFO 2
    k99,       k99,       k99,     k99,     k99,         k99,     k99,      k99,     k99,
    kAmount,                                                                      // envelope 1
    k99,       k99,       k99,     k99,     k99,         k99,     k99,      k99,  // amplifier envelope
    {0, 6},    {0, 6},    {0, 1},  {0, 10}, {0, 3},      {0, 10}, {0, 13},        // 41..47
    kSource,   kAmount,   kSource, kAmount,                                       // pitch modulation
    kAmount,   kSource,   kAmount, kSource, kAmount,                        // filter key track, modulation
    kAmount,   kAmount,   kAmount, kSource, kAmount,     kSource, kAmount,  // amplifier
    kAmount,   kAmount,   k99,     k99,     kAmount,     kAmount,           // pan, filter, envelope 1
    kAmount,   {0, 100},  kAmount, k99,     kAmount,                        // pitch ramp, level, bus mask
};

// Nine entries in EffectSetupParamId order.
const ParamRange EffectSetupParamRanges[kEffectSetupRangeCount] = {
    {0, 1}, {0, 55}, {0, 55}, {0, 11}, {0, 11}, {0, 14}, {0, 14}, {-15, 15}, {-15, 15},
};

// Eight step parameters; indices 1 and 7 read 0..0.
const ParamRange StepParamRanges[kStepRangeCount] = {
    {0, 17}, {0, 0}, {-24, 24}, {-99, 99}, {1, 500}, {0, 998}, {0, 99}, {0, 0},
};

// An index outside the table yields 0, the same word as a 0..0 entry. For example, {-24, 24} packs
// to 0x00000018FFFFFFE8, and its low word read as int32 gives -24 back.
int64_t ParamRangeAt(const ParamRange* table, int count, int index) {
    if (index < 0 || index >= count) return PackParamRange({0, 0});
    return PackParamRange(table[index]);
}
