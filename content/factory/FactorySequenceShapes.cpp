/*
 * Builds SequenceRecipe values from compact descriptions. Two drum kits map pattern letters to
 * wave roles, and DrumLoop reads a pattern string into steps. Arpeggio, Sweep, Chain and Gate each
 * make one step per listed value. Every call returns a new recipe, and its steps come out in
 * argument order.
 */
#include "content/factory/FactorySequenceShapes.h"

namespace vx::factory {

DrumKit InternalKit() {
    return {"Kick", "Snare", "HiHat", "OpenHat", "Clap", "Tom", "Rim", "Shaker", "Click", "BassHit"};
}

// The card kit's tenth slot, bassHit, holds a percussion wave.
DrumKit CardKit() {
    return {"C6Kick", "C6Snare", "C6Hat",    "C6OpenHat", "C6Clap",
            "C6Tom",  "C6Rim",   "C6Shaker", "C6Click",   "C6Perc"};
}

// Any letter not listed, 'b' included, falls to the kit's bass hit.
static const std::string& KitWave(const DrumKit& kit, char c) {
    switch (c) {
        case 'K':
            return kit.kick;
        case 'S':
            return kit.snare;
        case 'h':
            return kit.hat;
        case 'o':
            return kit.openHat;
        case 'c':
            return kit.clap;
        case 't':
            return kit.tom;
        case 'r':
            return kit.rim;
        case 'k':
            return kit.shaker;
        case 'x':
            return kit.click;
        default:
            return kit.bassHit;
    }
}

// Pattern "K.h." at tick 6 gives two steps: a kick of 12 ticks, then a hat of 12. Spaces are
// skipped.
SequenceRecipe DrumLoop(const std::string& name, const DrumKit& kit, const std::string& pattern, int tick) {
    SequenceRecipe seq;
    seq.name = name;
    for (char c : pattern) {
        if (c == ' ') continue;
        // A '.' only lengthens the previous step; a '.' with no step before it starts a step of
        // its own.
        if (c == '.' && !seq.steps.empty()) {
            seq.steps.back().duration += tick;
            continue;
        }
        StepRecipe step;
        // A leading rest is stored as a silent click step, so the timing from the start is kept.
        step.wave = KitWave(kit, c == '.' ? 'x' : c);
        step.duration = tick;
        // Hats, shakers and clicks play at 80 against 99 for the others, so the loop has accents.
        step.level = (c == 'h' || c == 'k' || c == 'x') ? 80 : 99;
        if (c == '.') step.level = 0;  // a pattern that starts with a rest
        seq.steps.push_back(step);
    }
    return seq;
}

SequenceRecipe Arpeggio(const std::string& name, const std::string& wave, std::initializer_list<int> semis,
                        int duration, int crossfade) {
    SequenceRecipe seq;
    seq.name = name;
    // Brace order is wave, duration, crossfade, level 99, coarse tuning from the list, fine 0.
    for (int s : semis) seq.steps.push_back({wave, duration, crossfade, 99, s, 0});
    return seq;
}

SequenceRecipe Sweep(const std::string& name, int group, int first, int count, int stride, int duration,
                     int crossfade) {
    SequenceRecipe seq;
    seq.name = name;
    for (int i = 0; i < count; ++i) {
        StepRecipe step;
        // Group 10, first 163, stride 8 gives g10:163, g10:171, g10:179, and so on.
        step.wave = "g" + std::to_string(group) + ":" + std::to_string(first + i * stride);
        step.duration = duration;
        step.crossfade = crossfade;
        seq.steps.push_back(step);
    }
    // Played back and forth, the last step fades back toward the one before it instead of jumping
    // to the first.
    seq.backAndForth = true;
    return seq;
}

SequenceRecipe Chain(const std::string& name, std::initializer_list<const char*> waves, int duration,
                     int crossfade, bool backAndForth) {
    SequenceRecipe seq;
    seq.name = name;
    for (const char* w : waves) seq.steps.push_back({w, duration, crossfade, 99, 0, 0});
    seq.backAndForth = backAndForth;
    return seq;
}

SequenceRecipe Gate(const std::string& name, const std::string& wave, std::initializer_list<int> levels,
                    int duration) {
    SequenceRecipe seq;
    seq.name = name;
    // Each step has a fixed 2-tick crossfade, which softens the gate edges without blurring the
    // rhythm.
    for (int level : levels) seq.steps.push_back({wave, duration, 2, level, 0, 0});
    return seq;
}

}  // namespace vx::factory
