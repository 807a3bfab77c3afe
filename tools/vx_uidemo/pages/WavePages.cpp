// vx_uidemo --page waves | performance | morph | oscillator-rows: the waves page with its live traces,
// the performance page, the oscillator morph page and the step screen's oscillator rows, on the real
// engine, where the main screen puts them.
#include "tools/vx_uidemo/DemoPages.h"
#include "tools/vx_uidemo/pages/StagedPage.h"
#include "tools/vx_uidemo/stage/OscillatorRowsBoard.h"
#include "ui/main/morph/VMXPartMorphViewController.h"
#include "ui/main/performance/VMXMainPerformanceViewController.h"
#include "ui/main/performance/VMXMainWaveViewController.h"
#include "ui/shared/VMXPartOscCellView2.h"

VX_DEMO_PAGE("waves", [](DemoContext& context) {
    return stagedDemoPage(context, std::make_shared<vx::VMXMainWaveViewController>(), DemoPlace::WidePage);
});

VX_DEMO_PAGE("performance", [](DemoContext& context) {
    return stagedDemoPage(context, std::make_shared<vx::VMXMainPerformanceViewController>(),
                          DemoPlace::WidePage);
});

VX_DEMO_PAGE("morph", [](DemoContext& context) {
    return stagedDemoPage(context, std::make_shared<vx::VMXPartMorphViewController>(), DemoPlace::EditorPage);
});

VX_DEMO_PAGE("oscillator-rows", [](DemoContext& context) {
    context.environment();
    return std::make_shared<vx::OscillatorRowsBoard>(vx::VMXPartOscCellView2::kModeOscillators);
});
