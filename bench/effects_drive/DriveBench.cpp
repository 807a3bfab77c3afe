// Effect costs per 32-sample engine block at 31,250 Hz for the drive, dynamics, rotary and vocoder
// types; the whole processor with the worst pairs of types (found by measuring every registered
// type first) in parallel and serial routing; and the cost of the block in which a type switch
// completes (the block that puts the new type into service), for every target type.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "effects/CVxfx.h"
#include "effects/FxDenormals.h"
#include "effects/FxTypeRegistry.h"
#include "effects/harness/FxHarness.h"

namespace {

constexpr int kBlock = 32;

// A harness at steady state (ramps settled, lines filled), fed noise on all four buses.
struct TypeRig {
    FxHarness fx;
    FxBuses buses;
    float outL[kBlock], outR[kBlock];
    size_t pos = 0;
    explicit TypeRig(int type) : fx(type) {
        FxStereo a = FxNoise(kBlock * 64, 0.5f, 3), b = FxNoise(kBlock * 64, 0.5f, 4);
        buses.bus[0] = a.left;
        buses.bus[1] = a.right;
        buses.bus[2] = b.left;
        buses.bus[3] = b.right;
        for (int i = 0; i < 1000; ++i) Step();
    }
    void Step() {
        const float* p[4] = {&buses.bus[0][pos], &buses.bus[1][pos], &buses.bus[2][pos], &buses.bus[3][pos]};
        fx.ProcessBlock(p, outL, outR, kBlock);
        pos = (pos + kBlock) % (kBlock * 64);
    }
};

void BM_DriveTypeBlock(benchmark::State& state) {
    FxScopedDenormalFlush flush;
    TypeRig rig(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        rig.Step();
        benchmark::DoNotOptimize(rig.outL[0]);
    }
}
BENCHMARK(BM_DriveTypeBlock)
    ->Arg(28)
    ->Arg(29)
    ->Arg(30)
    ->Arg(33)
    ->Arg(43)
    ->Arg(44)
    ->Arg(46)
    ->Arg(49)
    ->Arg(50)
    ->Arg(51)
    ->Arg(52)
    ->Arg(53)
    ->Arg(54)
    ->Arg(55);

struct ProcessorRig {
    CVxfx fx{kBlock};
    float in[4][kBlock];
    float out[4][kBlock];
    float* buses[4] = {in[0], in[1], in[2], in[3]};
    float* outs[4] = {out[0], out[1], out[2], out[3]};
    ProcessorRig(int routing, int type1, int type2) {
        FxStereo a = FxNoise(kBlock, 0.4f, 9), b = FxNoise(kBlock, 0.4f, 10);
        for (int i = 0; i < kBlock; ++i) {
            in[0][i] = a.left[i];
            in[1][i] = a.right[i];
            in[2][i] = b.left[i];
            in[3][i] = b.right[i];
        }
        fx.SetParameterInt(FxParamGroup::Global, FxGlobalParam::Routing, routing, 0);
        fx.SetParameterInt(FxParamGroup::Global, FxGlobalParam::Fx1Type, type1, 0);
        fx.SetParameterInt(FxParamGroup::Global, FxGlobalParam::Fx2Type, type2, 0);
        for (int i = 0; i < 2000; ++i) fx.ProcessReplacing(buses, outs, kBlock);
    }
};

// Arguments: routing, FX1 type, FX2 type.
void BM_ProcessorPairBlock(benchmark::State& state) {
    FxScopedDenormalFlush flush;
    ProcessorRig rig(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                     static_cast<int>(state.range(2)));
    for (auto _ : state) {
        rig.fx.ProcessReplacing(rig.buses, rig.outs, kBlock);
        benchmark::DoNotOptimize(rig.out[0][0]);
    }
}

// From "No Effect" to the argument type in FX1 (FX2 holds "Small Hall Reverb"): only the block in
// which the switch completes is timed. The label gives the blocks a switch takes.
void BM_SwitchCompletionBlock(benchmark::State& state) {
    FxScopedDenormalFlush flush;
    const int target = static_cast<int>(state.range(0));
    ProcessorRig rig(0, 0, 1);
    long blocks = 0, switches = 0;
    int which = 0;
    for (auto _ : state) {
        const int type = which == 0 ? target : 0;
        which ^= 1;
        rig.fx.SetParameterInt(FxParamGroup::Global, FxGlobalParam::Fx1Type, type, 0);
        double seconds = 0.0;
        while (true) {
            const auto t0 = std::chrono::steady_clock::now();
            rig.fx.ProcessReplacing(rig.buses, rig.outs, kBlock);
            const auto t1 = std::chrono::steady_clock::now();
            ++blocks;
            if (!rig.fx.IsSwitching()) {
                seconds = std::chrono::duration<double>(t1 - t0).count();
                break;
            }
        }
        ++switches;
        state.SetIterationTime(seconds);
        for (int i = 0; i < 40; ++i) rig.fx.ProcessReplacing(rig.buses, rig.outs, kBlock);
    }
    state.counters["blocks_per_switch"] =
        static_cast<double>(blocks) / static_cast<double>(std::max(1L, switches));
}
BENCHMARK(BM_SwitchCompletionBlock)
    ->DenseRange(0, kFxTypeCount - 1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Nanoseconds per block of a type in the harness, measured briefly to pick the worst pairs.
double QuickCost(int type) {
    FxScopedDenormalFlush flush;
    TypeRig rig(type);
    const int n = 3000;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) rig.Step();
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / n;
}

void RegisterWorstPairs() {
    std::vector<std::pair<double, int>> cost;
    for (int t = 0; t < kFxTypeCount; ++t) cost.push_back({QuickCost(t), t});
    std::sort(cost.rbegin(), cost.rend());
    // FX2 cannot hold types 54 and 55 (it runs "No Effect" for them).
    std::vector<int> fx2;
    for (auto& c : cost)
        if (c.second != 54 && c.second != 55) fx2.push_back(c.second);
    std::printf("costliest types:");
    for (int i = 0; i < 5; ++i) std::printf(" %d (%.0f ns)", cost[i].second, cost[i].first);
    std::printf("\n");
    auto* b = benchmark::RegisterBenchmark("BM_ProcessorWorstPairBlock", BM_ProcessorPairBlock);
    for (int routing : {FxRouting::Parallel, FxRouting::Serial}) {
        b->Args({routing, cost[0].second, fx2[0]});
        b->Args({routing, cost[0].second, fx2[1]});
        b->Args({routing, cost[1].second, fx2[0] == cost[1].second ? fx2[1] : fx2[0]});
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RegisterWorstPairs();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
