// The process's CPU figures for the load meter.
//
//   int cores = GetCpuCoreCount();        // configured processors, computed once; 1 when unknown
//   float usage = GetProcessCpuUsage();   // CPU time of all threads since the last call / wall time
//
// The usage sums every core, so it exceeds 1.0 when the app keeps more than one core busy. The first
// call (and any call when the clocks cannot be read) answers 0. Thread-safe.
#pragma once

int GetCpuCoreCount();
float GetProcessCpuUsage();

namespace vx {
// CPU time over wall time between two samples (ns); 0 when no wall time passed.
float cpuUsageBetween(long long cpuNanos0, long long wallNanos0, long long cpuNanos1,
                      long long wallNanos1) noexcept;
}  // namespace vx
