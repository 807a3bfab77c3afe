// The app's whole audio path per device callback: the output's slicing and interleaving, the
// environment, the host wrapper's MIDI queues and notifications, the instrument, the rate converter and
// the engine with 32 voices sounding, at 44,100 Hz. Reports the real-time factor (audio seconds per
// CPU second) and the worst (and 99.9th percentile) callback time against the buffer's duration.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/audio/IPhoneAudioIO.h"
#include "app/host/AppEnvironment.h"
#include "app/host/VstiWrapper.h"
#include "engine/shell/CVXCore.h"
#include "platform/audio/FileAudioSink.h"

namespace {

void AudioPath(benchmark::State& state) {
    const uint32_t frames = uint32_t(state.range(0));
    AppEnvironment env(44100.0f);
    env.core()->setBank(3);
    env.core()->setProgram(0, 0);
    vx::FileAudioSink* sink = nullptr;
    IPhoneAudioIO io(frames, 44100.0f, vx::AudioBackend::Null, [&](const vx::AudioOutputSettings& s) {
        auto out = std::make_unique<vx::FileAudioSink>(s.bufferFrames, s.preferredSampleRate);
        sink = out.get();
        return out;
    });
    io.setListener(&env);
    io.open();
    io.start();
    // The sink's clock starts at 0: stamp 1 is due at once. 32 held notes, one voice each or more.
    for (int k = 0; k < 32; ++k) env.sendMidi(1, {0x90, uint8_t(36 + k * 2 % 60), 100});
    std::vector<float> buffer(2 * size_t(frames));
    for (int warm = 0; warm < 16; ++warm) sink->render(buffer.data(), frames);

    double worst = 0.0;
    uint64_t rendered = 0;
    std::vector<double> times;
    times.reserve(1 << 20);
    int i = 0;
    for (auto _ : state) {
        // A controller now and then, as a page would send it, through the time-stamped queue.
        if (++i % 64 == 0) env.sendMidi(1, {0xB0, 1, uint8_t(i & 0x7F)});
        const auto t0 = std::chrono::steady_clock::now();
        sink->render(buffer.data(), frames);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        worst = std::max(worst, took);
        if (times.size() < times.capacity()) times.push_back(took);
        rendered += frames;
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["realtime_factor"] =
        benchmark::Counter(double(rendered) / 44100.0, benchmark::Counter::kIsRate);
    state.counters["worst_callback_ms"] = worst * 1e3;
    state.counters["buffer_ms"] = double(frames) / 44.1;
    // The worst time is at the mercy of the machine's other load; the 99.9th percentile less so.
    if (!times.empty()) {
        auto at = times.begin() + std::ptrdiff_t(double(times.size() - 1) * 0.999);
        std::nth_element(times.begin(), at, times.end());
        state.counters["p999_callback_ms"] = *at * 1e3;
    }
    state.counters["dropped_midi"] =
        double(env.wrapper()->droppedTimeQueueFull() + env.wrapper()->droppedStale());
    io.stop();
    io.setListener(nullptr);
}

BENCHMARK(AudioPath)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
