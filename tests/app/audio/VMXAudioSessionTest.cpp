/*
 * Drives the output's session through a fixture whose output is built by a factory on an in-memory
 * sink, so each test can switch the host connection and the period itself. Interruptions, host
 * connections, the app's life cycle and route changes are fed to the session directly or as
 * notifications, and the checks look at whether the output runs, whether the session is active and
 * what was posted. Device events are told on a thread of their own, and they must change nothing
 * until the fake-clocked main queue runs its pending work.
 */
#include <gtest/gtest.h>

#include <thread>

#include "FakeAudio.h"
#include "app/audio/IPhoneAudioIO.h"
#include "app/audio/VMXAudioSession.h"
#include "platform/audio/AudioSessionNotifications.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/LifeCycleNotifications.h"
#include "platform/foundation/NotificationCenter.h"

namespace {

// An output on a sink whose JACK-like host connection the test switches on and off.
struct SessionFixture : ::testing::Test {
    vx::FakeClock clock;
    // The queue runs on the fake clock, so work posted from any thread waits until a test calls
    // runPending.
    vx::MainQueue queue{clock};
    vx::MainQueue::Installer installed{queue};
    FakeListener listener;
    vx::HostTransport transport;  // what the host reports: available = connected
    // The factory runs on every open and on every reopen, so `sink` always points at the sink of
    // the current output and never at one already destroyed.
    IPhoneAudioIO io{512, 44100.0f, vx::AudioBackend::Null, [this](const vx::AudioOutputSettings& s) {
                         auto out = std::make_unique<TransportSinkRef>(s.bufferFrames, s.preferredSampleRate);
                         out->source = &transport;
                         sink = out.get();
                         return out;
                     }};
    // A reference into `io`, valid for as long as the fixture lives.
    VMXAudioSession& session = io.session();

    struct TransportSinkRef : vx::FileAudioSink {
        using FileAudioSink::FileAudioSink;
        // Returns a copy of the fixture's `transport` on each call, so setting `available` in a
        // test shows up on the next read.
        vx::HostTransport hostTransport() const noexcept override { return *source; }
        const vx::HostTransport* source = nullptr;
        // What the JACK client's watcher does: told on a thread of its own.
        void tellFromAnotherThread(vx::AudioDeviceEvent event) {
            // Joining at once keeps the event off the main thread but over before the test goes
            // on, so its effects can only come from posted work.
            std::thread watcher([this, event] { deviceEvent(event); });
            watcher.join();
        }
        // Only the frame count changes; the output's latency is left as it was until the main
        // queue handles the event.
        void setPeriod(uint32_t frames) { setFormat(sampleRate(), frames); }
    };
    TransportSinkRef* sink = nullptr;

    // Each test starts with an open output that is stopped.
    void SetUp() override {
        io.setListener(&listener);
        ASSERT_TRUE(io.open());
    }
};

TEST_F(SessionFixture, AnInterruptionStopsARunningOutputAndRestartsItAfterwards) {
    io.start();
    // Begin stops a running output and marks it interrupted; End starts it again only because it
    // was running before.
    session.sessionDidInterrupt(kAudioSessionInterruptionBegan);
    EXPECT_FALSE(io.isRunning());
    EXPECT_TRUE(io.interrupted());
    session.sessionDidInterrupt(kAudioSessionInterruptionEnded);
    EXPECT_TRUE(io.isRunning());
    EXPECT_FALSE(io.interrupted());
}

TEST_F(SessionFixture, AnInterruptionOfAStoppedOutputLeavesItStopped) {
    session.sessionDidInterrupt(kAudioSessionInterruptionBegan);
    session.sessionDidInterrupt(kAudioSessionInterruptionEnded);
    EXPECT_FALSE(io.isRunning());
    session.sessionDidInterrupt(7);  // unknown types do nothing
    EXPECT_FALSE(io.isRunning());
}

TEST_F(SessionFixture, AHostConnectingRestartsOrStartsTheOutput) {
    transport.available = true;
    io.start();
    listener.states.clear();
    // The host was already available, so a running output is stopped and started again rather than
    // left alone.
    session.audioUnitPropertyChanged(kAudioUnitPropertyInterAppConnected);
    EXPECT_TRUE(io.isRunning());
    EXPECT_EQ(listener.states, (std::vector<int>{4, 2, 3}));  // stopped and started again

    io.stop();
    // A stopped output is started on a connected host, and the session is activated with it.
    session.audioUnitPropertyChanged(kAudioUnitPropertyInterAppConnected);
    EXPECT_TRUE(io.isRunning());
    EXPECT_TRUE(session.isActive());
}

TEST_F(SessionFixture, AHostGoingAwayStopsTheOutputOnlyInTheBackground) {
    io.start();
    transport.available = false;
    // With the host gone, the output keeps playing in the foreground; it is stopped and
    // deactivated only once the app is in the background.
    session.audioUnitPropertyChanged(kAudioUnitPropertyInterAppConnected);
    EXPECT_TRUE(io.isRunning());  // in front: keeps playing

    session.appHasGoneInBackground();
    session.audioUnitPropertyChanged(kAudioUnitPropertyInterAppConnected);
    EXPECT_FALSE(io.isRunning());  // "background_audio" absent: stays stopped and inactive
    EXPECT_FALSE(session.isActive());
}

TEST_F(SessionFixture, OtherPropertiesAreIgnoredAndHostChangesAreAnnouncedOnTheMainQueue) {
    int posted = 0;
    vx::ObserverToken token = vx::NotificationCenter::defaultCenter().addObserver(
        kInterAppAudioChangedNotification, nullptr, [&](const vx::Notification&) { ++posted; });
    // A property other than the inter-app one changes nothing and posts nothing.
    session.audioUnitPropertyChanged(2013);
    io.start();
    EXPECT_TRUE(io.isRunning());
    queue.runPending();
    EXPECT_EQ(posted, 0);
    session.audioUnitPropertyChanged(kAudioUnitPropertyInterAppConnected);
    EXPECT_EQ(posted, 0);  // not synchronously
    queue.runPending();
    EXPECT_EQ(posted, 1);
}

TEST_F(SessionFixture, AHostChangeToldOnAnotherThreadTakesEffectOnlyWhenTheMainQueueRuns) {
    int posted = 0;
    vx::ObserverToken token = vx::NotificationCenter::defaultCenter().addObserver(
        kInterAppAudioChangedNotification, nullptr, [&](const vx::Notification&) { ++posted; });
    io.start();
    session.appHasGoneInBackground();
    // The transport still reports no host, so once the event is handled in the background the
    // output stops.
    sink->tellFromAnotherThread(vx::AudioDeviceEvent::HostConnectionChanged);  // the host went away
    EXPECT_TRUE(io.isRunning());
    EXPECT_TRUE(session.isActive());
    // The first run applies the change; the notification is posted from that run and reaches
    // observers only on the second.
    queue.runPending();
    EXPECT_FALSE(io.isRunning());
    EXPECT_FALSE(session.isActive());
    queue.runPending();
    EXPECT_EQ(posted, 1);
}

TEST_F(SessionFixture, APeriodChangeIsARouteChangeOfThisSessionThatRefreshesTheLatency) {
    const void* changedSession = nullptr;
    int reason = -1;
    vx::ObserverToken token = vx::NotificationCenter::defaultCenter().addObserver(
        AVAudioSessionRouteChangeNotification, nullptr, [&](const vx::Notification& n) {
            changedSession = n.object;
            reason = n.userInfo.getInt(AVAudioSessionRouteChangeReasonKey, -1);
        });
    io.start();
    // 512 / 44,100 s is 11,609,977.3 ns, truncated to 11,609,977 and doubled.
    ASSERT_EQ(io.latency(), 23'219'954u);
    sink->setPeriod(256);  // another JACK client set the server's period
    sink->tellFromAnotherThread(vx::AudioDeviceEvent::PeriodChanged);
    // The sink's new period is set, but the output's latency is still the old one until the main
    // queue runs.
    EXPECT_EQ(io.latency(), 23'219'954u);
    queue.runPending();
    EXPECT_EQ(changedSession, &session);
    EXPECT_EQ(reason, AVAudioSessionRouteChangeReasonRouteConfigurationChange);
    EXPECT_EQ(io.latency(), 11'609'976u);  // 256 / 44,100 s, truncated to 5,804,988 ns, doubled
    EXPECT_TRUE(io.isRunning());
}

TEST_F(SessionFixture, EventsOfADeviceClosedSinceAreDropped) {
    io.start();
    session.appHasGoneInBackground();
    transport.available = false;
    sink->tellFromAnotherThread(vx::AudioDeviceEvent::HostConnectionChanged);
    // The reopen replaces the sink, so the posted event belongs to the old device and is ignored
    // even though the transport still reports no host.
    io.setBufferSize(256);  // reopens: the event came from the device closed here
    queue.runPending();
    EXPECT_TRUE(io.isRunning());
    EXPECT_TRUE(session.isActive());
}

// The output lives in a `unique_ptr`, so it can be destroyed while events and a latency change are
// still pending.
TEST(AudioSessionEvents, EventsPostedBeforeTheOutputWasDestroyedDoNothing) {
    vx::FakeClock clock;
    vx::MainQueue queue{clock};
    vx::MainQueue::Installer installed{queue};
    struct Sink : vx::FileAudioSink {
        using FileAudioSink::FileAudioSink;
        void tell(vx::AudioDeviceEvent event) { deviceEvent(event); }
    };
    Sink* sink = nullptr;
    auto io = std::make_unique<IPhoneAudioIO>(512, 44100.0f, vx::AudioBackend::Null,
                                              [&](const vx::AudioOutputSettings& s) {
                                                  auto out = std::make_unique<Sink>(s.bufferFrames, 44100.0);
                                                  sink = out.get();
                                                  return out;
                                              });
    FakeListener listener;
    io->setListener(&listener);
    ASSERT_TRUE(io->open());
    io->start();
    std::thread watcher([&] {
        sink->tell(vx::AudioDeviceEvent::HostConnectionChanged);
        sink->tell(vx::AudioDeviceEvent::PeriodChanged);
    });
    watcher.join();
    io->setBufferSize(1024);  // and a latency change is posted for the listener
    ASSERT_GT(queue.pendingCount(), 0u);
    // The output is destroyed before the queue runs, so every pending item must find it gone and
    // leave the listener untouched.
    io.reset();
    listener.states.clear();
    queue.runPending();  // a freed output would be reached here (AddressSanitizer)
    EXPECT_TRUE(listener.states.empty());
}

TEST_F(SessionFixture, TheSessionFollowsTheLifeCycleAndItsOwnAudioSessionNotifications) {
    vx::NotificationCenter& center = vx::NotificationCenter::defaultCenter();
    io.start();
    // Life-cycle notifications reach the session through the default center with no direct call
    // from the test.
    center.post(UIApplicationDidEnterBackgroundNotification);
    EXPECT_FALSE(session.inForeground());
    center.post(UIApplicationWillEnterForegroundNotification);
    EXPECT_TRUE(session.inForeground());

    VMXAudioSession other;  // another session's interruption is not ours
    // The notification's object is another session, so this output keeps running.
    center.post(AVAudioSessionInterruptionNotification, &other,
                {{AVAudioSessionInterruptionTypeKey, kAudioSessionInterruptionBegan}});
    EXPECT_TRUE(io.isRunning());
    center.post(AVAudioSessionInterruptionNotification, &session,
                {{AVAudioSessionInterruptionTypeKey, kAudioSessionInterruptionBegan}});
    EXPECT_FALSE(io.isRunning());
    center.post(AVAudioSessionInterruptionNotification, &session,
                {{AVAudioSessionInterruptionTypeKey, kAudioSessionInterruptionEnded}});
    EXPECT_TRUE(io.isRunning());

    // A session that is gone hears nothing more.
    const size_t observers = center.observerCount();
    { VMXAudioSession gone; }
    // The count is back to its earlier value, so a destroyed session leaves no observer behind.
    EXPECT_EQ(center.observerCount(), observers);
}

TEST_F(SessionFixture, TheSessionFollowsTheOpenOutput) {
    // `au()` tracks the current output object across a reopen and becomes null on close.
    EXPECT_EQ(session.au(), io.output());
    EXPECT_TRUE(session.isActive());  // activated when the output object is made
    io.setBufferSize(256);            // reopens the stream
    EXPECT_EQ(session.au(), io.output());
    io.close();
    EXPECT_EQ(session.au(), nullptr);
}

TEST_F(SessionFixture, AudiobusStandInChangesOnlyItsFlagInFront) {
    io.start();
    // Only the connected flag changes; the running output is untouched and Audiobus is not
    // reported as running.
    session.audiobusConnectionChanged(true);
    EXPECT_TRUE(session.abConnected());
    session.audiobusConnectionChanged(false);
    EXPECT_FALSE(session.abConnected());
    EXPECT_TRUE(io.isRunning());
    EXPECT_FALSE(session.audiobusRunning());
}

TEST_F(SessionFixture, BackgroundAudioIsAllowedBySettingOrHostOnly) {
    // Background audio is allowed by the setting passed in, or by an available host transport; a
    // connected but idle Audiobus is not enough, and a null output gives false.
    EXPECT_FALSE(isBackgroundAudioAllowed(&io, false));
    EXPECT_TRUE(isBackgroundAudioAllowed(&io, true));
    session.audiobusConnectionChanged(true);  // connected, but Audiobus is not running
    EXPECT_FALSE(isBackgroundAudioAllowed(&io, false));
    transport.available = true;
    EXPECT_TRUE(isBackgroundAudioAllowed(&io, false));
    EXPECT_FALSE(isBackgroundAudioAllowed(nullptr, false));
}

TEST_F(SessionFixture, ARouteChangeKeepsARunningOutputRunning) {
    io.start();
    // A route change leaves the latency at 23,219,954 ns, since the period is unchanged.
    session.sessionRouteDidChange();
    EXPECT_TRUE(io.isRunning());
    EXPECT_EQ(io.latency(), 23'219'954u);
}

}  // namespace

// The names come from a static lookup: 5 and values out of range give "unknown", and a fresh
// session has no Audiobus controller and no wrapper.
TEST(AudioSessionRouteChange, ReasonNamesWithUnknownForFiveAndOutOfRange) {
    EXPECT_EQ(VMXAudioSession::rerieveRouteChangeReason(1),
              "AVAudioSessionRouteChangeReasonNewDeviceAvailable");
    EXPECT_EQ(VMXAudioSession::rerieveRouteChangeReason(8),
              "AVAudioSessionRouteChangeReasonRouteConfigurationChange");
    for (int reason : {5, 9, -1})
        EXPECT_EQ(VMXAudioSession::rerieveRouteChangeReason(reason), "unknown") << reason;
    VMXAudioSession session;
    EXPECT_EQ(session.audiobusController(), nullptr);
    EXPECT_EQ(session.auWrapper(), nullptr);
}
