// PartRowViewController: what the part strip (VMXPartParameterViewController) and the part list's MIDI
// row (VMXPartMIDIViewController) share — the part they edit, the seven controls of the MIDI columns
// (transpose, detune, key and velocity zones, sustain, voice mode, key priority), their refresh from the
// engine and the actions that write them. Each row makes, styles and places the controls itself and sends
// their events to these actions; every write goes into the engine at once, and the row redraws from the
// engine's notifications.
//
//   transposeSlider_ = makePartSlider(frame, PartParamId::Transpose, tablet);   // in the row's viewDidLoad
//   transposeSlider_->addTarget(this, [this](UIControl* s) { sliderValueChanged(s); },
//                               UIControlEventValueChanged);
//   updateMidiColumnsAnimated(true, false);                                     // in its refresh
//
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIViewController.h"

namespace vx {

class VMXToggleButton;
class VMXTraveler;
class VMXValueSlider;

class PartRowViewController : public UIViewController {
  public:
    ~PartRowViewController() override;

    // The part 0..7 the row edits; set before the view loads.
    int partIndex() const { return partIndex_; }
    void setPartIndex(int part) { partIndex_ = part; }

    // Writes a parameter of the row's part into the engine.
    void setPartParameter(int index, int value);

    // The actions of the MIDI columns: a slider writes its tag; a zone writes its lower value to its tag
    // and its upper value to the next; the sustain toggle writes the sustain switch (on: the pedal holds
    // the part's notes, 0; off: 1); voice mode and key priority step to the next choice a player can make
    // and write the whole mode word, the other bits as the engine has them.
    void sliderValueChanged(UIControl* sender);
    void travelerValueChanged(UIControl* sender);
    void toggleValueChanged(UIControl* sender);
    void buttonPushed(UIControl* sender);

    // The mode word's fields and their names.
    static int translateValueToVoiceMode(int modeWord);
    static int translateValueToKeyPriority(int modeWord);
    static int combineModeParameterVoiceMode(int voiceMode, int andKeyPriority, int andCurrent);
    static std::string keyPriorityString(int keyPriority);

    // Outlets of the MIDI columns.
    VMXValueSlider* transposeSlider() const { return transposeSlider_.get(); }
    VMXValueSlider* detuneSlider() const { return detuneSlider_.get(); }
    VMXTraveler* keyzoneTraveler() const { return keyzoneTraveler_.get(); }
    VMXTraveler* velocityTraveler() const { return velocityTraveler_.get(); }
    UIButton* voiceModeButton() const { return voiceModeButton_.get(); }
    UIButton* keyPriorityButton() const { return keyPriorityButton_.get(); }
    VMXToggleButton* sustainButton() const { return sustainButton_.get(); }

  protected:
    PartRowViewController();
    // The MIDI columns from the engine, the voice mode by its short names when asked (a phone's strip).
    // Nothing without an engine or before the controls exist.
    void updateMidiColumnsAnimated(bool animated, bool shortVoiceModeNames);

    std::shared_ptr<VMXValueSlider> transposeSlider_, detuneSlider_;
    std::shared_ptr<VMXTraveler> keyzoneTraveler_, velocityTraveler_;
    std::shared_ptr<UIButton> voiceModeButton_, keyPriorityButton_;
    std::shared_ptr<VMXToggleButton> sustainButton_;

  private:
    int partIndex_ = 0;
};

}  // namespace vx
