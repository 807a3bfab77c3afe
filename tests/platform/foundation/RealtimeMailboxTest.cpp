/*
 * Tests the realtime mailbox, a fixed-capacity ring that a render thread posts into and whose
 * messages are passed to a callback on the main queue. An allocation counter confirms that posting
 * from the render thread makes no heap allocations, including the posts that find the ring full
 * and are dropped and counted. Direct RealtimeRing tests check that capacities are rounded to
 * powers of two and that two concurrent producers each keep their own order.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>
#include <vector>

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/RealtimeMailbox.h"
#include "tests/support/alloc/AllocationCounter.h"

namespace {

// received is touched only by mailbox callbacks, which run on the test thread inside runPending.
struct Mailbox : ::testing::Test {
    vx::FakeClock clock;
    vx::MainQueue queue{clock};
    vx::MainQueue::Installer installed{queue};
    std::vector<vx::RealtimeMessage> received;
};

// Confirms that the counter sees both new and malloc, so a zero count later means no allocation
// rather than a counter that saw nothing.
TEST_F(Mailbox, CounterSeesAllocations) {
    vx::test::AllocationScope count;
    auto* p = new int(3);
    void* q = std::malloc(16);
    asm volatile("" : : "g"(p), "g"(q) : "memory");  // keep the compiler from eliding the pair
    EXPECT_EQ(count.count(), 2u);
    delete p;
    std::free(q);
}

TEST_F(Mailbox, PostFromTheRenderThreadAllocatesNothing) {
    vx::RealtimeMailbox box(64, [&](const vx::RealtimeMessage& m) { received.push_back(m); });
    // Starts at 1 so the check fails if the render thread never stores its count.
    size_t counted = 1;
    std::thread render([&] {
        vx::test::AllocationScope count;
        for (int i = 0; i < 1000; ++i) {
            vx::RealtimeMessage m;
            m.kind = 1;
            m.values[0] = i;
            box.post(m);  // most of these find the ring full: the full path must not allocate either
        }
        counted = count.count();
    });
    render.join();
    EXPECT_EQ(counted, 0u);
    queue.runPending();
    // Nothing drains during the posts, so the first 64 of the 1000 are kept and the other 936 are
    // dropped.
    ASSERT_EQ(received.size(), 64u);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(received[i].values[0], i);
    EXPECT_EQ(box.dropped(), 1000u - 64u);
}

TEST_F(Mailbox, MessagesArriveInOrderOnlyWhenTheMainQueueRuns) {
    vx::RealtimeMailbox box(8, [&](const vx::RealtimeMessage& m) {
        EXPECT_TRUE(queue.isCurrentThread());
        received.push_back(m);
    });
    // A request of 8 is already a power of two and is kept as is.
    EXPECT_EQ(box.capacity(), 8u);
    std::thread render([&] {
        for (int i = 0; i < 5; ++i) {
            vx::RealtimeMessage m;
            m.kind = 7;
            m.values[5] = i;
            m.number = i * 0.5;
            m.hostTime = 1000 + i;
            EXPECT_TRUE(box.post(m));
        }
    });
    render.join();
    EXPECT_TRUE(received.empty());
    queue.runPending();
    ASSERT_EQ(received.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(received[i].kind, 7);
        EXPECT_EQ(received[i].values[5], i);
        EXPECT_EQ(received[i].number, i * 0.5);
        EXPECT_EQ(received[i].hostTime, 1000u + i);
    }
    // The ring is reusable once drained, across the wrap-around.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 8; ++i) EXPECT_TRUE(box.post(vx::RealtimeMessage{}));
        // A ninth post fails because the ring holds 8 until pumped; three rounds move the indices
        // past the capacity and wrap them.
        EXPECT_FALSE(box.post(vx::RealtimeMessage{}));
        queue.runPending();
    }
    // The 5 earlier messages plus 3 rounds of 8.
    EXPECT_EQ(received.size(), 5u + 24u);
}

TEST_F(Mailbox, DestroyedMailboxDeliversNothing) {
    int calls = 0;
    {
        vx::RealtimeMailbox box(4, [&](const vx::RealtimeMessage&) { ++calls; });
        // The message is queued, then the mailbox is destroyed before the pump, so the callback
        // must never run.
        box.post(vx::RealtimeMessage{});
    }
    queue.runPending();
    EXPECT_EQ(calls, 0);
}

TEST(RealtimeRing, CapacityIsAPowerOfTwo) {
    // Requests round up to the next power of two with a minimum of 2: 0 gives 2, 100 gives 128,
    // and 256 stays 256.
    EXPECT_EQ(vx::RealtimeRing(0).capacity(), 2u);
    EXPECT_EQ(vx::RealtimeRing(100).capacity(), 128u);
    EXPECT_EQ(vx::RealtimeRing(256).capacity(), 256u);
}

TEST(RealtimeRing, TwoProducersKeepTheirOwnOrder) {
    vx::RealtimeRing ring(1024);
    constexpr int kEach = 20000;
    auto produce = [&](int who) {
        for (int i = 0; i < kEach;) {
            vx::RealtimeMessage m;
            m.kind = who;
            m.values[0] = i;
            if (ring.tryPush(m))
                ++i;
            else
                std::this_thread::yield();
        }
    };
    std::thread a(produce, 0), b(produce, 1);
    int next[2] = {0, 0};
    int total = 0;
    vx::RealtimeMessage m;
    // The test thread pops until all 40,000 messages arrive; next[kind] checks each producer's
    // order, while the interleaving between the two producers is free.
    while (total < 2 * kEach) {
        if (!ring.tryPop(m)) continue;
        ASSERT_EQ(m.values[0], next[m.kind]);
        ++next[m.kind];
        ++total;
    }
    a.join();
    b.join();
    // Once both producers are done, nothing extra is left in the ring.
    EXPECT_FALSE(ring.tryPop(m));
}

}  // namespace
