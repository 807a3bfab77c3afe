// VMXModulationViewController: the MOD page of one oscillator of the engine's current part. It edits the
// oscillator's modulation generators: envelope 1 (five points drawn and dragged, five point selectors and
// its velocity, attack-velocity and keyboard amounts) and the two LFOs, one at a time behind the tabs
// "LFO 1" and "LFO 2": rate, delay, initial amount, fade-in, wave shape with its sync switch, and a rate
// and a depth modulation routing.
//
//   auto page = std::make_shared<vx::VMXModulationViewController>();   // "VMXModulationViewController"
//   page->setOscIndex(host->GetCurrentOsc());
//   container->addChildViewController(page); container->view()->addSubview(page->viewRef()); ...
//
// The LFO controls are tagged with slots of the LFO index table (rate, delay, amount, shape, fade-in,
// depth source, rate source, depth amount, rate amount); a slot becomes the parameter of the LFO shown.
// The shape byte holds the shape 0..4 in bits 0 to 6 and the sync in bit 7, written as 0..255.
//
// Every control writes the engine at once; the page redraws from the engine's notifications while on
// screen, refreshes animated 0.1 s after it appears, and is covered by a dark curtain while the current
// part plays no program. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "ui/kit/VMXEnvelopeEditView.h"
#include "ui/kit/VMXRotaryKnob.h"
#include "ui/kit/VMXTableViewController.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/patch/pages/ModulationParams.h"
#include "ui/patch/shared/OscEditingPage.h"

namespace vx {

class VMXModulationViewController : public OscEditingPage,
                                    public VMXEnvelopeEditViewDelegate,
                                    public VMXTableViewControllerDelegate {
  public:
    static constexpr const char* kNibName = "VMXModulationViewController";
    static constexpr int kLfoCount = 2;
    static constexpr int kSlotCount = 9;
    // The slots of the LFO index table.
    enum LfoSlot : int {
        SlotRate = 0,
        SlotDelay = 1,
        SlotAmount = 2,
        SlotShape = 3,
        SlotFadeIn = 4,
        SlotDepthModSource = 5,
        SlotRateModSource = 6,
        SlotDepthModAmount = 7,
        SlotRateModAmount = 8,
    };
    static constexpr int kShapeCount = kLfoShapeCount;  // TRI, SQU, SAW, RAMP, RAND
    static constexpr int kSyncTag = 128;                // the sync switch: bit 7 of the shape byte
    static constexpr int kEnvPointCount = 5;            // START, ATTACK, DECAY, SUSTAIN, RELEASE
    using LfoRow = std::array<int, kSlotCount>;

    VMXModulationViewController();  // initWithNibName:bundle: with kNibName
    ~VMXModulationViewController() override;

    // The LFO index table: the OscParamId of each slot, for LFO 1 and LFO 2.
    const std::array<LfoRow, kLfoCount>& lfoIndexes() const;
    int whichLfo() const { return whichLfo_; }
    void setWhichLfo(int lfo) { whichLfo_ = lfo; }
    // The parameter of a slot for the LFO shown.
    int lfoParam(int slot) const;

    // Outlets.
    VMXRotaryKnob* velocityAmountKnob() const { return envKnobs_[0].get(); }
    VMXRotaryKnob* attackVelocityKnob() const { return envKnobs_[1].get(); }
    VMXRotaryKnob* envKbdKnob() const { return envKnobs_[2].get(); }
    VMXEnvelopeEditView* ampEnvelopeView() const { return ampEnvelopeView_.get(); }
    VMXToggleButton* envToggle(int point) const { return envToggles_[size_t(point)].get(); }  // 0..4
    VMXToggleButton* startToggle() const { return envToggle(0); }
    VMXToggleButton* attackToggle() const { return envToggle(1); }
    VMXToggleButton* decayToggle() const { return envToggle(2); }
    VMXToggleButton* sustainToggle() const { return envToggle(3); }
    VMXToggleButton* releaseToggle() const { return envToggle(4); }
    VMXToggleButton* lfoButton(int lfo) const { return lfoButtons_[size_t(lfo)].get(); }  // 0, 1
    VMXToggleButton* lfo1Button() const { return lfoButton(0); }
    VMXToggleButton* lfo2Button() const { return lfoButton(1); }
    UIButton* depthModSource() const { return depthModSource_.get(); }
    UIButton* rateModSource() const { return rateModSource_.get(); }
    // The LFO knob of a slot (rate, delay, amount, fade-in, depth amount, rate amount); nullptr otherwise.
    VMXRotaryKnob* lfoKnob(int slot) const;
    VMXRotaryKnob* rateKnob() const { return lfoKnob(SlotRate); }
    VMXRotaryKnob* delayKnob() const { return lfoKnob(SlotDelay); }
    VMXRotaryKnob* initialAmountKnob() const { return lfoKnob(SlotAmount); }
    VMXRotaryKnob* fadeInKnob() const { return lfoKnob(SlotFadeIn); }
    VMXRotaryKnob* depthModAmountKnob() const { return lfoKnob(SlotDepthModAmount); }
    VMXRotaryKnob* rateModAmountKnob() const { return lfoKnob(SlotRateModAmount); }
    VMXToggleButton* shapeButton(int shape) const { return shapeButtons_[size_t(shape)].get(); }  // 0..4
    VMXToggleButton* triangleButton() const { return shapeButton(0); }
    VMXToggleButton* squareButton() const { return shapeButton(1); }
    VMXToggleButton* sawButton() const { return shapeButton(2); }
    VMXToggleButton* rampButton() const { return shapeButton(3); }
    VMXToggleButton* randomButton() const { return shapeButton(4); }
    VMXToggleButton* syncEnableButton() const { return syncEnableButton_.get(); }
    const std::vector<std::shared_ptr<UILabel>>& titleLabels() const { return titleLabels_; }
    const std::vector<std::shared_ptr<UILabel>>& paramLabels() const { return paramLabels_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    void updateUI() { updateUIAnimated(false); }
    virtual void updateUIAnimated(bool animated);
    void updateEnvToggles();
    void updateEnvelopeAnimated(bool animated);
    void updateLfoShape(int8_t shape, bool animated);

    // Actions.
    void knobValueChanged(UIControl* knob);
    void lfoKnobValueChanged(UIControl* knob);
    void toggleButtonValueChanged(UIControl* toggle);
    void lfoSelectButtonPushed(UIControl* tab);
    void modSourceButtonPushed(UIControl* button);
    void envButtonPushed(UIControl* toggle);

    // VMXEnvelopeEditViewDelegate.
    void pointChanged(VMXEnvelopeEditView* view) override;
    void timeChanged(VMXEnvelopeEditView* view, int point) override;
    void levelChanged(VMXEnvelopeEditView* view, int point) override;
    // VMXTableViewControllerDelegate.
    void vmxTableViewControllerValueSelected(VMXTableViewController* list) override;

  private:
    void layoutEnvelope(CGRect area, bool phone);
    void layoutLfo(CGRect area, bool phone);
    void restyleToggles();

    int whichLfo_ = 0;
    std::array<std::shared_ptr<VMXRotaryKnob>, 3> envKnobs_;
    std::shared_ptr<VMXEnvelopeEditView> ampEnvelopeView_;
    std::array<std::shared_ptr<VMXToggleButton>, kEnvPointCount> envToggles_;
    std::array<std::shared_ptr<VMXToggleButton>, kLfoCount> lfoButtons_;
    std::shared_ptr<UIButton> depthModSource_, rateModSource_;
    std::array<std::shared_ptr<VMXRotaryKnob>, kSlotCount> lfoKnobs_;  // by slot; shape and sources empty
    std::array<std::shared_ptr<VMXToggleButton>, kShapeCount> shapeButtons_;
    std::shared_ptr<VMXToggleButton> syncEnableButton_;
    std::vector<std::shared_ptr<UILabel>> titleLabels_, paramLabels_;
    std::shared_ptr<UIView> envFrame_, lfoFrame_;
};

}  // namespace vx
