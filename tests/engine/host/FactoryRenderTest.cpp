// Every factory performance played as a C-major chord (C4 E4 G4 C5, velocity 100) for one second through
// the tone generator and the effects: finite, not silent, not clipping.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/engine/HostTestSupport.h"

namespace {

class FactoryRender : public testing::TestWithParam<int> {};

}  // namespace

TEST_P(FactoryRender, ChordsAreFiniteAudibleAndUnclipped) {
    if (!CVxToneGenerator::HasWaveMemory() && !CVxToneGenerator::LoadWaveRom())
        GTEST_SKIP() << "no wave data";
    HostRig rig;
    CVxHost& host = rig.host();
    host.SetBlockSize(32);
    const int bank = GetParam();
    for (int i = 0; i < 50; ++i) {
        host.SelectPerformance(bank, i);
        const ChordLevel level = PlayChord(host, {60, 64, 67, 72}, 31250);
        SCOPED_TRACE(std::to_string(bank) + "/" + std::to_string(i) + " " + host.PerformanceName(bank, i));
        EXPECT_TRUE(level.finite);
        EXPECT_GT(level.peak, 0.001f);
        EXPECT_LT(level.peak, 0.999f);
        std::printf("level %2d/%2d %-15s peak %.3f (%.1f dBFS)\n", bank, i,
                    host.PerformanceName(bank, i).c_str(), level.peak,
                    20.0 * std::log10(std::max(level.peak, 1e-6f)));
    }
}

INSTANTIATE_TEST_SUITE_P(Banks, FactoryRender, testing::Range(0, 18));
