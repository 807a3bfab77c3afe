// The environment between the audio output, MIDI input and the wrapper: the MIDI-input switch,
// who may still send while it is off, silence without a wrapper or while the output is stopped.
#include "WrapperFixture.h"
#include "app/audio/IPhoneAudioIO.h"
#include "app/host/AppEnvironment.h"
#include "platform/audio/FileAudioSink.h"

namespace {

struct Environment : WrapperFixture {
    std::unique_ptr<AppEnvironment> env;
    Environment() { env = std::make_unique<AppEnvironment>(kRate, std::move(wrapper)); }
    VstiWrapper& w() { return *env->wrapper(); }
    void renderSlice() {
        env->process(nullptr, sliceTime, nullptr, outs, 512);
        sliceTime += framesToNanos(512);
    }
    // An output on an in-memory sink (kept in `sink`), pumped by the test.
    vx::FileAudioSink* sink = nullptr;
    IPhoneAudioIO::OutputFactory sinkFactory() {
        return [this](const vx::AudioOutputSettings& s) {
            auto out = std::make_unique<vx::FileAudioSink>(s.bufferFrames, s.preferredSampleRate);
            sink = out.get();
            return out;
        };
    }
    std::vector<std::vector<uint8_t>> played() {
        std::vector<std::vector<uint8_t>> out;
        for (const auto& m : fake->received) out.push_back(m.bytes);
        return out;
    }
};

using Bytes = std::vector<uint8_t>;

TEST_F(Environment, SwitchingMidiInputOffQueuesAllSoundOffAndThenDropsOnlyMidiInput) {
    EXPECT_TRUE(env->midiInputEnabled());
    env->setMidiInputEnabled(false);
    EXPECT_FALSE(env->midiInputEnabled());
    env->setMidiInputEnabled(false);             // no change: queues nothing
    env->midiReceived(7, kT0, {0x90, 60, 100});  // MIDI input: dropped
    env->sendMidi(kT0, {0x90, 61, 100});         // the pages still play
    const uint8_t bytes[] = {0x90, 62, 100};
    env->sendMidiBytes(kT0, bytes, 3);
    env->midiFromHost(0, Bytes{0x90, 63, 100});  // the inter-app host still plays
    renderSlice();
    EXPECT_EQ(played(),
              (std::vector<Bytes>{
                  {0x90, 63, 100, 0}, {0xB0, 0x78, 0x00, 0}, {0x90, 61, 100, 0}, {0x90, 62, 100, 0}}));

    fake->received.clear();
    env->setMidiInputEnabled(true);
    env->midiReceived(7, 0, {0x90, 64, 100});
    renderSlice();
    EXPECT_EQ(played(), (std::vector<Bytes>{{0xB0, 0x78, 0x00, 0}, {0x90, 64, 100, 0}}));
}

TEST_F(Environment, EmptyMessagesAndNullBytesAreNotQueued) {
    env->sendMidi(kT0, {});
    env->sendMidiBytes(kT0, nullptr, 3);
    const uint8_t b[] = {0x90};
    env->sendMidiBytes(kT0, b, 0);
    env->midiReceived(1, kT0, {});
    env->midiFromHost(0, {});
    EXPECT_EQ(w().timeQueueSize() + w().offsetQueueSize(), 0u);
}

TEST_F(Environment, FollowsTheOutputsStatesForTheStaleRule) {
    env->ioStateChanged(nullptr, kAudioIOStateStopped);
    EXPECT_FALSE(w().audioRunning());
    env->ioStateChanged(nullptr, kAudioIOStateConfigurationChanged);
    EXPECT_FALSE(w().audioRunning());
    env->ioStateChanged(nullptr, kAudioIOStateAboutToStart);
    EXPECT_TRUE(w().audioRunning());
}

TEST(EnvironmentWithoutWrapper, AnswersNullAndWritesSilence) {
    AppEnvironment env(44100.0f, nullptr);
    EXPECT_EQ(env.core(), nullptr);
    EXPECT_EQ(env.host(), nullptr);
    EXPECT_EQ(env.pageEngine(), nullptr);  // pages then write nothing
    env.sendMidi(0, {0x90, 60, 100});
    env.midiReceived(1, 0, {0x90, 60, 100});
    env.setMidiInputEnabled(false);
    env.hostInfo(nullptr, kAudioIOHostInfoTempo, 120.0);
    std::vector<float> l(64, 3.0f), r(64, 3.0f);
    float* outs[2] = {l.data(), r.data()};
    env.process(nullptr, 0, nullptr, outs, 64);
    EXPECT_EQ(l, std::vector<float>(64, 0.0f));
    EXPECT_EQ(r, std::vector<float>(64, 0.0f));
}

TEST_F(Environment, OnTheAudioOutputItPlaysWhileRunningAndIsSilentWhenStopped) {
    IPhoneAudioIO io(512, kRate, vx::AudioBackend::Null, sinkFactory());
    io.setListener(env.get());
    ASSERT_TRUE(io.open());
    io.start();
    EXPECT_TRUE(w().audioRunning());
    std::vector<float> buffer = sink->renderFrames(1024);
    for (size_t k = 0; k < buffer.size(); k += 2) {
        ASSERT_EQ(buffer[k], 0.25f);
        ASSERT_EQ(buffer[k + 1], -0.5f);
    }
    const int rendersWhileRunning = fake->renders;
    io.stop();
    EXPECT_FALSE(w().audioRunning());
    std::vector<float> quiet(2 * 1024, 5.0f);
    sink->render(quiet.data(), 1024);
    EXPECT_EQ(quiet, std::vector<float>(2 * 1024, 0.0f));
    EXPECT_EQ(fake->renders, rendersWhileRunning);
    io.setListener(nullptr);
}

TEST_F(Environment, TheInstrumentFollowsTheDevicesRateBeforeAStart) {
    IPhoneAudioIO io(512, 48000.0f, vx::AudioBackend::Null, sinkFactory());  // a device at 48 kHz
    io.setListener(env.get());
    ASSERT_TRUE(io.open());
    EXPECT_EQ(env->sampleRate(), kRate);
    io.start();
    EXPECT_EQ(env->sampleRate(), 48000.0f);
    EXPECT_EQ(w().sampleRate(), 48000.0f);
    EXPECT_EQ(fake->sampleRate(), 48000.0f);
    io.stop();
    io.setListener(nullptr);
}

TEST_F(Environment, TheOutputsLatencyDelaysTimeStampedMessages) {
    // 512 frames at 44.1 kHz: the output reports 23,219,954 ns; a message stamped at a slice's start
    // plays two slices later.
    IPhoneAudioIO io(512, kRate, vx::AudioBackend::Null, sinkFactory());
    io.setListener(env.get());
    ASSERT_TRUE(io.open());
    ASSERT_EQ(io.latency(), 23'219'954u);
    io.start();
    std::vector<float> buffer(2 * 512);
    sink->render(buffer.data(), 512);  // learns nothing: the sink's times start at 0
    env->sendMidi(framesToNanos(512) + 1000, {0x90, 60, 100});
    for (int i = 0; i < 4; ++i) sink->render(buffer.data(), 512);
    ASSERT_EQ(fake->received.size(), 1u);
    EXPECT_EQ(fake->received[0].slice, 3);  // slices 0..4; stamp in slice 1 plus two slices of latency
    io.stop();
    io.setListener(nullptr);
}

}  // namespace
