#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "RenderRecorder.h"
#include "platform/audio/FileAudioSink.h"
#include "platform/foundation/AtomicFile.h"

namespace vx {
namespace {

using test::RenderRecorder;

TEST(FileAudioSink, RendersTheAskedFramesInBuffersOfTheConfiguredSize) {
    struct Case {
        uint64_t frames;
        std::vector<uint32_t> calls;
    };
    const Case cases[] = {
        {1000, {256, 256, 256, 232}},
        {512, {256, 256}},
        {3, {3}},
        {0, {}},
    };
    for (const Case& c : cases) {
        FileAudioSink sink(256, 44100.0);
        RenderRecorder rec;
        sink.setRenderCallback(&RenderRecorder::render, &rec);
        sink.start();
        const std::vector<float> samples = sink.renderFrames(c.frames);
        ASSERT_EQ(samples.size(), 2 * c.frames);
        ASSERT_EQ(rec.callCount(), c.calls.size()) << c.frames;
        for (size_t i = 0; i < c.calls.size(); ++i) EXPECT_EQ(rec.frames[i], c.calls[i]);
        for (float s : samples) ASSERT_EQ(s, 0.5f);
        EXPECT_EQ(sink.framesRendered(), c.frames);
    }
}

TEST(FileAudioSink, HostTimesFollowTheFramesRendered) {
    FileAudioSink sink(100, 1000.0);  // one buffer = 0.1 s
    RenderRecorder rec;
    sink.setRenderCallback(&RenderRecorder::render, &rec);
    sink.start();
    sink.renderFrames(250);
    sink.renderFrames(100);
    ASSERT_EQ(rec.callCount(), 4u);
    EXPECT_EQ(rec.hostTimes[0], 0u);
    EXPECT_EQ(rec.hostTimes[1], 100'000'000u);
    EXPECT_EQ(rec.hostTimes[2], 200'000'000u);
    EXPECT_EQ(rec.hostTimes[3], 250'000'000u);
}

TEST(FileAudioSink, WritesSilenceWithoutCallingTheCallbackWhenStopped) {
    FileAudioSink sink(64, 44100.0);
    RenderRecorder rec;
    sink.setRenderCallback(&RenderRecorder::render, &rec);
    std::vector<float> buffer(2 * 200, 7.0f);  // garbage that must be overwritten
    sink.render(buffer.data(), 200);
    for (float s : buffer) ASSERT_EQ(s, 0.0f);
    EXPECT_EQ(rec.callCount(), 0u);

    sink.start();
    sink.stop();
    std::fill(buffer.begin(), buffer.end(), 7.0f);
    sink.render(buffer.data(), 200);
    for (float s : buffer) ASSERT_EQ(s, 0.0f);
    EXPECT_EQ(rec.callCount(), 0u);
}

TEST(FileAudioSink, RunningWithoutACallbackIsSilence) {
    FileAudioSink sink(64, 44100.0);
    sink.start();
    for (float s : sink.renderFrames(100)) ASSERT_EQ(s, 0.0f);
}

TEST(FileAudioSink, WritesAFloatStereoWav) {
    const std::filesystem::path path = std::filesystem::path(VX_TEST_OUT_DIR) / "sink.wav";
    std::filesystem::remove(path);
    FileAudioSink sink(128, 48000.0);
    RenderRecorder rec(64, 0.25f);
    sink.setRenderCallback(&RenderRecorder::render, &rec);
    sink.start();
    std::string error;
    ASSERT_TRUE(sink.writeWav(path, 300, &error)) << error;

    const auto bytes = readFileLimited(path, 1 << 20);
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 44u + 300 * 2 * 4);
    auto u32 = [&](size_t at) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes->data() + at);
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    };
    auto u16 = [&](size_t at) { return u32(at) & 0xFFFF; };
    EXPECT_EQ(bytes->substr(0, 4), "RIFF");
    EXPECT_EQ(u32(4), bytes->size() - 8);
    EXPECT_EQ(bytes->substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u16(20), 3u);      // IEEE float
    EXPECT_EQ(u16(22), 2u);      // channels
    EXPECT_EQ(u32(24), 48000u);  // rate
    EXPECT_EQ(u32(28), 48000u * 8);
    EXPECT_EQ(u16(32), 8u);
    EXPECT_EQ(u16(34), 32u);
    EXPECT_EQ(bytes->substr(36, 4), "data");
    EXPECT_EQ(u32(40), 300u * 8);
    float last;
    std::memcpy(&last, bytes->data() + bytes->size() - 4, 4);
    EXPECT_EQ(last, 0.25f);
}

TEST(FileAudioSink, AFailedWavWriteIsReported) {
    FileAudioSink sink(128, 44100.0);
    std::string error;
    EXPECT_FALSE(
        sink.writeWav(std::filesystem::path(VX_TEST_OUT_DIR) / "no-such-folder" / "x.wav", 10, &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace vx
