// Every factory performance loads its effect setup through the engine host and renders: the
// processor ends up with the setup's types and routing, and the output stays finite and bounded.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "effects/CVxfx.h"
#include "effects/FxDenormals.h"
#include "engine/factory/FactoryTables.h"
#include "engine/host/CVxHost.h"

TEST(FactoryEffects, EveryFactoryPerformanceLoadsAndRendersItsEffects) {
    FxScopedDenormalFlush flush;
    auto host = std::make_unique<CVxHost>(nullptr, 32, [] { return 7u; });
    constexpr int kFrames = 32;
    float out[4][kFrames];
    float* outs[4] = {out[0], out[1], out[2], out[3]};
    std::set<int> typesUsed;
    int performances = 0;
    for (int bank = 0; bank < vx::kFactoryTableBanks; ++bank) {
        for (int index = 0; index < CVxHost::kPerformancesPerBank; ++index) {
            ASSERT_TRUE(host->SelectPerformance(bank, index)) << bank << "/" << index;
            const EffectSetup& s = host->effectSetup();
            // The setup numbers effect types two higher than the processor does, so a setup type
            // of 2 is compared as processor type 0.
            const int fx1 = s.Fx1Type - 2, fx2 = s.Fx2Type - 2;
            // One note-on for each MIDI channel 0..3 (notes 57, 61, 65 and 69 at velocity 100)
            // gives the effects signal to work on, since no input buses are passed to
            // ProcessReplacing.
            for (int ch = 0; ch < 4; ++ch) host->ProcessMidiMessage(0x90 + ch, 57 + 4 * ch, 100, 0, 0);
            bool bounded = true;
            int blocks = 0;
            // At least 64 blocks (2048 frames) are rendered, and longer while a switch is still in
            // progress. The cap of 400 blocks ends the loop on a switch that never finishes, and
            // the IsSwitching check below then fails.
            for (; blocks < 400 && (blocks < 64 || host->effects().IsSwitching()); ++blocks) {
                host->ProcessReplacing(nullptr, outs, kFrames);
                for (auto& c : out)
                    for (float v : c) bounded = bounded && std::isfinite(v) && std::fabs(v) <= 1.0f;
            }
            // Matching note-offs release the voices before the next performance is selected.
            for (int ch = 0; ch < 4; ++ch) host->ProcessMidiMessage(0x80 + ch, 57 + 4 * ch, 0, 0, 0);
            EXPECT_TRUE(bounded) << "performance " << bank << "/" << index;
            EXPECT_FALSE(host->effects().IsSwitching()) << "performance " << bank << "/" << index;
            EXPECT_EQ(host->effects().CurrentRouting(), s.Routing) << "performance " << bank << "/" << index;
            EXPECT_EQ(host->effects().CurrentType(0), fx1) << "performance " << bank << "/" << index;
            EXPECT_EQ(host->effects().PendingType(1), fx2) << "performance " << bank << "/" << index;
            typesUsed.insert(fx1);
            typesUsed.insert(fx2);
            ++performances;
        }
    }
    EXPECT_EQ(performances, vx::kFactoryTableBanks * CVxHost::kPerformancesPerBank);
    // The number of distinct effect types is only printed for information; no check depends on it.
    std::printf("%d factory performances, %zu effect types used\n", performances, typesUsed.size());
}
