// VMXPartMIDIViewController: one row of the part list's MIDI form: transpose, detune, key zone, velocity
// zone, sustain, voice mode and key priority of one part, written into the engine at once and redrawn
// from its notifications while shown. Every note the engine plays is marked on the key zone.
//
//   auto row = std::make_shared<vx::VMXPartMIDIViewController>();
//   row->setPartIndex(2);                  // before the view loads
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIViewController.h"

namespace vx {

class VMXToggleButton;
class VMXTraveler;
class VMXValueSlider;

class VMXPartMIDIViewController : public UIViewController {
  public:
    VMXPartMIDIViewController();
    ~VMXPartMIDIViewController() override;

    int partIndex() const { return partIndex_; }
    void setPartIndex(int part) { partIndex_ = part; }

    void updateUIAnimated(bool animated);
    void updateUI() { updateUIAnimated(false); }
    void setPartParameter(int index, int value);

    void sliderValueChanged(UIControl* sender);
    void travelerValueChanged(UIControl* sender);
    void toggleValueChanged(UIControl* sender);
    void buttonPushed(UIControl* sender);
    void performanceDidChange(const Notification& notification);
    void midiEventDidReached(const Notification& notification);

    static int translateValueToVoiceMode(int modeWord);
    static int translateValueToKeyPriority(int modeWord);
    static int combineModeParameterVoiceMode(int voiceMode, int andKeyPriority, int andCurrent);
    static std::string voiceModeString(int voiceMode);  // the long names on every device
    static std::string keyPriorityString(int keyPriority);

    // Outlets.
    VMXValueSlider* transposeSlider() const { return transposeSlider_.get(); }
    VMXValueSlider* detuneSlider() const { return detuneSlider_.get(); }
    VMXTraveler* keyzoneTraveler() const { return keyzoneTraveler_.get(); }
    VMXTraveler* velocityTraveler() const { return velocityTraveler_.get(); }
    UIButton* voiceModeButton() const { return voiceModeButton_.get(); }
    UIButton* keyPriorityButton() const { return keyPriorityButton_.get(); }
    VMXToggleButton* sustainButton() const { return sustainButton_.get(); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

  private:
    bool tablet_;
    int partIndex_ = 0;
    std::vector<ObserverToken> observers_;
    std::shared_ptr<VMXValueSlider> transposeSlider_, detuneSlider_;
    std::shared_ptr<VMXTraveler> keyzoneTraveler_, velocityTraveler_;
    std::shared_ptr<UIButton> voiceModeButton_, keyPriorityButton_;
    std::shared_ptr<VMXToggleButton> sustainButton_;
};

}  // namespace vx
