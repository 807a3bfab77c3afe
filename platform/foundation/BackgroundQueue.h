// BackgroundQueue: one low-priority worker thread for slow work (file moves, downloads, parsing).
//
//   vx::BackgroundQueue::shared().async([] { ... });          // FIFO on the worker
//   vx::BackgroundQueue::shared().after(2.0, [] { ... });     // delayed by 2 s of the queue's clock
//   vx::MainQueue::main().async([] { ... });                  // hand results back to the main queue
//
// Tests: BackgroundQueue q(fakeClock); fakeClock.advance(2.0); q.waitUntilIdle(); — delayed work
// becomes due when the clock passes its deadline; waitUntilIdle() returns when nothing due is left
// queued or running. Work still queued at destruction is dropped; running work is waited for.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/foundation/Clock.h"

namespace vx {

class BackgroundQueue {
  public:
    using Work = std::function<void()>;

    static BackgroundQueue& shared();

    explicit BackgroundQueue(Clock& clock = SystemClock::shared());
    ~BackgroundQueue();
    BackgroundQueue(const BackgroundQueue&) = delete;
    BackgroundQueue& operator=(const BackgroundQueue&) = delete;

    void async(Work work);
    void after(double seconds, Work work);
    void waitUntilIdle();  // blocks until no due work is queued or running
    bool isCurrentThread() const { return std::this_thread::get_id() == worker_.get_id(); }

  private:
    struct Delayed {
        uint64_t deadline;
        uint64_t seq;
        Work work;
    };
    void loop();
    bool moveDueLocked();

    Clock& clock_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::condition_variable idleCv_;
    std::deque<Work> ready_;
    std::vector<Delayed> delayed_;
    uint64_t seq_ = 0;
    bool running_ = false;
    bool quit_ = false;
    std::thread worker_;
};

}  // namespace vx
