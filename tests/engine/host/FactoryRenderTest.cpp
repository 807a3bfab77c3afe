// Every factory performance played as a C-major chord (C4 E4 G4 C5, velocity 100) for one second through
// the tone generator and the effects: finite, not silent, not clipping.

#include <gtest/gtest.h>

#include <cmath>

#include "HostTestSupport.h"

namespace {

struct ChordLevel {
    float peak = 0.0f;
    bool finite = true;
};

ChordLevel PlayChord(CVxHost& host, int bank, int index, int samples) {
    host.SelectPerformance(bank, index);
    const int keys[4] = {60, 64, 67, 72};
    for (int key : keys) host.ProcessMidiMessage(0x90, key, 100, 0, 0);
    constexpr int kBlock = 32;
    float channels[4][kBlock];
    float* outputs[4] = {channels[0], channels[1], channels[2], channels[3]};
    ChordLevel level;
    for (int done = 0; done < samples; done += kBlock) {
        host.ProcessReplacing(nullptr, outputs, kBlock);
        for (int c = 0; c < 2; ++c)
            for (float v : channels[c]) {
                if (!std::isfinite(v)) level.finite = false;
                level.peak = std::max(level.peak, std::fabs(v));
            }
    }
    for (int key : keys) host.ProcessMidiMessage(0x80, key, 0, 0, 0);
    host.ProcessMidiMessage(0xB0, 120, 0, 0, 0);
    host.ProcessReplacing(nullptr, outputs, kBlock);
    return level;
}

class FactoryRender : public testing::TestWithParam<int> {};

}  // namespace

TEST_P(FactoryRender, ChordsAreFiniteAudibleAndUnclipped) {
    if (!CVxToneGenerator::HasWaveMemory() && !CVxToneGenerator::LoadWaveRom()) GTEST_SKIP() << "no wave data";
    HostRig rig;
    CVxHost& host = rig.host();
    host.SetBlockSize(32);
    const int bank = GetParam();
    for (int i = 0; i < 50; ++i) {
        const ChordLevel level = PlayChord(host, bank, i, 31250);
        SCOPED_TRACE(std::to_string(bank) + "/" + std::to_string(i) + " " + host.PerformanceName(bank, i));
        EXPECT_TRUE(level.finite);
        EXPECT_GT(level.peak, 0.001f);
        EXPECT_LT(level.peak, 0.999f);
        std::printf("level %2d/%2d %-15s peak %.3f (%.1f dBFS)\n", bank, i, host.PerformanceName(bank, i).c_str(),
                    level.peak, 20.0 * std::log10(std::max(level.peak, 1e-6f)));
    }
}

INSTANTIATE_TEST_SUITE_P(Banks, FactoryRender, testing::Range(0, 18));
