// Cost per 32-sample engine block (31,250 Hz) of each reverb, delay and EQ type: at steady state
// with noise input, and on the silent tail after a minute without input, with the FPU's gradual
// underflow left on, where feedback memories that settled on subnormal values would show up as a
// much higher cost than steady state.

#include <benchmark/benchmark.h>

#include "effects/FxDenormals.h"
#include "effects/harness/FxHarness.h"

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

namespace {

constexpr int kBlock = 32;
constexpr int kRate = 31250;
const int kTypes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 36, 39, 40};

// Long tails: the longest decay and feedback every type offers, gated reverbs opened.
void Loud(FxHarness& fx) {
    for (int p = 20; p < 30; ++p) fx.SetParamNormalized(p, 0.95f);
    fx.SetModSourceValue(6, 1.0f);
}

void BM_SteadyBlock(benchmark::State& state) {
    FxScopedDenormalFlush flush;
    FxHarness fx(static_cast<int>(state.range(0)));
    Loud(fx);
    FxBuses noise = FxBusesFromStereo(FxNoise(kBlock * 64, 0.5f, 3));
    float outL[kBlock], outR[kBlock];
    fx.Render(FxNoise(kRate, 0.5f, 5));
    size_t pos = 0;
    for (auto _ : state) {
        const float* b[4] = {&noise.bus[0][pos], &noise.bus[1][pos], &noise.bus[2][pos], &noise.bus[3][pos]};
        fx.ProcessBlock(b, outL, outR, kBlock);
        benchmark::DoNotOptimize(outL[0]);
        pos = (pos + kBlock) % (kBlock * 64);
    }
}

// range(1): 0 with gradual underflow (no flush-to-zero, no denormals-are-zero), 1 with both on.
void BM_SilentTailBlock(benchmark::State& state) {
#if defined(__x86_64__) || defined(__i386__)
    const unsigned saved = _mm_getcsr();
    _mm_setcsr(state.range(1) != 0 ? (saved | 0x8040u) : (saved & ~0x8040u));
#endif
    FxHarness fx(static_cast<int>(state.range(0)));
    Loud(fx);
    fx.Render(FxNoise(kRate, 0.5f, 5));
    fx.SetModSourceValue(6, 0.0f);
    fx.Settle(60 * kRate);
    float zeros[kBlock] = {};
    const float* b[4] = {zeros, zeros, zeros, zeros};
    float outL[kBlock], outR[kBlock];
    for (auto _ : state) {
        fx.ProcessBlock(b, outL, outR, kBlock);
        benchmark::DoNotOptimize(outL[0]);
    }
#if defined(__x86_64__) || defined(__i386__)
    _mm_setcsr(saved);
#endif
}

void Types(benchmark::internal::Benchmark* b) {
    for (int t : kTypes) b->Arg(t);
}

void TypesAndFlush(benchmark::internal::Benchmark* b) {
    for (int t : kTypes) b->Args({t, 0})->Args({t, 1});
}

}  // namespace

BENCHMARK(BM_SteadyBlock)->Apply(Types);
BENCHMARK(BM_SilentTailBlock)->Apply(TypesAndFlush);

BENCHMARK_MAIN();
