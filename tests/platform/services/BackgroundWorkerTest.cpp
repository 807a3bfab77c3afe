/*
 * These tests cover BackgroundWorker. Jobs handed to post run one after another, in posting order,
 * on a thread other than the caller's, and drain returns once they have run. Destroying the worker
 * waits for the job in progress and drops the ones still queued. A job may also destroy the worker
 * that runs it by dropping the last reference to its owner.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/services/BackgroundWorker.h"

using namespace vx;

TEST(BackgroundWorker, RunsJobsInOrderOffTheCallingThread) {
    BackgroundWorker worker;
    std::vector<int> order;
    std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> offThread{true};
    for (int i = 0; i < 5; ++i)
        worker.post([&, i] {
            // Any job that finds itself on the posting thread clears the flag, so one such job
            // fails the test.
            if (std::this_thread::get_id() == caller) offThread = false;
            order.push_back(i);
        });
    worker.drain();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(offThread);
}

TEST(BackgroundWorker, DestructionDropsWaitingJobsAndSurvivesBeingDestroyedByAJob) {
    std::atomic<int> ran{0};
    std::atomic<bool> started{false};
    {
        BackgroundWorker worker;
        worker.post([&] {
            started = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ++ran;
        });
        // The ten quick jobs queue behind the sleeping one. Leaving the block while it sleeps
        // destroys the worker with all ten still waiting.
        for (int i = 0; i < 10; ++i) worker.post([&] { ++ran; });
        while (!started) std::this_thread::yield();
    }
    EXPECT_EQ(ran.load(), 1) << "the running job is waited for, the waiting ones are dropped";

    // An owner whose last reference is dropped by its own job.
    struct Owner {
        BackgroundWorker worker;
    };
    std::atomic<bool> done{false};
    auto owner = std::make_shared<Owner>();
    Owner* raw = owner.get();
    // The job holds the only shared_ptr to its owner, so keep.reset() destroys the Owner and its
    // worker from the worker's own thread. The test passes if the job finishes without a hang or
    // crash.
    raw->worker.post([keep = std::move(owner), &done]() mutable {
        keep.reset();
        done = true;
    });
    // Polls for about one second at most (200 × 5 ms) for the job to finish.
    for (int i = 0; i < 200 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(done);
}
