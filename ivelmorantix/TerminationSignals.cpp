/*
 * Turns SIGTERM and SIGINT into calls of a callback on a dedicated thread. The constructor blocks
 * both signals in the calling thread, so threads created later inherit the mask, and then starts a
 * waiter that takes them with sigwait.
 */
#include "ivelmorantix/TerminationSignals.h"

#include <signal.h>

#include <mutex>

namespace {

sigset_t terminationSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

std::mutex handlerMutex;

}  // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal)) {
    const sigset_t set = terminationSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    waiter_ = std::thread([this] { wait(); });
}

TerminationSignals::~TerminationSignals() {
    stopping_.store(true);
    // stopping_ is set first so the waiter, woken by this SIGTERM, returns instead of calling the
    // handler; join then waits for it to finish.
    pthread_kill(waiter_.native_handle(), SIGTERM);
    waiter_.join();
}

void TerminationSignals::setHandler(std::function<void(int)> onSignal) {
    std::lock_guard<std::mutex> lock(handlerMutex);
    onSignal_ = std::move(onSignal);
}

void TerminationSignals::wait() {
    const sigset_t set = terminationSet();
    while (true) {
        int signal = 0;
        if (sigwait(&set, &signal) != 0) continue;
        if (stopping_.load()) return;
        std::lock_guard<std::mutex> lock(handlerMutex);
        if (onSignal_) onSignal_(signal);
    }
}
