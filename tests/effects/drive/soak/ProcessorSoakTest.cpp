// The effect processor driven for a stretch of engine time with random parameter writes at random
// offsets, random type and routing switches and effect-switch toggles, over every registered type:
// no NaN or infinity, |out| <= 1, no allocation, and every switch completes.
//
// By default it runs 30 seconds of engine time (a few seconds of wall time, also under the
// sanitizers); VX_FX_SOAK_SECONDS sets another length (600 for the full ten minutes).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>

#include "effects/CVxfx.h"
#include "effects/FxDenormals.h"
#include "effects/FxTypeRegistry.h"
#include "tests/support/alloc/AllocationCounter.h"

namespace {

constexpr int kBlock = 32;
// A fade takes about 920 samples; a switch still pending 200 blocks (6,400 samples) after the last
// type or routing write has stalled.
constexpr int kStallBlocks = 200;

double SoakSeconds() {
    const char* s = std::getenv("VX_FX_SOAK_SECONDS");
    if (s == nullptr || *s == '\0') return 30.0;
    const double v = std::atof(s);
    return v > 0.0 && v <= 86400.0 ? v : 30.0;
}

}  // namespace

TEST(EffectProcessorSoak, RandomDrivingStaysBoundedAndCompletesEverySwitch) {
    FxScopedDenormalFlush flush;
    auto fx = std::make_unique<CVxfx>(kBlock);
    float in[4][kBlock], out[4][kBlock];
    float* buses[4] = {in[0], in[1], in[2], in[3]};
    float* outs[4] = {out[0], out[1], out[2], out[3]};
    std::mt19937 rng(20261214);
    auto uni = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto unit = [&rng]() { return std::uniform_real_distribution<float>(-1.0f, 1.0f)(rng); };

    const long blocks = static_cast<long>(SoakSeconds() * 31250.0 / kBlock);
    long badSamples = 0, stalls = 0, switches = 0, longestSwitch = 0;
    long pending = 0, sinceSwitchWrite = 0;
    bool typesSeen[kFxTypeCount] = {};
    double phase = 0.0;

    vx::test::resetWatchedAllocations();
    vx::test::watchThisThreadAllocations();
    for (long b = 0; b < blocks; ++b) {
        // Buses: a mix of tone, noise and occasional full-scale steps and silence.
        const int kind = static_cast<int>((b / 500) % 4);
        for (int i = 0; i < kBlock; ++i) {
            phase += 0.0439;
            for (int c = 0; c < 4; ++c) {
                float v = 0.0f;
                if (kind == 0) v = 0.6f * static_cast<float>(std::sin(phase * (c + 1)));
                if (kind == 1) v = unit();
                if (kind == 2) v = ((b / 7) % 2 ? 1.0f : -1.0f);
                in[c][i] = v;
            }
        }
        const int writes = uni(0, 4);
        for (int w = 0; w < writes; ++w) {
            const int what = uni(0, 99);
            if (what < 3) sinceSwitchWrite = 0;
            if (what < 2) {
                fx->SetParameterInt(FxParamGroup::Global,
                                    uni(0, 1) ? FxGlobalParam::Fx1Type : FxGlobalParam::Fx2Type,
                                    uni(0, kFxTypeCount - 1), 0);
            } else if (what < 3) {
                fx->SetParameterInt(FxParamGroup::Global, FxGlobalParam::Routing, uni(0, 1), 0);
            } else if (what < 6) {
                fx->SetParameterInt(FxParamGroup::Global, FxGlobalParam::EffectSwitch, uni(0, 1), 0);
            } else if (what < 12) {
                fx->SetParameterInt(FxParamGroup::Global, uni(3, 15), uni(-15, 127), uni(0, kBlock + 8));
            } else if (what < 75) {
                fx->SetParameterInt(uni(0, 1), uni(2, 31), uni(-120, 1200), uni(0, kBlock + 8));
            } else if (what < 85) {
                fx->SetParameter(uni(0, CVxfx::kParameterCount - 1),
                                 std::uniform_real_distribution<float>(0, 1)(rng));
            } else if (what < 97) {
                fx->SetModSourceValue(uni(0, 14), uni(0, kBlock + 8), uni(0, 127) / 127.0f);
            } else {
                fx->SetOutputLevel(uni(0, kBlock), uni(0, 100) / 100.0f);
            }
        }
        fx->ProcessReplacing(buses, outs, kBlock);
        for (int c = 0; c < 4; ++c)
            for (int i = 0; i < kBlock; ++i)
                if (!std::isfinite(out[c][i]) || std::fabs(out[c][i]) > 1.0f) ++badSamples;
        for (int s = 0; s < 2; ++s) typesSeen[fx->CurrentType(s)] = true;
        ++sinceSwitchWrite;
        if (fx->IsSwitching()) {
            if (pending == 0) ++switches;
            ++pending;
            longestSwitch = std::max(longestSwitch, sinceSwitchWrite);
            if (sinceSwitchWrite == kStallBlocks) ++stalls;
        } else {
            pending = 0;
        }
    }
    vx::test::stopWatchingThisThread();
    const size_t allocations = vx::test::watchedAllocations();

    int seen = 0;
    for (bool s : typesSeen) seen += s ? 1 : 0;
    std::printf("%ld blocks, %ld switches, longest %ld blocks after a switch write, %d types in service\n",
                blocks, switches, longestSwitch, seen);
    EXPECT_EQ(badSamples, 0);
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(stalls, 0);
    EXPECT_GT(switches, blocks / 200);
    EXPECT_GE(seen, kFxTypeCount * 3 / 4);
}
