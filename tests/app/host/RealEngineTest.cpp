// The environment with the real engine, made the way the app makes it: the start-up services it
// calls, a note through the time-stamped queue sounding in channels 1 and 2, the selection repair
// before the performance notification, the MIDI filter on sound-off controllers and the host tempo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/R5EditBuffer.h"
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
#include "tests/support/alloc/AllocationCounter.h"

namespace {

// Remembers the start-up calls it gets, in order, as the app's services would make them.
class RecordingStartupServices : public AppStartupServices {
  public:
    void prepareBackendClient() override {
        calls.emplace_back("VMXParse::prepareInstance");
        calls.emplace_back("VMXParse::sharedInstance");
    }
    void fetchBackendResources() override { calls.emplace_back("VMXParse::fetch"); }
    void prepareEditBuffer() override { calls.emplace_back("R5EditBuffer::prepareInstance"); }
    std::vector<std::string> calls;
};

// The environment lives for the process, as in the app; so does the main queue it posts to.
struct RealEngine : ::testing::Test {
    static void SetUpTestSuite() {
        static vx::FakeClock clock;
        static vx::MainQueue queue(clock);
        static vx::MainQueue::Installer installed(queue);
        queue_ = &queue;
        AppEnvironment::createInstance(44100.0f, &services_);
    }
    static AppEnvironment& env() { return *AppEnvironment::sharedInstance(); }
    static inline vx::MainQueue* queue_ = nullptr;
    static inline RecordingStartupServices services_;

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
    EXPECT_EQ(R5EditBuffer::sharedCore(), first->core());  // the session object's way in
    RecordingStartupServices later;
    AppEnvironment::createInstance(48000.0f, &later);
    EXPECT_EQ(AppEnvironment::sharedInstance(), first);
    EXPECT_EQ(first->sampleRate(), 44100.0f);
    EXPECT_TRUE(later.calls.empty());
    EXPECT_EQ(services_.calls,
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
    const std::vector<uint8_t> fromInput{0x90, 72, 100};
    vx::test::resetWatchedAllocations();
    vx::test::watchThisThreadAllocations();
    env().midiFromInput(200, fromInput);  // the JACK input's path
    vx::test::stopWatchingThisThread();
    vx::test::watchThisThreadAllocations();
    renderRms(t, 16);
    vx::test::stopWatchingThisThread();
    EXPECT_EQ(vx::test::watchedAllocations(), 0u);
    EXPECT_EQ(env().wrapper()->timeQueueSize() + env().wrapper()->offsetQueueSize(), 0u);
    queue_->runPending();
}

// The audio output's own MIDI input (JACK) is played at its frame: the time from a note's frame to
// its first sound is the same wherever the note falls in the period (to within an engine block of
// 32 samples at 31,250 Hz, 45 frames), where the time-stamped queue would start every note at the
// start of a later period. That time is the engine's own note start (about 15 ms).
TEST_F(RealEngine, MidiFromTheOutputsOwnInputStartsTheNoteAtItsFrame) {
    env().wrapper()->setAudioRunning(true);
    static std::vector<float> l(512), r(512);
    float* outs[2] = {l.data(), r.data()};
    uint64_t t = vx::hostTimeNow();
    auto renderPeak = [&] {
        env().process(nullptr, t, nullptr, outs, 512);
        t += vx::secondsToHostTime(512.0 / 44100.0);
        float peak = 0.0f;
        for (float v : l) peak = std::max(peak, std::fabs(v));
        return peak;
    };
    std::vector<int> delays;
    for (const uint32_t frame : {40u, 300u, 470u}) {
        SCOPED_TRACE(frame);
        // The last note's tail (and the effects') dies down first: the environment is the process's one, so
        // an earlier case may have left a long-held loud note whose reverb takes several seconds to fall
        // below -120 dB.
        env().midiFromInput(0, std::vector<uint8_t>{0xB0, 120, 0});
        float rest = 1.0f;
        for (int period = 0; period < 2000 && rest > 1e-6f; ++period) rest = renderPeak();
        ASSERT_LE(rest, 1e-6f);
        env().midiFromInput(int(frame), std::vector<uint8_t>{0x90, 69, 110});
        int onset = -1;
        for (int period = 0; period < 8 && onset < 0; ++period) {
            renderPeak();
            for (int k = 0; k < 512 && onset < 0; ++k)
                if (std::fabs(l[size_t(k)]) > 1e-4f) onset = period * 512 + k;
        }
        ASSERT_GE(onset, 0);
        delays.push_back(onset - int(frame));
        RecordProperty("onset_delay_" + std::to_string(frame), delays.back());
    }
    const auto [fastest, slowest] = std::minmax_element(delays.begin(), delays.end());
    EXPECT_GE(*fastest, 0);
    EXPECT_LT(*slowest, 1024);
    EXPECT_LT(*slowest - *fastest, 64) << "the delay depends on where the note falls in the period";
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
