// CallbackGate: lets a read callback run only while its port is open, and lets the port's owner
// close it knowing that, once close() returns, the callback is not running and never runs again.
//
//   gate.run([&] { readProc(packets, refCon); });   // receive thread; skipped once closed
//   gate.close();                                    // owner; waits for a running callback
//
// close() from inside the callback itself (same thread) does not wait (it would never return); it
// only stops later calls.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>

namespace vx::midi {

class CallbackGate {
  public:
    template <typename Fn>
    bool run(Fn&& fn) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (closed_.load(std::memory_order_acquire)) return false;
        runner_.store(std::this_thread::get_id(), std::memory_order_release);
        fn();
        runner_.store(std::thread::id(), std::memory_order_release);
        return true;
    }

    void close() {
        if (runner_.load(std::memory_order_acquire) == std::this_thread::get_id()) {
            closed_.store(true, std::memory_order_release);
            return;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        closed_.store(true, std::memory_order_release);
    }

    bool isClosed() const { return closed_.load(std::memory_order_acquire); }

  private:
    std::mutex mutex_;
    std::atomic<bool> closed_{false};
    std::atomic<std::thread::id> runner_{};
};

}  // namespace vx::midi
