// Voice render cost: a worst-case quad patch (four oscillators playing crossfading sequences, resonant
// filter, hard sync, LFO on pitch) at 8, 32, 64 and 256 sounding voices, per 32-sample block; a burst of
// 32 voice starts in one block; a block with 1,024 queued MIDI events.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/records/PerformanceData.h"
#include "engine/records/ProgramStructure.h"
#include "engine/tonegen/CVxToneGenerator.h"
#include "tests/support/alloc/AllocationCounter.h"
#include "tests/support/engine/PlainPerformance.h"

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
        vx::PerformanceData perf(bytes.data());
        SetUpOnePart(perf, 50);
        vx::ProgramData prog = perf.program(0);
        prog.setStructure(int8_t(vx::kStructureQuad));
        prog.setHardSync(1);
        for (int o = 0; o < 4; ++o) {
            vx::OscData osc = prog.osc(o);
            osc.setPitchSlope(50);
            osc.setLevel(99);
            for (int i = 0; i < 4; ++i) osc.setU8(size_t(38 + i), 99);
            osc.setU8(37, 20);
            osc.setFilterCutoff(60);
            osc.setFilterResonanceByte(0x80 | 80);  // resonance mode
            osc.setU8(6, 60);                       // LFO 1 rate
            osc.setU8(7, 99);                       // LFO 1 amount
            osc.setU8(48, kModLfo1);                // pitch source 1: LFO 1
            osc.setU8(49, 20);
            vx::WaveSeqData seq = osc.waveSeq();
            seq.clearEmpty();
            vx::WaveSeqHeader h = seq.header();
            h.setFirst(1);
            h.setStartLink(1);
            for (int s = 1; s <= 4; ++s) {
                vx::WaveSeqStep st = seq.slot(s);
                st.setNext(uint32_t(s < 4 ? s + 1 : 0));
                st.setPrev(uint32_t(s - 1));
                st.setLoopMark(0xFFFF);
                st.setWaveWord(uint32_t(32 + s));
                st.setCrossfade(6);
                st.setDuration(4);
                st.setU8(vx::WaveSeqStep::kLevel, 99);
            }
        }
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
