#pragma once

// The effect catalogue: display names of the 56 effect types and the 15 categories of the effect
// pages. The types of a category are consecutive type numbers; FX2 lacks types 54 and 55.

constexpr int kFxCategoryCount = 15;

namespace EffectCategory {
enum : int {
    Bypass,
    Reverb,
    Delay,
    Chorus,
    Flanger,
    Enhancer,
    Distortion,
    Phaser,
    RotarySpeaker,
    ModPan,
    EQ,
    EffectCombination,
    PitchShifter,
    Compressor,
    Vocoder
};
}  // namespace EffectCategory

// "No Effect" .. "Stereo Vocoder - Delay 2"; null outside 0..55.
const char* FxTypeName(int type);
// "Bypass" .. "Vocoder"; null outside 0..14.
const char* FxCategoryName(int category);
// Number of types in a category for FX1 or FX2 (only the vocoders differ: 6 and 4); 0 outside 0..14.
int FxCategoryTypeCount(int category, bool fx2);
// First type number of a category; -1 outside 0..14.
int FxCategoryFirstType(int category);
// Category of a type; -1 outside 0..55.
int FxTypeCategory(int type);
