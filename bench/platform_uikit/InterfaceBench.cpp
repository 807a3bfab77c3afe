// Frame costs of the interface layer: drawing the demo tree (a window of views, text in every registered
// font, layers, images), a layout pass, hit testing and text measurement.
#include <benchmark/benchmark.h>

#include "platform/graphics/TextLayout.h"
#include "platform/uikit/HeadlessHost.h"
#include "platform/uikit/ViewRenderer.h"
#include "tools/vx_uidemo/DemoViewTree.h"

namespace {

void BM_RenderDemoFrame(benchmark::State& state) {
    DeviceProfile profile = DeviceProfile::tablet();
    profile.scale = static_cast<double>(state.range(0));
    HeadlessHost host(profile);
    DemoViewTree tree = buildDemoViewTree(host.window()->bounds().size);
    host.window()->addSubview(tree.root);
    for (auto _ : state) benchmark::DoNotOptimize(renderViewToImage(host.window(), profile.scale));
}
BENCHMARK(BM_RenderDemoFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_LayoutAfterResize(benchmark::State& state) {
    HeadlessHost host;
    DemoViewTree tree = buildDemoViewTree(host.window()->bounds().size);
    host.window()->addSubview(tree.root);
    double width = 1024;
    for (auto _ : state) {
        width = width == 1024 ? 1000 : 1024;
        tree.root->setFrame(CGRectMake(0, 0, width, 768));
        host.window()->layoutIfNeeded();
    }
}
BENCHMARK(BM_LayoutAfterResize);

void BM_HitTest(benchmark::State& state) {
    HeadlessHost host;
    DemoViewTree tree = buildDemoViewTree(host.window()->bounds().size);
    host.window()->addSubview(tree.root);
    for (auto _ : state) benchmark::DoNotOptimize(host.window()->hitTest({600, 300}, nullptr));
}
BENCHMARK(BM_HitTest);

void BM_MeasureLabelText(benchmark::State& state) {
    TextStyle style;
    style.font = UIFont::fontWithName("Roboto-Regular", 14);
    style.kern = 0.5;
    for (auto _ : state) benchmark::DoNotOptimize(measureText("FILTER CUTOFF 127", style));
}
BENCHMARK(BM_MeasureLabelText);

}  // namespace

BENCHMARK_MAIN();
