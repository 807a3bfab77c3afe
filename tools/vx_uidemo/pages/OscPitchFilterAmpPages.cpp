// vx_uidemo --page pitch | filter | amp: the oscillator's PITCH, FILTER and AMP pages on the real engine,
// in the patch container where the main screen shows them (tablet: under the four oscillators' panels;
// phone: under the top bar with the oscillator selector). vx_uidemo --page pitch-columns (and
// filter-columns, amp-columns): the four oscillators' pages side by side as the tablet's tab page lays them.
#include "tools/vx_uidemo/DemoPages.h"
#include "tools/vx_uidemo/osc/OscColumnsBoard.h"
#include "tools/vx_uidemo/stage/PageStageController.h"
#include "ui/patch/container/VMXWaveCompositViewController.h"
#include "ui/patch/pages/VMXAmpViewController.h"
#include "ui/patch/pages/VMXFilterViewController.h"
#include "ui/patch/pages/VMXOscViewController.h"

namespace osc_pitch_filter_amp_demo {

std::shared_ptr<UIViewController> inContainer(DemoContext& context, int type) {
    context.environment();
    auto container = std::make_shared<vx::VMXWaveCompositViewController>(type);
    return std::make_shared<vx::PageStageController>(container, vx::PageStageController::Place::EditorPage);
}

template <class Page>
std::shared_ptr<UIViewController> inColumns(DemoContext& context) {
    context.environment();
    return vx::OscColumnsBoard::make<Page>();
}

}  // namespace osc_pitch_filter_amp_demo

VX_DEMO_PAGE("pitch", [](DemoContext& c) {
    return osc_pitch_filter_amp_demo::inContainer(c, vx::WaveCompositContentTypePitch);
});
VX_DEMO_PAGE("filter", [](DemoContext& c) {
    return osc_pitch_filter_amp_demo::inContainer(c, vx::WaveCompositContentTypeFilter);
});
VX_DEMO_PAGE("amp", [](DemoContext& c) {
    return osc_pitch_filter_amp_demo::inContainer(c, vx::WaveCompositContentTypeAmp);
});
VX_DEMO_PAGE("pitch-columns", osc_pitch_filter_amp_demo::inColumns<vx::VMXOscViewController>);
VX_DEMO_PAGE("filter-columns", osc_pitch_filter_amp_demo::inColumns<vx::VMXFilterViewController>);
VX_DEMO_PAGE("amp-columns", osc_pitch_filter_amp_demo::inColumns<vx::VMXAmpViewController>);
