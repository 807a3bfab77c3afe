// VMXPitchFilterViewController: the TONE page — the pitch and the filter of one oscillator of the engine's
// current part: semitone, fine, slope and bend range, two pitch modulation routings, the pitch ramp (drawn
// and dragged, with its velocity amount), and the filter's cutoff, resonance or exciter amount with the
// mode pair, keyboard tracking and two filter modulation routings.
//
//   auto page = std::make_shared<vx::VMXPitchFilterViewController>();   // "VMXPitchFilterViewController"
//   page->setOscIndex(host->GetCurrentOsc());                    // then add it as a child page
//
// The patch page container shows it for WaveCompositContentType 2 (TONE). Every control writes the engine
// at once and the page redraws from the engine's notifications (OscPageObservers): it keeps no copy of a
// value. A dark curtain covers it while the current part plays no program. Its first refresh comes 0.1 s
// after it appears; until then the controls show their loaded state. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "ui/kit/VMXEnvelopeEditView.h"
#include "ui/kit/VMXRotaryKnob.h"
#include "ui/kit/VMXTableViewController.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/patch/shared/ModSourceList.h"
#include "ui/patch/shared/OscEditingPage.h"

namespace vx {

class VMXPitchFilterViewController : public OscEditingPage,
                                     public VMXEnvelopeEditViewDelegate,
                                     public VMXTableViewControllerDelegate {
  public:
    static constexpr const char* kNibName = "VMXPitchFilterViewController";
    // The knobs, in the order they are set up and refreshed.
    enum Knob : int {
        Semi,
        Fine,
        Slope,
        VeloAmt,
        BendRange,
        PitchMod1,
        PitchMod2,
        Cutoff,
        Type,
        KbdTrack,
        FilterMod1,
        FilterMod2,
        KnobCount
    };
    enum ModButton : int {
        PitchMod1Button,
        PitchMod2Button,
        FilterMod1Button,
        FilterMod2Button,
        ModButtonCount
    };

    VMXPitchFilterViewController();  // initWithNibName:bundle: with kNibName
    ~VMXPitchFilterViewController() override;

    // Outlets.
    VMXRotaryKnob* knob(int k) const { return knobs_[size_t(k)].get(); }
    VMXRotaryKnob* semiKnob() const { return knob(Semi); }
    VMXRotaryKnob* fineKnob() const { return knob(Fine); }
    VMXRotaryKnob* slopeKnob() const { return knob(Slope); }
    VMXRotaryKnob* veloAmtKnob() const { return knob(VeloAmt); }
    VMXRotaryKnob* bendRangeKnob() const { return knob(BendRange); }
    VMXRotaryKnob* pitchMod1Knob() const { return knob(PitchMod1); }
    VMXRotaryKnob* pitchMod2Knob() const { return knob(PitchMod2); }
    VMXRotaryKnob* cutoffKnob() const { return knob(Cutoff); }
    VMXRotaryKnob* typeKnob() const { return knob(Type); }
    VMXRotaryKnob* kbdTrackKnob() const { return knob(KbdTrack); }
    VMXRotaryKnob* filterMod1Knob() const { return knob(FilterMod1); }
    VMXRotaryKnob* filterMod2Knob() const { return knob(FilterMod2); }
    UIButton* modButton(int b) const { return modButtons_[size_t(b)].get(); }
    UIButton* pitchMod1Button() const { return modButton(PitchMod1Button); }
    UIButton* pitchMod2Button() const { return modButton(PitchMod2Button); }
    UIButton* filterMod1Button() const { return modButton(FilterMod1Button); }
    UIButton* filterMod2Button() const { return modButton(FilterMod2Button); }
    VMXEnvelopeEditView* pitchEGView() const { return pitchEGView_.get(); }
    VMXToggleButton* pitchEGAmtToggle() const { return envToggles_[0].get(); }
    VMXToggleButton* pitchEGTimeToggle() const { return envToggles_[1].get(); }
    VMXToggleButton* filterExcitorToggle() const { return filterExcitorToggle_.get(); }
    VMXToggleButton* filterResonanceToggle() const { return filterResonanceToggle_.get(); }
    UILabel* resoLabel() const { return resoLabel_.get(); }
    const std::vector<std::shared_ptr<UILabel>>& sectionLabels() const { return sectionLabels_; }
    const std::vector<std::shared_ptr<UILabel>>& paramLabels() const { return paramLabels_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // Refresh.
    void updateUI() { updateUIAnimated(false); }
    void updateUIAnimated(bool animated);
    void updateEnvToggles();
    void updateRampAnimated(bool animated);

    // Edits.
    void knobValueChanged(UIControl* knob);
    void toggleButtonValueChanged(UIControl* toggle);
    void modSourceButtonPushed(UIControl* button);
    void envButtonPushed(UIControl* toggle);
    void setProgramValueParameter(int index, int value);

    void pointChanged(VMXEnvelopeEditView* view) override;
    void timeChanged(VMXEnvelopeEditView* view, int point) override;
    void levelChanged(VMXEnvelopeEditView* view, int point) override;
    void vmxTableViewControllerValueSelected(VMXTableViewController* list) override;

  private:
    void setupOutlets();
    void decorateModeToggles();
    void updateFilterModeAnimated(bool animated);

    std::array<std::shared_ptr<VMXRotaryKnob>, KnobCount> knobs_;
    std::array<std::shared_ptr<UIButton>, ModButtonCount> modButtons_;
    std::shared_ptr<VMXEnvelopeEditView> pitchEGView_;
    std::array<std::shared_ptr<VMXToggleButton>, 2> envToggles_;  // AMOUNT (point 0), TIME (point 2)
    std::shared_ptr<VMXToggleButton> filterExcitorToggle_, filterResonanceToggle_;
    std::shared_ptr<UILabel> resoLabel_;
    std::vector<std::shared_ptr<UILabel>> sectionLabels_, paramLabels_;
};

}  // namespace vx
