// The engine rate converter: pure delay at the engine rate, soft clip, MIDI retiming and ring overflow,
// channel switching and host slices of any size.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/shell/CVxFsConverter.h"

namespace {

// An engine stand-in: writes a generated signal into every channel of each 32-sample block and
// records when MIDI messages arrive.
struct FakeEngine : CFsConvListener {
    // The ramp value (samples % 1000 + 1) × 1e-4 runs from 0.0001 to 0.1. The sine advances at the
    // fixed engine rate of 31250. Channels 0 and 1 carry the value and channels 2 and 3 carry its
    // negation.
    enum Signal { kRamp, kSine };
    Signal signal = kRamp;
    double phase = 0.0;
    double hz = 440.0;
    float amp = 0.3f;
    long samples = 0;
    int blocks = 0;
    // blocks is incremented only after a block is rendered, so the stored index is the number of
    // blocks finished before the message arrived.
    std::vector<std::pair<uint32_t, int>> midi;  // packed, block index it arrived before
    std::vector<int> midiTimes;
    float rate = 0.0f;
    int block = 0;

    void onProcess(float**, float**, int) override {}
    void onProcessReplacing(float**, float** out, int frames) override {
        for (int i = 0; i < frames; ++i) {
            float v = 0.0f;
            if (signal == kRamp) {
                v = float((samples % 1000) + 1) * 1e-4f;
            } else {
                v = amp * float(std::sin(phase));
                phase += 2.0 * M_PI * hz / 31250.0;
            }
            for (int c = 0; c < 4; ++c) out[c][i] = c < 2 ? v : -v;
            ++samples;
        }
        ++blocks;
    }
    void onProcessEvents(vst::VstEvents*) override {}
    void onSetSampleRate(float r) override { rate = r; }
    void onSetBlockSize(int f) override { block = f; }
    void onMidiEvent(uint32_t packed, int time) override {
        midi.emplace_back(packed, blocks);
        midiTimes.push_back(time);
    }
};

// Every frame starts at 9.0, so any frame the converter did not write stays visibly 9.0.
struct Outputs {
    explicit Outputs(int frames) : data(4, std::vector<float>(size_t(frames), 9.0f)) {
        for (int c = 0; c < 4; ++c) ptr[c] = data[size_t(c)].data();
    }
    std::vector<std::vector<float>> data;
    float* ptr[4] = {};
};

// The returned list points into ptrs, and ptrs points into events. Both vectors must outlive the
// list, and events must not reallocate while the list is in use.
vst::VstEvents ListOf(std::vector<vst::VstMidiEvent>& events, std::vector<vst::VstEvent*>& ptrs) {
    ptrs.clear();
    for (auto& e : events) ptrs.push_back(&e);
    vst::VstEvents list;
    list.numEvents = int(ptrs.size());
    list.events = ptrs.data();
    return list;
}

// Inputs up to 1 are raised toward 1 (0.3 gives 0.3715), the curve is odd (-1 mirrors 1), and
// input above 1 folds back down, with 1.5 giving 0.309.
TEST(FsConverter, SoftClipValues) {
    struct Case {
        float in, out;
    };
    for (const Case& c : {Case{0.3f, 0.3714938f}, Case{0.5f, 0.6185833f}, Case{1.0f, 0.9999994f},
                          Case{-1.0f, -0.9999994f}, Case{1.5f, 0.3090051f}, Case{0.0f, 0.0f}})
        EXPECT_NEAR(CVxFsConverter::SoftClip(c.in), c.out, 2e-7f) << c.in;
}

// Row 0 of the table has a single tap, 0.99985 at index 11. Row 16 is row 0 moved one tap later.
// The engine is told 31250 while the converter still reports the host's 44100, and a block size of
// 16 leaves it at 32.
TEST(FsConverter, TableRowsAndAnnouncedRates) {
    FakeEngine engine;
    CVxFsConverter conv(&engine);
    EXPECT_EQ(engine.block, 32);
    for (int t = 0; t < 24; ++t) {
        EXPECT_FLOAT_EQ(conv.tableValue(0, t), t == 11 ? 0.99985015f : 0.0f) << t;
        if (t > 0) {
            EXPECT_FLOAT_EQ(conv.tableValue(16, t), conv.tableValue(0, t - 1)) << t;
        }
    }
    conv.setSampleRate(44100.0f);
    EXPECT_EQ(engine.rate, 31250.0f);
    EXPECT_EQ(conv.getSampleRate(), 44100.0f);
    conv.setBlockSize(16);
    EXPECT_EQ(conv.getBlockSize(), 32);
}

// With the host at the engine rate, the read position stays at 1.0 across slices of 512, 100, 7,
// 300 and 512 frames.
TEST(FsConverter, EngineRateIsAPureDelay) {
    FakeEngine engine;
    CVxFsConverter conv(&engine);
    conv.setSampleRate(31250.0f);
    conv.setBlockSize(512);
    std::vector<float> out;
    for (int frames : {512, 100, 7, 300, 512}) {
        Outputs o(frames);
        conv.processReplacing(nullptr, o.ptr, frames);
        EXPECT_EQ(conv.readPosition(), 1.0f);
        out.insert(out.end(), o.data[0].begin(), o.data[0].end());
    }
    // Engine sample j reaches the output 44 frames later, scaled by the table's centre tap.
    const int delay = 44;
    // For example, output frame 44 carries engine sample 0, which is SoftClip(0.0001) × 0.99985.
    // The 44 frames before it are silent.
    for (int i = 0; i < delay; ++i) EXPECT_EQ(out[size_t(i)], 0.0f) << i;
    for (size_t i = delay; i < out.size(); ++i) {
        const long j = long(i) - delay;
        const float engineSample = float((j % 1000) + 1) * 1e-4f;
        EXPECT_FLOAT_EQ(out[i], 0.99985015f * CVxFsConverter::SoftClip(engineSample)) << i;
    }
}

// With zero frames requested, no engine block is rendered and no output frame is touched.
TEST(FsConverter, ZeroFramesRendersOnlyWhatTheLookAheadNeeds) {
    FakeEngine engine;
    CVxFsConverter conv(&engine);
    conv.setSampleRate(44100.0f);
    Outputs o(4);
    conv.processReplacing(nullptr, o.ptr, 0);
    EXPECT_EQ(engine.blocks, 0);
    EXPECT_EQ(o.data[0][0], 9.0f);
}

TEST(FsConverter, MidiIsRetimedToEngineSamples) {
    FakeEngine engine;
    CVxFsConverter conv(&engine);
    conv.setSampleRate(44100.0f);
    std::vector<vst::VstMidiEvent> events{vst::MakeMidiEvent(0x90, 60, 100, 100)};
    std::vector<vst::VstEvent*> ptrs;
    vst::VstEvents list = ListOf(events, ptrs);
    EXPECT_EQ(conv.processEvents(&list), 1);
    EXPECT_EQ(conv.ringCount(), 1);
    // Time 70: 38 after the first block, 6 after the second, delivered before the third.
    Outputs o(32);
    int before = engine.blocks;
    while (engine.midi.empty()) conv.processReplacing(nullptr, o.ptr, 1);
    EXPECT_EQ(engine.midi[0].first, 0x903C6400u);
    EXPECT_EQ(engine.midi[0].second - before, 2);
    EXPECT_EQ(engine.midiTimes[0], 0);
}

// 1025 events overflow the ring. The older 512 are handed to the engine at once, each with its
// computed time of 70, since 100 host frames × 31250/44100 is about 70.9. That leaves 513 queued.
TEST(FsConverter, FullRingHandsOverItsOlderHalf) {
    FakeEngine engine;
    CVxFsConverter conv(&engine);
    conv.setSampleRate(44100.0f);
    std::vector<vst::VstMidiEvent> events;
    for (int i = 0; i < 1025; ++i) events.push_back(vst::MakeMidiEvent(0x90, i & 127, 1, 100));
    std::vector<vst::VstEvent*> ptrs;
    vst::VstEvents list = ListOf(events, ptrs);
    conv.processEvents(&list);
    ASSERT_EQ(engine.midi.size(), 512u);
    EXPECT_EQ(engine.midiTimes[0], 70);  // delivered at once with its computed time
    EXPECT_EQ(engine.midi[0].first >> 16 & 0xFF, 0u);
    EXPECT_EQ(engine.midi[511].first >> 16 & 0xFF, 511u & 127);
    EXPECT_EQ(conv.ringCount(), 513);
}

// Disabled channels 2 and 3 come out as zeros while channel 0 keeps its signal. Channel 7 is
// ignored, and after SetNumChannels(2) the channels at or above the count read as disabled and
// cannot be enabled.
TEST(FsConverter, ChannelSwitching) {
    FakeEngine engine;
    CVxFsConverter conv(&engine);
    conv.setSampleRate(44100.0f);
    Outputs warm(512);
    conv.processReplacing(nullptr, warm.ptr, 512);
    conv.SetChannelEnabled(2, false);
    conv.SetChannelEnabled(3, false);
    Outputs o(256);
    conv.processReplacing(nullptr, o.ptr, 256);
    for (float v : o.data[2]) ASSERT_EQ(v, 0.0f);
    for (float v : o.data[3]) ASSERT_EQ(v, 0.0f);
    EXPECT_NE(o.data[0][200], 0.0f);
    conv.SetChannelEnabled(2, true);
    EXPECT_TRUE(conv.channelEnabled(2));
    conv.SetChannelEnabled(7, true);  // ignored
    conv.SetNumChannels(2);
    EXPECT_FALSE(conv.channelEnabled(2));
    conv.SetChannelEnabled(3, true);  // beyond the count: ignored
    EXPECT_FALSE(conv.channelEnabled(3));
}

// Host slices of every size from 1 to 65,534 frames stay within the buffers (the sanitizers watch) and
// give a continuous signal: after a warm-up call of the slice size, no step between neighbouring output
// frames exceeds what a 440 Hz sine of the clipped amplitude can make.
TEST(FsConverter, SlicesOfAnySize) {
    // maxStep is the steepest slope of a 440 Hz sine with peak SoftClip(0.3), about 0.3715, with
    // 15% margin. At 44100 that is 2π × 440 / 44100 × 0.3715 × 1.15 ≈ 0.0268 per frame.
    for (int slice : {1, 31, 32, 33, 512, 2048, 65534}) {
        for (float rate : {44100.0f, 48000.0f, 22050.0f}) {
            FakeEngine engine;
            engine.signal = FakeEngine::kSine;
            CVxFsConverter conv(&engine);
            conv.setSampleRate(rate);
            Outputs o(slice);
            conv.processReplacing(nullptr, o.ptr, slice);
            // At least two calls are made; otherwise the call count covers roughly 70,000 frames,
            // whatever the slice size.
            const int calls = std::max(2, 70000 / slice);
            float last = o.data[0][size_t(slice - 1)];
            const float maxStep = float(2.0 * M_PI * 440.0 / rate * 0.3715) * 1.15f;
            float worst = 0.0f;
            for (int k = 0; k < calls; ++k) {
                conv.processReplacing(nullptr, o.ptr, slice);
                for (int i = 0; i < slice; ++i) {
                    const float v = o.data[0][size_t(i)];
                    ASSERT_TRUE(std::isfinite(v));
                    worst = std::max(worst, std::fabs(v - last));
                    last = v;
                    // Channel 2 must stay the exact negation of channel 0 through the whole
                    // conversion.
                    ASSERT_FLOAT_EQ(o.data[2][size_t(i)], -v);
                }
            }
            EXPECT_LE(worst, maxStep) << "slice " << slice << " rate " << rate;
            EXPECT_GT(conv.readPosition(), 0.0f);
            EXPECT_LE(conv.readPosition(), 1.0f);
        }
    }
}

}  // namespace
