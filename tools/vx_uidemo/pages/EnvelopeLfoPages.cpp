// vx_uidemo --page envelope | lfo [--phone]: the ENV and LFO pages on the real engine inside the patch
// page container, where the main screen shows them (tablet: under the four oscillators' panels; phone:
// under the top bar with the patch name and the oscillator selector).
#include "tools/vx_uidemo/DemoPages.h"
#include "tools/vx_uidemo/stage/PageStageController.h"
#include "ui/patch/container/VMXWaveCompositViewController.h"

namespace {

std::shared_ptr<UIViewController> envLfoContainerDemo(DemoContext& context, int type) {
    context.environment();
    return std::make_shared<vx::PageStageController>(
        std::make_shared<vx::VMXWaveCompositViewController>(type),
        vx::PageStageController::Place::EditorPage);
}

}  // namespace

VX_DEMO_PAGE("envelope", [](DemoContext& context) {
    return envLfoContainerDemo(context, vx::WaveCompositContentTypeEnv);
});

VX_DEMO_PAGE("lfo", [](DemoContext& context) {
    return envLfoContainerDemo(context, vx::WaveCompositContentTypeLfo);
});
