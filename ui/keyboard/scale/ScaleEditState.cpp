/*
 * Moves the play scale between a scale host and an editor-state dictionary, with one entry per
 * setting under the header's keys. Reading and writing use the same six keys, so settings written
 * here read back unchanged.
 */
#include "ui/keyboard/scale/ScaleEditState.h"

#include "platform/foundation/Value.h"

namespace vx {

ScaleSettings ReadScaleSettings(const Dictionary& state) {
    // A default-constructed ScaleSettings supplies each fallback. A state saved without the chord
    // entry, for example, reads with a fresh session's chord mode.
    const ScaleSettings fresh;
    ScaleSettings s;
    s.scaleType = state.getInt(kScaleTypeStateKey, fresh.scaleType);
    s.key = state.getInt(kScaleKeyStateKey, fresh.key);
    s.octPosition = state.getInt(kScalePositionStateKey, fresh.octPosition);
    s.octRange = state.getInt(kScaleRangeStateKey, fresh.octRange);
    s.scaleSteps = state.getInt(kScaleStepsStateKey, fresh.scaleSteps);
    s.chordMode = state.getBool(kScaleChordStateKey, fresh.chordMode);
    return s;
}

void WriteScaleSettings(const ScaleHost& host, Dictionary& state) {
    const ScaleSettings s = host.Settings();
    state.set(kScaleTypeStateKey, s.scaleType);
    state.set(kScaleKeyStateKey, s.key);
    state.set(kScalePositionStateKey, s.octPosition);
    state.set(kScaleRangeStateKey, s.octRange);
    state.set(kScaleStepsStateKey, s.scaleSteps);
    state.set(kScaleChordStateKey, s.chordMode);
}

}  // namespace vx
