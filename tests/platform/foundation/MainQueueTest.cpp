/*
 * Checks the main queue's timers, one-shot deadlines and posted work against a fake clock that
 * moves only when a test advances it, so firing times can be compared exactly. Each fixture test
 * installs its queue as the process-wide main queue, so MainQueue::main() returns it while the
 * fixture lives. advance() moves the clock and runs whatever falls due, while runPending() runs
 * only what is ready now. The last two tests build their own queue to check the blocking run loop
 * and how missed deadlines are handled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/RealtimeMailbox.h"

namespace {

// Members are built in declaration order and destroyed in reverse, so the clock exists before the
// queue that reads it, and the installer is destroyed first, restoring the previous main queue
// while this one still exists.
struct FakeMainQueue : ::testing::Test {
    vx::FakeClock clock;
    vx::MainQueue queue{clock};
    vx::MainQueue::Installer installed{queue};
};

TEST_F(FakeMainQueue, RepeatingTimerFiresFiveTimesInOneSecond) {
    int fired = 0;
    std::vector<uint64_t> times;
    // The returned ref is kept for the whole test because dropping it stops the timer, as the next
    // test shows.
    vx::TimerRef timer = queue.scheduleTimer(0.2, true, [&](vx::Timer&) {
        ++fired;
        times.push_back(clock.now());
    });
    queue.advance(1.0);
    EXPECT_EQ(fired, 5);
    ASSERT_EQ(times.size(), 5u);
    // Fire times are in clock nanoseconds: the i-th fire lands at (i + 1) x 0.2 s, so the fifth is
    // at 1,000,000,000.
    for (size_t i = 0; i < times.size(); ++i) EXPECT_EQ(times[i], (i + 1) * 200'000'000ull);
    // The next deadline is 1.2 s; advancing to 1.199 s leaves it unfired, and the last 0.001 s
    // reaches it exactly, so a deadline equal to now fires.
    queue.advance(0.199);
    EXPECT_EQ(fired, 5);
    queue.advance(0.001);
    EXPECT_EQ(fired, 6);
}

TEST_F(FakeMainQueue, TimerStopsWhenItsOwnerDropsTheRef) {
    int fired = 0;
    {
        vx::TimerRef timer = queue.scheduleTimer(0.1, true, [&](vx::Timer&) { ++fired; });
        // With a 0.1 s period, 0.25 s covers fires at 0.1 and 0.2 only.
        queue.advance(0.25);
        EXPECT_EQ(fired, 2);
    }
    // The scope above destroyed the only TimerRef, which unschedules the timer, so a further
    // second adds no fires and leaves nothing pending.
    queue.advance(1.0);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST_F(FakeMainQueue, TimerInvalidatedFromItsOwnCallbackStops) {
    int fired = 0;
    vx::TimerRef timer = queue.scheduleTimer(0.1, true, [&](vx::Timer& t) {
        // Invalidating inside the callback stops later fires even though the queue goes on for
        // twenty more periods.
        if (++fired == 3) t.invalidate();
    });
    queue.advance(2.0);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(timer->isValid());
}

TEST_F(FakeMainQueue, AfterRunsOnceAtItsDeadlineInDeadlineOrder) {
    std::string order;
    queue.after(0.3, [&] { order += 'c'; });
    queue.after(0.1, [&] { order += 'a'; });
    queue.after(0.2, [&] { order += 'b'; });
    queue.after(0.2, [&] { order += 'B'; });  // equal deadlines keep posting order
    // At 0.15 s only the 0.1 s deadline has passed.
    queue.advance(0.15);
    EXPECT_EQ(order, "a");
    queue.advance(1.0);
    EXPECT_EQ(order, "abBc");
    // A further advance adds nothing, because each after() block runs once.
    queue.advance(1.0);
    EXPECT_EQ(order, "abBc");
}

TEST_F(FakeMainQueue, CancellableAfterDoesNotRunOnceItsRefIsGone) {
    bool ran = false;
    vx::TimerRef ref = queue.afterCancellable(0.1, [&] { ran = true; });
    // Dropping the only ref before the deadline cancels the block.
    ref.reset();
    queue.advance(1.0);
    EXPECT_FALSE(ran);
}

TEST_F(FakeMainQueue, AsyncWorkRunsInOrderOnlyWhenPumped) {
    std::vector<int> seen;
    // Posting through MainQueue::main() reaches the fixture's queue because of the installer, and
    // async() only enqueues the block.
    for (int i = 0; i < 5; ++i) vx::MainQueue::main().async([&, i] { seen.push_back(i); });
    EXPECT_TRUE(seen.empty());
    // runPending() returns how many blocks it ran.
    EXPECT_EQ(queue.runPending(), 5u);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(FakeMainQueue, WorkPostedByWorkRunsInTheSamePump) {
    int depth = 0;
    queue.async([&] {
        ++depth;
        queue.async([&] { ++depth; });
    });
    // The inner block, posted while the pump runs, is run by this same call, so depth reaches 2
    // without a second pump.
    queue.runPending();
    EXPECT_EQ(depth, 2);
}

TEST_F(FakeMainQueue, SecondsToWaitPlansAHostLoopsSleep) {
    // With nothing scheduled, secondsToWait() returns the caller's cap and secondsUntilNextWork()
    // has no value.
    EXPECT_EQ(queue.secondsToWait(1.0), 1.0);
    EXPECT_FALSE(queue.secondsUntilNextWork().has_value());
    queue.after(0.25, [] {});
    // A pending deadline shortens the wait to the time left, unless the cap is smaller: min(0.25,
    // 1.0) is 0.25 and min(0.25, 0.1) is 0.1.
    EXPECT_DOUBLE_EQ(queue.secondsToWait(1.0), 0.25);
    EXPECT_DOUBLE_EQ(queue.secondsToWait(0.1), 0.1);
    {
        vx::RealtimeMailbox box(4, [](const vx::RealtimeMessage&) {});
        EXPECT_DOUBLE_EQ(queue.secondsToWait(1.0), 0.002);  // mailbox posts wake nobody: poll
    }
    queue.async([] {});
    // Ready async work means the host loop should not sleep at all.
    EXPECT_EQ(queue.secondsToWait(1.0), 0.0);
    EXPECT_EQ(queue.secondsUntilNextWork(), 0.0);
}

TEST_F(FakeMainQueue, InstallerRestoresThePreviousMainQueue) {
    vx::FakeClock other;
    vx::MainQueue inner(other);
    {
        vx::MainQueue::Installer nested(inner);
        EXPECT_EQ(&vx::MainQueue::main(), &inner);
    }
    // Destroying the nested installer puts the fixture's queue back as main.
    EXPECT_EQ(&vx::MainQueue::main(), &queue);
}

// run() blocks on the test thread while another thread posts, so it must wake for cross-thread
// work; stop() is called from the after() block so that run() returns and the poster can be
// joined.
TEST(MainQueueRealClock, RunOnceWakesForWorkFromAnotherThreadAndStopEndsRun) {
    vx::MainQueue queue;
    std::atomic<int> ran{0};
    std::thread poster([&] {
        queue.async([&] { ran++; });
        queue.after(0.01, [&] {
            ran++;
            queue.stop();
        });
    });
    queue.run();
    poster.join();
    EXPECT_EQ(ran.load(), 2);
}

TEST(MainQueueRealClock, SkipsMissedDeadlinesInsteadOfBursting) {
    vx::FakeClock clock;
    vx::MainQueue queue(clock);
    int fired = 0;
    vx::TimerRef timer = queue.scheduleTimer(0.1, true, [&](vx::Timer&) { ++fired; });
    // Ten deadlines from 0.1 s to 1.0 s are passed without a pump, yet the single runPending()
    // fires once and moves the next fire date to the first period boundary after now, 1.1 s.
    clock.advance(1.05);  // as if the loop stalled for a second
    queue.runPending();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timer->fireDate(), 1'100'000'000ull);
}

}  // namespace
