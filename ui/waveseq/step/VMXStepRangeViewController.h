// VMXStepRangeViewController: the STEP RANGE popover of the step-sequence screen (250 x 140). A range knob
// (stepRangeSlider) on a track of every step of the longest wave sequence chooses which 16 consecutive
// steps the screen shows; the track's ends are labelled with the first and last step, and the knob's
// edges with the window's first and last step (all shown counting from 1). Every move is told to the
// delegate at once, during the drag, not only when the popover closes.
//
//   auto popover = std::make_shared<vx::VMXStepRangeViewController>();
//   popover->setSequenceStartStep(0);
//   popover->setSequenceEndStep(longest - 1);
//   popover->setStepRangeBegin(start);
//   popover->setStepRangeEnd(start + 15);
//   popover->setDelegate(screen);                 // updateStepRange(first step) on every move
#pragma once

#include <memory>

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"
#include "ui/kit/WeakDelegate.h"
#include "ui/waveseq/step/stepRangeSlider.h"

namespace vx {

// The popover lives as long as the window shows it and may outlive the screen: it calls nobody then.
class VMXStepRangeDelegate : public DelegateLifetime {
  public:
    virtual void updateStepRange(int firstStep) = 0;
};

class VMXStepRangeViewController : public UIViewController {
  public:
    static constexpr double kOpenDuration = 0.3;  // the knob slides into place when the popover opens
    static constexpr double kEdgeLabelWidth = 30;

    VMXStepRangeViewController();

    int sequenceStartStep() const { return sequenceStartStep_; }
    void setSequenceStartStep(int step) { sequenceStartStep_ = step; }
    int sequenceEndStep() const { return sequenceEndStep_; }
    void setSequenceEndStep(int step) { sequenceEndStep_ = step; }
    int stepRangeBegin() const { return stepRangeBegin_; }
    void setStepRangeBegin(int step) { stepRangeBegin_ = step; }
    int stepRangeEnd() const { return stepRangeEnd_; }
    void setStepRangeEnd(int step) { stepRangeEnd_ = step; }
    VMXStepRangeDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(VMXStepRangeDelegate* delegate) { delegate_.set(delegate); }

    stepRangeSlider* slider() const { return slider_.get(); }
    UILabel* titleLabel() const { return titleLabel_.get(); }
    UILabel* startValueLabel() const { return startValueLabel_.get(); }
    UILabel* endValueLabel() const { return endValueLabel_.get(); }
    UILabel* lowerValueLabel() const { return lowerValueLabel_.get(); }
    UILabel* upperValueLabel() const { return upperValueLabel_.get(); }

    void updateUI(bool animated);
    void sliderValueChanged(UIControl* sender);
    CGRect retrieveSafeArea();  // the view's bounds: no insets on this platform

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillLayoutSubviews() override;

  private:
    int sequenceStartStep_ = 0, sequenceEndStep_ = 0;
    int stepRangeBegin_ = 0, stepRangeEnd_ = 0;
    WeakDelegate<VMXStepRangeDelegate> delegate_;
    std::shared_ptr<stepRangeSlider> slider_;
    std::shared_ptr<UILabel> titleLabel_, startValueLabel_, endValueLabel_;
    std::shared_ptr<UILabel> lowerValueLabel_, upperValueLabel_;
};

}  // namespace vx
