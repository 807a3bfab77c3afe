// VMXFilterViewController: the FILTER page of one oscillator of the current part: cutoff, the filter mode
// (EXCITER or RESONANCE, a two-way switch of two toggles) with the amount of the mode in force, keyboard
// tracking and two filter modulation routings (source and amount).
//
//   auto page = std::make_shared<vx::VMXFilterViewController>();   // "VMXFilterViewController"
//   page->setOscIndex(host->GetCurrentOsc());
//
// Mode and amount share one byte in the engine but are written apart: either leaves the other as it is.
// The page refreshes on a change of any oscillator parameter (of any part or oscillator) and follows the
// current oscillator unless made for a fixed one. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "ui/kit/VMXRotaryKnob.h"
#include "ui/kit/VMXTableViewController.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/patch/shared/VMXWaveViewController.h"

namespace vx {

class VMXFilterViewController : public VMXWaveViewController, public VMXTableViewControllerDelegate {
  public:
    static constexpr const char* kNibName = "VMXFilterViewController";

    VMXFilterViewController();  // initWithNibName:bundle: with kNibName
    ~VMXFilterViewController() override;

    // Outlets.
    VMXRotaryKnob* cutoffKnob() const { return knobs_[0].get(); }
    VMXRotaryKnob* typeKnob() const { return knobs_[1].get(); }
    VMXRotaryKnob* kbdTrkKnob() const { return knobs_[2].get(); }
    VMXRotaryKnob* modAmt1Knob() const { return knobs_[3].get(); }
    VMXRotaryKnob* modAmt2Knob() const { return knobs_[4].get(); }
    UIButton* modSrc1Button() const { return sourceButtons_[0].get(); }
    UIButton* modSrc2Button() const { return sourceButtons_[1].get(); }
    VMXToggleButton* excitorButton() const { return excitorButton_.get(); }
    VMXToggleButton* resonanceButton() const { return resonanceButton_.get(); }
    UILabel* ResoLabel() const { return resoLabel_.get(); }
    const std::vector<std::shared_ptr<UILabel>>& labels() const { return labels_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    // Refresh (also the handler of every notification the page observes).
    void updateUI() { syncParameterValuesAnimated(false); }
    void syncParameterValuesAnimated(bool animated);

    // Actions.
    void setProgramValueParameter(int index, int value);
    void knobValueChanged(UIControl* knob);
    void toggleButtonValueChanged(UIControl* toggle);
    void modSourceButtonPushed(UIControl* button);

    // VMXTableViewControllerDelegate.
    void vmxTableViewControllerValueSelected(VMXTableViewController* list) override;

  private:
    // The captions, in the order of labels().
    enum Caption : int { Cutoff, Mode, KbdTrack, Mod1, Amount1, Mod2, Amount2, CaptionCount };
    void layoutWide(const CGRect& bounds);
    void layoutColumn(const CGRect& bounds);
    void layoutModePair(double x, double y, double width);

    std::array<std::shared_ptr<VMXRotaryKnob>, 5> knobs_;  // in the order of the refresh
    std::array<std::shared_ptr<UIButton>, 2> sourceButtons_;
    std::shared_ptr<VMXToggleButton> excitorButton_, resonanceButton_;
    std::shared_ptr<UILabel> resoLabel_;
    std::vector<std::shared_ptr<UILabel>> labels_;
};

}  // namespace vx
