// VMXPartOscViewController: one row of the step-sequence screen, one oscillator of one part. In the same
// rectangle it shows either the oscillator's step sliders (VMXStepSeqViewController) or its essential
// parameters (VMXEssencialParamViewController), made on first need and then kept, switching between
// them with a 0.2 s slide-and-fade; and it lights the sliders of the steps its oscillator's voices play.
//
//   auto row = std::make_shared<vx::VMXPartOscViewController>();
//   screen->addChild(row, rowArea);                 // then, before it shows:
//   row->setViewMode(vx::StepSeqViewModeWave); row->setIncDecMode(false);
//   row->setPartIndex(0); row->setOscIndex(2); row->setNumberOfSteps(24); row->setStartStep(0);
//   row->reloadData();
//   row->updateCursor();                            // every 0.15 s from the screen's cursor timer
//
// A message for a child that does not exist yet has no effect. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/graphics/UIColor.h"
#include "platform/uikit/UIViewController.h"
#include "ui/waveseq/step/StepSeqTypes.h"
#include "ui/waveseq/step/VMXEssencialParamViewController.h"
#include "ui/waveseq/step/VMXStepSeqViewController.h"

namespace vx {

class PageEngine;

class VMXPartOscViewController : public UIViewController {
  public:
    static constexpr double kSwitchDuration = 0.2;

    VMXPartOscViewController();  // init: viewMode -1, incDecMode NO, no child yet
    ~VMXPartOscViewController() override;

    int partIndex() const { return partIndex_; }
    void setPartIndex(int part);
    int oscIndex() const { return oscIndex_; }
    void setOscIndex(int osc);
    int numberOfSteps() const { return numberOfSteps_; }
    void setNumberOfSteps(int steps);
    int startStep() const { return startStep_; }
    void setStartStep(int step);
    StepSeqViewMode viewMode() const { return viewMode_; }
    void setViewMode(StepSeqViewMode mode);
    bool incDecMode() const { return incDecMode_; }
    void setIncDecMode(bool on);
    bool loopMode() const;  // the step slider view's (NO while there is none)
    void setLoopMode(bool on);

    VMXStepSeqViewController* stepSeqViewController() const { return stepSeqViewController_.get(); }
    VMXEssencialParamViewController* parameterViewController() const {
        return parameterViewController_.get();
    }

    void reloadData();
    // Lights the sliders of the steps that this oscillator's sounding voices play.
    void updateCursor();
    // The steps this oscillator's sounding voices stand on, read under the engine lock (empty without one).
    std::vector<int> soundingSteps() const;
    // Brings a running slide between the two views to its end state at once (its completion runs).
    void finishAnimations();

    void addChild(const std::shared_ptr<UIViewController>& child, UIView* view);  // addChild:toView:
    void removeChild(UIViewController* child);

    void loadView() override;
    void viewWillLayoutSubviews() override;

    PageEngine* host() const;
    // The background of a slider whose step sounds: 40, 42, 94 at alpha 0.6.
    static UIColor cursorColor();

  private:
    void showParameterView();
    void showStepView(StepSeqViewMode mode);
    CGRect parkedFrame() const;  // the row's bounds moved left by half its width

    int partIndex_ = 0, oscIndex_ = 0;
    int numberOfSteps_ = 0, startStep_ = 0;
    StepSeqViewMode viewMode_ = StepSeqViewModeNone;
    bool incDecMode_ = false;
    std::shared_ptr<VMXStepSeqViewController> stepSeqViewController_;
    std::shared_ptr<VMXEssencialParamViewController> parameterViewController_;
    // The end state of the slide in progress, run once by its completion or by finishAnimations.
    std::shared_ptr<std::function<void()>> pendingSlideEnd_;
    CGRect laidOutBounds_{};  // the row size the children last took
};

}  // namespace vx
