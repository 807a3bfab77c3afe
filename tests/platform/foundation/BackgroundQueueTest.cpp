#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/foundation/BackgroundQueue.h"
#include "platform/foundation/MainQueue.h"

namespace {

TEST(BackgroundQueueTest, RunsWorkInOrderOffTheCallingThread) {
    vx::BackgroundQueue queue;
    std::mutex m;
    std::vector<int> order;
    std::atomic<bool> onWorker{true};
    for (int i = 0; i < 20; ++i) {
        queue.async([&, i] {
            if (!queue.isCurrentThread()) onWorker = false;
            std::lock_guard<std::mutex> lock(m);
            order.push_back(i);
        });
    }
    queue.waitUntilIdle();
    std::lock_guard<std::mutex> lock(m);
    ASSERT_EQ(order.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(order[i], i);
    EXPECT_TRUE(onWorker);
    EXPECT_FALSE(queue.isCurrentThread());
}

TEST(BackgroundQueueTest, DelayedWorkWaitsForItsDeadlineOnAFakeClock) {
    vx::FakeClock clock;
    vx::BackgroundQueue queue(clock);
    std::atomic<int> ran{0};
    std::mutex m;
    std::vector<int> order;
    queue.after(2.0, [&] {
        std::lock_guard<std::mutex> lock(m);
        order.push_back(2);
        ++ran;
    });
    queue.after(1.0, [&] {
        std::lock_guard<std::mutex> lock(m);
        order.push_back(1);
        ++ran;
    });
    queue.waitUntilIdle();
    EXPECT_EQ(ran.load(), 0);
    clock.advance(1.5);
    queue.waitUntilIdle();
    EXPECT_EQ(ran.load(), 1);
    clock.advance(1.0);
    queue.waitUntilIdle();
    EXPECT_EQ(ran.load(), 2);
    std::lock_guard<std::mutex> lock(m);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(BackgroundQueueTest, ResultsComeBackOnTheMainQueue) {
    vx::FakeClock clock;
    vx::MainQueue main(clock);
    vx::MainQueue::Installer installed(main);
    vx::BackgroundQueue queue;
    int result = 0;
    queue.async([&] { vx::MainQueue::main().async([&] { result = 42; }); });
    queue.waitUntilIdle();
    EXPECT_EQ(result, 0);
    main.runPending();
    EXPECT_EQ(result, 42);
}

TEST(BackgroundQueueTest, RealClockDelay) {
    vx::BackgroundQueue queue;
    std::atomic<bool> ran{false};
    uint64_t start = vx::SystemClock::shared().now();
    std::atomic<uint64_t> at{0};
    queue.after(0.02, [&] {
        at = vx::SystemClock::shared().now();
        ran = true;
    });
    while (!ran) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GE(at.load() - start, 20'000'000u);
}

}  // namespace
