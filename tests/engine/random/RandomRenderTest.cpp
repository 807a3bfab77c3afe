// New performances of every mode played as a chord through the tone generator and the effects at the
// engine rate: finite, audible, within full scale.

#include <gtest/gtest.h>

#include <cmath>

#include "RandomTestSupport.h"

namespace {

struct Level {
    float peak = 0.0f;
    double rms = 0.0;
    bool finite = true;
};

Level PlayChord(CVxHost& host, int samples) {
    const int keys[4] = {48, 55, 60, 64};
    for (int key : keys) host.ProcessMidiMessage(0x90, key, 100, 0, 0);
    constexpr int kBlock = 32;
    float channels[4][kBlock];
    float* outputs[4] = {channels[0], channels[1], channels[2], channels[3]};
    Level level;
    double sum = 0.0;
    long count = 0;
    for (int done = 0; done < samples; done += kBlock) {
        host.ProcessReplacing(nullptr, outputs, kBlock);
        for (int c = 0; c < 2; ++c)
            for (float v : channels[c]) {
                if (!std::isfinite(v)) level.finite = false;
                level.peak = std::max(level.peak, std::fabs(v));
                sum += double(v) * v;
                ++count;
            }
    }
    for (int key : keys) host.ProcessMidiMessage(0x80, key, 0, 0, 0);
    host.ProcessMidiMessage(0xB0, 120, 0, 0, 0);
    host.ProcessReplacing(nullptr, outputs, kBlock);
    level.rms = std::sqrt(sum / double(std::max(1L, count)));
    return level;
}

}  // namespace

TEST(RandomRender, EveryModeIsAudibleFiniteAndUnclipped) {
    if (!CVxToneGenerator::HasWaveMemory() && !CVxToneGenerator::LoadWaveRom()) GTEST_SKIP() << "no wave data";
    CVxHost& host = SharedRig().host();
    host.SetBlockSize(32);
    SeededRandom random(2024);
    for (int mode = EpTemplate; mode <= FullRandom; ++mode) {
        for (int run = 0; run < (mode == EpTemplate ? 1 : 4); ++run) {
            host.NewPerformance(mode, random);
            char name[16];
            host.GetEditPerformanceName(name);
            const Level level = PlayChord(host, 31250);  // one second at the engine rate
            SCOPED_TRACE(std::string(name) + " run " + std::to_string(run));
            EXPECT_TRUE(level.finite);
            EXPECT_GT(level.peak, 0.001f);
            EXPECT_LT(level.peak, 1.0f);
            std::printf("mode %d run %d: peak %.3f (%.1f dBFS), rms %.4f\n", mode, run, level.peak,
                        20.0 * std::log10(std::max(level.peak, 1e-6f)), level.rms);
        }
    }
}
