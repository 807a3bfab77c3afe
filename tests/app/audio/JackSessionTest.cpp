// The output and its session on a JACK dummy server: what the JACK client's watcher thread hears (a new
// period set by another client, the server going away and coming back) reaches the output only through
// the main queue, as a route change (latency refreshed) or a host change (stopped in the background,
// started again when the server is back).
#include <gtest/gtest.h>

#include "FakeAudio.h"
#include "app/audio/IPhoneAudioIO.h"
#include "platform/audio/AudioSessionNotifications.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/JackServer.h"
#include "tests/support/JackTestClients.h"
#include "tests/support/PumpUntil.h"

TEST(JackAudioSession, APeriodChangeAndALostServerReachTheOutputOnTheMainQueue) {
    JackServer server("audio-session");
    if (!server.running()) GTEST_SKIP() << "jackd cannot start here";
    vx::MainQueue queue;
    vx::MainQueue::Installer installed(queue);
    FakeListener listener;
    IPhoneAudioIO io(512, 44100.0f, vx::AudioBackend::Jack);
    io.setFailureLog(nullptr);
    io.setListener(&listener);
    ASSERT_TRUE(io.open());
    ASSERT_EQ(io.output()->backend(), vx::AudioBackend::Jack);
    io.start();
    EXPECT_EQ(io.latency(), 23'219'954u);
    int routeChanges = 0;
    vx::ObserverToken token = vx::NotificationCenter::defaultCenter().addObserver(
        AVAudioSessionRouteChangeNotification, &io.session(),
        [&](const vx::Notification&) { ++routeChanges; });

    {
        JackMidiOut other("vx-test-period");
        ASSERT_TRUE(other.ok());
        ASSERT_EQ(jack_set_buffer_size(other.client(), 256), 0);
    }
    ASSERT_TRUE(pumpUntil(queue, [&] { return io.latency() == 11'609'976u; }));
    EXPECT_EQ(routeChanges, 1);
    EXPECT_TRUE(io.isRunning());

    // In the background with no background audio: the server going away stops and deactivates the
    // output; its return starts it again.
    io.session().appHasGoneInBackground();
    server.kill();
    ASSERT_TRUE(pumpUntil(queue, [&] { return !io.isRunning(); }));
    EXPECT_FALSE(io.session().isActive());
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(pumpUntil(queue, [&] { return io.isRunning(); }));
    EXPECT_TRUE(io.session().isActive());
    io.close();
}
