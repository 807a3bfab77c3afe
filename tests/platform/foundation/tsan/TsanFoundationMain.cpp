// Threaded use of the foundation under ThreadSanitizer: render-thread mailbox posts, async
// notifications from other threads, observers going away during posts, background work handing
// results to the main queue. Exits non-zero on a wrong result; ThreadSanitizer fails it on a race.
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/foundation/BackgroundQueue.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RealtimeMailbox.h"
#include "tests/support/PlainCheck.h"

namespace {

// The render thread and a MIDI thread post through one mailbox while the main queue runs.
void mailboxUnderLoad() {
    vx::MainQueue queue;
    vx::MainQueue::Installer installed(queue);
    constexpr int kEach = 20000;
    int next[2] = {0, 0};
    bool ordered = true;
    vx::RealtimeMailbox box(256, [&](const vx::RealtimeMessage& m) {
        if (m.values[0] != next[m.kind]) ordered = false;
        ++next[m.kind];
        if (next[0] == kEach && next[1] == kEach) queue.stop();
    });
    auto produce = [&](int who) {
        for (int i = 0; i < kEach;) {
            vx::RealtimeMessage m;
            m.kind = who;
            m.values[0] = i;
            if (box.post(m))
                ++i;
            else
                std::this_thread::yield();  // a real render thread drops instead
        }
    };
    std::thread render(produce, 0), midi(produce, 1);
    queue.run();
    render.join();
    midi.join();
    check(ordered, "mailbox keeps each producer's order");
    check(next[0] == kEach && next[1] == kEach, "mailbox delivers every message");
}

// Two threads post notifications asynchronously; an observer is dropped and re-added meanwhile.
void asyncNotifications() {
    vx::MainQueue queue;
    vx::MainQueue::Installer installed(queue);
    vx::NotificationCenter center;
    constexpr int kEach = 5000;
    int last[2] = {-1, -1};
    int seen = 0;
    bool ordered = true;
    auto counter = center.addObserver("Tick", nullptr, [&](const vx::Notification& n) {
        int who = n.userInfo.getInt("who");
        int i = n.userInfo.getInt("i");
        if (i <= last[who]) ordered = false;
        last[who] = i;
        if (++seen == 2 * kEach) queue.stop();
    });
    std::atomic<bool> churn{true};
    std::thread churner([&] {
        while (churn.load()) {
            auto t = center.addObserver("Tick", nullptr, [](const vx::Notification&) {});
            std::this_thread::yield();
        }
    });
    auto poster = [&](int who) {
        for (int i = 0; i < kEach; ++i) center.postAsync("Tick", nullptr, {{"who", who}, {"i", i}});
    };
    std::thread a(poster, 0), b(poster, 1);
    queue.run();
    a.join();
    b.join();
    churn.store(false);
    churner.join();
    check(ordered, "async notifications keep each poster's order");
    check(seen == 2 * kEach, "every async notification arrives");
}

// Background work hands its results back to the main queue; timers run beside it.
void backgroundToMain() {
    vx::MainQueue queue;
    vx::MainQueue::Installer installed(queue);
    vx::BackgroundQueue background;
    std::atomic<int> done{0};
    int results = 0;
    for (int i = 0; i < 200; ++i) {
        background.async([&, i] {
            queue.async([&, i] {
                results += i;
                if (++done == 200) queue.stop();
            });
        });
    }
    int ticks = 0;
    vx::TimerRef t = queue.scheduleTimer(0.001, true, [&](vx::Timer&) { ++ticks; });
    queue.run();
    t->invalidate();
    check(results == 199 * 200 / 2, "background results reach the main queue");
}

}  // namespace

int main() {
    mailboxUnderLoad();
    asyncNotifications();
    backgroundToMain();
    std::printf("%s\n", checkFailures() ? "foundation threads: FAILED" : "foundation threads: ok");
    return checkFailures() ? 1 : 0;
}
