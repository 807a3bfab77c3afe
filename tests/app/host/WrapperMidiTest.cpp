// MIDI scheduling of the engine host wrapper: time-stamped messages fall due in the slice where their
// stamp plus the output latency lies, sample-offset messages count down across slices, and the
// real-time rulings (bounded queues with counted drops, stale messages dropped while audio is stopped).
#include <thread>

#include "WrapperFixture.h"
#include "platform/foundation/HostTime.h"

namespace {

using Wrapper = WrapperFixture;
constexpr uint32_t kSlice = 512;
const uint64_t kSliceNanos = WrapperFixture::framesToNanos(kSlice);  // 11,609,977 ns

struct ScheduleCase {
    const char* name;
    int64_t stampFromFirstSlice;  // ns; the stamp relative to the first slice's host time
    uint64_t latency;             // ns the output reports
    int expectedSlice;
};

TEST_F(Wrapper, ATimeStampedMessageIsDeliveredInTheSliceWhereStampPlusLatencyFalls) {
    const ScheduleCase cases[] = {
        {"now, no latency", 0, 0, 0},
        {"last nanosecond of slice 0", int64_t(kSliceNanos) - 30'000, 0, 0},
        {"just into slice 1", int64_t(kSliceNanos) + 30'000, 0, 1},
        {"two buffers of latency", 0, 2 * kSliceNanos + 1'000, 2},
        {"latency of 512 frames at 44.1 kHz (23,219,954 ns)", 1'000, 23'219'954, 2},
        {"stamp plus latency before the slice: late, at once", -5'000'000'000, 23'219'954, 0},
        {"stamp late in slice 3, one slice of latency", int64_t(4 * kSliceNanos) - 1'000, kSliceNanos, 4},
    };
    for (const ScheduleCase& c : cases) {
        SCOPED_TRACE(c.name);
        fake->received.clear();
        fake->renders = 0;
        LatencyIO io(c.latency);
        const uint64_t first = sliceTime;
        ASSERT_TRUE(sendAt(uint64_t(int64_t(first) + c.stampFromFirstSlice), {0x90, 60, 100}));
        for (int s = 0; s < 8; ++s) render(kSlice, &io);
        ASSERT_EQ(fake->received.size(), 1u);
        EXPECT_EQ(fake->received[0].slice, c.expectedSlice);
        EXPECT_EQ(fake->received[0].deltaFrames, 0);  // at the start of its slice
        EXPECT_EQ(fake->received[0].bytes, (std::vector<uint8_t>{0x90, 60, 100, 0}));
    }
}

TEST_F(Wrapper, AFarFutureStampWaitsInsteadOfWrappingRoundToNow) {
    LatencyIO io(23'219'954);
    ASSERT_TRUE(sendAt(UINT64_MAX - 1'000, {0x90, 60, 100}));
    wrapper->setAudioRunning(false);
    ASSERT_TRUE(sendAt(0, {0x90, 61, 100}));  // the stale rule keeps the far-future one too
    wrapper->setAudioRunning(true);
    for (int s = 0; s < 4; ++s) render(kSlice, &io);
    ASSERT_EQ(fake->received.size(), 1u);
    EXPECT_EQ(fake->received[0].bytes[1], 61);
    EXPECT_EQ(wrapper->timeQueueSize(), 1u);
}

TEST_F(Wrapper, TimeStampZeroMeansNow) {
    TestClock::now = kT0 + 3 * kSliceNanos + 10;  // the clock is in slice 3
    ASSERT_TRUE(sendAt(0, {0x80, 60, 0}));
    for (int s = 0; s < 6; ++s) render(kSlice);
    ASSERT_EQ(fake->received.size(), 1u);
    EXPECT_EQ(fake->received[0].slice, 3);
}

TEST_F(Wrapper, EqualTimeStampsKeepArrivalOrderAlsoWhenInsertedBeforeLaterEntries) {
    const uint64_t later = kT0 + 5 * kSliceNanos;
    ASSERT_TRUE(sendAt(later, {0x90, 70, 1}));
    ASSERT_TRUE(sendAt(kT0 + 10, {0x90, 61, 1}));  // inserted before the later one
    ASSERT_TRUE(sendAt(kT0 + 10, {0x90, 62, 1}));  // same stamp: after 61
    ASSERT_TRUE(sendAt(kT0, {0x90, 60, 1}));       // earliest
    ASSERT_TRUE(sendAt(later, {0x90, 71, 1}));     // same stamp as 70: after it
    render(8 * kSlice);                            // cut into 2048-frame slices
    std::vector<int> keys;
    for (const auto& m : fake->received) keys.push_back(m.bytes[1]);
    EXPECT_EQ(keys, (std::vector<int>{60, 61, 62, 70, 71}));
}

TEST_F(Wrapper, OffsetMessagesCountDownAcrossSlicesAndComeFirst) {
    ASSERT_TRUE(wrapper->enqueueMidiAtOffset(600, std::vector<uint8_t>{0x90, 64, 90}));
    ASSERT_TRUE(wrapper->enqueueMidiAtOffset(100, std::vector<uint8_t>{0x90, 65, 90}));
    ASSERT_TRUE(wrapper->enqueueMidiAtOffset(1100, std::vector<uint8_t>{0x90, 66, 90}));
    ASSERT_TRUE(sendAt(kT0, {0x90, 67, 90}));
    for (int s = 0; s < 4; ++s) render(kSlice);
    ASSERT_EQ(fake->received.size(), 4u);
    // Slice 0: offset 100 at 100, then the time-stamped message at 0 (the offset queue goes first).
    EXPECT_EQ(fake->received[0].bytes[1], 65);
    EXPECT_EQ(fake->received[0].slice, 0);
    EXPECT_EQ(fake->received[0].deltaFrames, 100);
    EXPECT_EQ(fake->received[1].bytes[1], 67);
    EXPECT_EQ(fake->received[1].deltaFrames, 0);
    // 600 stays through one slice and plays in the next at 600 - 512 = 88.
    EXPECT_EQ(fake->received[2].bytes[1], 64);
    EXPECT_EQ(fake->received[2].slice, 1);
    EXPECT_EQ(fake->received[2].deltaFrames, 88);
    // 1100: 1100 - 512 - 512 = 76 in slice 2.
    EXPECT_EQ(fake->received[3].bytes[1], 66);
    EXPECT_EQ(fake->received[3].slice, 2);
    EXPECT_EQ(fake->received[3].deltaFrames, 76);
}

TEST_F(Wrapper, ANegativeOffsetPlaysInTheNextSliceInsteadOfWaitingForAWrap) {
    ASSERT_TRUE(wrapper->enqueueMidiAtOffset(-5, std::vector<uint8_t>{0x90, 64, 90}));
    render(kSlice);
    ASSERT_EQ(fake->received.size(), 1u);
    EXPECT_EQ(fake->received[0].deltaFrames, 0);
    EXPECT_EQ(wrapper->offsetQueueSize(), 0u);
}

TEST_F(Wrapper, SysExIsDroppedAtRenderTimeAndOneByteMessagesPlay) {
    ASSERT_TRUE(sendAt(kT0, {0xF0, 0x42, 0x30, 0x36, 0x01, 0xF7}));  // queued like any message
    ASSERT_TRUE(sendAt(kT0, {0xF8}));
    EXPECT_FALSE(sendAt(kT0, {}));  // empty: never queued
    EXPECT_EQ(wrapper->timeQueueSize(), 2u);
    render(kSlice);
    ASSERT_EQ(fake->received.size(), 1u);
    EXPECT_EQ(fake->received[0].bytes, (std::vector<uint8_t>{0xF8, 0, 0, 0}));
    EXPECT_EQ(wrapper->droppedTooLong(), 1u);
    EXPECT_EQ(wrapper->timeQueueSize(), 0u);
}

TEST_F(Wrapper, FullQueuesDropAndCountWhatDoesNotFit) {
    for (size_t i = 0; i < VstiWrapper::kTimeQueueCapacity; ++i) ASSERT_TRUE(sendAt(kT0 + i, {0xF8}));
    EXPECT_FALSE(sendAt(kT0, {0x90, 60, 100}));
    EXPECT_FALSE(sendAt(kT0 + 1, {0x90, 61, 100}));
    EXPECT_EQ(wrapper->droppedTimeQueueFull(), 2u);
    EXPECT_EQ(wrapper->timeQueueSize(), VstiWrapper::kTimeQueueCapacity);

    for (size_t i = 0; i < VstiWrapper::kOffsetQueueCapacity; ++i)
        ASSERT_TRUE(wrapper->enqueueMidiAtOffset(0, std::vector<uint8_t>{0xF8}));
    EXPECT_FALSE(wrapper->enqueueMidiAtOffset(0, std::vector<uint8_t>{0xF8}));
    EXPECT_EQ(wrapper->droppedOffsetQueueFull(), 1u);

    // Both full queues fall due in one slice: everything that was queued is delivered.
    render(kSlice);
    EXPECT_EQ(fake->received.size(), VstiWrapper::kTimeQueueCapacity + VstiWrapper::kOffsetQueueCapacity);
    EXPECT_TRUE(sendAt(kT0, {0x90, 60, 100}));  // room again
}

TEST_F(Wrapper, WhileStoppedStaleMessagesAreDroppedNotBurstAtTheNextStart) {
    wrapper->setAudioRunning(false);
    // Queued while stopped; the clock moves on 2 s: the next enqueue drops the stale ones.
    ASSERT_TRUE(sendAt(0, {0x90, 60, 100}));
    ASSERT_TRUE(sendAt(0, {0x80, 60, 0}));
    TestClock::now += 2'000'000'000;
    ASSERT_TRUE(sendAt(0, {0x90, 62, 100}));
    EXPECT_EQ(wrapper->timeQueueSize(), 1u);
    EXPECT_EQ(wrapper->droppedStale(), 2u);
    // A message already stale when it comes is refused.
    EXPECT_FALSE(sendAt(TestClock::now - 1'500'000'000, {0x90, 63, 100}));
    EXPECT_EQ(wrapper->droppedStale(), 3u);
    // Nothing more arrives; 5 s later audio starts: the old message is dropped, not played.
    TestClock::now += 5'000'000'000;
    wrapper->setAudioRunning(true);
    EXPECT_EQ(wrapper->droppedStale(), 4u);
    EXPECT_EQ(wrapper->timeQueueSize(), 0u);
    ASSERT_TRUE(sendAt(0, {0x90, 64, 100}));
    sliceTime = TestClock::now;
    render(kSlice);
    ASSERT_EQ(fake->received.size(), 1u);
    EXPECT_EQ(fake->received[0].bytes[1], 64);
}

TEST_F(Wrapper, AFullQueueOfStaleMessagesMakesRoomWhenTheOutputStoppedCalling) {
    // Audio counts as running but nothing renders (a device that went away).
    for (size_t i = 0; i < VstiWrapper::kTimeQueueCapacity; ++i) ASSERT_TRUE(sendAt(0, {0xF8}));
    TestClock::now += 2'000'000'000;
    EXPECT_TRUE(sendAt(0, {0x90, 60, 100}));
    EXPECT_EQ(wrapper->droppedStale(), VstiWrapper::kTimeQueueCapacity);
    EXPECT_EQ(wrapper->timeQueueSize(), 1u);
}

TEST_F(Wrapper, WhileRunningALateMessageIsPlayedNotDropped) {
    sliceTime = kT0 + 10'000'000'000;
    TestClock::now = sliceTime;
    ASSERT_TRUE(sendAt(kT0, {0x90, 60, 100}));  // 10 s late
    render(kSlice);
    ASSERT_EQ(fake->received.size(), 1u);
    EXPECT_EQ(wrapper->droppedStale(), 0u);
}

TEST_F(Wrapper, LongCallsRenderInSlicesAndOnlyTheFirstTwoChannelsArePlayed) {
    wrapper->process(nullptr, kT0, nullptr, outs, 5000);
    EXPECT_EQ(fake->sliceFrames, (std::vector<int>{2048, 2048, 904}));
    EXPECT_EQ(wrapper->largestSlice(), 2048u);
    for (uint32_t k = 0; k < 5000; ++k) {
        ASSERT_EQ(left[k], 0.25f);
        ASSERT_EQ(right[k], -0.5f);
    }
    EXPECT_EQ(left[5000], 1.0f);  // nothing beyond the call
    // Channels 3 and 4 went to the wrapper's own scratch, one after the other.
    EXPECT_NE(fake->scratch[0], left.data());
    EXPECT_EQ(fake->scratch[1], fake->scratch[0] + 904);
}

TEST(WrapperWithoutInstrument, WritesSilence) {
    vx::FakeClock clock;
    vx::MainQueue queue{clock};
    vx::MainQueue::Installer installed{queue};
    VstiWrapper wrapper(44100.0f, nullptr);
    std::vector<float> l(256, 7.0f), r(256, 7.0f);
    float* outs[2] = {l.data(), r.data()};
    wrapper.enqueueMidiAtTime(0, std::vector<uint8_t>{0x90, 60, 100});
    wrapper.process(nullptr, vx::hostTimeNow(), nullptr, outs, 256);
    for (int k = 0; k < 256; ++k) {
        ASSERT_EQ(l[size_t(k)], 0.0f);
        ASSERT_EQ(r[size_t(k)], 0.0f);
    }
    EXPECT_EQ(wrapper.timeQueueSize(), 0u);  // delivered (to nobody), not kept
}

TEST_F(Wrapper, ConcurrentSendersLoseNothingUncounted) {
    // Two senders and a render thread at once: every message is delivered or counted as dropped.
    constexpr int kPerThread = 3000;
    std::atomic<bool> done{false};
    std::thread renderer([&] {
        while (!done.load()) {
            wrapper->process(nullptr, ~uint64_t(0) >> 2, nullptr, outs, 64);  // everything is due
            std::this_thread::yield();
        }
    });
    auto sender = [&](uint8_t key) {
        for (int i = 0; i < kPerThread; ++i)
            wrapper->enqueueMidiAtTime(kT0 + uint64_t(i), std::vector<uint8_t>{0x90, key, 1});
    };
    std::thread a(sender, 1), b(sender, 2);
    a.join();
    b.join();
    done = true;
    renderer.join();
    render(64);  // what the renderer left
    render(64);
    const uint64_t delivered = fake->received.size();
    EXPECT_EQ(delivered + wrapper->droppedTimeQueueFull(), uint64_t(2 * kPerThread));
}

}  // namespace
