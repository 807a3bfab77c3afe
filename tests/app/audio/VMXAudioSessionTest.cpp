#include <gtest/gtest.h>

#include "FakeAudio.h"
#include "app/audio/IPhoneAudioIO.h"
#include "app/audio/VMXAudioSession.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"

namespace {

// An output on a sink whose JACK-like host connection the test switches on and off.
struct SessionFixture : ::testing::Test {
    vx::FakeClock clock;
    vx::MainQueue queue{clock};
    vx::MainQueue::Installer installed{queue};
    FakeListener listener;
    vx::HostTransport transport;  // what the host reports: available = connected
    IPhoneAudioIO io{512, 44100.0f, vx::AudioBackend::Null, [this](const vx::AudioOutputSettings& s) {
                         auto out = std::make_unique<TransportSinkRef>(s.bufferFrames, s.preferredSampleRate);
                         out->source = &transport;
                         sink = out.get();
                         return out;
                     }};
    VMXAudioSession& session = io.session();

    struct TransportSinkRef : vx::FileAudioSink {
        using FileAudioSink::FileAudioSink;
        vx::HostTransport hostTransport() const noexcept override { return *source; }
        const vx::HostTransport* source = nullptr;
        void hostConnectionChangedNow() { hostConnectionChanged(); }
    };
    TransportSinkRef* sink = nullptr;

    void SetUp() override {
        io.setListener(&listener);
        ASSERT_TRUE(io.open());
    }
};

TEST_F(SessionFixture, AnInterruptionStopsARunningOutputAndRestartsItAfterwards) {
    io.start();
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
    session.audioUnitPropertyChanged(kAudioUnitPropertyInterAppConnected);
    EXPECT_TRUE(io.isRunning());
    EXPECT_EQ(listener.states, (std::vector<int>{4, 2, 3}));  // stopped and started again

    io.stop();
    session.audioUnitPropertyChanged(kAudioUnitPropertyInterAppConnected);
    EXPECT_TRUE(io.isRunning());
    EXPECT_TRUE(session.isActive());
}

TEST_F(SessionFixture, AHostGoingAwayStopsTheOutputOnlyInTheBackground) {
    io.start();
    transport.available = false;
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

TEST_F(SessionFixture, TheOutputReportingAHostChangeReachesTheSession) {
    int posted = 0;
    vx::ObserverToken token = vx::NotificationCenter::defaultCenter().addObserver(
        kInterAppAudioChangedNotification, nullptr, [&](const vx::Notification&) { ++posted; });
    io.start();
    session.appHasGoneInBackground();
    sink->hostConnectionChangedNow();  // the host went away while in the background
    EXPECT_FALSE(io.isRunning());
    queue.runPending();
    EXPECT_EQ(posted, 1);
}

TEST_F(SessionFixture, TheSessionFollowsTheOpenOutput) {
    EXPECT_EQ(session.au(), io.output());
    EXPECT_TRUE(session.isActive());  // activated when the output object is made
    io.setBufferSize(256);            // reopens the stream
    EXPECT_EQ(session.au(), io.output());
    io.close();
    EXPECT_EQ(session.au(), nullptr);
}

TEST_F(SessionFixture, AudiobusStandInChangesOnlyItsFlagInFront) {
    io.start();
    session.audiobusConnectionChanged(true);
    EXPECT_TRUE(session.abConnected());
    session.audiobusConnectionChanged(false);
    EXPECT_FALSE(session.abConnected());
    EXPECT_TRUE(io.isRunning());
    EXPECT_FALSE(session.audiobusRunning());
}

TEST_F(SessionFixture, BackgroundAudioIsAllowedBySettingOrHostOnly) {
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
    session.sessionRouteDidChange();
    EXPECT_TRUE(io.isRunning());
    EXPECT_EQ(io.latency(), 23'219'954u);
}

}  // namespace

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
