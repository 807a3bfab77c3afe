// FluidSynth as a yardstick for WholeChain: 32 sustained voices (strings, program 48: 16 notes of two voices
// each, polyphony capped at 32) at 44,100 Hz, reverb and chorus on, one core, rendered in slices of 64, 512
// and 2,048 frames. Reports the real-time factor, the CPU time per voice-sample and the voices sounding. The
// sound font is Debian's fluid-soundfont-gm (FLUID_SOUNDFONT overrides the path).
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
    // The strings take two voices a note (stereo samples): notes are added, a whole tone apart, until 32
    // voices sound, so none is stolen (32 notes asked for 64 voices of a 32-voice synth: it refused half
    // of them and ended with fewer than 32).
    int notes = 0;
    while (fluid_synth_get_active_voice_count(synth) < 32 && notes < 40) {
        fluid_synth_noteon(synth, 0, 36 + 2 * notes, 100);
        ++notes;
    }
    std::vector<float> left(static_cast<size_t>(slice)), right(static_cast<size_t>(slice));
    // Half a second of warm-up, as WholeChain has.
    for (int k = 0; k < 22050 / slice; ++k)
        fluid_synth_write_float(synth, slice, left.data(), 0, 1, right.data(), 0, 1);
    const int voicesAtStart = fluid_synth_get_active_voice_count(synth);
    long frames = 0;
    for (auto _ : state) {
        fluid_synth_write_float(synth, slice, left.data(), 0, 1, right.data(), 0, 1);
        frames += slice;
        benchmark::DoNotOptimize(left.data());
    }
    const int voices = fluid_synth_get_active_voice_count(synth);
    state.counters["realtime_factor"] =
        benchmark::Counter(double(frames) / 44100.0, benchmark::Counter::kIsRate);
    state.counters["notes"] = notes;
    state.counters["voices_at_start"] = voicesAtStart;  // after the warm-up
    state.counters["voices"] = voices;                  // at the end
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
