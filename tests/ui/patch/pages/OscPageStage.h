// The stage of the oscillator page tests (PITCH, FILTER, AMP) on the real engine: a page shown as the
// patch container's content page, as the main screen shows it, or four pages of one kind in the tablet
// columns of the tab pages (W/4 - 5 by H - 40 each, oscillators A to D, each keeping its own).
//
//   vx::osc_page_test::OscPageStage s(DeviceProfile::tablet());
//   auto* page = s.showInContainer<VMXFilterViewController>(WaveCompositContentTypeFilter);
//   s.tap(page->excitorButton());
//   EXPECT_EQ(s.engine()->GetOscParam(s.part(), page->oscIndex(), OscParamId::FilterMode), 1);
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/host/HostNotifications.h"
#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "engine/records/ProgramStructure.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/PageFixture.h"
#include "tools/vx_uidemo/osc/OscColumnsBoard.h"
#include "tools/vx_uidemo/stage/PageStageController.h"
#include "ui/kit/VMXEnvelopeEditView.h"
#include "ui/patch/container/VMXWaveCompositViewController.h"

namespace vx::osc_page_test {

// A wait lets the 0.1-s first refresh and the animations finish.
class OscPageStage : public test::PageFixture {
  public:
    explicit OscPageStage(const DeviceProfile& profile = DeviceProfile::tablet()) : PageFixture(profile) {
        // Every oscillator sounds unless a test says otherwise.
        engine()->SetProgramParam(part(), ProgramParamId::Structure, kStructureQuad);
        page.host.runPending();
    }

    CVxHost* engine() const { return page.engine(); }
    int part() const { return engine()->settings().currentPart; }
    // Another part that plays a program (the engine takes writes only for such parts); what choosing
    // one posts is delivered before it returns.
    int otherUsedPart() {
        for (int p = 1; p < 8; ++p)
            if (engine()->IsPartUsed((part() + p) % 8)) return (part() + p) % 8;
        engine()->SetPartParam((part() + 1) % 8, PartParamId::Program, 0);
        page.host.runPending();
        return (part() + 1) % 8;
    }

    // The page of `type` in the patch container where the main screen puts it, after its delayed first
    // refresh.
    template <class Page>
    Page* showInContainer(int type) {
        container = std::make_shared<VMXWaveCompositViewController>(type);
        stage = std::make_shared<PageStageController>(container, PageStageController::Place::EditorPage);
        page.show(stage);
        settle();
        auto* shown = dynamic_cast<Page*>(container->mainViewController());
        EXPECT_NE(shown, nullptr);
        current_ = shown;
        return shown;
    }

    // Four pages of one kind in tablet columns, for oscillators A to D, each keeping its own.
    template <class Page>
    std::vector<Page*> showInColumns() {
        columns = OscColumnsBoard::make<Page>();
        std::vector<Page*> out;
        for (const auto& p : columns->pages()) out.push_back(static_cast<Page*>(p.get()));
        page.show(columns);
        settle();
        current_ = out[0];
        return out;
    }

    // A finger on an envelope point's button, moved by (dx, dy) in steps, and lifted.
    void dragPoint(VMXEnvelopeEditView* env, int point, double dx, double dy) {
        page.host.window()->layoutIfNeeded();
        const CGPoint from = test::centreInWindow(env->getEnvelopeLabel(point));
        page.host.drag(from, CGPointMake(from.x + dx, from.y + dy), 0.3, 10);
        page.host.runPending();
        page.host.advance(0.5);
    }

    // Counts VMXPartOscParameterDidChange while it lives.
    struct WriteCounter {
        WriteCounter()
            : token(NotificationCenter::defaultCenter().addObserver(
                  VMXPartOscParameterDidChange, nullptr, [this](const Notification&) { ++writes; })) {}
        int writes = 0;
        ObserverToken token;
    };

    std::shared_ptr<VMXWaveCompositViewController> container;
    std::shared_ptr<PageStageController> stage;
    std::shared_ptr<OscColumnsBoard> columns;

  private:
    VMXWaveViewController* current_ = nullptr;
};

}  // namespace vx::osc_page_test
