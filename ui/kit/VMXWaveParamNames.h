// The names the oscillator pages show for two wave parameters: the modulation sources (ModSourceId 0..12)
// of every "MOD SRC" list and button, and the loop directions of a wave sequence. A value outside a list
// names nothing ("").
//
//   vx::modSourceString(4);   // "LFO 1"
//   vx::loopDirString(1);     // "B/F"
#pragma once

#include <string>

namespace vx {

inline constexpr int kModSourceCount = 13;
inline constexpr int kLoopDirCount = 2;

std::string modSourceString(int source);
std::string loopDirString(int direction);

}  // namespace vx
