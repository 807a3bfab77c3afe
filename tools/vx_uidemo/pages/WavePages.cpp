// vx_uidemo --page waves | performance | morph | oscillator-rows: the waves page with its live traces,
// the performance page, the oscillator morph page and the step screen's oscillator rows, on the real
// engine, where the main screen puts them.
#include "tools/vx_uidemo/DemoPages.h"
#include "ui/main/VMXMainPerformanceViewController.h"
#include "ui/main/VMXMainWaveViewController.h"
#include "ui/main/gallery/OscillatorRowsBoard.h"
#include "ui/main/gallery/PageStageController.h"
#include "ui/main/morph/VMXPartMorphViewController.h"
#include "ui/main/shared/VMXPartOscCellView2.h"

namespace {

using Place = vx::PageStageController::Place;

std::shared_ptr<UIViewController> staged(DemoContext& context, std::shared_ptr<UIViewController> page,
                                         Place place) {
    context.environment();
    return std::make_shared<vx::PageStageController>(std::move(page), place);
}

}  // namespace

VX_DEMO_PAGE("waves", [](DemoContext& context) {
    return staged(context, std::make_shared<vx::VMXMainWaveViewController>(), Place::WidePage);
});

VX_DEMO_PAGE("performance", [](DemoContext& context) {
    return staged(context, std::make_shared<vx::VMXMainPerformanceViewController>(), Place::WidePage);
});

VX_DEMO_PAGE("morph", [](DemoContext& context) {
    return staged(context, std::make_shared<vx::VMXPartMorphViewController>(), Place::EditorPage);
});

VX_DEMO_PAGE("oscillator-rows", [](DemoContext& context) {
    context.environment();
    return std::make_shared<vx::OscillatorRowsBoard>(vx::VMXPartOscCellView2::kModeOscillators);
});
