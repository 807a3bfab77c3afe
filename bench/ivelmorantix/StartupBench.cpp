// Start-up to the first frame: the app's whole launch (engine and factory banks, MIDI manager, audio
// output, settings, restored edit state, the main screen) and the first frame drawn, headless at the
// tablet's size. The aim is under 500 ms. "FirstLaunch" starts with empty folders; "Relaunch" restores a
// backup and library written by the launch before (the common case).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "ivelmorantix/HeadlessApp.h"

namespace fs = std::filesystem;

namespace {

fs::path freshFolder(const char* name) {
    const fs::path dir =
        fs::temp_directory_path() / ("vx-bench-startup-" + std::to_string(::getpid())) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    return dir;
}

void launchAndDraw(const fs::path& dir) {
    HeadlessApp app(dir / "defaults.json");
    app.launch();
    benchmark::DoNotOptimize(app.host().render());
    app.application().enterBackground();  // writes the backup and library the next launch restores
}

void BM_FirstLaunchToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path dir = freshFolder("first");
        state.ResumeTiming();
        HeadlessApp app(dir / "defaults.json");
        app.launch();
        benchmark::DoNotOptimize(app.host().render());
    }
}
BENCHMARK(BM_FirstLaunchToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RelaunchToFirstFrame(benchmark::State& state) {
    const fs::path dir = freshFolder("again");
    launchAndDraw(dir);
    for (auto _ : state) {
        HeadlessApp app(dir / "defaults.json");
        app.launch();
        benchmark::DoNotOptimize(app.host().render());
    }
}
BENCHMARK(BM_RelaunchToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
