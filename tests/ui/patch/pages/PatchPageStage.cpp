/*
 * Builds the patch page container of one content type inside a page stage, shows it and settles,
 * while an observer appends the index of every oscillator parameter change to oscWrites. The
 * helpers read and write the current part's oscillators and deliver queued notifications after
 * each write or drag.
 */
#include "tests/ui/patch/pages/PatchPageStage.h"

#include <gtest/gtest.h>

#include "app/host/HostNotifications.h"
#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"

namespace vx::test {

PatchPageStage::PatchPageStage(const DeviceProfile& profile, int type) : PageFixture(profile) {
    writesObserver_ = NotificationCenter::defaultCenter().addObserver(
        VMXPartOscParameterDidChange, nullptr,
        [this](const Notification& n) { oscWrites.push_back(n.userInfo.getInt(VMXModifiedIndex, -1)); });
    container = std::make_shared<VMXWaveCompositViewController>(type);
    stage = std::make_shared<PageStageController>(container, PageStageController::Place::EditorPage);
    page.show(stage);
    settle();
}

int PatchPageStage::part() const { return engine()->settings().currentPart; }

void PatchPageStage::storeOsc(int osc, int index, int value) {
    engine()->SetOscParam(part(), osc, index, value);
    page.host.runPending();
    EXPECT_EQ(engine()->GetOscParam(part(), osc, index), value) << "osc " << osc << " index " << index;
}

int PatchPageStage::oscParam(int osc, int index) const { return engine()->GetOscParam(part(), osc, index); }

void PatchPageStage::setPartUsed(bool used) {
    // A used part gets program 3 and an unused part gets -1.
    engine()->SetPartParam(part(), PartParamId::Program, used ? 3 : -1);
    page.host.runPending();
}

void PatchPageStage::drag(UIView* view, double dx, double dy, int steps) {
    // The layout runs first, so the drag starts from the view's final centre.
    page.host.window()->layoutIfNeeded();
    const CGPoint from = centreInWindow(view);
    page.host.drag(from, CGPointMake(from.x + dx, from.y + dy), 0.3, steps);
    page.host.runPending();
}

void PatchPageStage::tapOutside() {
    page.host.tap(CGPointMake(2, 2));
    settle();
}

}  // namespace vx::test
