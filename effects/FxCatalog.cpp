/*
 * Answers name and category lookups for effect types by FxType number (the stored type minus 2),
 * using three fixed tables. Each category holds consecutive type numbers, so a category's first
 * type is the running sum of the FX1 counts before it. A type's category is the last category
 * whose first type does not exceed it. The FX1 counts add up to 56, so the categories split types
 * 0..55 exactly.
 */
#include "effects/FxCatalog.h"

namespace {

// Each category's types sit next to each other in the order of kCategoryCountFx1. For example,
// index 15, "Stereo Delay", is the first Delay type, after No Effect and the 14 reverbs.
constexpr const char* kTypeNames[56] = {"No Effect",
                                        "Small Hall Reverb",
                                        "Medium Hall Reverb",
                                        "Large Hall Reverb",
                                        "Small Room Reverb",
                                        "Large Room Reverb",
                                        "Live Stage",
                                        "Wet Plate Reverb",
                                        "Dry Plate Reverb",
                                        "Spring Reverb",
                                        "Early Reflections 1",
                                        "Early Reflections 2",
                                        "Early Reflections 3",
                                        "Forward Gated Reverb",
                                        "Reverse Gated Reverb",
                                        "Stereo Delay",
                                        "Ping-pong Delay",
                                        "Dual Mono Delay",
                                        "Multi-tap Delay 1",
                                        "Multi-tap Delay 2",
                                        "Multi-tap Delay 3",
                                        "Stereo Chorus",
                                        "Quadrature Chorus",
                                        "Crossover Chorus",
                                        "Stereo Harmonic Chorus",
                                        "Stereo Flanger 1",
                                        "Stereo Flanger 2",
                                        "Crossover Flanger",
                                        "Stereo Enhancer",
                                        "Distortion",
                                        "Overdrive",
                                        "Stereo Phaser 1",
                                        "Stereo Phaser 2",
                                        "Stereo Rotary Speaker",
                                        "Stereo Mod",
                                        "Quadrature Mod",
                                        "Stereo Parametric EQ",
                                        "Chorus - Stereo Delay",
                                        "Flanger - Stereo Delay",
                                        "Delay/Hall",
                                        "Delay/Room",
                                        "Delay/Chorus",
                                        "Delay/Flanger",
                                        "Delay/Distortion",
                                        "Delay/Overdrive",
                                        "Delay/Phaser",
                                        "Delay/Rotary",
                                        "Pitch Shifter",
                                        "Modulatable Pitch Shifter",
                                        "Stereo Compressor/Limiter",
                                        "Small Vocoder 1",
                                        "Small Vocoder 2",
                                        "Small Vocoder 3",
                                        "Small Vocoder 4",
                                        "Stereo Vocoder - Delay 1",
                                        "Stereo Vocoder - Delay 2"};

constexpr const char* kCategoryNames[kFxCategoryCount] = {
    "Bypass",        "Reverb",     "Delay",          "Chorus",  "Flanger", "Enhancer",
    "Distortion",    "Phaser",     "Rotary Speaker", "Mod Pan", "EQ",      "Effect Combination",
    "Pitch Shifter", "Compressor", "Vocoder"};

// Types per category on FX1, in category order: Reverb's 14 cover types 1..14 and Vocoder's 6
// cover 50..55. FX2 uses the same counts except for the vocoders.
constexpr int kCategoryCountFx1[kFxCategoryCount] = {1, 14, 6, 4, 3, 1, 2, 2, 1, 2, 1, 10, 2, 1, 6};

}  // namespace

const char* FxTypeName(int type) { return type >= 0 && type < 56 ? kTypeNames[type] : nullptr; }

const char* FxCategoryName(int category) {
    return category >= 0 && category < kFxCategoryCount ? kCategoryNames[category] : nullptr;
}

int FxCategoryTypeCount(int category, bool fx2) {
    if (category < 0 || category >= kFxCategoryCount) return 0;
    // FX2 gets only the first four vocoders, types 50..53. The two vocoder-delay types 54 and 55
    // are FX1 only, which matches the unpacking rule that turns FX2 off for them.
    if (fx2 && category == EffectCategory::Vocoder) return 4;
    return kCategoryCountFx1[category];
}

int FxCategoryFirstType(int category) {
    if (category < 0 || category >= kFxCategoryCount) return -1;
    int first = 0;
    // Sums the counts of all earlier categories: Delay (2) starts at 1 + 14 = 15 and Vocoder at
    // 50. The FX1 counts serve FX2 as well, because the shorter FX2 vocoder list comes last and
    // moves no start.
    for (int c = 0; c < category; ++c) first += kCategoryCountFx1[c];
    return first;
}

int FxTypeCategory(int type) {
    if (type < 0 || type >= 56) return -1;
    // Scans from the last category down and returns the first one that starts at or below the
    // type. Type 47 skips Vocoder (50) and Compressor (49) and stops at Pitch Shifter (47).
    // Category 0 starts at 0, so every type in 0..55 finds a category.
    for (int c = kFxCategoryCount - 1; c >= 0; --c) {
        if (type >= FxCategoryFirstType(c)) return c;
    }
    return -1;
}
