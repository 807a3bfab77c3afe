// The names the oscillator pages show for three wave parameters: the modulation sources (ModSourceId
// 0..12) of every "MOD SRC" list and button, the loop directions of a wave sequence and the note values a
// wave-sequence step snaps to (T triplet, D dotted). A value outside a list names nothing ("").
//
//   vx::modSourceString(4);   // "LFO 1"
//   vx::loopDirString(1);     // "B/F"
//   vx::snapString(8);        // "1/4T"
#pragma once

#include <string>

namespace vx {

inline constexpr int kModSourceCount = 13;
inline constexpr int kLoopDirCount = 2;
inline constexpr int kSnapCount = 16;

std::string modSourceString(int source);
std::string loopDirString(int direction);
std::string snapString(int snap);

}  // namespace vx
