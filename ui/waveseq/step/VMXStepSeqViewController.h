// VMXStepSeqViewController: 16 steps of one oscillator's wave sequence as a row of vertical step sliders,
// edited by sweeping one finger across the row. A transparent swipe mediator over the first
// min(numberOfSteps, 16) columns turns the sweep into per-column events; the sliders take no touches.
// The shown parameter is the steps' wave (WaveNumber), level, coarse tuning, or the waves with the loop
// range (index 0, the loop view: a sweep sets loop start, loop end and start step).
//
//   auto steps = std::make_shared<vx::VMXStepSeqViewController>();
//   steps->setPartIndex(0); steps->setOscIndex(2); steps->setNumberOfSteps(24); steps->setStartStep(16);
//   steps->setParameterIndex(int(StepParamId::Level));
//   steps->reloadData();            // everything again from the engine
//
// Every change is written to the engine host at once; a wave (bank, then number) under one engine lock.
// Steps 128 and beyond are never written; loop ends are clamped to the sequence's last step. In the
// increment/decrement mode a touch in a slider's upper half steps it up at once and every 0.1 s until
// the finger leaves the column or lifts, the lower half steps it down. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/MainQueue.h"
#include "platform/uikit/UIViewController.h"
#include "ui/kit/VMXSwipeSliderMediator.h"
#include "ui/kit/VMXWaveSeqStepSlider.h"
#include "ui/waveseq/step/StepSeqTypes.h"

namespace vx {

class PageEngine;

class VMXStepSeqViewController : public UIViewController, public VMXSwipeSliderMediatorDelegate {
  public:
    static constexpr int kSliderCount = kStepSeqWindowSteps;
    static constexpr double kRepeatInterval = 0.1;
    // A wave number above 515 (0xFFFF: no step) shows as bank 10's first single wave, wave 32 (numbers
    // below 32 are the bank's wave sequences and lie in no wave list).
    static constexpr int kHiddenWaveCode = 0xA0020;

    VMXStepSeqViewController();  // init: loop mode NO, other fields 0
    ~VMXStepSeqViewController() override;

    int partIndex() const { return partIndex_; }
    void setPartIndex(int part) { partIndex_ = part; }
    int oscIndex() const { return oscIndex_; }
    void setOscIndex(int osc) { oscIndex_ = osc; }
    int numberOfSteps() const { return numberOfSteps_; }
    void setNumberOfSteps(int steps) { numberOfSteps_ = steps; }
    int startStep() const { return startStep_; }
    void setStartStep(int step);  // a new window redraws the sliders without animation
    int parameterIndex() const { return parameterIndex_; }
    void setParameterIndex(int index);  // StepParamId: 0 loop view, 1 wave, 2 coarse, 6 level
    bool incDecMode() const { return incDecMode_; }
    void setIncDecMode(bool on) { incDecMode_ = on; }
    bool loopMode() const { return loopMode_; }
    void setLoopMode(bool on);
    int loopModeStartTrackIndex() const { return loopModeStartTrackIndex_; }

    const std::vector<std::shared_ptr<VMXWaveSeqStepSlider>>& stepSliders() const { return stepSliders_; }
    VMXSwipeSliderMediator* stepSliderMediator() const { return stepSliderMediator_.get(); }
    const TimerRef& buttonRepeatTimer() const { return buttonRepeatTimer_; }
    bool isRepeating() const { return buttonRepeatTimer_ != nullptr; }

    void reloadData();         // full refresh from the engine, values animated
    void refresh();            // the window moved: updateStepSliders
    void updateStepSliders();  // status, then values without animation
    void updateStepStatus();
    void updateStepValuesAnimated(bool animated);
    void updateLoopOverlay();
    void layoutSliderMediator();

    // Sweep events of the mediator (column index, point in the column).
    void swipeDidStart(VMXSwipeSliderMediator* mediator, int index, CGPoint at) override;
    void swipeDidEnter(VMXSwipeSliderMediator* mediator, int index, CGPoint at) override;
    void swipeDidMoved(VMXSwipeSliderMediator* mediator, int index, CGPoint at) override;
    void swipeDidExit(VMXSwipeSliderMediator* mediator, int index, CGPoint at) override;
    void swipeDidEnd(VMXSwipeSliderMediator* mediator, int index, CGPoint at) override;

    // Writes the slider's value into its step (nothing in the loop view).
    void stepValueChanged(VMXWaveSeqStepSlider* slider);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void viewWillDisappear(bool animated) override;

    PageEngine* host() const;
    // The thumbnail name of a wave: "%d-%d_%s" from (bank - 10 above bank 10, else 0), the number and
    // the engine's name with every '"' written "(wq)"; empty without an engine.
    std::string retrieveWaveImageName(int bank, int waveNum) const;

  private:
    void setupOutlets();
    void addStepControls();
    void setupSlider(VMXWaveSeqStepSlider* slider, int step);
    void paintWave(VMXWaveSeqStepSlider* slider, int bank, int wave);
    void markColumn(int column, bool on);
    void doDummySliderValueEvent(int index, CGPoint at);
    void startRepeat(int index, bool up);
    void disposeButtonRepeatTimer();
    bool isWaveView() const { return parameterIndex_ == 0 || parameterIndex_ == 1; }
    int visibleColumns() const;

    int partIndex_ = 0, oscIndex_ = 0;
    int parameterIndex_ = 0;
    int numberOfSteps_ = 0, startStep_ = 0;
    bool incDecMode_ = false, loopMode_ = false;
    int loopModeStartTrackIndex_ = 0;
    std::vector<std::shared_ptr<VMXWaveSeqStepSlider>> stepSliders_;
    std::shared_ptr<VMXSwipeSliderMediator> stepSliderMediator_;
    TimerRef buttonRepeatTimer_;
};

}  // namespace vx
