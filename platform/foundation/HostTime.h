// Host time: a monotonic clock in nanoseconds (CLOCK_MONOTONIC), the time stamp of MIDI events
// and audio slices.
//
//   uint64_t t = vx::hostTimeNow();
//   double s = vx::hostTimeToSeconds(vx::hostTimeNow() - t);
//   uint64_t later = t + vx::secondsToHostTime(0.005);
//
// One host-time tick is one nanosecond; the tick conversions exist so code that speaks of ticks
// says so. Safe on any thread, including the render thread (no allocation, no lock).
#pragma once

#include <cstdint>

namespace vx {

uint64_t hostTimeNow() noexcept;

constexpr uint64_t kHostTicksPerSecond = 1'000'000'000ull;

constexpr uint64_t hostTimeToNanos(uint64_t ticks) noexcept { return ticks; }
constexpr uint64_t nanosToHostTime(uint64_t nanos) noexcept { return nanos; }
constexpr double hostTimeToSeconds(uint64_t ticks) noexcept { return static_cast<double>(ticks) * 1e-9; }

// Seconds to ticks, rounded to the nearest tick; negative or NaN gives 0, huge values saturate.
constexpr uint64_t secondsToHostTime(double seconds) noexcept {
    if (!(seconds > 0.0)) return 0;
    if (seconds >= 1.8e10) return UINT64_MAX;
    return static_cast<uint64_t>(seconds * 1e9 + 0.5);
}

}  // namespace vx
