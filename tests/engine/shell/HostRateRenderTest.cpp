// The whole chain at a host rate: a note played through the instrument adapter and the rate converter at
// 44,100 Hz sounds at its pitch, directly and through vx_render's host-rate render in odd slice sizes.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SharedCoreSuite.h"
#include "engine/shell/CVXCore.h"
#include "engine/shell/CVXVst.h"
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
    CVXVst vst(nullptr, &core);
    core.setInstrument(&vst);
    SuspendPlugin(&vst);
    vst.setSampleRate(44100.0f);
    vst.resume();
    core.setBank(0);
    core.setProgram(0, 0);

    vst::VstMidiEvent on = vst::MakeMidiEvent(0x90, 69, 110, 10);
    vst::VstEvent* list[1] = {&on};
    vst::VstEvents events;
    events.numEvents = 1;
    events.events = list;
    vst.processEvents(&events);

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
    core.setInstrument(nullptr);
    core.removeListener(&vst);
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

}  // namespace
