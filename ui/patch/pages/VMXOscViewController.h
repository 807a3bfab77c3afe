// VMXOscViewController: the PITCH page of one oscillator of the current part: semitone, fine tuning,
// pitch slope and bend range, two pitch modulation routings (source and amount), and the pitch ramp (a
// two-point envelope: the start amount "A" and the time "T", plus the ramp's velocity amount). A button
// opens the wave-sequence editor on this oscillator.
//
//   auto page = std::make_shared<vx::VMXOscViewController>();     // "VMXOscViewController"
//   page->setOscIndex(host->GetCurrentOsc());
//   container->addChildViewController(page); ...
//
// Every change is written at once; the page redraws from the engine's notifications (its own oscillator
// number, of whichever part). It follows the current oscillator unless made for a fixed one (the tab
// pages). Main thread only.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/host/ParamIds.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "ui/kit/VMXEnvelopeEditView.h"
#include "ui/kit/VMXRotaryKnob.h"
#include "ui/kit/VMXTableViewController.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/patch/shared/EnvelopePoints.h"
#include "ui/patch/shared/VMXWaveViewController.h"

namespace vx {

class VMXOscViewController : public VMXWaveViewController,
                             public VMXEnvelopeEditViewDelegate,
                             public VMXTableViewControllerDelegate {
  public:
    static constexpr const char* kNibName = "VMXOscViewController";
    static constexpr int kRampAmountPoint = 0;  // "A": its level is the ramp's start amount
    static constexpr int kRampTimePoint = 2;    // "T": its time is the ramp's length
    // The ramp's parameters: point 0's level, point 2's time; nothing else is written.
    static constexpr EnvelopeParamMap kRampParams{
        {{OscParamId::PitchRampAmount, -1}, {-1, -1}, {-1, OscParamId::PitchRampTime}, {-1, -1}, {-1, -1}}};

    VMXOscViewController();  // initWithNibName:bundle: with kNibName
    ~VMXOscViewController() override;

    // Outlets.
    VMXRotaryKnob* oscSemiKnob() const { return knobs_[0].get(); }
    VMXRotaryKnob* oscFineKnob() const { return knobs_[1].get(); }
    VMXRotaryKnob* oscSlopeKnob() const { return knobs_[2].get(); }
    VMXRotaryKnob* oscVeloAmtKnob() const { return knobs_[3].get(); }
    VMXRotaryKnob* oscBendRangeKnob() const { return knobs_[4].get(); }
    VMXRotaryKnob* modAmt1Knob() const { return knobs_[5].get(); }
    VMXRotaryKnob* modAmt2Knob() const { return knobs_[6].get(); }
    UIButton* modSource1Button() const { return sourceButtons_[0].get(); }
    UIButton* modSource2Button() const { return sourceButtons_[1].get(); }
    VMXEnvelopeEditView* rampEditView() const { return rampEditView_.get(); }
    VMXToggleButton* egAmountButton() const { return selectors_[0].get(); }
    VMXToggleButton* egTimeButton() const { return selectors_[1].get(); }
    UIButton* waveSeqEditButton() const { return waveSeqEditButton_.get(); }
    const std::vector<std::shared_ptr<UILabel>>& labels() const { return labels_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // Refresh (also the handler of every notification the page observes).
    void updateUI() { updateUIAnimated(false); }
    void updateUIAnimated(bool animated);
    void updateRampAnimated(bool animated);
    void updateEnvToggles();

    // Actions.
    void setProgramValueParameter(int index, int value);
    void knobValueChanged(UIControl* knob);
    void envButtonPushed(UIControl* selector);
    void modSourceButtonPushed(UIControl* button);
    void waveSeqEditButtonPushed(UIControl* sender);

    // VMXTableViewControllerDelegate.
    void vmxTableViewControllerValueSelected(VMXTableViewController* list) override;
    // VMXEnvelopeEditViewDelegate.
    void pointChanged(VMXEnvelopeEditView* view) override;
    void timeChanged(VMXEnvelopeEditView* view, int point) override;
    void levelChanged(VMXEnvelopeEditView* view, int point) override;

  private:
    // The captions, in the order of labels().
    enum Caption : int {
        Semi,
        Fine,
        Slope,
        Bend,
        Mod1,
        Amount1,
        Mod2,
        Amount2,
        Ramp,
        Velocity,
        CaptionCount
    };
    void layoutWide(const CGRect& bounds);
    void layoutColumn(const CGRect& bounds);

    std::array<std::shared_ptr<VMXRotaryKnob>, 7> knobs_;  // in the order of the refresh
    std::array<std::shared_ptr<UIButton>, 2> sourceButtons_;
    std::array<std::shared_ptr<VMXToggleButton>, 2> selectors_;  // AMOUNT, TIME
    std::shared_ptr<UIButton> waveSeqEditButton_;
    std::shared_ptr<VMXEnvelopeEditView> rampEditView_;
    std::vector<std::shared_ptr<UILabel>> labels_;
    ObserverToken waveToken_;  // a wave chosen elsewhere
};

}  // namespace vx
