#pragma once

#include "ui/keyboard/scale/ScaleHost.h"

namespace vx {

class Dictionary;

// Editor-state keys under which the session keeps the play scale.
inline constexpr const char* kScaleTypeStateKey = "Scale Type";
inline constexpr const char* kScaleKeyStateKey = "Scale Key";
inline constexpr const char* kScalePositionStateKey = "Scale Position";
inline constexpr const char* kScaleRangeStateKey = "Scale Range";
inline constexpr const char* kScaleStepsStateKey = "Scale Steps";
inline constexpr const char* kScaleChordStateKey = "Scale Chord";

// The play scale kept in an editor state; a missing entry takes the value of a fresh session. Not clamped:
// ScaleHost::Restore clamps.
ScaleSettings ReadScaleSettings(const Dictionary& state);

// Stores the six settings of the host under their keys.
void WriteScaleSettings(const ScaleHost& host, Dictionary& state);

}  // namespace vx
