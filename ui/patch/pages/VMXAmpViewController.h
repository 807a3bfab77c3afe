// VMXAmpViewController: the AMP page of one oscillator of the current part: the amplifier envelope (five
// points START, ATTACK, DECAY, SUSTAIN, RELEASE, drawn and dragged in an envelope editor with a selector
// per point), its velocity, attack-velocity and keyboard-to-decay amounts, and two amplitude modulation
// routings (source and amount).
//
//   auto page = std::make_shared<vx::VMXAmpViewController>();      // "VMXAmpViewController"
//   page->setOscIndex(host->GetCurrentOsc());
//
// The envelope has four times (points 1..4) and four levels (points 0..3); the release ends at zero, so
// START has no time and RELEASE no level to drag. After each drag step the envelope is redrawn from the
// engine, so a refused write snaps the point back. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/host/ParamIds.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "ui/kit/VMXEnvelopeEditView.h"
#include "ui/kit/VMXRotaryKnob.h"
#include "ui/kit/VMXTableViewController.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/patch/shared/EnvelopePoints.h"
#include "ui/patch/shared/VMXWaveViewController.h"

namespace vx {

class VMXAmpViewController : public VMXWaveViewController,
                             public VMXEnvelopeEditViewDelegate,
                             public VMXTableViewControllerDelegate {
  public:
    static constexpr const char* kNibName = "VMXAmpViewController";
    static constexpr int kPointCount = 5;
    static constexpr int kFirstPoint = 1;  // ATTACK is selected when the page loads
    // Levels of points 0..3 and times of points 1..4; START has no time, the release ends at zero.
    static constexpr EnvelopeParamMap kEnvelopeParams{{{OscParamId::AmpLevel0, -1},
                                                       {OscParamId::AmpLevel1, OscParamId::AmpTime1},
                                                       {OscParamId::AmpLevel2, OscParamId::AmpTime2},
                                                       {OscParamId::AmpLevel3, OscParamId::AmpTime3},
                                                       {-1, OscParamId::AmpTime4}}};

    VMXAmpViewController();  // initWithNibName:bundle: with kNibName
    ~VMXAmpViewController() override;

    // Outlets.
    VMXRotaryKnob* velocityAmountKnob() const { return knobs_[0].get(); }
    VMXRotaryKnob* attackVelocityKnob() const { return knobs_[1].get(); }
    VMXRotaryKnob* envKbdKnob() const { return knobs_[2].get(); }
    VMXRotaryKnob* mod1Knob() const { return knobs_[3].get(); }
    VMXRotaryKnob* mod2Knob() const { return knobs_[4].get(); }
    UIButton* mod1Button() const { return sourceButtons_[0].get(); }
    UIButton* mod2Button() const { return sourceButtons_[1].get(); }
    VMXEnvelopeEditView* ampEnvelopeView() const { return ampEnvelopeView_.get(); }
    VMXToggleButton* startEnvToggle() const { return selectors_[0].get(); }
    VMXToggleButton* attackEnvToggle() const { return selectors_[1].get(); }
    VMXToggleButton* decayEnvToggle() const { return selectors_[2].get(); }
    VMXToggleButton* sustainEnvToggle() const { return selectors_[3].get(); }
    VMXToggleButton* releaseEnvToggle() const { return selectors_[4].get(); }
    const std::vector<std::shared_ptr<UILabel>>& labels() const { return labels_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    // Refresh (also the handler of every notification the page observes).
    void updateUI() { updateUIAnimated(false); }
    void updateUIAnimated(bool animated);
    void updateEnvelopeAnimated(bool animated);
    void updateEnvToggles();

    // Actions.
    void knobValueChanged(UIControl* knob);
    void modSourceButtonPushed(UIControl* button);
    void envButtonPushed(UIControl* selector);

    // VMXEnvelopeEditViewDelegate.
    void pointChanged(VMXEnvelopeEditView* view) override;
    void timeChanged(VMXEnvelopeEditView* view, int point) override;
    void levelChanged(VMXEnvelopeEditView* view, int point) override;
    // VMXTableViewControllerDelegate.
    void vmxTableViewControllerValueSelected(VMXTableViewController* list) override;

  private:
    // The captions, in the order of labels().
    enum Caption : int {
        Envelope,
        Velocity,
        AttackVelocity,
        KbdDecay,
        Mod1,
        Amount1,
        Mod2,
        Amount2,
        CaptionCount
    };
    void layoutWide(const CGRect& bounds);
    void layoutColumn(const CGRect& bounds);
    double layoutSelectors(double x, double y, double width);

    std::array<std::shared_ptr<VMXRotaryKnob>, 5> knobs_;  // in the order of the refresh
    std::array<std::shared_ptr<UIButton>, 2> sourceButtons_;
    std::shared_ptr<VMXEnvelopeEditView> ampEnvelopeView_;
    std::array<std::shared_ptr<VMXToggleButton>, kPointCount> selectors_;
    std::vector<std::shared_ptr<UILabel>> labels_;
};

}  // namespace vx
