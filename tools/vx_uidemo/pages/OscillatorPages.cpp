// vx_uidemo --page oscillator-tabs: the FILTER page of the four oscillators side by side under their tabs
// A..D (phone: one page at a time, the tabs scroll the row). vx_uidemo --page oscillator-mixer: the
// structure, hard sync and each oscillator's wave and level. Both where the main screen puts them.
#include "tools/vx_uidemo/DemoPages.h"
#include "tools/vx_uidemo/stage/PageStageController.h"
#include "ui/patch/container/VMXOscMixerViewController.h"
#include "ui/patch/container/VMXPartViewController.h"

VX_DEMO_PAGE("oscillator-tabs", [](DemoContext& context) {
    context.environment();
    return std::make_shared<vx::PageStageController>(
        std::make_shared<vx::VMXPartViewController>(vx::OscTabTypeFilter),
        vx::PageStageController::Place::EditorPage);
});

VX_DEMO_PAGE("oscillator-mixer", [](DemoContext& context) {
    context.environment();
    return std::make_shared<vx::PageStageController>(std::make_shared<vx::VMXOscMixerViewController>(),
                                                     vx::PageStageController::Place::EditorPage);
});
