// The whole chain at 44,100 Hz: instrument adapter, rate converter, engine core with 32 voices playing,
// a chorus and a hall reverb in the two effect slots. Reports the real-time factor (audio seconds per CPU
// second) and the worst slice time (wall clock and the render thread's own CPU time) against the slice's
// duration.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <utility>
#include <vector>

#include "engine/host/CVxHost.h"
#include "engine/shell/CVXCore.h"
#include "engine/shell/InstrumentSession.h"

namespace {

constexpr int kChorusType = 21;  // "Stereo Chorus"
constexpr int kHallType = 3;     // "Large Hall Reverb"

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void WholeChain(benchmark::State& state) {
    const int slice = int(state.range(0));
    CVXCore core(32);
    InstrumentSession session(core, 44100);
    CVXVst& vst = session.vst();
    core.setBank(3);
    core.setProgram(0, 0);
    // Both effect slots busy: a chorus into a large hall.
    core.host()->SetEffectSetupParam(EffectSetupParamId::Fx1Type, kChorusType);
    core.host()->SetEffectSetupParam(EffectSetupParamId::Fx2Type, kHallType);
    std::vector<vst::VstMidiEvent> notes;
    for (int k = 0; k < 32; ++k) notes.push_back(vst::MakeMidiEvent(0x90, 36 + k * 2 % 60, 100, 0));
    session.sendMidi(std::move(notes));

    std::vector<float> buf(size_t(4 * slice));
    float* outs[4] = {&buf[0], &buf[size_t(slice)], &buf[size_t(2 * slice)], &buf[size_t(3 * slice)]};
    double worst = 0.0;
    long frames = 0;
    // The first slice starts the notes and the effects; then half a second of warm-up before timing.
    const auto first0 = std::chrono::steady_clock::now();
    vst.processReplacing(nullptr, outs, slice);
    const double first = std::chrono::duration<double>(std::chrono::steady_clock::now() - first0).count();
    for (int k = 0; k < 22050 / slice; ++k) vst.processReplacing(nullptr, outs, slice);
    // The timed loop renders slices back to back (no clock read per slice: the thread's CPU clock is a
    // system call that would weigh on a 64-frame slice).
    for (auto _ : state) {
        vst.processReplacing(nullptr, outs, slice);
        frames += slice;
        benchmark::DoNotOptimize(buf.data());
    }
    // Then two seconds of slices, each timed on its own: the worst wall-clock and CPU time of one slice.
    double worstCpu = 0.0;
    const double budget = double(slice) / 44100.0;
    long overBudget = 0;
    for (long done = 0; done < 2 * 44100; done += slice) {
        const double c0 = ThreadCpuSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        vst.processReplacing(nullptr, outs, slice);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        worst = std::max(worst, s);
        const double cpu = ThreadCpuSeconds() - c0;
        worstCpu = std::max(worstCpu, cpu);
        if (cpu > budget) ++overBudget;
    }
    state.counters["realtime_factor"] =
        benchmark::Counter(double(frames) / 44100.0, benchmark::Counter::kIsRate);
    state.counters["first_slice_ms"] = first * 1e3;
    state.counters["cpu_over_slice"] = double(overBudget);  // slices whose render took longer than they last
    state.counters["worst_slice_ms"] = worst * 1e3;
    // The same without the time the thread was not running (a busy machine preempts it).
    state.counters["worst_slice_cpu_ms"] = worstCpu * 1e3;
    state.counters["worst_slice_of_period"] = worstCpu / budget;  // the worst slice's CPU time / its duration
    state.counters["slice_ms"] = double(slice) / 44.1;
    // Notes still sounding at the end, so the load was what it claims: a note takes one voice per
    // oscillator, so 16 two-oscillator notes keep all 32 voices busy.
    int sounding = 0;
    for (int part = 0; part < 8; ++part) sounding += core.host()->GetSoundingVoiceCount(part);
    state.counters["notes_at_end"] = sounding;
    // The performance's two effect types (0: none).
    state.counters["fx1_type"] = core.host()->GetEffectSetupParam(EffectSetupParamId::Fx1Type);
    state.counters["fx2_type"] = core.host()->GetEffectSetupParam(EffectSetupParamId::Fx2Type);
    core.setInstrument(nullptr);
    core.removeListener(&vst);
}

// Five repetitions, reported as their median (mean and spread beside it).
BENCHMARK(WholeChain)
    ->Arg(64)
    ->Arg(512)
    ->Arg(2048)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
