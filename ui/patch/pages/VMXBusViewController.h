// VMXBusViewController: the bus page (PAN) of one oscillator of the engine's current part: four switches
// that route the oscillator to the buses A to D (its BusMask, bits 0 to 3) and two knobs for its pan
// velocity and pan keyboard amounts. Which of the two the engine uses depends on the part's bus setting:
// a pan position moves the pan by the amounts, the bus setting 105 lets the mask choose the buses.
//
//   auto page = std::make_shared<vx::VMXBusViewController>();   // "VMXBusViewController"
//   page->setOscIndex(host->GetCurrentOsc());
//   container->addChildViewController(page); container->view()->addSubview(page->viewRef()); ...
//
// The patch page container shows it for its WaveCompositContentType 8 (PAN); it then follows the engine's
// current oscillator, re-evaluating its curtain on each change. A page made for a fixed oscillator (the
// oscillator tab pages) keeps its oscillator. The base page's curtain covers it while the oscillator does
// not sound in the current part. Every control writes the engine at once; the page redraws from the
// engine's notifications, which it observes only while on screen. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UILabel.h"
#include "ui/kit/VMXRotaryKnob.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/patch/pages/BusSwitches.h"
#include "ui/patch/shared/VMXWaveViewController.h"

namespace vx {

class VMXBusViewController : public VMXWaveViewController {
  public:
    static constexpr const char* kNibName = "VMXBusViewController";
    static constexpr int kBusCount = kBusSwitchCount;

    VMXBusViewController();  // initWithNibName:bundle: with kNibName
    ~VMXBusViewController() override;

    // Outlets.
    VMXRotaryKnob* veloAmtKnob() const { return veloAmtKnob_.get(); }
    VMXRotaryKnob* kbdAmtKnob() const { return kbdAmtKnob_.get(); }
    VMXToggleButton* busButton(int bus) const { return busButtons_[size_t(bus)].get(); }  // 0 = A .. 3 = D
    VMXToggleButton* busAButton() const { return busButton(0); }
    VMXToggleButton* busBButton() const { return busButton(1); }
    VMXToggleButton* busCButton() const { return busButton(2); }
    VMXToggleButton* busDButton() const { return busButton(3); }
    const std::vector<std::shared_ptr<UILabel>>& titleLabels() const { return titleLabels_; }
    const std::vector<std::shared_ptr<UILabel>>& labels() const { return labels_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // Reads both knobs and the bus mask of the page's oscillator anew.
    void updateUI();
    // Lights the switches of bits 0 to 3 of the mask; higher bits are not shown.
    void updateBusRouting(int8_t mask);
    void currentOscDidChange();

    // Actions.
    void knobValueChanged(UIControl* knob);
    void toggleButtonValueChanged(UIControl* toggle);

  private:
    void layoutPage(bool phone);

    std::shared_ptr<VMXRotaryKnob> veloAmtKnob_, kbdAmtKnob_;
    std::array<std::shared_ptr<VMXToggleButton>, kBusCount> busButtons_;
    std::vector<std::shared_ptr<UILabel>> titleLabels_, labels_;
    std::shared_ptr<UIView> busFrame_, panFrame_;
    std::vector<ObserverToken> observers_;
};

}  // namespace vx
