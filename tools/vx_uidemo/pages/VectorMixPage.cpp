// vx_uidemo --page vector-mix [--phone]: the vector mix page on the real engine, framed as the patch page
// container shows it (on a tablet under the four oscillators' wave panels).
#include "tools/vx_uidemo/DemoPages.h"
#include "tools/vx_uidemo/mix/MixPageBoard.h"
#include "tools/vx_uidemo/stage/PageStageController.h"

VX_DEMO_PAGE("vector-mix", [](DemoContext& context) -> std::shared_ptr<UIViewController> {
    context.environment();
    return std::make_shared<vx::PageStageController>(std::make_shared<vx::MixPageBoard>(),
                                                     vx::PageStageController::Place::EditorPage);
});
