/*
 * Process CPU figures from POSIX clocks: GetCpuCoreCount caches the configured processor count.
 * GetProcessCpuUsage keeps the previous CPU-time and monotonic samples in statics under a mutex,
 * and turns each pair of calls into a ratio through cpuUsageBetween.
 */
#include "platform/audio/ProcessCpuUsage.h"

#include <time.h>
#include <unistd.h>

#include <mutex>

namespace {
bool readNanos(clockid_t clock, long long* nanos) {
    timespec ts{};
    if (clock_gettime(clock, &ts) != 0) return false;
    *nanos = static_cast<long long>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
    return true;
}
}  // namespace

int GetCpuCoreCount() {
    static const int count = [] {
        const long n = sysconf(_SC_NPROCESSORS_CONF);
        // sysconf answers -1 when it cannot tell, and that becomes 1.
        return n > 0 ? static_cast<int>(n) : 1;
    }();
    return count;
}

namespace vx {
float cpuUsageBetween(long long cpuNanos0, long long wallNanos0, long long cpuNanos1,
                      long long wallNanos1) noexcept {
    const long long wall = wallNanos1 - wallNanos0;
    const long long cpu = cpuNanos1 - cpuNanos0;
    // A clock that went backwards, or no elapsed wall time, gives 0; otherwise 1.5 s of CPU over 1
    // s of wall time reads 1.5.
    if (wall <= 0 || cpu < 0) return 0.0f;
    return static_cast<float>(static_cast<double>(cpu) / static_cast<double>(wall));
}
}  // namespace vx

float GetProcessCpuUsage() {
    static std::mutex mutex;
    static bool havePrevious = false;
    static long long previousCpu = 0, previousWall = 0;
    long long cpu = 0, wall = 0;
    if (!readNanos(CLOCK_PROCESS_CPUTIME_ID, &cpu) || !readNanos(CLOCK_MONOTONIC, &wall)) return 0.0f;
    std::lock_guard<std::mutex> lock(mutex);
    // The first call only stores the samples.
    const float usage = havePrevious ? vx::cpuUsageBetween(previousCpu, previousWall, cpu, wall) : 0.0f;
    havePrevious = true;
    previousCpu = cpu;
    previousWall = wall;
    return usage;
}
