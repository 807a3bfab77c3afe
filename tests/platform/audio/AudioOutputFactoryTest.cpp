#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/audio/AudioOutputFactory.h"
#include "platform/audio/FileAudioSink.h"

namespace vx {
namespace {

// An opener that knows only the listed backends and records what it was asked for.
struct FakeOpener {
    std::vector<AudioBackend> present;
    std::vector<AudioBackend>* asked;
    std::unique_ptr<AudioOutput> operator()(const AudioOutputSettings& s, AudioBackend b,
                                            std::string* error) const {
        asked->push_back(b);
        for (AudioBackend p : present)
            if (p == b) return std::make_unique<FileAudioSink>(s.bufferFrames, s.preferredSampleRate);
        *error = std::string(audioBackendName(b)) + ": absent";
        return nullptr;
    }
};

TEST(AudioBackend, NamesRoundTrip) {
    for (AudioBackend b : {AudioBackend::Automatic, AudioBackend::Jack, AudioBackend::Pulse,
                           AudioBackend::Alsa, AudioBackend::Null})
        EXPECT_EQ(audioBackendFromName(audioBackendName(b)), b);
    EXPECT_FALSE(audioBackendFromName("coreaudio"));
    EXPECT_FALSE(audioBackendFromName("JACK"));
    EXPECT_FALSE(audioBackendFromName(""));
}

TEST(AudioOutputFactory, ChoosesTheNamedOrFirstPresentBackend) {
    struct Case {
        AudioBackend wanted;
        std::vector<AudioBackend> present;
        std::vector<AudioBackend> expectAsked;
        bool expectDevice;
    };
    using B = AudioBackend;
    const Case cases[] = {
        {B::Automatic, {B::Jack, B::Pulse, B::Alsa}, {B::Jack}, true},
        {B::Automatic, {B::Alsa}, {B::Jack, B::Pulse, B::Alsa}, true},
        {B::Automatic, {}, {B::Jack, B::Pulse, B::Alsa}, false},
        {B::Pulse, {B::Jack, B::Pulse}, {B::Pulse}, true},
        {B::Alsa, {B::Jack}, {B::Alsa}, false},
        {B::Null, {B::Jack, B::Pulse, B::Alsa}, {}, false},
    };
    for (const Case& c : cases) {
        std::vector<AudioBackend> asked;
        std::ostringstream log;
        AudioOutputSettings s;
        s.backend = c.wanted;
        auto out = openAudioOutput(s, &log, FakeOpener{c.present, &asked});
        ASSERT_TRUE(out);
        EXPECT_EQ(asked, c.expectAsked) << audioBackendName(c.wanted);
        EXPECT_EQ(out->deviceName() == "file", c.expectDevice) << audioBackendName(c.wanted);
        EXPECT_EQ(log.str(), "");  // nothing said until the null output starts
    }
}

TEST(AudioOutputFactory, AnAbsentBackendFallsBackToTheNullOutputWithOneMessage) {
    std::vector<AudioBackend> asked;
    std::ostringstream log;
    AudioOutputSettings s;
    s.backend = AudioBackend::Jack;
    s.bufferFrames = 128;
    auto out = openAudioOutput(s, &log, FakeOpener{{AudioBackend::Pulse}, &asked});
    ASSERT_TRUE(out);
    EXPECT_EQ(out->backend(), AudioBackend::Null);
    EXPECT_EQ(out->bufferFrames(), 128u);
    out->start();
    out->stop();
    out->start();
    out->stop();
    EXPECT_EQ(std::ranges::count(log.str(), '\n'), 1);
    EXPECT_NE(log.str().find("no audio output"), std::string::npos);
    EXPECT_NE(log.str().find("jack: absent"), std::string::npos);
}

TEST(AudioOutputFactory, RealJackWithoutAServerFallsBackToTheNullOutput) {
    // A server name nobody runs, and no automatic server start: the JACK backend cannot open.
    const std::string server = "vx-audio-test-absent-" + std::to_string(::getpid());
    ::setenv("JACK_DEFAULT_SERVER", server.c_str(), 1);
    ::setenv("JACK_NO_START_SERVER", "1", 1);
    std::ostringstream log;
    AudioOutputSettings s;
    s.backend = AudioBackend::Jack;
    auto out = openAudioOutput(s, &log);
    ::unsetenv("JACK_DEFAULT_SERVER");
    ASSERT_TRUE(out);
    EXPECT_EQ(out->backend(), AudioBackend::Null);
    out->start();
    out->stop();
    EXPECT_EQ(std::ranges::count(log.str(), '\n'), 1);
    EXPECT_NE(log.str().find("jack"), std::string::npos);
}

TEST(AudioOutputFactory, DescribesTheOutputInUse) {
    FileAudioSink sink(256, 48000.0);
    EXPECT_EQ(describeAudioOutput(sink), "null, file, 48000 Hz, 256 frames");
}

}  // namespace
}  // namespace vx
