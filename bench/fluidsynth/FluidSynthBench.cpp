// FluidSynth as a yardstick for WholeChain: 32 sustained voices (strings, program 48, polyphony capped at 32)
// at 44,100 Hz, reverb and chorus on, one core, rendered in slices of 64, 512 and 2,048 frames. Reports the
// real-time factor and the CPU time per voice-sample. The sound font is Debian's fluid-soundfont-gm
// (FLUID_SOUNDFONT overrides the path).
#include <benchmark/benchmark.h>
#include <fluidsynth.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string SoundFont() {
    const char* env = std::getenv("FLUID_SOUNDFONT");
    return env != nullptr ? env : "/usr/share/sounds/sf2/FluidR3_GM.sf2";
}

void FluidSynth32Voices(benchmark::State& state) {
    const int slice = int(state.range(0));
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", 44100.0);
    fluid_settings_setint(settings, "synth.polyphony", 32);
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    fluid_settings_setint(settings, "synth.reverb.active", 1);
    fluid_settings_setint(settings, "synth.chorus.active", 1);
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (fluid_synth_sfload(synth, SoundFont().c_str(), 1) == FLUID_FAILED) {
        state.SkipWithError("no sound font (install fluid-soundfont-gm or set FLUID_SOUNDFONT)");
        delete_fluid_synth(synth);
        delete_fluid_settings(settings);
        return;
    }
    fluid_synth_program_change(synth, 0, 48);
    for (int k = 0; k < 32; ++k) fluid_synth_noteon(synth, 0, 36 + k * 2 % 60, 100);
    std::vector<float> left(static_cast<size_t>(slice)), right(static_cast<size_t>(slice));
    // Half a second of warm-up, as WholeChain has.
    for (int k = 0; k < 22050 / slice; ++k)
        fluid_synth_write_float(synth, slice, left.data(), 0, 1, right.data(), 0, 1);
    long frames = 0;
    for (auto _ : state) {
        fluid_synth_write_float(synth, slice, left.data(), 0, 1, right.data(), 0, 1);
        frames += slice;
        benchmark::DoNotOptimize(left.data());
    }
    const int voices = fluid_synth_get_active_voice_count(synth);
    state.counters["realtime_factor"] =
        benchmark::Counter(double(frames) / 44100.0, benchmark::Counter::kIsRate);
    state.counters["voices"] = voices;
    state.counters["ns_per_voice_sample"] = benchmark::Counter(
        double(frames) * voices, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
}

BENCHMARK(FluidSynth32Voices)
    ->Arg(64)
    ->Arg(512)
    ->Arg(2048)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
