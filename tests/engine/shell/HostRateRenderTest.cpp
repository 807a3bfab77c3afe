// The whole chain at a host rate: a note played through the instrument adapter and the rate converter at
// 44,100 Hz sounds at its pitch, directly and through vx_render's host-rate render in odd slice sizes; and
// vx_render's engine-rate and host-rate renders step a wave sequence at the same times.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SharedCoreSuite.h"
#include "engine/shell/CVXCore.h"
#include "engine/shell/InstrumentSession.h"
#include "tests/support/engine/SequenceRig.h"
#include "tools/vx_render/EngineRateRender.h"
#include "tools/vx_render/HostRateRender.h"

namespace {

// The lag of the strongest normalised autocorrelation between minLag and maxLag, refined by a parabola.
double StrongestPeriod(const std::vector<float>& x, int minLag, int maxLag) {
    std::vector<double> r(size_t(maxLag + 2), 0.0);
    const size_t n = x.size() - size_t(maxLag) - 2;
    for (int lag = minLag - 1; lag <= maxLag + 1; ++lag) {
        double s = 0.0, e0 = 0.0, e1 = 0.0;
        for (size_t i = 0; i < n; ++i) {
            s += double(x[i]) * x[i + size_t(lag)];
            e0 += double(x[i]) * x[i];
            e1 += double(x[i + size_t(lag)]) * x[i + size_t(lag)];
        }
        r[size_t(lag)] = s / std::sqrt(e0 * e1 + 1e-30);
    }
    int best = minLag;
    for (int lag = minLag; lag <= maxLag; ++lag)
        if (r[size_t(lag)] > r[size_t(best)]) best = lag;
    const double a = r[size_t(best - 1)], b = r[size_t(best)], c = r[size_t(best + 1)];
    const double d = a - 2 * b + c;
    return best + (d != 0.0 ? 0.5 * (a - c) / d : 0.0);
}

class HostRateRender : public SharedCoreSuite {};

TEST_F(HostRateRender, NoteAt44100MeasuresItsPitch) {
    CVXCore& core = SharedCoreSuite::core();
    core.setChunkProvider(nullptr);
    InstrumentSession session(core, 44100);
    CVXVst& vst = session.vst();
    core.setBank(0);
    core.setProgram(0, 0);
    session.sendMidi({vst::MakeMidiEvent(0x90, 69, 110, 10)});

    std::vector<float> left;
    std::vector<float> buf(4 * 512);
    float* outs[4] = {&buf[0], &buf[512], &buf[1024], &buf[1536]};
    for (int k = 0; k < 200; ++k) {  // about 2.3 seconds
        vst.processReplacing(nullptr, outs, 512);
        left.insert(left.end(), outs[0], outs[0] + 512);
    }
    // Skip the attack; measure half a second.
    std::vector<float> tail(left.begin() + 44100, left.begin() + 44100 + 22050);
    double energy = 0.0;
    for (float v : tail) energy += double(v) * v;
    ASSERT_GT(energy, 1e-3) << "the note made no sound";
    const double period = StrongestPeriod(tail, 70, 140);
    EXPECT_NEAR(44100.0 / period, 440.0, 440.0 * 0.01);
    vst.suspend();  // the held note ends here, not in the next test
}

// vx_render --rate R --slice S: slices that are not whole engine blocks, the WAV at the host rate.
TEST_F(HostRateRender, ToolRenderInOddSlicesKeepsThePitch) {
    CVXCore& core = SharedCoreSuite::core();
    core.setChunkProvider(nullptr);
    core.setBank(0);
    core.setProgram(0, 0);
    struct Case {
        int rate, slice;
    };
    for (const Case c : {Case{44100, 100}, Case{48000, 33}}) {
        const std::vector<NoteEvent> notes = {{0.0, 1, 0x90, 69, 110}, {1.1, 0, 0x80, 69, 0}};
        RenderedAudio audio;
        std::string error;
        ASSERT_TRUE(RenderAtHostRate(core, notes, 1.2, c.rate, c.slice, audio, error)) << error;
        EXPECT_EQ(audio.rate, c.rate);
        ASSERT_EQ(audio.left.size(), size_t(std::lround(1.2 * c.rate)));
        ASSERT_EQ(audio.right.size(), audio.left.size());
        // The second half second of the held note.
        std::vector<float> tail(audio.left.begin() + c.rate / 2, audio.left.begin() + c.rate);
        double energy = 0.0;
        for (float v : tail) energy += double(v) * v;
        ASSERT_GT(energy, 1e-3) << c.rate << "/" << c.slice << ": the note made no sound";
        const double hz = c.rate / StrongestPeriod(tail, c.rate / 600, c.rate / 300);
        EXPECT_NEAR(hz, 440.0, 440.0 * 0.01) << c.rate << "/" << c.slice;
        EXPECT_EQ(core.instrument(), nullptr);  // the render's instrument is disconnected again
    }
    RenderedAudio audio;
    std::string error;
    for (const Case bad : {Case{44100, 0}, Case{44100, 65535}, Case{0, 512}}) {
        EXPECT_FALSE(RenderAtHostRate(core, {}, 0.1, bad.rate, bad.slice, audio, error))
            << bad.rate << "/" << bad.slice;
        EXPECT_FALSE(error.empty());
        error.clear();
    }
}

// The times (seconds) at which a render's level crosses a fifth of its loudest, in 2 ms windows: the
// changes between the sounding steps of a SequenceRig (their level moves between about 0.4 and 1 of the
// loudest with the program's tremolo) and its silent steps (below 0.1).
std::vector<double> LevelEdges(const RenderedAudio& audio) {
    const size_t window = size_t(audio.rate / 500);
    std::vector<double> rms;
    for (size_t at = 0; at + window <= audio.left.size(); at += window) {
        double sum = 0.0;
        for (size_t i = at; i < at + window; ++i) sum += double(audio.left[i]) * audio.left[i];
        rms.push_back(std::sqrt(sum / double(window)));
    }
    double loudest = 0.0;
    for (double r : rms) loudest = std::max(loudest, r);
    std::vector<double> edges;
    for (size_t k = 1; k < rms.size(); ++k)
        if ((rms[k - 1] < loudest / 5) != (rms[k] < loudest / 5))
            edges.push_back(double(k * window) / audio.rate);
    return edges;
}

// A core on its own at the engine rate and one driven through the instrument adapter at 44,100 Hz: both
// follow the tempo the adapter gives, so the steps of 24 ticks (0.574 s) change together all along.
TEST(RenderPaths, SequenceStepsChangeAtTheSameTimesAtTheEngineRateAndAHostRate) {
    constexpr int kHostRate = 44100;
    constexpr int kSlice = 256;
    const std::vector<NoteEvent> notes = {{0.0, 1, 0x90, SequenceRig::kKey, 100}};  // held to the end
    SequenceRig engineRig(16, 24);
    SequenceRig hostRig(16, 24);
    RenderedAudio atEngine, atHost;
    RenderAtEngineRate(*engineRig.core, notes, 4.0, atEngine);
    std::string error;
    ASSERT_TRUE(RenderAtHostRate(*hostRig.core, notes, 4.0, kHostRate, kSlice, atHost, error)) << error;
    const std::vector<double> engineEdges = LevelEdges(atEngine);
    const std::vector<double> hostEdges = LevelEdges(atHost);
    ASSERT_GE(engineEdges.size(), 6u) << "the sequence did not step at the engine rate";
    ASSERT_EQ(hostEdges.size(), engineEdges.size());
    for (size_t i = 0; i < engineEdges.size(); ++i)
        EXPECT_NEAR(hostEdges[i], engineEdges[i], double(kSlice) / kHostRate) << "change " << i;
}

}  // namespace
