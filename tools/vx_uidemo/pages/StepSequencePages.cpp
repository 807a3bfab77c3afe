// vx_uidemo --page step-sequence / --page mixer: the step-sequence screen on the real engine, in its step
// mode (the main screen's page 1 WAVESEQ) or its mixer mode (page 4 MIXER).
#include "tools/vx_uidemo/DemoPages.h"
#include "ui/waveseq/step/VMXMainStepSeqViewController.h"

namespace {

std::shared_ptr<UIViewController> stepScreen(DemoContext& context, vx::StepSeqScreenMode mode) {
    context.environment();
    auto screen = std::make_shared<vx::VMXMainStepSeqViewController>();
    screen->setMode(mode);
    return screen;
}

}  // namespace

VX_DEMO_PAGE("step-sequence",
             [](DemoContext& context) { return stepScreen(context, vx::StepSeqScreenModeStep); });
VX_DEMO_PAGE("mixer", [](DemoContext& context) { return stepScreen(context, vx::StepSeqScreenModeMixer); });
