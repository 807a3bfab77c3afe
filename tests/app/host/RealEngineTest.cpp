// The environment with the real engine, made the way the app makes it: the start-up services it
// calls, a note through the time-stamped queue sounding in channels 1 and 2, the selection repair
// before the performance notification, the MIDI filter on sound-off controllers and the host tempo.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/R5EditBufferStandIns.h"
#include "app/host/AppEnvironment.h"
#include "app/host/AppStartupServices.h"
#include "app/host/HostNotifications.h"
#include "app/host/VstiWrapper.h"
#include "engine/host/CVxHost.h"
#include "engine/shell/CVXCore.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/HostTime.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/platform/audio/AllocationCounter.h"

namespace {

// The environment lives for the process, as in the app; so does the main queue it posts to.
struct RealEngine : ::testing::Test {
    static void SetUpTestSuite() {
        static vx::FakeClock clock;
        static vx::MainQueue queue(clock);
        static vx::MainQueue::Installer installed(queue);
        queue_ = &queue;
        AppEnvironment::createInstance(44100.0f);
    }
    static AppEnvironment& env() { return *AppEnvironment::sharedInstance(); }
    static inline vx::MainQueue* queue_ = nullptr;

    // Renders n slices of 512 frames from host time t; returns the RMS of each channel.
    // (The buffers are the suite's, so that rendering itself allocates nothing.)
    static std::pair<double, double> renderRms(uint64_t& t, int slices) {
        static std::vector<float> l(512), r(512);
        float* outs[2] = {l.data(), r.data()};
        double sl = 0.0, sr = 0.0;
        for (int s = 0; s < slices; ++s) {
            env().process(nullptr, t, nullptr, outs, 512);
            t += vx::secondsToHostTime(512.0 / 44100.0);
            for (int k = 0; k < 512; ++k) {
                sl += double(l[size_t(k)]) * l[size_t(k)];
                sr += double(r[size_t(k)]) * r[size_t(k)];
            }
        }
        const double n = 512.0 * slices;
        return {std::sqrt(sl / n), std::sqrt(sr / n)};
    }
};

TEST_F(RealEngine, CreatedOnceWithTheEngineAndTheStartUpServicesInOrder) {
    AppEnvironment* first = AppEnvironment::sharedInstance();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->core(), nullptr);
    EXPECT_EQ(first->host(), first->core()->host());
    EXPECT_EQ(first->core()->editor(), first->wrapper());
    EXPECT_NE(first->core()->instrument(), nullptr);
    EXPECT_EQ(vx::session_standin::AppEnvironment::core(), first->core());  // the session object's way in
    AppEnvironment::createInstance(48000.0f);
    EXPECT_EQ(AppEnvironment::sharedInstance(), first);
    EXPECT_EQ(first->sampleRate(), 44100.0f);
    auto& standIn = static_cast<RecordingStartupServices&>(AppEnvironment::standInServices());
    EXPECT_EQ(standIn.calls(),
              (std::vector<std::string>{"VMXParse::prepareInstance", "VMXParse::sharedInstance",
                                        "VMXParse::fetch", "R5EditBuffer::prepareInstance"}));
}

TEST_F(RealEngine, ANoteOnSoundsInChannelsOneAndTwo) {
    env().wrapper()->setAudioRunning(true);
    uint64_t t = vx::hostTimeNow();
    const auto [quietL, quietR] = renderRms(t, 4);
    EXPECT_LT(quietL, 1e-4);
    EXPECT_LT(quietR, 1e-4);
    env().sendMidi(t, {0x90, 60, 110});
    const auto [l, r] = renderRms(t, 40);  // ~0.46 s
    EXPECT_GT(l, 1e-3);
    EXPECT_GT(r, 1e-3);
    EXPECT_LT(l, 2.0);
    EXPECT_LT(r, 2.0);
    // The engine reported the note: "VMXHostEventMIDI" with type 0.
    std::vector<vx::Dictionary> midi;
    vx::ObserverToken token = vx::NotificationCenter::defaultCenter().addObserver(
        VMXHostEventMIDI, nullptr, [&](const vx::Notification& n) { midi.push_back(n.userInfo); });
    queue_->runPending();
    ASSERT_FALSE(midi.empty());
    EXPECT_EQ(midi[0].getInt(VMXHostEventMIDIType, -1), kHostMidiNoteOn);
    EXPECT_EQ(midi[0].getInt(VMXHostEventMIDIData1), 60);
    EXPECT_FALSE(midi[0].getBool(VMXHostEventMIDILocal, true));
}

TEST_F(RealEngine, TheRenderPathAllocatesNothingWhileDeliveringMidiAndPostingNotes) {
    env().wrapper()->setAudioRunning(true);
    uint64_t t = vx::hostTimeNow();
    env().sendMidi(t, {0x90, 64, 100});
    renderRms(t, 8);  // warm-up
    queue_->runPending();
    env().sendMidi(t, {0x90, 67, 100});
    env().sendMidi(t + 50'000'000, {0x80, 67, 0});
    env().sendMidi(t, {0xF0, 1, 2, 3, 4, 0xF7});  // dropped at render time
    env().midiFromHost(700, std::vector<uint8_t>{0x90, 71, 100});
    env().midiFromHost(100, std::vector<uint8_t>{0xB0, 123, 0});
    vx::test::resetWatchedAllocations();
    vx::test::watchThisThreadAllocations();
    renderRms(t, 16);
    vx::test::stopWatchingThisThread();
    EXPECT_EQ(vx::test::watchedAllocations(), 0u);
    EXPECT_EQ(env().wrapper()->timeQueueSize() + env().wrapper()->offsetQueueSize(), 0u);
    queue_->runPending();
}

TEST_F(RealEngine, PerformanceChangeRepairsTheSelectionBeforeItsNotification) {
    CVxHost& host = *env().host();
    queue_->runPending();
    // A factory performance in which some part plays no program.
    int unused = -1;
    for (int bank = 0; bank < 18 && unused < 0; ++bank) {
        for (int index = 0; index < CVxHost::kPerformancesPerBank && unused < 0; ++index) {
            if (!host.SelectPerformance(bank, index)) continue;
            for (int p = 1; p < CVxHost::kPartCount && unused < 0; ++p)
                if (!host.editPerformance().part(p).isUsed()) unused = p;
        }
    }
    if (unused < 0) GTEST_SKIP() << "every factory performance plays a program on every part";
    queue_->runPending();
    host.settings().currentPart = unused;
    host.settings().currentOsc = 2;
    std::vector<std::string> names;
    vx::ObserverToken token = vx::NotificationCenter::defaultCenter().addObserver(
        "", nullptr, [&](const vx::Notification& n) { names.push_back(n.name); });
    env().wrapper()->PerformanceDidChange(0, 0);
    EXPECT_EQ(host.settings().currentPart, unused);  // nothing happens before the main queue runs
    queue_->runPending();
    EXPECT_EQ(host.settings().currentPart, 0);
    EXPECT_EQ(host.settings().currentOsc, 0);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names[0], VMXHostEventPerformanceDidChange);
    for (size_t i = 1; i < names.size(); ++i)
        EXPECT_TRUE(names[i] == VMXHostCurrentPartDidChanged || names[i] == VMXHostCurrentOscDidChanged)
            << names[i];
}

TEST_F(RealEngine, TheMidiFilterSilencesSoundOffReportsUnlessLocal) {
    CVxHost& host = *env().host();
    const int before = host.GetMidiFilter(0);
    ASSERT_TRUE(host.SetMidiFilter(0, 1));
    std::vector<vx::Dictionary> midi;
    vx::ObserverToken token = vx::NotificationCenter::defaultCenter().addObserver(
        VMXHostEventMIDI, nullptr, [&](const vx::Notification& n) { midi.push_back(n.userInfo); });
    queue_->runPending();
    midi.clear();
    env().wrapper()->MidiEventProcessed(nullptr, 0xB0, 123, 0, 0, false);
    queue_->runPending();
    EXPECT_TRUE(midi.empty());
    env().wrapper()->MidiEventProcessed(nullptr, 0xB0, 123, 0, 0, true);
    queue_->runPending();
    ASSERT_EQ(midi.size(), 1u);
    EXPECT_EQ(midi[0].getInt(VMXHostEventMIDIType, -1), kHostMidiControlChange);
    host.SetMidiFilter(0, before);
}

TEST_F(RealEngine, TheInterAppHostsTempoReachesTheEngine) {
    env().hostInfo(nullptr, kAudioIOHostInfoTempo, 133.0);
    EXPECT_DOUBLE_EQ(env().host()->GetTempo(), 133.0);
    env().hostInfo(nullptr, 2, 90.0);  // other kinds are ignored
    EXPECT_DOUBLE_EQ(env().host()->GetTempo(), 133.0);
}

}  // namespace
