/*
 * Drives one processor for ten seconds of engine time with random audio and random parameter,
 * mod-source, level, type, routing and Reset calls. Every heap allocation made on this thread
 * after construction is counted. The test then checks that the counter sees allocations at all,
 * that the count stays zero, and that pending switches finish once the writes stop.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "effects/CVxfx.h"
#include "effects/FxDenormals.h"
#include "tests/support/alloc/AllocationCounter.h"

// After construction the processor allocates nothing: not while processing, not for parameter
// writes with offsets, not for type and routing switches, mod sources, level writes or Reset.
TEST(EffectProcessorAllocation, NothingAfterConstruction) {
    FxScopedDenormalFlush flush;
    // The counter must see allocations at all, or a zero below would prove nothing.
    {
        vx::test::AllocationScope probeCount;
        auto probe = std::make_unique<int[]>(16);
        probe[0] = 1;
        EXPECT_GE(probeCount.count(), 1u);
    }

    auto fx = std::make_unique<CVxfx>(32);
    float in[4][32], out[4][32];
    float* buses[4] = {in[0], in[1], in[2], in[3]};
    float* outs[4] = {out[0], out[1], out[2], out[3]};
    std::mt19937 rng(12);
    auto uni = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // 31250 * 10 / 32 = 9765 blocks of 32 frames, with the fraction truncated.
    const int blocks = 31250 * 10 / 32;  // ten seconds of engine time

    vx::test::resetWatchedAllocations();
    // Watching starts after construction and the probe, so only allocations from the loop below
    // count.
    vx::test::watchThisThreadAllocations();
    long checksum = 0;
    for (int b = 0; b < blocks; ++b) {
        for (int c = 0; c < 4; ++c)
            for (int n = 0; n < 32; ++n) in[c][n] = static_cast<float>(uni(-1000, 1000)) / 2000.0f;
        int writes = uni(0, 3);
        for (int w = 0; w < writes; ++w) {
            switch (uni(0, 9)) {
                case 0:
                    fx->SetParameterInt(FxParamGroup::Global, FxGlobalParam::Fx1Type, uni(0, 55), 0);
                    break;
                case 1:
                    fx->SetParameterInt(FxParamGroup::Global, FxGlobalParam::Fx2Type, uni(0, 55), 0);
                    break;
                case 2:
                    fx->SetParameterInt(FxParamGroup::Global, FxGlobalParam::Routing, uni(0, 1), 0);
                    break;
                case 3:
                    fx->SetParameterInt(FxParamGroup::Global, uni(3, 15), uni(-15, 127), 0);
                    break;
                case 4:
                    // Slot 0 or 1, parameter 2..31, with a sample offset of up to 40 that can
                    // reach past the 32-frame block.
                    fx->SetParameterInt(uni(0, 1), uni(2, 31), uni(-15, 400), uni(0, 40));
                    break;
                case 5:
                    fx->SetModSourceValue(uni(0, 14), uni(0, 40), uni(0, 127) / 127.0f);
                    break;
                case 6:
                    fx->SetOutputLevel(uni(0, 40), uni(0, 100) / 100.0f);
                    break;
                case 7:
                    fx->SetParameter(uni(0, 90), uni(0, 100) / 100.0f);
                    break;
                case 8:
                    checksum += fx->GetParameterInt(uni(0, 2), uni(0, 31));
                    break;
                default:
                    // Reset comes on about one in 201 default draws, which are themselves one in
                    // ten.
                    if (uni(0, 200) == 0) fx->Reset();
                    break;
            }
        }
        // Every seventh block goes through Process instead of ProcessReplacing, so both entry
        // points are watched.
        if (b % 7 == 0) {
            fx->Process(buses, outs, 32);
        } else {
            fx->ProcessReplacing(buses, outs, 32);
        }
    }
    // Stopped before the gtest assertion, whose own allocations must not count.
    vx::test::stopWatchingThisThread();
    EXPECT_EQ(vx::test::watchedAllocations(), 0u);
    (void)checksum;

    // With the writes stopped, every pending switch completes.
    int settle = 0;
    // The 200-block cap turns a switch that never ends into a failure rather than a hang.
    while (fx->IsSwitching() && settle < 200) {
        fx->ProcessReplacing(buses, outs, 32);
        ++settle;
    }
    EXPECT_FALSE(fx->IsSwitching());
}
