// vx_uidemo --page effect: the master effect page on the real engine, where the main screen shows it.
#include "tools/vx_uidemo/DemoPages.h"
#include "tools/vx_uidemo/stage/PageStageController.h"
#include "ui/effects/VMXMasterEffectiViewController.h"

VX_DEMO_PAGE("effect", [](DemoContext& context) {
    context.environment();
    return std::make_shared<vx::PageStageController>(std::make_shared<VMXMasterEffectiViewController>(),
                                                     vx::PageStageController::Place::WidePage);
});
