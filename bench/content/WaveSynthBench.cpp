// Cost of synthesising waves, the work of `vxgen waves` (the whole wave memory must stay under 20 s
// of build time): one family of each layout, and multisamples of the heavier kinds at typical budgets.

#include <benchmark/benchmark.h>

#include <vector>

#include "content/WaveCatalogue.h"
#include "content/WaveSynth.h"

namespace {

void BM_NineZoneFamily(benchmark::State& state) {
    const vxcontent::WaveInfo* w = vxcontent::FindWave(10, 500);
    static const vxcontent::CycleZone zones[9] = {
        {0, 512, 35, 49, 20},    {514, 362, 41, 54, 20},  {878, 512, 35, 61, 20},
        {1392, 362, 41, 66, 20}, {1756, 256, 47, 73, 20}, {2014, 181, 53, 78, 20},
        {2197, 128, 59, 87, 20}, {2327, 64, 71, 99, 20},  {2393, 32, 83, 113, 20}};
    std::vector<float> wave(2427);
    for (auto _ : state) {
        vxcontent::RenderFamily(*w, zones, 9, 2427, wave.data());
        benchmark::DoNotOptimize(wave.data());
    }
}
BENCHMARK(BM_NineZoneFamily);

void BM_Multisample(benchmark::State& state, int group, int number, int budget) {
    const vxcontent::WaveInfo* w = vxcontent::FindWave(group, number);
    for (auto _ : state) {
        vxcontent::RenderedWave r = vxcontent::RenderMultisample(*w, budget);
        benchmark::DoNotOptimize(r.zones.data());
    }
}
BENCHMARK_CAPTURE(BM_Multisample, Grand, 10, 397, 21000);
BENCHMARK_CAPTURE(BM_Multisample, StringEnsemble, 14, 36, 65000);
BENCHMARK_CAPTURE(BM_Multisample, Texture, 11, 32, 200000);
BENCHMARK_CAPTURE(BM_Multisample, Crash, 10, 123, 30000);

}  // namespace

BENCHMARK_MAIN();
