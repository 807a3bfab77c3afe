// VMXOscMixerViewController: the oscillator mixer of the current part's program: its structure (SINGLE,
// DUAL, QUAD), hard sync, and for each oscillator A..D its wave (a button that shows the wave's name and
// opens the wave browser) and its level.
//
//   auto mixer = std::make_shared<vx::VMXOscMixerViewController>();
//   ... shown by the main screen (its page 18, "OSC MIX") ...
//
// Every control writes the engine host at once; the page redraws from the engine's notifications. A part
// that plays no program leaves the page as it was. The rows of oscillators outside the structure are
// dimmed and untouchable. Observers live from viewWillAppear to viewDidDisappear. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/kit/VMXValueSlider.h"

namespace vx {

class VMXOscMixerViewController : public UIViewController {
  public:
    VMXOscMixerViewController();
    ~VMXOscMixerViewController() override;

    // Captions: "STRUCTURE", "HARD SYNC", "WAVE", "LEVEL", then the row letters "A".."D".
    const std::vector<std::shared_ptr<UILabel>>& labels() const { return labels_; }
    // One per oscillator; the position is the oscillator and the tag.
    const std::vector<std::shared_ptr<UIButton>>& waveButtons() const { return waveButtons_; }
    const std::vector<std::shared_ptr<VMXValueSlider>>& levelSliders() const { return levelSliders_; }
    VMXToggleButton* singleButton() const { return singleButton_.get(); }
    VMXToggleButton* dualButton() const { return dualButton_.get(); }
    VMXToggleButton* quadButton() const { return quadButton_.get(); }
    VMXToggleButton* syncButton() const { return syncButton_.get(); }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

    void updateUIWithAnimation() { updateUIAnimated(true); }
    void updateUIAnimated(bool animated);
    // Lights the button of structure 0, 1 or 2 (animated as asked) and darkens the others; any other
    // value darkens all three.
    void updateStructureButtons(int structure, bool animated);

    void toggleButtonValueChanged(UIControl* toggle);
    void waveButtonPushed(UIControl* button);
    void sliderValueChanged(UIControl* slider);

  private:
    void updateWaveNames();
    void updateLevels(bool animated);
    void oscParameterDidChange(const Notification& n);

    std::vector<std::shared_ptr<UILabel>> labels_;
    std::vector<std::shared_ptr<UIButton>> waveButtons_;
    std::vector<std::shared_ptr<VMXValueSlider>> levelSliders_;
    std::shared_ptr<VMXToggleButton> singleButton_, dualButton_, quadButton_, syncButton_;
    std::vector<ObserverToken> observers_;
};

}  // namespace vx
