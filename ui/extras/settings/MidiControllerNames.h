// The names of the 128 MIDI controllers as the settings menu shows them: "Off" for 0, "CC 1" .. "CC 9",
// "CC10" .. "CC126" (no blank), with the function of the common ones after a colon ("CC 1:Modulation",
// "CC64:Damper Pedal"), and "No Assign" for 127. The menu offers the first 96.
#pragma once

#include <string>

namespace vx {

inline constexpr int kMidiControllerNameCount = 128;

// The name of a controller number; "" outside 0..127.
std::string midiControllerName(int controller);

}  // namespace vx
