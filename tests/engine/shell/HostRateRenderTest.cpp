// The whole chain at a host rate: a note played through the instrument adapter and the rate converter at
// 44,100 Hz sounds at its pitch.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/shell/CVXCore.h"
#include "engine/shell/CVXVst.h"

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

TEST(HostRateRender, NoteAt44100MeasuresItsPitch) {
    CVXCore core(8);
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
    core.setInstrument(nullptr);
    core.removeListener(&vst);
}

}  // namespace
