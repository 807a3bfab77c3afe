// VMXAmpPanViewController: the OUTPUT page — the output stage of one oscillator of the engine's current
// part: the amplifier envelope (drawn and dragged, with five point selectors), the amplifier's velocity,
// attack-velocity and keyboard amounts, two amplifier modulation routings, the pan keyboard and velocity
// amounts, and the oscillator's routing to the buses A to D.
//
//   auto page = std::make_shared<vx::VMXAmpPanViewController>();   // "VMXAmpPanViewController"
//   page->setOscIndex(host->GetCurrentOsc());               // then add it as a child page
//
// The patch page container shows it for WaveCompositContentType 3 (OUTPUT). The part's bus setting decides
// what the engine uses: with a pan position the pan amounts, with 105 the bus mask. The page writes every
// edit at once and redraws from the engine's notifications; a bus switch's label turns "ON" or "OFF" only
// with that redraw. A dark curtain covers it while the current part plays no program; its first refresh
// comes 0.1 s after it appears. Main thread only.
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
#include "ui/patch/pages/BusSwitches.h"
#include "ui/patch/shared/ModSourceList.h"
#include "ui/patch/shared/OscEditingPage.h"

namespace vx {

class VMXAmpPanViewController : public OscEditingPage,
                                public VMXEnvelopeEditViewDelegate,
                                public VMXTableViewControllerDelegate {
  public:
    static constexpr const char* kNibName = "VMXAmpPanViewController";
    // The knobs, in the order they are set up and refreshed.
    enum Knob : int { AmpVelo, AmpAtk, AmpKbd, AmpMod1, AmpMod2, PanKbd, PanVelo, KnobCount };
    // The envelope's points and their selectors.
    enum Point : int { Start, Attack, Decay, Sustain, Release, PointCount };

    VMXAmpPanViewController();  // initWithNibName:bundle: with kNibName
    ~VMXAmpPanViewController() override;

    // Outlets.
    VMXRotaryKnob* knob(int k) const { return knobs_[size_t(k)].get(); }
    VMXRotaryKnob* ampVeloKnob() const { return knob(AmpVelo); }
    VMXRotaryKnob* ampAtkKnob() const { return knob(AmpAtk); }
    VMXRotaryKnob* ampKbdKnob() const { return knob(AmpKbd); }
    VMXRotaryKnob* ampMod1Knob() const { return knob(AmpMod1); }
    VMXRotaryKnob* ampMod2Knob() const { return knob(AmpMod2); }
    VMXRotaryKnob* panKbdKnob() const { return knob(PanKbd); }
    VMXRotaryKnob* panVeloKnob() const { return knob(PanVelo); }
    UIButton* ampMod1Button() const { return modButtons_[0].get(); }
    UIButton* ampMod2Button() const { return modButtons_[1].get(); }
    VMXEnvelopeEditView* ampEnvelopeView() const { return ampEnvelopeView_.get(); }
    VMXToggleButton* envToggle(int point) const { return envToggles_[size_t(point)].get(); }
    VMXToggleButton* startEnvToggle() const { return envToggle(Start); }
    VMXToggleButton* attackEnvToggle() const { return envToggle(Attack); }
    VMXToggleButton* decayEnvToggle() const { return envToggle(Decay); }
    VMXToggleButton* sustainEnvToggle() const { return envToggle(Sustain); }
    VMXToggleButton* releaseEnvToggle() const { return envToggle(Release); }
    VMXToggleButton* busToggle(int bus) const { return busToggles_[size_t(bus)].get(); }
    VMXToggleButton* busAToggle() const { return busToggle(0); }
    VMXToggleButton* busBToggle() const { return busToggle(1); }
    VMXToggleButton* busCToggle() const { return busToggle(2); }
    VMXToggleButton* busDToggle() const { return busToggle(3); }
    const std::vector<std::shared_ptr<UILabel>>& titleLabels() const { return titleLabels_; }
    const std::vector<std::shared_ptr<UILabel>>& paramLabels() const { return paramLabels_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    // Refresh.
    void updateUI() { updateUIAnimated(false); }
    void updateUIAnimated(bool animated);
    void updateEnvToggles();
    void updateEnvelopeAnimated(bool animated);
    void updateBusRoutingAnimated(bool animated);

    // Edits.
    void knobValueChanged(UIControl* knob);
    void toggleButtonValueChanged(UIControl* toggle);
    void modSourceButtonPushed(UIControl* button);
    void envButtonPushed(UIControl* toggle);

    void pointChanged(VMXEnvelopeEditView* view) override;
    void timeChanged(VMXEnvelopeEditView* view, int point) override;
    void levelChanged(VMXEnvelopeEditView* view, int point) override;
    void vmxTableViewControllerValueSelected(VMXTableViewController* list) override;

  private:
    void setupOutlets();
    void decorateBusToggles();

    std::array<std::shared_ptr<VMXRotaryKnob>, KnobCount> knobs_;
    std::array<std::shared_ptr<UIButton>, 2> modButtons_;
    std::shared_ptr<VMXEnvelopeEditView> ampEnvelopeView_;
    std::array<std::shared_ptr<VMXToggleButton>, PointCount> envToggles_;
    std::array<std::shared_ptr<VMXToggleButton>, kBusSwitchCount> busToggles_;
    std::vector<std::shared_ptr<UILabel>> titleLabels_, paramLabels_;
};

}  // namespace vx
