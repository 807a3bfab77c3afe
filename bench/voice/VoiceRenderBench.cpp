// Voice render cost: a worst-case quad patch (four oscillators playing crossfading sequences, resonant
// filter, hard sync, LFO on pitch) at 8, 32, 64 and 256 sounding voices, per 32-sample block; a burst of
// 32 voice starts in one block; a block with 1,024 queued MIDI events.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/records/PerformanceData.h"
#include "engine/tonegen/CVxToneGenerator.h"
#include "tests/support/alloc/AllocationCounter.h"
#include "tests/support/engine/QuadPatch.h"

namespace {

// Allocations made while the state loop runs (the benchmark library itself allocates outside it).
struct AllocationCount {
    vx::test::AllocationScope scope;
    void Report(benchmark::State& state) const { state.counters["heap_allocations"] = double(scope.count()); }
};

struct Rig {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(vx::PerformanceData::kSize, 0);
    std::unique_ptr<CVxToneGenerator> tg = std::make_unique<CVxToneGenerator>();
    float block[4][32] = {};
    float* buses[4] = {block[0], block[1], block[2], block[3]};

    Rig(int voices, int notes) {
        BuildQuadPatch(vx::PerformanceData(bytes.data()));
        tg->SetPerformance(bytes.data());
        tg->SetVoiceCount(voices < 4 ? 4 : voices);
        for (int n = 0; n < notes; ++n) tg->PostMidiEvent(0x90, 30 + n % 80, 100, 0, false);
        for (int i = 0; i < 64; ++i) tg->Render(0, buses, 32);
    }
};

void BM_VoiceBlock(benchmark::State& state) {
    const int voices = int(state.range(0));
    Rig rig(voices, voices / 4);
    const AllocationCount count;
    for (auto _ : state) {
        rig.tg->Render(0, rig.buses, 32);
        benchmark::DoNotOptimize(rig.block[0][0]);
    }
    count.Report(state);
    state.counters["ns_per_voice_sample"] =
        benchmark::Counter(double(state.iterations()) * 32.0 * voices,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Several repetitions, reported as their median (mean and spread beside it): one run on a shared machine
// moves.
BENCHMARK(BM_VoiceBlock)
    ->Arg(8)
    ->Arg(32)
    ->Arg(64)
    ->Arg(256)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

void BM_VoiceStartBurst(benchmark::State& state) {
    Rig rig(64, 0);
    const AllocationCount count;
    for (auto _ : state) {
        for (int n = 0; n < 8; ++n) rig.tg->PostMidiEvent(0x90, 40 + n, 100, 0, false);
        rig.tg->Render(0, rig.buses, 32);
        state.PauseTiming();
        rig.tg->PostMidiEvent(0xB0, 120, 0, 0, false);
        for (int i = 0; i < 4; ++i) rig.tg->Render(0, rig.buses, 32);
        state.ResumeTiming();
    }
    count.Report(state);
}
BENCHMARK(BM_VoiceStartBurst)->Unit(benchmark::kMicrosecond);

void BM_MidiFloodBlock(benchmark::State& state) {
    Rig rig(32, 8);
    const AllocationCount count;
    for (auto _ : state) {
        for (int n = 0; n < 1024; ++n) rig.tg->PostMidiEvent(0xB0, 1, n & 127, n & 31, false);
        rig.tg->Render(0, rig.buses, 32);
    }
    count.Report(state);
}
BENCHMARK(BM_MidiFloodBlock)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
