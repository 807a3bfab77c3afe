// What the interface costs while the engine plays: the whole app (its real main screen, headless on the
// fake clock) with an 8-note chord held, 600 frames of 1/60 s. Each frame renders the audio first (not
// counted: that is the render thread's work), then counts the main thread's CPU time for the frame's
// timers and notifications and for the frame the window host would draw. Reported per page and scale:
//   cpu_per_s   CPU seconds of the main thread per second of animation (aim: <= 0.06 at scale 1,
//               <= 0.12 at scale 2; idle, nothing moving, <= 0.005)
//   p95_ms      the 95th-percentile frame (aim: <= 4 ms at scale 2)
//   drawn       frames that drew anything
//   layers      layers composed per drawn frame (the compositor's count)
//   kpixels     thousands of pixels drawn and shown per drawn frame
//   kept_mb     the memory of every kept surface at the end (the window's layers' drawings and blurs)
// VX_BENCH_PICTURES=DIR writes each page as it is timed to DIR/page-N.png, to see what was measured.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/host/CVxHost.h"
#include "engine/records/WaveSeqParams.h"
#include "ivelmorantix/HeadlessApp.h"
#include "platform/audio/FileAudioSink.h"
#include "platform/uikit/LayerBacking.h"
#include "tests/support/EnvGuard.h"
#include "ui/shared/NavigationRequests.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFrames = 600;
constexpr double kFrameSeconds = 1.0 / 60;
constexpr uint64_t kAudioFramesPerFrame = 735;  // 44,100 Hz / 60
constexpr uint8_t kChord[8] = {48, 52, 55, 60, 64, 67, 72, 76};

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The app launched in folders of its own, its audio rendered on demand.
class PlayingApp {
  public:
    explicit PlayingApp(double scale) {
        dir_ = fs::temp_directory_path() / ("vx-bench-interface-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        env_.set("XDG_DATA_HOME", (dir_ / "data").string());
        env_.set("XDG_CONFIG_HOME", (dir_ / "config").string());
        io_ = std::make_unique<IPhoneAudioIO>(
            512, 44100.0f, vx::AudioBackend::Null, [this](const vx::AudioOutputSettings& s) {
                auto out = std::make_unique<vx::FileAudioSink>(s.bufferFrames, 44100.0);
                sink_ = out.get();
                return out;
            });
        DeviceProfile profile = DeviceProfile::tablet();
        profile.scale = scale;
        app_ =
            std::make_unique<HeadlessApp>(dir_ / "defaults.json", HeadlessApp::Options{profile, io_.get()});
        app_->launch();
        keys_ = app_->midiSystem().addSource("Keys", "Keyboard");
        app_->midiSystem().deliverNotifications();
        run(60, nullptr);
    }
    ~PlayingApp() {
        app_.reset();
        io_.reset();
        fs::remove_all(dir_);
    }

    // Oscillator A of part 1 plays a looping sequence of five steps of a few hundred milliseconds each,
    // so that the wave-sequence editor lights them in turn.
    void laySequence() {
        CVxHost& h = *app_->environment().host();
        while (h.GetStepCount(0, 0) > 0) h.DeleteStep(0, 0, 0);
        const int steps[5][4] = {
            {48, 0, 99, 32}, {24, 12, 70, 120}, {36, 16, 85, 200}, {24, 0, 50, 300}, {48, 8, 99, 410}};
        for (int i = 0; i < 5; ++i)
            h.InsertStep(0, 0, i, 10, steps[i][3], steps[i][0], steps[i][1], steps[i][2], 0, 0);
        h.SetWaveSeqParam(0, 0, int(vx::WaveSeqParamId::LoopStart), 0);
        h.SetWaveSeqParam(0, 0, int(vx::WaveSeqParamId::LoopEnd), 4);
        run(1, nullptr);
    }
    void show(int page) {
        if (page == vx::ScreenPageWave) laySequence();
        // As the page menu asks: between the two step-screen pages (WAVESEQ, MIXER) the screen switches in
        // place; an immediate request would leave WAVESEQ showing.
        vx::requestScreenPage(page, vx::ScreenTransitionSwitch);
        run(60, nullptr);  // the page's entrance
        if (const char* dir = std::getenv("VX_BENCH_PICTURES"))
            app_->host().renderToPNG(std::string(dir) + "/page-" + std::to_string(page) + ".png");
    }
    void chord(bool on) {
        for (uint8_t note : kChord)
            app_->midiSystem().sendPackets(keys_,
                                           {{1, {uint8_t(on ? 0x90 : 0x80), note, uint8_t(on ? 100 : 0)}}});
        run(30, nullptr);  // the attack
    }

    // `frames` frames of the window host's loop; their main-thread CPU times into `times` when given.
    void run(int frames, std::vector<double>* times) {
        for (int i = 0; i < frames; ++i) {
            sink_->renderFrames(kAudioFramesPerFrame);
            const double start = threadSeconds();
            app_->host().advance(kFrameSeconds);
            const bool drew = app_->host().drawFrame();  // the window host's frame
            if (times) times->push_back(threadSeconds() - start);
            if (times && drew) {
                ++drawn_;
                const WindowCompositor::Counts& counts = app_->host().compositor().counts();
                layers_ += counts.layersComposed;
                pixels_ += counts.pixelsDrawn;
            }
        }
    }
    int drawn() const { return drawn_; }
    double layersPerFrame() const { return drawn_ ? double(layers_) / drawn_ : 0; }
    double pixelsPerFrame() const { return drawn_ ? double(pixels_) / drawn_ : 0; }

  private:
    fs::path dir_;
    EnvGuard env_;
    std::unique_ptr<IPhoneAudioIO> io_;
    vx::FileAudioSink* sink_ = nullptr;
    std::unique_ptr<HeadlessApp> app_;
    vx::midi::MidiEndpointRef keys_{};
    int drawn_ = 0;
    int64_t layers_ = 0;
    int64_t pixels_ = 0;
};

void report(benchmark::State& state, std::vector<double> times, const PlayingApp& app) {
    double sum = 0;
    for (double t : times) sum += t;
    std::sort(times.begin(), times.end());
    state.counters["cpu_per_s"] = sum / (double(times.size()) * kFrameSeconds);
    state.counters["p95_ms"] = times[times.size() * 95 / 100] * 1e3;
    state.counters["max_ms"] = times.back() * 1e3;
    state.counters["drawn"] = app.drawn();
    state.counters["layers"] = app.layersPerFrame();
    state.counters["kpixels"] = app.pixelsPerFrame() / 1e3;
    state.counters["kept_mb"] = double(retainedSurfaceBytes()) / 1e6;
}

// range(0): the page (-1: the main screen as it starts, idle), range(1): the scale.
void BM_InterfaceWhilePlaying(benchmark::State& state) {
    const int page = int(state.range(0));
    for (auto _ : state) {
        PlayingApp app(double(state.range(1)));
        if (page >= 0) app.show(page);
        if (page != -1) app.chord(true);
        std::vector<double> times;
        times.reserve(kFrames);
        app.run(kFrames, &times);
        report(state, std::move(times), app);  // while the app lives
    }
}
BENCHMARK(BM_InterfaceWhilePlaying)
    ->ArgNames({"page", "scale"})
    ->Args({-1, 1})  // idle: the main screen, nothing playing
    ->Args({-2, 1})  // the main screen (the step screen) while the chord plays
    ->Args({-2, 2})
    ->Args({vx::ScreenPageMixer, 1})  // MIXER
    ->Args({vx::ScreenPageMixer, 2})
    ->Args({vx::ScreenPageWave, 1})  // the wave-sequence editor
    ->Args({vx::ScreenPageWave, 2})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
