// Effect costs per 32-sample engine block at 31,250 Hz: each type at steady state with noise input,
// the whole processor in both routings, and a complete type switch.

#include <benchmark/benchmark.h>

#include <memory>

#include "effects/CVxfx.h"
#include "effects/FxCatalog.h"
#include "effects/FxDenormals.h"
#include "effects/FxTypeRegistry.h"
#include "effects/harness/FxHarness.h"

namespace {

constexpr int kBlock = 32;

void BM_EffectTypeBlock(benchmark::State& state) {
    // Flushes denormals while this guard is in scope, so slow subnormal arithmetic does not skew
    // the timing.
    FxScopedDenormalFlush flush;
    const int type = static_cast<int>(state.range(0));
    FxHarness fx(type);
    // A 2,048-sample noise loop (32 x 64) that pos walks through in 32-sample steps, so each block
    // gets new input without any allocation inside the timing.
    FxStereo noise = FxNoise(kBlock * 64, 0.5f, 3);
    FxBuses buses = FxBusesFromStereo(noise);
    float outL[kBlock], outR[kBlock];
    fx.Render(FxNoise(31250, 0.5f, 5));  // steady state: ramps settled, delay lines filled
    size_t pos = 0;
    for (auto _ : state) {
        // pos is always a multiple of 32 below 2,048, so a block never reads past the loop: pos
        // 2,016 reads samples 2,016 to 2,047, then wraps to 0.
        const float* b[4] = {&buses.bus[0][pos], &buses.bus[1][pos], &buses.bus[2][pos], &buses.bus[3][pos]};
        fx.ProcessBlock(b, outL, outR, kBlock);
        benchmark::DoNotOptimize(outL[0]);
        pos = (pos + kBlock) % (kBlock * 64);
    }
    state.SetLabel(FxTypeName(type));
}
// One run per registered type, from 0 to kFxTypeCount - 1.
BENCHMARK(BM_EffectTypeBlock)->DenseRange(0, kFxTypeCount - 1);

// A whole processor with a routing and two types, fed one fixed noise block (left channel on even
// buses, right on odd), run 2,000 blocks (2.048 s at 31,250 Hz) before any timing.
struct ProcessorRig {
    CVxfx fx{kBlock};
    float in[4][kBlock];
    float out[4][kBlock];
    float* buses[4] = {in[0], in[1], in[2], in[3]};
    float* outs[4] = {out[0], out[1], out[2], out[3]};
    ProcessorRig(int routing, int type1, int type2) {
        FxStereo n = FxNoise(kBlock, 0.4f, 9);
        for (int c = 0; c < 4; ++c)
            for (int i = 0; i < kBlock; ++i) in[c][i] = (c % 2 ? n.right : n.left)[i];
        fx.SetParameterInt(FxParamGroup::Global, FxGlobalParam::Routing, routing, 0);
        fx.SetParameterInt(FxParamGroup::Global, FxGlobalParam::Fx1Type, type1, 0);
        fx.SetParameterInt(FxParamGroup::Global, FxGlobalParam::Fx2Type, type2, 0);
        for (int i = 0; i < 2000; ++i) fx.ProcessReplacing(buses, outs, kBlock);
    }
};

// Whole processor; arguments: routing, FX1 type, FX2 type.
void BM_ProcessorBlock(benchmark::State& state) {
    FxScopedDenormalFlush flush;
    ProcessorRig rig(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                     static_cast<int>(state.range(2)));
    for (auto _ : state) {
        rig.fx.ProcessReplacing(rig.buses, rig.outs, kBlock);
        benchmark::DoNotOptimize(rig.out[0][0]);
    }
}
BENCHMARK(BM_ProcessorBlock)
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({0, 1, 1})
    ->Args({1, 3, 39})
    ->Args({0, 54, 49})
    ->Args({1, 47, 33});

// One complete FX1 type switch (write, fade, activation) from a type that has been running for a
// while, alternating between two types.
void BM_TypeSwitch(benchmark::State& state) {
    FxScopedDenormalFlush flush;
    ProcessorRig rig(0, 0, 0);
    int types[2] = {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    int which = 0;
    long blocks = 0;
    for (auto _ : state) {
        // The previous type runs 100 untimed blocks before the next switch starts.
        state.PauseTiming();
        for (int i = 0; i < 100; ++i) rig.fx.ProcessReplacing(rig.buses, rig.outs, kBlock);
        state.ResumeTiming();
        rig.fx.SetParameterInt(FxParamGroup::Global, FxGlobalParam::Fx1Type, types[which], 0);
        which ^= 1;
        // A do-while times at least one block per iteration, even when no switch is pending, as
        // with Args {0, 0}.
        do {
            rig.fx.ProcessReplacing(rig.buses, rig.outs, kBlock);
            ++blocks;
        } while (rig.fx.IsSwitching());
    }
    // kAvgIterations divides the total block count by the iteration count, giving the mean blocks
    // per switch.
    state.counters["blocks_per_switch"] =
        benchmark::Counter(static_cast<double>(blocks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TypeSwitch)->Args({0, 0})->Args({1, 15})->Args({9, 49});

void BM_ProcessorConstruction(benchmark::State& state) {
    for (auto _ : state) {
        // The unique_ptr dies at the end of each iteration, so destruction is timed along with
        // construction.
        auto fx = std::make_unique<CVxfx>(kBlock);
        benchmark::DoNotOptimize(fx.get());
    }
}
BENCHMARK(BM_ProcessorConstruction)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
