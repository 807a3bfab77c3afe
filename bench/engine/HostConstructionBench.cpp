// Engine-host construction: the time to build the 21 banks from the factory tables, and the memory the
// host holds (heap in use after construction) and the process's peak resident size.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <memory>

#include "engine/host/CVxHost.h"

namespace {

size_t HeapInUse() { return mallinfo2().uordblks; }

long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_HostConstruction(benchmark::State& state) {
    size_t heldBytes = 0;
    for (auto _ : state) {
        const size_t before = HeapInUse();
        auto host = std::make_unique<CVxHost>(nullptr, 32, [] { return 1u; });
        heldBytes = HeapInUse() - before;
        benchmark::DoNotOptimize(host.get());
        state.PauseTiming();
        host.reset();
        state.ResumeTiming();
    }
    state.counters["held_MiB"] = double(heldBytes) / (1024.0 * 1024.0);
    state.counters["peak_rss_MiB"] = double(PeakResidentKiB()) / 1024.0;
}
BENCHMARK(BM_HostConstruction)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SelectPerformance(benchmark::State& state) {
    auto host = std::make_unique<CVxHost>(nullptr, 32, [] { return 1u; });
    int n = 0;
    for (auto _ : state) {
        host->SelectPerformance(n / 50 % 21, n % 50);
        ++n;
    }
}
BENCHMARK(BM_SelectPerformance)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
