// Frame costs of the interface layer: drawing the demo tree (a window of views, text in every registered
// font, layers, images), a layout pass, hit testing and text measurement.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include "platform/graphics/TextLayout.h"
#include "platform/uikit/HeadlessHost.h"
#include "platform/uikit/ViewRenderer.h"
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

// A window's frame as the window host draws it: into one surface of the window's pixels, again and again.
class FrameSurface {
  public:
    FrameSurface(CGSize size, double scale)
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(size.width * scale),
                                              static_cast<int>(size.height * scale))),
          scale_(scale) {}
    ~FrameSurface() { cairo_surface_destroy(surface_); }
    void draw(UIWindow* window) {
        window->layoutIfNeeded();
        cairo_t* cr = cairo_create(surface_);
        renderFrame(cr, window, scale_);
        cairo_destroy(cr);
    }

  private:
    cairo_surface_t* surface_;
    double scale_;
};

// The popovers-and-lists scene: a navigation stack with a table, a grid, a popover and an alert over them.
void BM_PopoversAndListsFrame(benchmark::State& state) {
    DeviceProfile profile = DeviceProfile::tablet();
    profile.scale = static_cast<double>(state.range(0));
    HeadlessHost host(profile);
    host.window()->setRootViewController(std::make_shared<PopoversAndListsScene>());
    host.advance(1);
    FrameSurface frame(profile.size, profile.scale);
    for (auto _ : state) frame.draw(host.window());
}
BENCHMARK(BM_PopoversAndListsFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// One frame of a scrolling table: move the offset, lay out (cells recycled), draw.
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
