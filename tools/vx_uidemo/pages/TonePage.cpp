// vx_uidemo --page tone [--phone]: the TONE page (pitch and filter of the current oscillator) on the real
// engine, in the patch page container where the main screen shows an editor page.
#include "tools/vx_uidemo/DemoPages.h"
#include "tools/vx_uidemo/stage/PageStageController.h"
#include "ui/patch/container/VMXWaveCompositViewController.h"

VX_DEMO_PAGE("tone", [](DemoContext& context) -> std::shared_ptr<UIViewController> {
    context.environment();
    return std::make_shared<vx::PageStageController>(
        std::make_shared<vx::VMXWaveCompositViewController>(vx::WaveCompositContentTypeTone),
        vx::PageStageController::Place::EditorPage);
});
