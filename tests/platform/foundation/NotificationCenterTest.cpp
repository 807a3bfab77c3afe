/*
 * Tests the notification center's observer matching, token-based unregistration and delivery of
 * asynchronous posts through the main queue. The fixture installs a fake-clock main queue, so
 * postAsync deliveries wait there until a test calls runPending. An observer stays registered
 * while the token that addObserver returns is alive; once the token is destroyed, later posts,
 * whether synchronous or already queued, no longer reach it, and a queued post whose center is
 * gone is dropped as well.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"

namespace {

struct Center : ::testing::Test {
    vx::FakeClock clock;
    vx::MainQueue queue{clock};
    vx::MainQueue::Installer installed{queue};
    // Declared after the installer, the center is destroyed before the queue is uninstalled.
    vx::NotificationCenter center;
};

TEST_F(Center, PostDeliversNameSenderAndUserInfoToMatchingObservers) {
    int sender = 0, otherSender = 0;
    std::vector<std::string> log;
    // An empty name or a null sender matches anything: this observer takes "A" from any sender,
    // bySender takes "A" only from &sender, and all takes every name.
    auto byName = center.addObserver("A", nullptr, [&](const vx::Notification& n) {
        log.push_back("name:" + n.name + ":" + std::to_string(n.userInfo.getInt("part", -1)));
    });
    auto bySender =
        center.addObserver("A", &sender, [&](const vx::Notification&) { log.push_back("sender"); });
    auto all =
        center.addObserver("", nullptr, [&](const vx::Notification& n) { log.push_back("all:" + n.name); });
    center.post("A", &sender, {{"part", 3}});
    center.post("A", &otherSender, {});
    center.post("B");
    // Observers are called in the order they registered; the second post skips "sender" because
    // its sender differs, and getInt falls back to -1 when "part" is absent.
    EXPECT_EQ(log, (std::vector<std::string>{"name:A:3", "sender", "all:A", "name:A:-1", "all:A", "all:B"}));
}

TEST_F(Center, DestroyedTokenUnregisters) {
    int calls = 0;
    {
        auto token = center.addObserver("A", nullptr, [&](const vx::Notification&) { ++calls; });
        center.post("A");
        EXPECT_EQ(center.observerCount(), 1u);
    }
    center.post("A");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(center.observerCount(), 0u);
}

TEST_F(Center, ObserverMayRemoveItselfAndOthersDuringAPost) {
    int firstCalls = 0, secondCalls = 0;
    // Declared before the first observer so that its callback can capture and reset it.
    vx::ObserverToken second;
    vx::ObserverToken first = center.addObserver("A", nullptr, [&](const vx::Notification&) {
        ++firstCalls;
        // An observer may drop its own token during delivery; the second post then finds no
        // observers.
        first.reset();
        second.reset();
    });
    second = center.addObserver("A", nullptr, [&](const vx::Notification&) { ++secondCalls; });
    center.post("A");
    center.post("A");
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);  // unregistered before its turn came
}

TEST_F(Center, AsyncPostArrivesOnlyWhenTheMainQueueRuns) {
    int calls = 0;
    auto token = center.addObserver("A", nullptr, [&](const vx::Notification&) { ++calls; });
    center.postAsync("A");
    EXPECT_EQ(calls, 0);
    queue.runPending();
    EXPECT_EQ(calls, 1);
}

TEST_F(Center, NotificationsFromAnotherThreadArriveOnTheMainQueueInOrder) {
    std::vector<int> seen;
    std::vector<bool> onMain;
    auto token = center.addObserver("Tick", nullptr, [&](const vx::Notification& n) {
        seen.push_back(n.userInfo.getInt("i"));
        // Records whether delivery ran on the main queue's thread, even though every post comes
        // from the poster thread.
        onMain.push_back(queue.isCurrentThread());
    });
    constexpr int kCount = 500;
    std::thread poster([&] {
        for (int i = 0; i < kCount; ++i) center.postAsync("Tick", nullptr, {{"i", i}});
    });
    poster.join();
    // After the join all 500 posts are queued, but none is delivered before the pump.
    EXPECT_TRUE(seen.empty());
    queue.runPending();
    ASSERT_EQ(seen.size(), static_cast<size_t>(kCount));
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(seen[i], i);
    for (bool b : onMain) EXPECT_TRUE(b);
}

TEST_F(Center, AsyncPostToADestroyedObserverIsDropped) {
    int calls = 0;
    {
        auto token = center.addObserver("A", nullptr, [&](const vx::Notification&) { ++calls; });
        // The post is queued while the token still lives; registration is checked again at
        // delivery time, so the removed observer gets nothing.
        center.postAsync("A");
    }
    queue.runPending();
    EXPECT_EQ(calls, 0);
}

TEST_F(Center, AsyncPostOfADestroyedCenterIsDropped) {
    int calls = 0;
    auto doomed = std::make_unique<vx::NotificationCenter>();
    {
        auto token = doomed->addObserver("A", nullptr, [&](const vx::Notification&) { ++calls; });
        doomed->postAsync("A");
    }
    // The center itself is gone before the pump, and its queued delivery must then reach no one.
    doomed.reset();
    queue.runPending();
    EXPECT_EQ(calls, 0);
}

}  // namespace
