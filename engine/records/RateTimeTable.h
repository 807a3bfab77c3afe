#pragma once
// The mix envelope's rate-to-time table and the derived segment times and slopes of a program.

#include <array>
#include <cstdint>

#include "engine/records/ProgramData.h"

namespace vx {

// Time of mix-envelope rate t (0..99): t + 1 up to t = 80, then a steeper curve up to 700.
extern const std::array<uint16_t, 100> RateTimeTable;

// RateTimeTable[t]; a rate outside 0..99 (a damaged byte) is held to the nearest end.
int RateTime(int t);

// Slope of a segment from position a to position b in time `time`, as signed 8.24 fixed point: the
// magnitude (|b - a| x 2^24) / time truncates and is held at
// INT32_MAX, a falling segment is negative, and a time of 0 gives 0.
int32_t MixSegmentSlope(int a, int b, int time);

// Rewrites the program's seven derived segment times and eight slopes from its rates and mix points.
void UpdateMixEnvelope(ProgramData program);

}  // namespace vx
