// Records are destroyed on the main thread while the receive thread may be inside their read
// callback: destruction waits for it, and nothing reaches a record once it is gone. Clean under
// AddressSanitizer and ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <thread>

#include "MidiTestSupport.h"

using namespace vx::midi;
using namespace std::chrono_literals;

namespace {

// Sends notes (split over packets, with SysEx and clock bytes between) to an endpoint until stopped.
class Sender {
  public:
    // The thread starts in the initializer list and loops until the destructor sets stop_, so each
    // Sender keeps one endpoint busy for exactly its own lifetime.
    Sender(FakeMidiSystem& fake, MidiEndpointRef endpoint)
        : thread_([this, &fake, endpoint] {
              // One burst of four packets: the note on 0x90 0x3C 0x64 is split across the first
              // two, SysEx 0xF0 0x01 0x02 0xF7 spans the second and third, a clock 0xF8 sits
              // inside it, and the trailing 0x3E 0x64 arrive after the SysEx.
              const std::vector<FakePacket> burst = {
                  {1, {0x90}}, {2, {0x3C, 0x64, 0xF0, 0x01}}, {3, {0xF8, 0x02, 0xF7, 0x3E}}, {4, {0x64}}};
              while (!stop_.load()) fake.sendPackets(endpoint, burst);
          }) {}
    // Stops and joins before the endpoint or the fake can go away; no packet is sent after this
    // returns.
    ~Sender() {
        stop_ = true;
        thread_.join();
    }

  private:
    // Declared before thread_, so the flag is initialized before the thread that reads it starts.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class MidiDeletionTest : public ::testing::Test {
  protected:
    FakeMidiSystem fake;
    vx::UserDefaults defaults{
        freshDefaultsFile(::testing::UnitTest::GetInstance()->current_test_info()->name())};
    RecordingListener listener;
};

TEST_F(MidiDeletionTest, UnpluggingASourceWhileItsCallbackRuns) {
    MidiManager manager(fake, defaults);
    manager.setListener(&listener);
    for (int round = 0; round < 20; ++round) {
        MidiEndpointRef src = fake.addSource("Keys " + std::to_string(round), "Keys");
        fake.deliverNotifications();
        const uint32_t id = uniqueIdOf(fake, src);
        Sender sender(fake, src);
        while (listener.countFrom(id) < 5) std::this_thread::yield();
        fake.removeEndpoint(src);
        fake.deliverNotifications();  // removeSource destroys the record now
        // The sender keeps sending for another millisecond after removal, so any growth here would
        // mean a destroyed record still received.
        const size_t atRemoval = listener.countFrom(id);
        std::this_thread::sleep_for(1ms);
        EXPECT_EQ(listener.countFrom(id), atRemoval);
        listener.clear();
    }
    // All 20 removals accumulate, so clear() evidently leaves the removal list alone.
    EXPECT_EQ(listener.removed().size(), 20u);
}

// A listener that holds the receive thread inside the callback until released.
class BlockingListener : public RecordingListener {
  public:
    // Records the message, signals that the receiving thread is inside, then blocks it there until
    // release().
    void midiReceived(uint32_t id, uint64_t t, const std::vector<uint8_t>& m) override {
        RecordingListener::midiReceived(id, t, m);
        std::unique_lock<std::mutex> lock(mutex_);
        inside_ = true;
        cv_.notify_all();
        cv_.wait(lock, [&] { return released_; });
    }
    void waitUntilInside() {
        std::unique_lock<std::mutex> lock(mutex_);
        cv_.wait(lock, [&] { return inside_; });
    }
    void release() {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        cv_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool inside_ = false;
    bool released_ = false;
};

// A thread sending on the source plays the receive thread and is held inside the callback while
// another thread removes the source.
TEST_F(MidiDeletionTest, RemovalWaitsForTheRunningCallback) {
    MidiEndpointRef src = fake.addSource("Keys", "Keys");
    MidiManager manager(fake, defaults);
    BlockingListener blocking;
    manager.setListener(&blocking);
    std::thread receive([&] { fake.send(src, {0x90, 0x3C, 0x64}); });
    blocking.waitUntilInside();
    std::atomic<bool> removed{false};
    std::thread main([&] {
        manager.removeSource(src);
        removed = true;
    });
    // removeSource must still be blocked after 30 ms, because the callback has not returned yet.
    std::this_thread::sleep_for(30ms);
    EXPECT_FALSE(removed.load());
    blocking.release();
    receive.join();
    main.join();
    EXPECT_TRUE(removed.load());
    // The removed source takes no more packets, and only the first message was recorded.
    EXPECT_EQ(fake.send(src, {0x80, 0x3C, 0x00}), 0u);
    EXPECT_EQ(blocking.messages().size(), 1u);
}

TEST_F(MidiDeletionTest, DestroyingTheManagerWhileItsVirtualDestinationReceives) {
    MidiEndpointRef src = fake.addSource("Keys", "Keys");
    for (int round = 0; round < 10; ++round) {
        auto manager = std::make_unique<MidiManager>(fake, defaults);
        manager->setListener(&listener);
        fake.deliverNotifications();
        // The manager is reset while both senders still run, so the virtual destination and the
        // source are torn down under live traffic.
        Sender toDestination(fake, manager->virtualDestinationEndpoint());
        Sender toSource(fake, src);
        while (listener.count() < 10) std::this_thread::yield();
        manager.reset();
        listener.clear();
        std::this_thread::sleep_for(1ms);
        // Once the manager is gone, neither sender's bytes reach the listener.
        EXPECT_EQ(listener.count(), 0u);
    }
}

}  // namespace
