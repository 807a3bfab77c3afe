// The stage of the ENV and LFO page tests: the page inside the real patch page container where the main
// screen shows it, on the real engine, or four pages side by side in the tablet columns of the
// oscillator tab page (W/4 - 5 by H - 40, oscillators A to D, each keeping its own).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "platform/uikit/UIScrollView.h"
#include "tests/support/PageFixture.h"
#include "tools/vx_uidemo/stage/PageStageController.h"
#include "ui/patch/container/PatchContentPages.h"
#include "ui/patch/container/VMXWaveCompositViewController.h"
#include "ui/patch/shared/OscEditingPage.h"

namespace vx::env_lfo_stage {

// Four pages of one type in the tab page's tablet columns under a 40 pt row of tabs.
class TabColumnsBoard : public UIViewController {
  public:
    explicit TabColumnsBoard(int type) : type_(type) {}
    UIViewController* column(int osc) const { return pages_[size_t(osc)].get(); }

    void viewWillAppear(bool animated) override {
        UIViewController::viewWillAppear(animated);
        for (int osc = 0; osc < 4; ++osc) {
            auto page = makePatchContentPage(type_);
            auto* oscPage = dynamic_cast<OscEditingPage*>(page.get());
            oscPage->setOscIndex(osc);
            oscPage->setKeepsOsc(true);
            addChildViewController(page);
            view()->addSubview(page->viewRef());
            page->didMoveToParentViewController(this);
            pages_[size_t(osc)] = page;
        }
    }
    void viewDidDisappear(bool animated) override {
        UIViewController::viewDidDisappear(animated);
        for (auto& page : pages_) {
            if (!page) continue;
            page->willMoveToParentViewController(nullptr);
            page->view()->removeFromSuperview();
            page->removeFromParentViewController();
            page.reset();
        }
    }
    void viewWillLayoutSubviews() override {
        const CGSize size = view()->bounds().size;
        const double w = size.width / 4 - 5;
        for (int osc = 0; osc < 4; ++osc)
            if (pages_[size_t(osc)])
                pages_[size_t(osc)]->view()->setFrame(
                    CGRectMake(4 * (osc + 1) + osc * w, 40, w, size.height - 40));
    }

  private:
    int type_;
    std::array<std::shared_ptr<UIViewController>, 4> pages_;
};

struct Stage : test::PageFixture {
    // The page of a content type inside the container, on screen, its first refresh done.
    Stage(int type, const DeviceProfile& profile) : PageFixture(profile) {
        container = std::make_shared<VMXWaveCompositViewController>(type);
        stage = std::make_shared<PageStageController>(container, PageStageController::Place::EditorPage);
        page.show(stage);
        settle();
    }
    // The four tablet columns of one type.
    Stage(int type, bool columns) : PageFixture(DeviceProfile::tablet()) {
        (void)columns;
        board = std::make_shared<TabColumnsBoard>(type);
        stage = std::make_shared<PageStageController>(board, PageStageController::Place::EditorPage);
        page.show(stage);
        settle();
    }

    CVxHost* engine() const { return page.engine(); }
    int part() const { return engine()->settings().currentPart; }
    int osc() const { return engine()->settings().currentOsc; }
    int param(int index, int osc = -1) const {
        return engine()->GetOscParam(part(), osc < 0 ? this->osc() : osc, index);
    }
    void set(int index, int value, int osc = -1) {
        engine()->SetOscParam(part(), osc < 0 ? this->osc() : osc, index, value);
        page.host.runPending();
    }
    // A vertical knob drag, upwards for a positive distance.
    void turn(UIView* knob, double up) {
        page.host.window()->layoutIfNeeded();
        const CGPoint c = test::centreInWindow(knob);
        page.host.drag(c, CGPointMake(c.x, c.y - up), 0.3, 10);
        page.host.runPending();
    }
    void hide() {
        page.host.window()->setRootViewController(nullptr);
        page.host.runPending();
    }

    std::shared_ptr<VMXWaveCompositViewController> container;
    std::shared_ptr<TabColumnsBoard> board;
    std::shared_ptr<PageStageController> stage;
};

}  // namespace vx::env_lfo_stage
