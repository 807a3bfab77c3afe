// TerminationSignals: SIGTERM and SIGINT as a request to quit on the main loop. Made first in main (before
// any other thread), it blocks both signals in every thread and waits for them on a thread of its own,
// which only calls `onSignal`; the main loop then runs the app's shutdown path. No code runs inside a
// signal handler.
//
//   TerminationSignals signals([&](int) { vx::MainQueue::main().async([&] { host.requestQuit(); }); });
#pragma once

#include <pthread.h>

#include <atomic>
#include <functional>
#include <thread>

class TerminationSignals {
  public:
    explicit TerminationSignals(std::function<void(int signal)> onSignal);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Replaces the callback (called on the waiting thread).
    void setHandler(std::function<void(int signal)> onSignal);

  private:
    void wait();

    std::function<void(int)> onSignal_;
    std::atomic<bool> stopping_{false};
    std::thread waiter_;
};
