/*
 * Drives IPhoneAudioIO against in-memory outputs instead of a sound device: rendering and slicing,
 * start and stop notices, buffer-size changes, host MIDI parsing, host tempo and the report of a
 * failed open. Each IPhoneAudioIO gets a factory that builds its output, so a test can count opens
 * and keep the sink. renderFrames on that sink pulls audio through the io into the listener. A
 * MainQueue on a FakeClock is installed first, because some notices wait on that queue until the
 * test runs pending work.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "FakeAudio.h"
#include "app/audio/IPhoneAudioIO.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/foundation/Clock.h"
#include "tests/support/EnvGuard.h"

namespace {

// An IPhoneAudioIO on an in-memory sink, pumped by the test.
struct AudioIOFixture : ::testing::Test {
    // Declaration order matters: the clock and queue exist before io is built, and the listener,
    // declared earlier, is destroyed after io.
    vx::FakeClock clock;
    vx::MainQueue queue{clock};
    vx::MainQueue::Installer installed{queue};
    vx::FileAudioSink* sink = nullptr;
    int opens = 0;
    FakeListener listener;  // outlives io, which tells it about the stop when destroyed
    // Called once for each new output; sink always points at the latest one, so it changes after a
    // reopen.
    IPhoneAudioIO io{512, 44100.0f, vx::AudioBackend::Null, [this](const vx::AudioOutputSettings& s) {
                         ++opens;
                         auto out =
                             std::make_unique<vx::FileAudioSink>(s.bufferFrames, s.preferredSampleRate);
                         sink = out.get();
                         return out;
                     }};
};

// Before open, start, stop and close do nothing harmful, and both load meters read zero.
TEST_F(AudioIOFixture, WithoutAnOutputNothingRunsAndLoadsAreZero) {
    EXPECT_FALSE(io.isOpen());
    EXPECT_FALSE(io.isRunning());
    io.start();
    io.stop();
    io.close();
    EXPECT_FALSE(io.isRunning());
    EXPECT_EQ(io.cpuLoad(), 0.0f);
    EXPECT_EQ(io.maxCpuLoad(), 0.0f);
}

// The 4100 interleaved stereo frames reach the listener as slices of 2048, 2048 and 4 frames. Each
// slice's host time advances by the frames before it, converted to nanoseconds at 44.1 kHz (2048
// frames is about 46.44 ms). The 9.0 fill proves every left and right sample is overwritten.
TEST_F(AudioIOFixture, ALongRenderCallIsCutIntoSlicesOf2048Frames) {
    io.setListener(&listener);
    ASSERT_TRUE(io.open());
    io.start();
    std::vector<float> out(2 * 4100, 9.0f);
    io.render(out.data(), 4100, 1'000'000);
    ASSERT_EQ(listener.slices.size(), 3u);
    EXPECT_EQ(listener.slices[0].frames, 2048u);
    EXPECT_EQ(listener.slices[1].frames, 2048u);
    EXPECT_EQ(listener.slices[2].frames, 4u);
    const uint64_t step = static_cast<uint64_t>(2048.0f * 1'000'000'000.0f / 44100.0f);
    EXPECT_EQ(listener.slices[0].hostTime, 1'000'000u);
    EXPECT_EQ(listener.slices[1].hostTime, 1'000'000u + step);
    EXPECT_EQ(listener.slices[2].hostTime, 1'000'000u + 2 * step);
    for (size_t k = 0; k < 4100; ++k) {
        ASSERT_EQ(out[2 * k], 0.25f) << k;
        ASSERT_EQ(out[2 * k + 1], -0.5f) << k;
    }
}

// Zeros replace the 9.0 fill both when running without a listener and when stopped with one, and a
// stopped io never calls the listener.
TEST_F(AudioIOFixture, RendersSilenceWhenStoppedOrWithoutAListener) {
    ASSERT_TRUE(io.open());
    io.start();
    std::vector<float> out(2 * 64, 9.0f);
    io.render(out.data(), 64, 0);  // running, no listener
    for (float s : out) ASSERT_EQ(s, 0.0f);
    io.setListener(&listener);
    io.stop();
    std::fill(out.begin(), out.end(), 9.0f);
    io.render(out.data(), 64, 0);  // listener, stopped
    for (float s : out) ASSERT_EQ(s, 0.0f);
    EXPECT_TRUE(listener.slices.empty());
}

// Pulling 1024 frames from the sink runs two 512-frame device buffers through the listener. The
// listener records states 2, 3 and 4 in that order.
TEST_F(AudioIOFixture, PlaysThroughTheOutputAndTellsStartAndStop) {
    io.setListener(&listener);
    ASSERT_TRUE(io.open());
    io.start();
    EXPECT_TRUE(io.isRunning());
    const std::vector<float> samples = sink->renderFrames(1024);
    EXPECT_EQ(listener.slices.size(), 2u);  // the sink's two 512-frame buffers
    EXPECT_EQ(samples[0], 0.25f);
    EXPECT_EQ(samples[1], -0.5f);
    io.stop();
    EXPECT_FALSE(io.isRunning());
    EXPECT_EQ(listener.states, (std::vector<int>{2, 3, 4}));
}

TEST_F(AudioIOFixture, LatencyIsTwiceTheTruncatedBufferDuration) {
    io.setListener(&listener);
    ASSERT_TRUE(io.open());
    EXPECT_EQ(io.latency(), 23'219'954u);  // 512 / 44,100 s = 11,609,977 ns, doubled
}

// Asking for the current size returns false, builds no new output, sends no state and keeps the
// stream running.
TEST_F(AudioIOFixture, SettingTheSameBufferSizeOnlyRefreshes) {
    io.setListener(&listener);
    ASSERT_TRUE(io.open());
    io.start();
    listener.states.clear();
    EXPECT_FALSE(io.setBufferSize(512));
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(listener.states.empty());
    EXPECT_TRUE(io.isRunning());
}

// A new size while running builds a second output with 256-frame buffers and restarts it, telling
// the listener 4, 2, 3. A further 2 comes only once the queue runs. Latency becomes 2 × 5,804,988
// = 11,609,976 ns.
TEST_F(AudioIOFixture, ANewBufferSizeWhileRunningStopsAndRestarts) {
    io.setListener(&listener);
    ASSERT_TRUE(io.open());
    io.start();
    listener.states.clear();
    EXPECT_TRUE(io.setBufferSize(256));
    EXPECT_EQ(opens, 2);
    EXPECT_TRUE(io.isRunning());
    EXPECT_EQ(sink->bufferFrames(), 256u);
    EXPECT_EQ(listener.states, (std::vector<int>{4, 2, 3}));
    queue.runPending();  // the latency change is announced on the main queue
    EXPECT_EQ(listener.states.back(), 2);
    EXPECT_EQ(io.latency(), 2 * static_cast<uint64_t>(256.0 / 44100.0 * 1e9));
}

// The JACK server alone sets the period: a new size asked restarts the output but keeps the client.
TEST(IPhoneAudioIOOnJack, ANewBufferSizeKeepsTheDeviceWhoseServerSetsThePeriod) {
    vx::FakeClock clock;
    vx::MainQueue queue{clock};
    vx::MainQueue::Installer installed{queue};
    // Reporting the Jack backend makes the io treat this sink as a server whose period it cannot
    // change.
    struct ServerSink : vx::FileAudioSink {
        using FileAudioSink::FileAudioSink;
        vx::AudioBackend backend() const noexcept override { return vx::AudioBackend::Jack; }
    };
    int opens = 0;
    // The factory ignores the requested settings. The new size reaches bufferFrames without a
    // second open, but latency follows the server's period: 1024 / 48000 s truncates to 21,333,333
    // ns, giving 42,666,666 ns doubled.
    IPhoneAudioIO io(512, 44100.0f, vx::AudioBackend::Jack, [&](const vx::AudioOutputSettings&) {
        ++opens;
        return std::make_unique<ServerSink>(1024, 48000.0);  // the server's period and rate
    });
    ASSERT_TRUE(io.open());
    io.start();
    EXPECT_TRUE(io.setBufferSize(256));
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(io.isRunning());
    EXPECT_EQ(io.bufferFrames(), 256u);
    EXPECT_EQ(io.latency(), 2 * static_cast<uint64_t>(1024.0 / 48000.0 * 1e9));
}

// Each status gives a message of its table length, built from the passed bytes, and delivered with
// its offset. Statuses of length 0, here 0xF0 and the data byte 0x45, are dropped, so only offsets
// 7, 8 and 10 arrive.
TEST_F(AudioIOFixture, HostMidiBecomesMessagesOfTheirStatusLength) {
    io.setListener(&listener);
    IPhoneAudioIO::hostMidiEventProc(&io, 0xC3, 0x05, 0x40, 7);
    IPhoneAudioIO::hostMidiEventProc(&io, 0xF8, 0, 0, 8);
    IPhoneAudioIO::hostMidiEventProc(&io, 0xF0, 1, 2, 9);
    IPhoneAudioIO::hostMidiEventProc(&io, 0x90, 60, 100, 10);
    IPhoneAudioIO::hostMidiEventProc(&io, 0x45, 1, 2, 11);  // a data byte
    ASSERT_EQ(listener.midi.size(), 3u);
    EXPECT_EQ(listener.midi[0], (std::vector<uint8_t>{0xC3, 0x05}));
    EXPECT_EQ(listener.midi[1], (std::vector<uint8_t>{0xF8}));
    EXPECT_EQ(listener.midi[2], (std::vector<uint8_t>{0x90, 60, 100}));
    EXPECT_EQ(listener.offsets, (std::vector<int>{7, 8, 10}));
}

// A plain FileAudioSink offers no host transport, so no host is reported and the listener gets no
// host info.
TEST_F(AudioIOFixture, NoHostNoTempo) {
    io.setListener(&listener);
    ASSERT_TRUE(io.open());
    io.start();
    sink->renderFrames(512);
    EXPECT_FALSE(io.interAppAudioAvailable());
    EXPECT_TRUE(listener.infos.empty());
}

// 512 frames through 256-frame buffers make two device buffers and therefore two notices; the
// first carries kAudioIOHostInfoTempo with the transport's 132.5.
TEST(IPhoneAudioIOHost, TheHostTempoIsPassedOnEveryDeviceBuffer) {
    vx::FakeClock clock;
    vx::MainQueue queue{clock};
    vx::MainQueue::Installer installed{queue};
    FakeListener listener;
    TransportSink* sink = nullptr;
    IPhoneAudioIO io{256, 44100.0f, vx::AudioBackend::Null, [&](const vx::AudioOutputSettings& s) {
                         auto out = std::make_unique<TransportSink>(s.bufferFrames, s.preferredSampleRate);
                         out->transport = {true, true, true, 132.5};
                         sink = out.get();
                         return out;
                     }};
    io.setListener(&listener);
    ASSERT_TRUE(io.open());
    io.start();
    EXPECT_TRUE(io.interAppAudioAvailable());
    sink->renderFrames(512);
    ASSERT_EQ(listener.infos.size(), 2u);
    EXPECT_EQ(listener.infos[0], (std::pair<int, double>{kAudioIOHostInfoTempo, 132.5}));
}

TEST(IPhoneAudioIOMidi, StatusLengthTable) {
    struct Case {
        uint32_t status;
        int length;
    };
    // Channel messages from 0x80 to 0xBF and 0xE0 give 3 and 0xC0 to 0xDF give 2. Single-byte
    // system statuses give 1. 0xF0, 0xF1, 0xF5, 0xF7, 0xF9, 0xFD, data bytes below 0x80 and values
    // above a byte, such as 0x190, all give 0.
    const Case cases[] = {{0x80, 3}, {0x9F, 3}, {0xA0, 3}, {0xB5, 3}, {0xE0, 3}, {0xC0, 2},
                          {0xDF, 2}, {0xF6, 1}, {0xF8, 1}, {0xFA, 1}, {0xFB, 1}, {0xFC, 1},
                          {0xFE, 1}, {0xFF, 1}, {0xF0, 0}, {0xF1, 0}, {0xF5, 0}, {0xF7, 0},
                          {0xF9, 0}, {0xFD, 0}, {0x7F, 0}, {0x190, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(IPhoneAudioIO::hostMidiMessageLength(c.status), c.length) << c.status;
}

}  // namespace

namespace {

// One failed open: whether the factory returns an output at all, and the reason text the report
// must contain.
struct OpenFailureCase {
    const char* what;
    bool opens;  // a (null) output comes back at all
    const char* reason;
    bool reported;
};

TEST(IPhoneAudioIOOpen, AFailedOpenIsReportedInOneLineAndTheAppRunsSilent) {
    EnvGuard env;
    env.set("LANGUAGE", "en");
    vx::FakeClock clock;
    vx::MainQueue queue{clock};
    vx::MainQueue::Installer installed{queue};
    // LANGUAGE is forced to en. In both cases the log gets exactly one line,
    // openFailureText(reason) plus a newline, with the fixed sentence and the reason in it. open
    // returns true only when a null output came back, and only then does start really run.
    const OpenFailureCase cases[] = {
        {"JACK asked, only the null output opened", true, "jack: server not running", true},
        {"nothing opened at all", false, "no output opened", true},
    };
    for (const OpenFailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::ostringstream log;
        IPhoneAudioIO io{512, 44100.0f, vx::AudioBackend::Jack,
                         [&](const vx::AudioOutputSettings& s) -> std::unique_ptr<vx::AudioOutput> {
                             if (!c.opens) return nullptr;
                             return std::make_unique<vx::NullAudioOutput>(
                                 s.bufferFrames, s.preferredSampleRate, c.reason, nullptr);
                         }};
        io.setFailureLog(&log);
        EXPECT_EQ(io.open(), c.opens);
        const std::string text = log.str();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_EQ(text, IPhoneAudioIO::openFailureText(c.reason) + "\n");
        EXPECT_NE(text.find("The audio output could not be opened."), std::string::npos) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        // Silent, but the engine keeps its clock: the null output runs.
        io.start();
        EXPECT_EQ(io.isRunning(), c.opens);
        io.stop();
    }
}

// The report text follows LANGUAGE. When the Null backend itself was requested, a null output is
// the expected result, so open succeeds and logs nothing even though that output carries a reason.
TEST(IPhoneAudioIOOpen, TheReportFollowsTheLanguageAndANullBackendAskedForIsNoFailure) {
    EnvGuard env;
    env.set("LANGUAGE", "ja_JP");
    EXPECT_NE(IPhoneAudioIO::openFailureText("x").find("オーディオ出力を開けませんでした"),
              std::string::npos);
    vx::FakeClock clock;
    vx::MainQueue queue{clock};
    vx::MainQueue::Installer installed{queue};
    std::ostringstream log;
    IPhoneAudioIO io{512, 44100.0f, vx::AudioBackend::Null, [](const vx::AudioOutputSettings& s) {
                         return std::make_unique<vx::NullAudioOutput>(s.bufferFrames, s.preferredSampleRate,
                                                                      "null audio backend chosen", nullptr);
                     }};
    io.setFailureLog(&log);
    EXPECT_TRUE(io.open());
    EXPECT_TRUE(log.str().empty());
}

}  // namespace
