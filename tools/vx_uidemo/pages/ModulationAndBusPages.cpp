// vx_uidemo --page modulation / --page bus [--phone]: the MOD page and the bus page (PAN) on the real
// engine, inside the patch page container where the main screen puts it (on a tablet under the four
// oscillators' wave panels).
#include "tools/vx_uidemo/DemoPages.h"
#include "tools/vx_uidemo/stage/PageStageController.h"
#include "ui/patch/container/PatchContentPages.h"
#include "ui/patch/container/VMXWaveCompositViewController.h"

namespace {

std::shared_ptr<UIViewController> patchPage(DemoContext& context, int type) {
    context.environment();
    return std::make_shared<vx::PageStageController>(
        std::make_shared<vx::VMXWaveCompositViewController>(type),
        vx::PageStageController::Place::EditorPage);
}

}  // namespace

VX_DEMO_PAGE("modulation",
             [](DemoContext& context) { return patchPage(context, vx::WaveCompositContentTypeMod); });
VX_DEMO_PAGE("bus", [](DemoContext& context) { return patchPage(context, vx::WaveCompositContentTypePan); });
