// Frame costs of the interface layer: a fresh drawing of the demo tree (a window of views, text in every
// registered font, layers, images), the window host's frames of two demo scenes, a layout pass, hit testing
// and text measurement. The program's own pages while it plays: bench/interface.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include "platform/graphics/TextLayout.h"
#include "platform/uikit/HeadlessHost.h"
#include "platform/uikit/ViewRenderer.h"
#include "platform/uikit/WindowCompositor.h"
#include "tools/vx_uidemo/scenes/DemoViewTree.h"
#include "tools/vx_uidemo/scenes/PopoversAndLists.h"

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

// A window's frames as the window host draws them: into one surface of the window's pixels kept between
// frames, only where something changed (WindowCompositor.h).
class FrameSurface {
  public:
    FrameSurface(CGSize size, double scale)
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(size.width * scale),
                                              static_cast<int>(size.height * scale))),
          scale_(scale) {}
    ~FrameSurface() { cairo_surface_destroy(surface_); }
    FrameSurface(const FrameSurface&) = delete;
    FrameSurface& operator=(const FrameSurface&) = delete;
    void draw(UIWindow* window) {
        window->layoutIfNeeded();
        compositor_.drawFrame(window, surface_, scale_);
    }
    // The next frame draws the whole window (as after the window was exposed or resized).
    void invalidate() { compositor_.invalidate(); }

  private:
    cairo_surface_t* surface_;
    double scale_;
    WindowCompositor compositor_;
};

// The popovers-and-lists scene (a navigation stack with a table, a grid, a popover and an alert over them)
// drawn whole from the layers' kept drawings, as after the window was exposed.
void BM_PopoversAndListsWholeFrame(benchmark::State& state) {
    DeviceProfile profile = DeviceProfile::tablet();
    profile.scale = static_cast<double>(state.range(0));
    HeadlessHost host(profile);
    host.window()->setRootViewController(std::make_shared<PopoversAndListsScene>());
    host.advance(1);
    FrameSurface frame(profile.size, profile.scale);
    frame.draw(host.window());
    for (auto _ : state) {
        frame.invalidate();
        frame.draw(host.window());
    }
}
BENCHMARK(BM_PopoversAndListsWholeFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// One frame of a scrolling table: move the offset, lay out (cells recycled), draw what moved.
void BM_ScrollTableFrame(benchmark::State& state) {
    DeviceProfile profile = DeviceProfile::tablet();
    profile.scale = static_cast<double>(state.range(0));
    HeadlessHost host(profile);
    auto scene = std::make_shared<PopoversAndListsScene>();
    host.window()->setRootViewController(scene);
    host.advance(1);
    scene->dismissViewControllerAnimated(false, nullptr);  // the alert
    scene->dismissViewControllerAnimated(false, nullptr);  // the popover
    UITableView* table = scene->bankList()->tableView();
    FrameSurface frame(profile.size, profile.scale);
    double y = 0;
    for (auto _ : state) {
        y = y + 7 > table->maximumContentOffset().y ? 0 : y + 7;
        table->setContentOffset({0, y});
        frame.draw(host.window());
    }
}
BENCHMARK(BM_ScrollTableFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_MeasureLabelText(benchmark::State& state) {
    TextStyle style;
    style.font = UIFont::fontWithName("Roboto-Regular", 14);
    style.kern = 0.5;
    for (auto _ : state) benchmark::DoNotOptimize(measureText("FILTER CUTOFF 127", style));
}
BENCHMARK(BM_MeasureLabelText);

}  // namespace

BENCHMARK_MAIN();
