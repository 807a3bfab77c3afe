/*
 * Reads the monotonic clock and folds seconds and nanoseconds into one nanosecond tick count.
 */
#include "platform/foundation/HostTime.h"

#include <ctime>

namespace vx {

uint64_t hostTimeNow() noexcept {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * kHostTicksPerSecond + static_cast<uint64_t>(ts.tv_nsec);
}

}  // namespace vx
