// One frame of the waves page's oscilloscope: 32 traces of 256 samples, picked from their trigger and
// drawn (aim: well under 4 ms a frame, so 30 frames a second cost little of the main thread).
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/uikit/HeadlessHost.h"
#include "platform/uikit/ViewRenderer.h"
#include "ui/shared/VMXMultiOscilloscopeView.h"

namespace {

using Scope = vx::VMXMultiOscilloscopeView;

void BM_ScopeFrame32Traces(benchmark::State& state) {
    DeviceProfile profile = DeviceProfile::tablet();
    profile.scale = static_cast<double>(state.range(0));
    HeadlessHost host(profile);
    auto scope = std::make_shared<Scope>(CGRectInset(host.window()->bounds(), 10, 10));
    host.window()->addSubview(scope);
    int frame = 0;
    scope->setSampleSource([&frame](float* pages) {
        // A different phase and period on every channel and frame, as a playing performance gives.
        for (int c = 0; c < Scope::kChannels; ++c)
            for (int i = 0; i < Scope::kPageLength; ++i)
                pages[c * Scope::kPageLength + i] =
                    0.8f * std::sin(float(i + frame * 37) * (0.05f + 0.01f * float(c)));
        ++frame;
        return true;
    });
    for (auto _ : state) {
        scope->renderAndUpdate();
        benchmark::DoNotOptimize(renderViewToImage(scope.get(), profile.scale));
    }
}
BENCHMARK(BM_ScopeFrame32Traces)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The same view with nothing to draw: what the picture of the view costs without its traces.
void BM_ScopeFrameNoTraces(benchmark::State& state) {
    HeadlessHost host(DeviceProfile::tablet());
    auto scope = std::make_shared<Scope>(CGRectInset(host.window()->bounds(), 10, 10));
    scope->setMode(3);
    host.window()->addSubview(scope);
    for (auto _ : state) {
        scope->renderAndUpdate();
        benchmark::DoNotOptimize(renderViewToImage(scope.get(), 1));
    }
}
BENCHMARK(BM_ScopeFrameNoTraces)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
