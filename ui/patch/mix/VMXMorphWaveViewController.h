// VMXMorphWaveViewController: the small panel of one oscillator of the current part: its letter as a
// select button (the tablet's oscillator selector), the name of the wave or wave sequence it plays (a
// button that opens the wave browser), its level (a slider) and an EDIT button that opens the
// wave-sequence editor on it. Covered by the base's curtain while the oscillator does not sound.
//
//   auto panel = std::make_shared<vx::VMXMorphWaveViewController>();   // "VMXMorphWaveViewController"
//   panel->setOscIndex(2);
//   container->addChildViewController(panel); ...; panel->setOscSelectButtonHidden(!tablet);
//
// The level is written into the engine at once; the panel redraws from the engine's notifications. Its
// observers live from viewWillAppear to viewDidDisappear. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/kit/VMXValueSlider.h"
#include "ui/patch/shared/VMXWaveViewController.h"

namespace vx {

class VMXMorphWaveViewController : public VMXWaveViewController {
  public:
    static constexpr const char* kNibName = "VMXMorphWaveViewController";
    static constexpr int kLevelParam = 73;  // OscParamId Level

    VMXMorphWaveViewController();  // initWithNibName:bundle: with kNibName
    ~VMXMorphWaveViewController() override;

    // The letter of an oscillator 0..3 ("" for any other index).
    static std::string oscLetter(int osc);

    void setOscIndex(int index) override;  // also relabels the select button
    bool oscSelectButtonHidden() const { return oscSelectButtonHidden_; }
    void setOscSelectButtonHidden(bool hidden);

    // Outlets.
    const std::vector<std::shared_ptr<UILabel>>& labels() const { return labels_; }
    UIButton* waveButton() const { return waveButton_.get(); }
    VMXValueSlider* levelSlider() const { return levelSlider_.get(); }
    VMXToggleButton* oscSelectButton() const { return oscSelectButton_.get(); }
    UIButton* waveSeqEditButton() const { return editButton_.get(); }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void updateUI();
    void updateUIAnimated(bool animated);
    void performanceDidChange();
    void currentOscDidChange();
    void oscParameterDidChanged(const Notification& notification);

    // Actions.
    void waveButtonPushed(UIControl* sender);
    void waveSeqEditButtonPushed(UIControl* sender);
    void sliderValueChanged(UIControl* slider);
    void oscSelectButtonPushed(UIControl* sender);

  private:
    void layoutTablet();
    void layoutPhone();

    bool phone_ = false;
    bool oscSelectButtonHidden_ = false;
    std::vector<std::shared_ptr<UILabel>> labels_;
    std::shared_ptr<UIButton> waveButton_, editButton_;
    std::shared_ptr<VMXValueSlider> levelSlider_;
    std::shared_ptr<VMXToggleButton> oscSelectButton_;
    std::vector<ObserverToken> observers_;
};

}  // namespace vx
