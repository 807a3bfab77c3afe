// Runs a main queue on the real clock until done() answers true or the time is up, for tests that wait
// on other threads (a JACK server, a device's event thread). Answers done() at the end.
//
//   ASSERT_TRUE(pumpUntil(queue, [&] { return io.isRunning(); }));
#pragma once

#include <chrono>
#include <functional>

#include "platform/foundation/MainQueue.h"

inline bool pumpUntil(vx::MainQueue& queue, const std::function<bool()>& done, double seconds = 20.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (done()) return true;
        queue.runOnce(0.02);
    }
    return done();
}
