// MainQueue: the main thread's run loop — work posted from any thread, one-shot and repeating
// timers on a deadline heap, and the drain of render-thread mailboxes (RealtimeMailbox.h).
//
//   vx::MainQueue& q = vx::MainQueue::main();          // the app's main queue
//   q.async([] { ... });                               // from any thread; FIFO per poster
//   q.after(0.5, [] { ... });                          // fire-and-forget, 0.5 s from now
//   vx::TimerRef t = q.scheduleTimer(0.2, true, [](vx::Timer&) { ... });
//   // keep `t` as a member: the timer stops when the last TimerRef dies or on t->invalidate(),
//   // so no timer ever calls into a destroyed owner.
//   q.run();            // the app's loop, until q.stop(); or q.runOnce(maxWait) from a host loop
//
// Tests: a manually pumped queue on a fake clock, installed as the main queue for the test's scope:
//   vx::FakeClock clock;
//   vx::MainQueue queue(clock);
//   vx::MainQueue::Installer installed(queue);    // MainQueue::main() answers `queue` until scope end
//   queue.runPending();                           // run what is ready now (until idle)
//   queue.advance(1.0);                           // step fake time through each due timer, in order
//
// Callbacks run on the thread that pumps the queue, never under the queue's lock, so they may post,
// schedule and invalidate freely. A repeating timer's next deadline is its previous deadline plus the
// interval (no drift); deadlines already missed by a stalled real clock are skipped, not fired late
// in a burst. Work and timers still pending when a MainQueue is destroyed are dropped unrun.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/foundation/Clock.h"

namespace vx {

class MainQueue;
class RealtimeMailboxCore;

class Timer {
  public:
    using Callback = std::function<void(Timer&)>;

    void invalidate();  // any thread; the timer never fires again
    bool isValid() const { return valid_.load(std::memory_order_acquire); }
    bool repeats() const { return repeats_; }
    double timeInterval() const;  // seconds
    uint64_t fireDate() const;    // next deadline, clock nanoseconds
    void fire();                  // runs the callback now on this thread; a one-shot timer is then invalid

    Timer(uint64_t intervalNanos, bool repeats, Callback callback, uint64_t deadline);  // use scheduleTimer

  private:
    friend class MainQueue;
    const uint64_t intervalNanos_;
    const bool repeats_;
    Callback callback_;
    std::atomic<bool> valid_{true};
    std::atomic<uint64_t> deadline_;
};

using TimerRef = std::shared_ptr<Timer>;

class MainQueue {
  public:
    using Work = std::function<void()>;

    // The main queue: the installed one, else a process-wide queue on the system clock.
    static MainQueue& main();

    // Makes `queue` the answer of MainQueue::main() until the Installer is destroyed.
    class Installer {
      public:
        explicit Installer(MainQueue& queue);
        ~Installer();
        Installer(const Installer&) = delete;
        Installer& operator=(const Installer&) = delete;

      private:
        MainQueue* previous_;
    };

    explicit MainQueue(Clock& clock = SystemClock::shared());
    ~MainQueue();
    MainQueue(const MainQueue&) = delete;
    MainQueue& operator=(const MainQueue&) = delete;

    // Posting (any thread).
    void async(Work work);
    void after(double seconds, Work work);
    [[nodiscard]] TimerRef scheduleTimer(double intervalSeconds, bool repeats, Timer::Callback callback);
    // A one-shot that is cancelled when the returned ref dies (the owner-bound form of after()).
    [[nodiscard]] TimerRef afterCancellable(double seconds, Work work);

    // Pumping (the queue's own thread; the calling thread becomes the queue's thread).
    size_t runPending();                    // runs everything ready now, until idle; returns items run
    size_t runOnce(double maxWaitSeconds);  // waits up to maxWait for something ready, then runPending
    void run();                             // runOnce until stop()
    void stop();                            // any thread
    size_t advance(double seconds);         // fake clock only: steps time to each due deadline in turn

    // Seconds until the next timer deadline (0 when work is ready), or nullopt when nothing is pending.
    std::optional<double> secondsUntilNextWork() const;
    // How long a host loop may sleep before pumping again: 0 when work is ready, else the time to the
    // next deadline, at most 2 ms while render-thread mailboxes exist (their posts wake nobody), and
    // never more than maxSeconds.
    double secondsToWait(double maxSeconds) const;
    size_t pendingCount() const;   // queued work items plus live timers
    bool isCurrentThread() const;  // true on the thread that pumps (or created) this queue
    Clock& clock() const { return clock_; }

    // For hosts with an event loop of their own (SDL): called on the posting thread whenever new
    // work arrives, so the host can wake up and call runPending().
    void setWakeHandler(std::function<void()> handler);

    // Render-thread mailboxes register here (RealtimeMailbox does this itself).
    void addMailbox(const std::shared_ptr<RealtimeMailboxCore>& mailbox);
    void removeMailbox(const RealtimeMailboxCore* mailbox);

  private:
    struct HeapEntry {
        uint64_t deadline;
        uint64_t seq;
        std::weak_ptr<Timer> timer;
        std::shared_ptr<Timer> keepAlive;  // fire-and-forget after()
    };
    struct Later {
        bool operator()(const HeapEntry& a, const HeapEntry& b) const {
            return a.deadline != b.deadline ? a.deadline > b.deadline : a.seq > b.seq;
        }
    };

    void pushTimer(const std::shared_ptr<Timer>& timer, bool keepAlive);
    void wake();
    size_t runRound();
    size_t drainMailboxes();
    void claimThread();
    bool hasMailboxes() const;

    Clock& clock_;
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<Work> work_;
    std::vector<HeapEntry> heap_;
    uint64_t seq_ = 0;
    uint64_t changes_ = 0;  // bumped by every post, so a waiting loop re-plans
    std::vector<std::weak_ptr<RealtimeMailboxCore>> mailboxes_;
    std::function<void()> wakeHandler_;
    std::atomic<bool> stopRequested_{false};
    std::atomic<std::thread::id> thread_;
};

}  // namespace vx
