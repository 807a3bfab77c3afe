// Clock: where the main queue, timers and the background queue read the time.
//
//   vx::SystemClock::shared().now();      // host time in nanoseconds
//   vx::FakeClock fake;                   // starts at 0; moves only when told
//   fake.advance(0.2);                    // seconds
//   fake.setNow(5'000'000'000);           // nanoseconds (never moves backwards)
//
// Tests hand a FakeClock to a MainQueue (see MainQueue.h) and drive time with MainQueue::advance.
#pragma once

#include <atomic>
#include <cstdint>

namespace vx {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual uint64_t now() const = 0;  // nanoseconds
    virtual bool isFake() const { return false; }
};

class SystemClock final : public Clock {
  public:
    static SystemClock& shared();
    uint64_t now() const override;
};

class FakeClock final : public Clock {
  public:
    explicit FakeClock(uint64_t startNanos = 0) : now_(startNanos) {}
    uint64_t now() const override { return now_.load(std::memory_order_acquire); }
    bool isFake() const override { return true; }
    void advance(double seconds);
    void advanceNanos(uint64_t nanos) { now_.fetch_add(nanos, std::memory_order_acq_rel); }
    void setNow(uint64_t nanos);  // ignored when it would move backwards

  private:
    std::atomic<uint64_t> now_;
};

}  // namespace vx
