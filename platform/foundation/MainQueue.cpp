/*
 * Implements the main-thread run loop. Posts from any thread go under one mutex into a FIFO of
 * work or a min-heap of timer entries ordered by deadline, then sequence number. Each post bumps a
 * change counter and wakes both the condition variable and an optional host handler. Pumping runs
 * rounds outside the lock until a round runs nothing: each round drains the render-thread
 * mailboxes, runs the work batch taken at the round's start, then fires the timers due at the
 * round's clock reading. The heap holds timers weakly, except fire-and-forget ones, and ignores an
 * entry whose deadline no longer matches its timer's.
 */
#include "platform/foundation/MainQueue.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/foundation/HostTime.h"
#include "platform/foundation/RealtimeMailbox.h"

namespace vx {

namespace {

// Set and restored by Installer; main() uses its process-wide static queue while this is null.
std::atomic<MainQueue*> installedQueue{nullptr};

// Shortest repeat interval (0.1 ms): a zero interval would spin the loop.
constexpr uint64_t kMinRepeatNanos = 100'000;
// While render-thread mailboxes exist the loop wakes at least this often to drain them.
constexpr double kMailboxPollSeconds = 0.002;
// A runPending() that keeps finding new work stops after this many rounds (self-reposting work).
constexpr int kMaxRoundsPerPump = 10'000;

}  // namespace

// ---- Timer ----

Timer::Timer(uint64_t intervalNanos, bool repeats, Callback callback, uint64_t deadline)
    : intervalNanos_(repeats ? std::max(intervalNanos, kMinRepeatNanos) : intervalNanos),
      repeats_(repeats),
      callback_(std::move(callback)),
      deadline_(deadline) {}

// The release store pairs with the acquire load in isValid(), so a pumping thread sees an
// invalidation made on another thread.
void Timer::invalidate() { valid_.store(false, std::memory_order_release); }
double Timer::timeInterval() const { return hostTimeToSeconds(intervalNanos_); }
uint64_t Timer::fireDate() const { return deadline_.load(std::memory_order_acquire); }

// A one-shot is invalidated before its callback runs, so the callback sees the timer as spent and
// runRound skips its heap entry.
void Timer::fire() {
    if (!isValid()) return;
    if (!repeats_) invalidate();
    if (callback_) callback_(*this);
}

// ---- MainQueue ----

MainQueue& MainQueue::main() {
    if (MainQueue* q = installedQueue.load(std::memory_order_acquire)) return *q;
    static MainQueue process;
    return process;
}

// exchange keeps the queue installed before, and the destructor puts it back, so Installers nest
// in scope order.
MainQueue::Installer::Installer(MainQueue& queue)
    : previous_(installedQueue.exchange(&queue, std::memory_order_acq_rel)) {}

MainQueue::Installer::~Installer() { installedQueue.store(previous_, std::memory_order_release); }

// The constructing thread counts as the queue's thread until a pump claims it.
MainQueue::MainQueue(Clock& clock) : clock_(clock), thread_(std::this_thread::get_id()) {}

MainQueue::~MainQueue() = default;

// The handler is copied under the lock and called outside it, so a handler that touches the queue
// cannot block on mutex_.
void MainQueue::wake() {
    std::function<void()> handler;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        handler = wakeHandler_;
    }
    cv_.notify_all();
    if (handler) handler();
}

// Empty work is dropped here, so a pump never calls an empty function.
void MainQueue::async(Work work) {
    if (!work) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        work_.push_back(std::move(work));
        ++changes_;
    }
    wake();
}

// The deadline is copied from the timer at push time, and seq makes equal deadlines fire in push
// order. keepAlive holds a strong reference for fire-and-forget timers; otherwise the heap only
// watches the timer weakly.
void MainQueue::pushTimer(const std::shared_ptr<Timer>& timer, bool keepAlive) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        heap_.push_back(HeapEntry{timer->fireDate(), seq_++, timer, keepAlive ? timer : nullptr});
        std::push_heap(heap_.begin(), heap_.end(), Later{});
        ++changes_;
    }
    wake();
}

void MainQueue::after(double seconds, Work work) {
    if (!work) return;
    // No reference is returned, so only the heap's keepAlive keeps this timer alive until it
    // fires.
    auto timer = std::make_shared<Timer>(
        0, false, [w = std::move(work)](Timer&) { w(); }, clock_.now() + secondsToHostTime(seconds));
    pushTimer(timer, true);
}

// Unlike after(), the heap keeps only a weak reference. Once the returned ref dies, the entry's
// lock() fails and the entry is skipped.
TimerRef MainQueue::afterCancellable(double seconds, Work work) {
    auto timer = std::make_shared<Timer>(
        0, false,
        [w = std::move(work)](Timer&) {
            if (w) w();
        },
        clock_.now() + secondsToHostTime(seconds));
    pushTimer(timer, false);
    return timer;
}

TimerRef MainQueue::scheduleTimer(double intervalSeconds, bool repeats, Timer::Callback callback) {
    uint64_t interval = secondsToHostTime(intervalSeconds);
    auto timer = std::make_shared<Timer>(interval, repeats, std::move(callback), 0);
    // The first deadline is one interval from now. A repeating interval has already been raised to
    // at least 0.1 ms, so a 0.2 s timer made at time t first fires at t + 200,000,000 ns.
    timer->deadline_.store(clock_.now() + timer->intervalNanos_, std::memory_order_release);
    pushTimer(timer, false);
    return timer;
}

void MainQueue::claimThread() { thread_.store(std::this_thread::get_id(), std::memory_order_release); }

bool MainQueue::isCurrentThread() const {
    return thread_.load(std::memory_order_acquire) == std::this_thread::get_id();
}

void MainQueue::setWakeHandler(std::function<void()> handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    wakeHandler_ = std::move(handler);
}

void MainQueue::addMailbox(const std::shared_ptr<RealtimeMailboxCore>& mailbox) {
    std::lock_guard<std::mutex> lock(mutex_);
    mailboxes_.push_back(mailbox);
}

bool MainQueue::hasMailboxes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !mailboxes_.empty();
}

// The same sweep also drops entries whose mailbox has already expired.
void MainQueue::removeMailbox(const RealtimeMailboxCore* mailbox) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(mailboxes_, [&](const std::weak_ptr<RealtimeMailboxCore>& w) {
        auto p = w.lock();
        return !p || p.get() == mailbox;
    });
}

// Live mailboxes are copied out under the lock and drained without it, so a handler may post work
// or register mailboxes. Each box is drained until it is empty or closed.
size_t MainQueue::drainMailboxes() {
    std::vector<std::shared_ptr<RealtimeMailboxCore>> boxes;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& w : mailboxes_)
            if (auto p = w.lock()) boxes.push_back(std::move(p));
    }
    size_t n = 0;
    RealtimeMessage m;
    for (auto& box : boxes) {
        while (box->open.load(std::memory_order_acquire) && box->ring.tryPop(m)) {
            if (box->handler) box->handler(m);
            ++n;
        }
    }
    return n;
}

// One round: mailboxes, the work queued before the round began, then the timers due now.
size_t MainQueue::runRound() {
    size_t n = drainMailboxes();
    // Swapping takes exactly the work queued so far. Work that these items post lands in the fresh
    // work_ and runs next round, which keeps each round finite.
    std::deque<Work> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(work_);
    }
    for (auto& w : batch) {
        w();
        ++n;
    }
    // now is read once, so a deadline a callback sets at or before it waits for the next round.
    const uint64_t now = clock_.now();
    for (;;) {
        std::shared_ptr<Timer> timer;
        uint64_t deadline = 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (heap_.empty() || heap_.front().deadline > now) break;
            std::pop_heap(heap_.begin(), heap_.end(), Later{});
            HeapEntry e = std::move(heap_.back());
            heap_.pop_back();
            timer = e.keepAlive ? e.keepAlive : e.timer.lock();
            deadline = e.deadline;
        }
        // A changed fireDate means this entry is a stale copy left from an earlier push, so it is
        // skipped along with dead and invalidated timers.
        if (!timer || !timer->isValid() || timer->fireDate() != deadline) continue;
        if (timer->repeats_) {
            uint64_t next = deadline + timer->intervalNanos_;
            if (next <= now) {  // the clock jumped past several deadlines: skip the missed ones
                // Example: with a 10 ms interval, a deadline of 100 ms and now at 135 ms, missed =
                // 35/10 = 3 and next = 100 + 4*10 = 140 ms, the first deadline after now. The
                // callback still runs only once.
                uint64_t missed = (now - deadline) / timer->intervalNanos_;
                next = deadline + (missed + 1) * timer->intervalNanos_;
            }
            // The next deadline is stored before the callback, so fireDate() inside the callback
            // already shows the upcoming one.
            timer->deadline_.store(next, std::memory_order_release);
        } else {
            timer->invalidate();
        }
        if (timer->callback_) timer->callback_(*timer);
        ++n;
        // The timer is pushed again only if its callback left it valid, and with a weak entry,
        // since the caller owns repeating timers.
        if (timer->repeats_ && timer->isValid()) {
            std::lock_guard<std::mutex> lock(mutex_);
            heap_.push_back(HeapEntry{timer->fireDate(), seq_++, timer, nullptr});
            std::push_heap(heap_.begin(), heap_.end(), Later{});
        }
    }
    return n;
}

// Rounds go on while they run something; the cap ends a work item that reposts itself forever.
size_t MainQueue::runPending() {
    claimThread();
    size_t total = 0;
    for (int round = 0; round < kMaxRoundsPerPump; ++round) {
        size_t n = runRound();
        if (n == 0) break;
        total += n;
    }
    return total;
}

std::optional<double> MainQueue::secondsUntilNextWork() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!work_.empty()) return 0.0;
    if (heap_.empty()) return std::nullopt;
    uint64_t now = clock_.now();
    uint64_t d = heap_.front().deadline;
    return d <= now ? 0.0 : hostTimeToSeconds(d - now);
}

// Example: maxSeconds 1.0, a timer due in 5 ms and one registered mailbox give 0.002.
double MainQueue::secondsToWait(double maxSeconds) const {
    std::lock_guard<std::mutex> lock(mutex_);
    double wait = std::max(0.0, maxSeconds);
    if (!work_.empty()) return 0.0;
    if (!mailboxes_.empty()) wait = std::min(wait, kMailboxPollSeconds);
    if (!heap_.empty()) {
        uint64_t now = clock_.now();
        uint64_t d = heap_.front().deadline;
        wait = std::min(wait, d <= now ? 0.0 : hostTimeToSeconds(d - now));
    }
    return wait;
}

// Stale, invalidated and orphaned entries stay in the heap until they are popped, but they are not
// counted.
size_t MainQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t live = 0;
    for (const auto& e : heap_) {
        auto t = e.keepAlive ? e.keepAlive : e.timer.lock();
        if (t && t->isValid() && t->fireDate() == e.deadline) ++live;
    }
    return work_.size() + live;
}

size_t MainQueue::runOnce(double maxWaitSeconds) {
    claimThread();
    // A fake clock does not move while we sleep, so its deadlines do not shorten the wait.
    double wait = std::max(0.0, maxWaitSeconds);
    if (!clock_.isFake())
        wait = secondsToWait(wait);
    else if (hasMailboxes())
        wait = std::min(wait, kMailboxPollSeconds);
    {
        // The wait is skipped when work is already queued. Otherwise changes_ is sampled under the
        // same lock the posters take, so any post made during the wait ends it early.
        std::unique_lock<std::mutex> lock(mutex_);
        if (work_.empty() && wait > 0.0 && !stopRequested_.load()) {
            const uint64_t seen = changes_;
            cv_.wait_for(lock, std::chrono::duration<double>(wait),
                         [&] { return changes_ != seen || stopRequested_.load(); });
        }
    }
    return runPending();
}

// Clears an earlier stop so the queue can run again; each pass sleeps at most one second.
void MainQueue::run() {
    stopRequested_.store(false);
    while (!stopRequested_.load()) runOnce(1.0);
}

// The flag is set before wake(), so the wait predicate sees it once notified.
void MainQueue::stop() {
    stopRequested_.store(true);
    wake();
}

// Example: fake time 0, timers due at 0.3 s and 0.7 s, advance(1.0). It runs what is ready, sets
// time to 0.3 and pumps, then to 0.7, then to 1.0. Each callback thus sees its own deadline as
// now, and the heap is reread each step, so timers that callbacks schedule before the target are
// reached too.
size_t MainQueue::advance(double seconds) {
    auto* fake = dynamic_cast<FakeClock*>(&clock_);
    if (!fake) {
        std::fprintf(stderr, "MainQueue::advance needs a FakeClock; ignored\n");
        return 0;
    }
    const uint64_t target = fake->now() + secondsToHostTime(seconds);
    size_t total = runPending();
    for (;;) {
        uint64_t next;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (heap_.empty() || heap_.front().deadline > target) break;
            next = heap_.front().deadline;
        }
        fake->setNow(next);
        total += runPending();
    }
    fake->setNow(target);
    total += runPending();
    return total;
}

}  // namespace vx
