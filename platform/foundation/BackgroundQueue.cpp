/*
 * Runs closures one at a time on a single worker thread, holding delayed work aside until the
 * injected clock passes its deadline. async() and after() append under mutex_ and wake the worker
 * through cv_. The worker moves due work into ready_ and runs it with the lock released. When it
 * has nothing to run it signals idleCv_, which waitUntilIdle() waits on.
 */
#include "platform/foundation/BackgroundQueue.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>

#include "platform/foundation/HostTime.h"

namespace vx {

namespace {

// A fake clock does not wake anyone when it moves, so the worker looks again this often.
constexpr auto kFakeClockPoll = std::chrono::milliseconds(1);

}  // namespace

BackgroundQueue& BackgroundQueue::shared() {
    static BackgroundQueue queue;
    return queue;
}

BackgroundQueue::BackgroundQueue(Clock& clock) : clock_(clock) {
    // The thread is already running when its priority is set; if pthread_setschedparam fails, the
    // worker keeps normal priority.
    worker_ = std::thread([this] { loop(); });
    // Low priority: background work never competes with the interface or audio threads.
    sched_param param{};
    pthread_setschedparam(worker_.native_handle(), SCHED_IDLE, &param);
}

BackgroundQueue::~BackgroundQueue() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The worker checks quit_ before each item, so queued work is dropped, while an item
        // already running finishes before join returns.
        quit_ = true;
    }
    cv_.notify_all();
    worker_.join();
}

void BackgroundQueue::async(Work work) {
    if (!work) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ready_.push_back(std::move(work));
    }
    cv_.notify_all();
}

void BackgroundQueue::after(double seconds, Work work) {
    if (!work) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // seq_ breaks ties, so items with equal deadlines run in the order they were scheduled.
        delayed_.push_back(Delayed{clock_.now() + secondsToHostTime(seconds), seq_++, std::move(work)});
    }
    cv_.notify_all();
}

// Moves delayed work whose deadline has passed to the ready queue, in deadline order.
bool BackgroundQueue::moveDueLocked() {
    uint64_t now = clock_.now();
    std::vector<Delayed> due;
    // Not-yet-due items stay at the front. The due tail is then sorted: deadlines 5 (seq 2), 3
    // (seq 0), 5 (seq 1) come out as 3, then 5/seq 1, then 5/seq 2.
    auto mid = std::stable_partition(delayed_.begin(), delayed_.end(),
                                     [&](const Delayed& d) { return d.deadline > now; });
    std::move(mid, delayed_.end(), std::back_inserter(due));
    delayed_.erase(mid, delayed_.end());
    std::sort(due.begin(), due.end(), [](const Delayed& a, const Delayed& b) {
        return a.deadline != b.deadline ? a.deadline < b.deadline : a.seq < b.seq;
    });
    for (auto& d : due) ready_.push_back(std::move(d.work));
    return !due.empty();
}

void BackgroundQueue::loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!quit_) {
        moveDueLocked();
        if (!ready_.empty()) {
            Work w = std::move(ready_.front());
            ready_.pop_front();
            running_ = true;
            lock.unlock();
            w();
            // Destroying the closure here means its captures are released on the worker without
            // holding mutex_.
            w = nullptr;
            lock.lock();
            running_ = false;
            continue;
        }
        // Reached only with ready_ empty; this wakes waitUntilIdle() to look again.
        idleCv_.notify_all();
        if (delayed_.empty()) {
            cv_.wait(lock);
        } else if (clock_.isFake()) {
            cv_.wait_for(lock, kFakeClockPoll);
        } else {
            uint64_t now = clock_.now();
            uint64_t next = UINT64_MAX;
            for (const auto& d : delayed_) next = std::min(next, d.deadline);
            // When the earliest deadline is not after now, there is no wait; the next pass of
            // moveDueLocked() picks that item up.
            if (next > now) cv_.wait_for(lock, std::chrono::nanoseconds(next - now));
        }
    }
}

void BackgroundQueue::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        moveDueLocked();
        // Moves due work itself, so it also sees items whose deadline passed while the worker
        // slept. Delayed items not yet due do not count as busy. The 5 ms timeout covers an idle
        // signal sent before this wait began.
        if (ready_.empty() && !running_) return;
        cv_.notify_all();
        idleCv_.wait_for(lock, std::chrono::milliseconds(5));
    }
}

}  // namespace vx
