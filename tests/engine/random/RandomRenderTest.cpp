// New performances of every mode played as a chord through the tone generator and the effects at the
// engine rate: finite, audible, within full scale.

#include <gtest/gtest.h>

#include <cmath>

#include "RandomTestSupport.h"
#include "tests/support/engine/WaveDataCheck.h"

TEST(RandomRender, EveryModeIsAudibleFiniteAndUnclipped) {
    ASSERT_TRUE(vx::test::waveMemoryLoaded());
    CVxHost& host = SharedRig().host();
    host.SetBlockSize(32);
    SeededRandom random(2024);
    for (int mode = EpTemplate; mode <= FullRandom; ++mode) {
        for (int run = 0; run < (mode == EpTemplate ? 1 : 4); ++run) {
            host.NewPerformance(mode, random);
            char name[16];
            host.GetEditPerformanceName(name);
            const ChordLevel level =
                PlayChord(host, {48, 55, 60, 64}, 31250);  // one second at the engine rate
            SCOPED_TRACE(std::string(name) + " run " + std::to_string(run));
            EXPECT_TRUE(level.finite);
            EXPECT_GT(level.peak, 0.001f);
            EXPECT_LT(level.peak, 1.0f);
            std::printf("mode %d run %d: peak %.3f (%.1f dBFS), rms %.4f\n", mode, run, level.peak,
                        20.0 * std::log10(std::max(level.peak, 1e-6f)), level.rms);
        }
    }
}
