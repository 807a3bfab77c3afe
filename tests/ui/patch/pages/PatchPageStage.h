// A patch page under test as the app shows it: the patch page container of one content type, where the
// main screen puts an editor page, on the real engine of a fresh environment. Touches go to the window;
// a wait (settle) lets the pages' delayed first refresh and animations run.
//
//   vx::test::PatchPageStage s(DeviceProfile::phone(), WaveCompositContentTypeTone);
//   auto* tone = s.content<VMXPitchFilterViewController>();
//   s.storeOsc(0, OscParamId::FilterCutoff, 40);      // into the current part's program, notified
//   s.tap(tone->filterExcitorToggle());
//   EXPECT_EQ(s.oscParam(0, OscParamId::FilterMode), 1);
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "tests/support/PageFixture.h"
#include "tools/vx_uidemo/stage/PageStageController.h"
#include "ui/patch/container/VMXWaveCompositViewController.h"

class CVxHost;

namespace vx::test {

class PatchPageStage : public PageFixture {
  public:
    explicit PatchPageStage(const DeviceProfile& profile, int type);

    template <class Page>
    Page* content() const {
        return dynamic_cast<Page*>(container->mainViewController());
    }
    CVxHost* engine() const { return page.engine(); }
    int part() const;

    // Stores an oscillator parameter of the current part and delivers the notification; fails the test
    // when the engine keeps another value.
    void storeOsc(int osc, int index, int value);
    int oscParam(int osc, int index) const;
    // Makes the current part play no program (`used` false) or program 3 of its bank.
    void setPartUsed(bool used);

    // Drags from the view's centre by (dx, dy) window points.
    void drag(UIView* view, double dx, double dy, int steps = 10);
    // Taps outside everything presented (closes a popover).
    void tapOutside();

    std::shared_ptr<VMXWaveCompositViewController> container;
    std::shared_ptr<PageStageController> stage;
    // The parameter index of every oscillator parameter change the engine announced, in order.
    std::vector<int> oscWrites;

  private:
    ObserverToken writesObserver_;
};

}  // namespace vx::test
