// Cost per 32-sample engine block of each modulation effect type at 31,250 Hz: at its defaults and
// with its sweep, depth and feedback settings at their heaviest, in steady state on noise.

#include <benchmark/benchmark.h>

#include "effects/FxDenormals.h"
#include "effects/harness/FxHarness.h"

namespace {

constexpr int kBlock = 32;

void RunBlocks(benchmark::State& state, FxHarness& fx) {
    FxBuses buses = FxBusesFromStereo(FxNoise(kBlock * 64, 0.5f, 3));
    float outL[kBlock], outR[kBlock];
    fx.Render(FxNoise(31250, 0.5f, 5));  // steady state: ramps settled, lines filled
    size_t pos = 0;
    for (auto _ : state) {
        const float* b[4] = {&buses.bus[0][pos], &buses.bus[1][pos], &buses.bus[2][pos], &buses.bus[3][pos]};
        fx.ProcessBlock(b, outL, outR, kBlock);
        benchmark::DoNotOptimize(outL[0]);
        benchmark::DoNotOptimize(outR[0]);
        pos = (pos + kBlock) % (kBlock * 64);
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}

// Argument: the effect type.
void BM_ModulationDefaults(benchmark::State& state) {
    FxScopedDenormalFlush flush;
    FxHarness fx(static_cast<int>(state.range(0)));
    RunBlocks(state, fx);
}

// Every own parameter at its maximum (fastest LFO, deepest sweep, longest delays, most feedback),
// with the effect switch on so that no footswitch setting mutes the effect.
void BM_ModulationHeaviest(benchmark::State& state) {
    FxScopedDenormalFlush flush;
    FxHarness fx(static_cast<int>(state.range(0)));
    fx.SetEffectSwitch(true);
    for (int p = 20; p < 32; ++p) fx.SetParamNormalized(p, 1.0f);
    RunBlocks(state, fx);
}

void Types(benchmark::internal::Benchmark* b) {
    for (int type : {21, 22, 23, 24, 25, 26, 27, 31, 32, 34, 35, 37, 38, 41, 42, 45, 47, 48}) b->Arg(type);
}

BENCHMARK(BM_ModulationDefaults)->Apply(Types);
BENCHMARK(BM_ModulationHeaviest)->Apply(Types);

}  // namespace

BENCHMARK_MAIN();
