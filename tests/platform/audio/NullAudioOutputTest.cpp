#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>
#include <thread>

#include "RenderRecorder.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/foundation/HostTime.h"
#include "tests/support/alloc/AllocationCounter.h"

namespace vx {
namespace {

using namespace std::chrono_literals;
using test::RenderRecorder;

TEST(NullAudioOutput, CallsTheCallbackAtTheBuffersPaceWithTheConfiguredSize) {
    std::ostringstream log;
    NullAudioOutput out(256, 44100.0, "test", &log);
    RenderRecorder rec;
    out.setRenderCallback(&RenderRecorder::render, &rec);
    const uint64_t t0 = hostTimeNow();
    ASSERT_TRUE(out.start());
    std::this_thread::sleep_for(300ms);
    out.stop();
    const double elapsed = hostTimeToSeconds(hostTimeNow() - t0);

    const size_t calls = rec.callCount();
    const double period = 256.0 / 44100.0;
    // Deadlines are absolute, so a late wake-up is made up for: the count follows the clock.
    EXPECT_GE(static_cast<double>(calls), elapsed / period * 0.8 - 2);
    EXPECT_LE(static_cast<double>(calls), elapsed / period + 2);
    for (size_t i = 0; i < calls; ++i) ASSERT_EQ(rec.frames[i], 256u) << "call " << i;
    // Each buffer is stamped one buffer duration after the one before, without drift.
    for (size_t i = 1; i < calls; ++i)
        ASSERT_NEAR(static_cast<double>(rec.hostTimes[i] - rec.hostTimes[0]), i * period * 1e9, 1.0)
            << "call " << i;
}

TEST(NullAudioOutput, ALongStallIsNotMadeUpInABurst) {
    struct Stall {
        std::atomic<int> calls{0};
        std::atomic<uint64_t> stallEnd{0};
        std::atomic<int> lateAfterStall{0};  // buffers due well before the stall ended, rendered after it
        static void render(void* ctx, float* out, uint32_t frames, uint64_t due) {
            auto* self = static_cast<Stall*>(ctx);
            for (uint32_t k = 0; k < 2 * frames; ++k) out[k] = 0.0f;
            const int n = self->calls.fetch_add(1);
            if (n == 2) {
                std::this_thread::sleep_for(300ms);
                self->stallEnd = hostTimeNow();
            } else if (n > 2 && due + 50'000'000 < self->stallEnd) {
                self->lateAfterStall.fetch_add(1);
            }
        }
    } stall;
    NullAudioOutput out(256, 44100.0, "", nullptr);
    out.setRenderCallback(&Stall::render, &stall);
    out.start();
    while (stall.calls.load() < 10) std::this_thread::sleep_for(5ms);
    out.stop();
    EXPECT_EQ(stall.lateAfterStall.load(), 0);
}

TEST(NullAudioOutput, StopEndsTheCallsAndStartResumesThem) {
    NullAudioOutput out(128, 48000.0, "test", nullptr);
    RenderRecorder rec;
    out.setRenderCallback(&RenderRecorder::render, &rec);
    EXPECT_FALSE(out.isRunning());
    ASSERT_TRUE(out.start());
    EXPECT_TRUE(out.isRunning());
    EXPECT_TRUE(out.start());  // a second start changes nothing
    std::this_thread::sleep_for(30ms);
    out.stop();
    EXPECT_FALSE(out.isRunning());
    const size_t afterStop = rec.callCount();
    EXPECT_GT(afterStop, 0u);
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(rec.callCount(), afterStop);

    ASSERT_TRUE(out.start());
    std::this_thread::sleep_for(30ms);
    out.stop();
    EXPECT_GT(rec.callCount(), afterStop);
    out.stop();  // stopping twice is harmless
}

TEST(NullAudioOutput, SaysOnceThatThereIsNoAudioOutput) {
    std::ostringstream log;
    NullAudioOutput out(64, 44100.0, "no device", &log);
    EXPECT_EQ(log.str(), "");  // said when it starts, not when it is made
    out.start();
    out.stop();
    out.start();
    out.stop();
    EXPECT_EQ(std::ranges::count(log.str(), '\n'), 1);
    EXPECT_NE(log.str().find("no audio output"), std::string::npos);
    EXPECT_NE(log.str().find("no device"), std::string::npos);
}

TEST(NullAudioOutput, ReportsItsFormatAndClampsTheBufferSize) {
    NullAudioOutput out(0, 48000.0, "", nullptr);
    EXPECT_EQ(out.bufferFrames(), kMinAudioBufferFrames);
    EXPECT_EQ(out.sampleRate(), 48000.0);
    EXPECT_EQ(out.backend(), AudioBackend::Null);
    NullAudioOutput huge(1u << 30, 44100.0, "", nullptr);
    EXPECT_EQ(huge.bufferFrames(), kMaxAudioBufferFrames);
}

TEST(NullAudioOutput, RenderPathAllocatesNothing) {
    NullAudioOutput out(64, 44100.0, "", nullptr);
    RenderRecorder rec;
    rec.watchAllocations = true;
    out.setRenderCallback(&RenderRecorder::render, &rec);
    test::resetWatchedAllocations();
    out.start();
    std::this_thread::sleep_for(100ms);
    out.stop();
    EXPECT_GT(rec.callCount(), 10u);
    EXPECT_EQ(test::watchedAllocations(), 0u);
}

TEST(NullAudioOutput, TheAllocationCounterSeesAnAllocatingCallback) {
    NullAudioOutput out(64, 44100.0, "", nullptr);
    static std::atomic<int> calls{0};
    calls = 0;
    out.setRenderCallback(
        [](void*, float* buffer, uint32_t frames, uint64_t) {
            test::watchThisThreadAllocations();
            if (calls.fetch_add(1) == 1) delete new std::vector<int>(3);
            for (uint32_t k = 0; k < 2 * frames; ++k) buffer[k] = 0.0f;
        },
        nullptr);
    test::resetWatchedAllocations();
    out.start();
    while (calls.load() < 3) std::this_thread::sleep_for(1ms);
    out.stop();
    EXPECT_GE(test::watchedAllocations(), 1u);
}

TEST(NullAudioOutput, CpuLoadIsMeasuredWhileRendering) {
    NullAudioOutput out(64, 44100.0, "", nullptr);
    EXPECT_EQ(out.cpuLoad(), 0.0f);
    EXPECT_EQ(out.maxCpuLoad(), 0.0f);
    RenderRecorder rec;
    out.setRenderCallback(&RenderRecorder::render, &rec);
    out.start();
    std::this_thread::sleep_for(50ms);
    out.stop();
    EXPECT_GT(out.maxCpuLoad(), 0.0f);
    EXPECT_GE(out.maxCpuLoad(), out.cpuLoad());
}

}  // namespace
}  // namespace vx
