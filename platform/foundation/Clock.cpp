/*
 * Provides the process-wide system clock and the fake clock's time setters.
 */
#include "platform/foundation/Clock.h"

#include "platform/foundation/HostTime.h"

namespace vx {

SystemClock& SystemClock::shared() {
    static SystemClock clock;
    return clock;
}

uint64_t SystemClock::now() const { return hostTimeNow(); }

void FakeClock::advance(double seconds) { advanceNanos(secondsToHostTime(seconds)); }

void FakeClock::setNow(uint64_t nanos) {
    uint64_t cur = now_.load(std::memory_order_acquire);
    // On failure compare_exchange_weak reloads cur, so the loop retries until it stores nanos or
    // sees a later time already set, and the clock never moves backwards.
    while (nanos > cur && !now_.compare_exchange_weak(cur, nanos, std::memory_order_acq_rel)) {
    }
}

}  // namespace vx
