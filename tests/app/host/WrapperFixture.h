#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "HostFakes.h"
#include "app/host/VstiWrapper.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/MainQueue.h"

// A wrapper around a FakeInstrument at 44,100 Hz with a settable clock and a pumped main queue.
struct WrapperFixture : ::testing::Test {
    static constexpr float kRate = 44100.0f;
    static constexpr uint64_t kT0 = 1'000'000'000'000;

    vx::FakeClock queueClock;
    vx::MainQueue queue{queueClock};
    vx::MainQueue::Installer installed{queue};
    FakeInstrument* fake = nullptr;
    std::unique_ptr<VstiWrapper> wrapper;
    std::vector<float> left = std::vector<float>(8192, 1.0f), right = std::vector<float>(8192, 1.0f);
    float* outs[2] = {left.data(), right.data()};
    uint64_t sliceTime = kT0;

    WrapperFixture() {
        TestClock::now = kT0;
        auto instrument = std::make_unique<FakeInstrument>();
        fake = instrument.get();
        wrapper = std::make_unique<VstiWrapper>(kRate, std::move(instrument));
        wrapper->setHostClock(&TestClock::read);
        wrapper->setAudioRunning(true);
    }

    static uint64_t framesToNanos(uint32_t frames) { return uint64_t(double(frames) * 1e9 / double(kRate)); }

    // One slice at the running slice time; the time then advances by the slice.
    void render(uint32_t frames, AudioIO* io = nullptr) {
        wrapper->process(io, sliceTime, nullptr, outs, frames);
        sliceTime += framesToNanos(frames);
    }
    bool sendAt(uint64_t t, std::vector<uint8_t> bytes) { return wrapper->enqueueMidiAtTime(t, bytes); }
};
