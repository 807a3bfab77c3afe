// vx_uidemo --page step-rows: the rows of the step-sequence screen on the real engine, one per oscillator
// of part 0 (as its structure plays them), laid out as the screen lays them out, each in another view
// mode (waves, levels, the loop, pitches, the essential parameters), with the play cursor running.
#include <algorithm>

#include "app/host/AppEnvironment.h"
#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "platform/foundation/MainQueue.h"
#include "tools/vx_uidemo/DemoPages.h"
#include "ui/waveseq/step/VMXPartOscViewController.h"

namespace {

class StepRowsDemo : public UIViewController {
  public:
    explicit StepRowsDemo(bool phone) : phone_(phone) {}

    void viewDidLoad() override {
        view()->setBackgroundColor(UIColor::blackColor());
        CVxHost* host = AppEnvironment::sharedInstance() ? AppEnvironment::sharedInstance()->host() : nullptr;
        if (!host) return;
        const int structure = host->GetProgramParam(0, ProgramParamId::Structure);
        const int oscs[3][4] = {{0, -1, -1, -1}, {0, 2, -1, -1}, {0, 1, 2, 3}};
        if (structure < 0 || structure > 2) return;
        int mode = 0;
        for (int osc : oscs[structure]) {
            if (osc < 0) break;
            auto row = std::make_shared<vx::VMXPartOscViewController>();
            addChildViewController(row);
            view()->addSubview(row->viewRef());
            row->didMoveToParentViewController(this);
            row->setViewMode(vx::StepSeqViewMode(mode++ % vx::kStepSeqViewModeCount));
            row->setIncDecMode(false);
            row->setPartIndex(0);
            row->setOscIndex(osc);
            row->setNumberOfSteps(host->GetStepCount(0, osc));
            row->setStartStep(0);
            row->reloadData();
            row->setLoopMode(vx::isLoopViewMode(row->viewMode()));
            rows_.push_back(row);
        }
        cursor_ = vx::MainQueue::main().scheduleTimer(0.15, true, [this](vx::Timer&) {
            for (const auto& row : rows_) row->updateCursor();
        });
    }

    // The screen's row area: right of the menu column and the part cells, n rows high.
    void viewWillLayoutSubviews() override {
        const CGRect b = view()->bounds();
        const int n = phone_ ? 2 : 4;
        const double left = phone_ ? 59 + 2 + 70 : 79 + 2 + 96, width = b.size.width - (phone_ ? 134 : 180);
        const double height = (b.size.height - n * 2) / n;
        for (size_t r = 0; r < rows_.size(); ++r)
            rows_[r]->view()->setFrame(CGRectMake(left, (height + 2) * double(r) + 1, width, height));
    }

  private:
    bool phone_;
    std::vector<std::shared_ptr<vx::VMXPartOscViewController>> rows_;
    vx::TimerRef cursor_;
};

}  // namespace

VX_DEMO_PAGE("step-rows", [](DemoContext& context) {
    context.environment();
    return std::make_shared<StepRowsDemo>(context.phone());
});
