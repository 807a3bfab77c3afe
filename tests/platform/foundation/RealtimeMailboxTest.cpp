#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>
#include <vector>

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/RealtimeMailbox.h"

// Allocation counter: every operator new and every malloc/calloc/realloc from this program's own
// code (linked with --wrap) counts while the calling thread has counting switched on.
namespace {
thread_local bool countingThisThread = false;
std::atomic<long> allocations{0};
void noteAllocation() {
    if (countingThisThread) allocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

extern "C" {
void* __real_malloc(size_t);
void* __real_calloc(size_t, size_t);
void* __real_realloc(void*, size_t);
void* __wrap_malloc(size_t n) {
    noteAllocation();
    return __real_malloc(n);
}
void* __wrap_calloc(size_t n, size_t s) {
    noteAllocation();
    return __real_calloc(n, s);
}
void* __wrap_realloc(void* p, size_t n) {
    noteAllocation();
    return __real_realloc(p, n);
}
}

// The replacements below pair operator new with free() on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t n) {
    noteAllocation();
    if (void* p = __real_malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n) { return operator new(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
    noteAllocation();
    return __real_malloc(n ? n : 1);
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return operator new(n, std::nothrow); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace {

struct Mailbox : ::testing::Test {
    vx::FakeClock clock;
    vx::MainQueue queue{clock};
    vx::MainQueue::Installer installed{queue};
    std::vector<vx::RealtimeMessage> received;
};

TEST_F(Mailbox, CounterSeesAllocations) {
    countingThisThread = true;
    long before = allocations.load();
    auto* p = new int(3);
    void* q = std::malloc(16);
    asm volatile("" : : "g"(p), "g"(q) : "memory");  // keep the compiler from eliding the pair
    countingThisThread = false;
    EXPECT_EQ(allocations.load() - before, 2);
    delete p;
    std::free(q);
}

TEST_F(Mailbox, PostFromTheRenderThreadAllocatesNothing) {
    vx::RealtimeMailbox box(64, [&](const vx::RealtimeMessage& m) { received.push_back(m); });
    long counted = -1;
    std::thread render([&] {
        countingThisThread = true;
        long before = allocations.load();
        for (int i = 0; i < 1000; ++i) {
            vx::RealtimeMessage m;
            m.kind = 1;
            m.values[0] = i;
            box.post(m);  // most of these find the ring full: the full path must not allocate either
        }
        counted = allocations.load() - before;
        countingThisThread = false;
    });
    render.join();
    EXPECT_EQ(counted, 0);
    queue.runPending();
    ASSERT_EQ(received.size(), 64u);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(received[i].values[0], i);
    EXPECT_EQ(box.dropped(), 1000u - 64u);
}

TEST_F(Mailbox, MessagesArriveInOrderOnlyWhenTheMainQueueRuns) {
    vx::RealtimeMailbox box(8, [&](const vx::RealtimeMessage& m) {
        EXPECT_TRUE(queue.isCurrentThread());
        received.push_back(m);
    });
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
        EXPECT_FALSE(box.post(vx::RealtimeMessage{}));
        queue.runPending();
    }
    EXPECT_EQ(received.size(), 5u + 24u);
}

TEST_F(Mailbox, DestroyedMailboxDeliversNothing) {
    int calls = 0;
    {
        vx::RealtimeMailbox box(4, [&](const vx::RealtimeMessage&) { ++calls; });
        box.post(vx::RealtimeMessage{});
    }
    queue.runPending();
    EXPECT_EQ(calls, 0);
}

TEST(RealtimeRing, CapacityIsAPowerOfTwo) {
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
    while (total < 2 * kEach) {
        if (!ring.tryPop(m)) continue;
        ASSERT_EQ(m.values[0], next[m.kind]);
        ++next[m.kind];
        ++total;
    }
    a.join();
    b.join();
    EXPECT_FALSE(ring.tryPop(m));
}

}  // namespace
