// What saving the session costs the main thread, where a frame lasts 16.7 ms: the snapshot keep() takes
// there (the edit state's 71,208 bytes; the library's 11,617,428 bytes only when the user banks changed) and
// hands to the writer thread, against the same files written on the main thread itself (each flushed to
// disk and renamed over the old one), which is what keep() keeps off the frame. Files go to a folder under
// the system's temporary folder.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/R5EditBuffer.h"
#include "app/R5EditState.h"
#include "app/host/AppEnvironment.h"
#include "engine/host/CVxHost.h"
#include "engine/shell/CVXCore.h"
#include "platform/foundation/UserDefaults.h"

namespace fs = std::filesystem;

namespace {

// An engine and a session object over files of the bench's own.
struct Session {
    Session() : dir(fs::temp_directory_path() / ("vx-bench-save-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        defaults = std::make_unique<vx::UserDefaults>(dir / "defaults.json");
        state = std::make_unique<R5EditState>(*defaults);
        buffer = std::make_unique<R5EditBuffer>(*state, [this] { return env.core(); });
        buffer->saveBackup();  // the files exist: later saves replace them
    }
    ~Session() {
        buffer.reset();
        fs::remove_all(dir);
    }
    CVXCore& core() { return *env.core(); }
    CVxHost& host() { return *env.core()->host(); }

    fs::path dir;
    AppEnvironment env{44100.0f};
    std::unique_ptr<vx::UserDefaults> defaults;
    std::unique_ptr<R5EditState> state;
    std::unique_ptr<R5EditBuffer> buffer;
};

void BM_SnapshotEditState(benchmark::State& state) {
    Session s;
    std::vector<uint8_t> chunk;
    for (auto _ : state) {
        s.core().CopyBackupChunk(chunk);
        benchmark::DoNotOptimize(chunk.data());
    }
}
BENCHMARK(BM_SnapshotEditState)->Unit(benchmark::kMillisecond);

void BM_SnapshotLibrary(benchmark::State& state) {
    Session s;
    std::vector<uint8_t> image;
    for (auto _ : state) {
        s.host().BuildUserBankFile(image);
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(BM_SnapshotLibrary)->Unit(benchmark::kMillisecond);

// keep() on the main thread, the writer's work waited for outside the timing.
void keepOnTheMainThread(benchmark::State& state, R5EditBuffer::SessionChange change, int performance) {
    Session s;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.buffer->waitForSaves();
        s.host().SelectPerformance(0, performance + (n++ % 2));  // an edit: the backup changes
        state.ResumeTiming();
        s.buffer->keep(change);
    }
    s.buffer->waitForSaves();
}

void BM_KeepOnFocusLoss(benchmark::State& state) {
    keepOnTheMainThread(state, R5EditBuffer::SessionChange::Edits, 3);
}
BENCHMARK(BM_KeepOnFocusLoss)->Unit(benchmark::kMillisecond);

void BM_KeepAfterUserBanksChanged(benchmark::State& state) {
    keepOnTheMainThread(state, R5EditBuffer::SessionChange::UserBanks, 3);
}
BENCHMARK(BM_KeepAfterUserBanksChanged)->Unit(benchmark::kMillisecond);

// For comparison: the files written where the snapshot is taken.
void BM_WriteEditStateOnTheMainThread(benchmark::State& state) {
    Session s;
    const std::string path = (s.dir / "backup.vmxall").string();
    for (auto _ : state) benchmark::DoNotOptimize(s.core().SaveBackupFile(path.c_str()));
}
BENCHMARK(BM_WriteEditStateOnTheMainThread)->Unit(benchmark::kMillisecond);

void BM_WriteLibraryOnTheMainThread(benchmark::State& state) {
    Session s;
    const std::string path = (s.dir / "library.cards").string();
    for (auto _ : state) benchmark::DoNotOptimize(s.host().SaveUserBankFile(path));
}
BENCHMARK(BM_WriteLibraryOnTheMainThread)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
