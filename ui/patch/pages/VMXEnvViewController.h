// VMXEnvViewController: the ENV page, envelope 1 of one oscillator of the engine's current part. The
// envelope editor shows five points START, ATTACK, DECAY, SUSTAIN and RELEASE, each with a level (0..99)
// and, but for START, a time; five point selectors under it act as a radio group with the editor's
// selected point; three knobs edit envelope 1's own velocity amount, attack-time velocity and keyboard
// amount on the decay and release times (Env1VelocityAmount, Env1AttackVelocity, Env1KeyboardDecay).
//
//   auto page = std::make_shared<vx::VMXEnvViewController>();   // "VMXEnvViewController"
//   page->setOscIndex(host->GetCurrentOsc());             // or a fixed column: setKeepsOsc(true)
//   container->addChildViewController(page); ...
//
// Every change is written into the engine at once; the page redraws from the engine's notifications
// (any oscillator parameter, the current part, the performance, the patch) and follows the current
// oscillator unless it keeps its own. A drag the engine refuses snaps back: the envelope is redrawn from
// the engine after each write. The outlets are arranged by the page's size: a wide pane (tablet), a low
// one (phone) or a narrow column (the tablet's oscillator tab page). Main thread only.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UILabel.h"
#include "ui/kit/VMXEnvelopeEditView.h"
#include "ui/kit/VMXRotaryKnob.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/patch/shared/OscPageObservers.h"
#include "ui/patch/shared/VMXWaveViewController.h"

namespace vx {

class VMXEnvViewController : public VMXWaveViewController, public VMXEnvelopeEditViewDelegate {
  public:
    static constexpr const char* kNibName = "VMXEnvViewController";
    static constexpr int kSelectorCount = VMXEnvelopeEditView::kPointCount;

    VMXEnvViewController();  // initWithNibName:bundle: with kNibName
    ~VMXEnvViewController() override;

    // Outlets.
    VMXRotaryKnob* velocityAmountKnob() const { return knobs_[0].get(); }
    VMXRotaryKnob* attackVelocityKnob() const { return knobs_[1].get(); }
    VMXRotaryKnob* envKbdKnob() const { return knobs_[2].get(); }
    VMXEnvelopeEditView* ampEnvelopeView() const { return envelopeView_.get(); }
    // Point selectors START (0) .. RELEASE (4); nullptr outside.
    VMXToggleButton* envToggle(int point) const;
    VMXToggleButton* startEnvToggle() const { return envToggle(0); }
    VMXToggleButton* attackEnvToggle() const { return envToggle(1); }
    VMXToggleButton* decayEnvToggle() const { return envToggle(2); }
    VMXToggleButton* sustainEnvToggle() const { return envToggle(3); }
    VMXToggleButton* releaseEnvToggle() const { return envToggle(4); }
    const std::vector<std::shared_ptr<UILabel>>& labels() const { return labels_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void updateUI() { updateUIAnimated(false); }
    void updateUIAnimated(bool animated);
    void updateEnvelopeAnimated(bool animated);
    void updateEnvToggles();
    void currentOscDidChange();

    // Actions.
    void knobValueChanged(UIControl* knob);
    void envButtonPushed(UIControl* selector);

    // VMXEnvelopeEditViewDelegate.
    void pointChanged(VMXEnvelopeEditView* view) override;
    void timeChanged(VMXEnvelopeEditView* view, int point) override;
    void levelChanged(VMXEnvelopeEditView* view, int point) override;

  private:
    void layoutWide(bool phone);
    void layoutColumn();

    std::array<std::shared_ptr<VMXRotaryKnob>, 3> knobs_;
    std::shared_ptr<VMXEnvelopeEditView> envelopeView_;
    std::array<std::shared_ptr<VMXToggleButton>, kSelectorCount> toggles_;
    std::vector<std::shared_ptr<UILabel>> labels_;
    std::vector<ObserverToken> observers_;
    TimerRef firstRefresh_;
};

}  // namespace vx
