// Stand-in for the full keyboard page until its own work lands: the keyboard or XY pad page that slides up
// over the screen (its close button and its control mode). The real page replaces its class here.
#pragma once

#include <memory>

#include "platform/uikit/UIButton.h"
#include "ui/kit/VMXKeyboardView.h"
#include "ui/main/standins/StandInPage.h"

namespace vx {

class ScaleHost;

// What the full keyboard page plays with.
enum KeyboardControlMode : int {
    KeyboardControlModeKeyboard = 0,
    KeyboardControlModeXYPad = 1,
};

// Plays the keys into the engine's MIDI input on the global MIDI channel, stamped now.
class EngineKeyboardPlayer : public VMXKeyboardViewDelegate {
  public:
    void keyboardNoteOnVelocityTimeStamp(VMXKeyboardView* keyboard, int note, int velocity,
                                         uint64_t timeStamp) override;
    void keyboardNoteOffVelocityTimeStamp(VMXKeyboardView* keyboard, int note, int velocity,
                                          uint64_t timeStamp) override;
};

class R5KeyboardViewController : public StandInPage {
  public:
    R5KeyboardViewController();
    ~R5KeyboardViewController() override;

    void setScale(ScaleHost* scale) { scale_ = scale; }
    ScaleHost* scale() const { return scale_; }
    UIButton* closeButton() const { return closeButton_.get(); }
    int controlMode() const { return controlMode_; }
    void setControlMode(int mode) { controlMode_ = mode; }
    // Shows the keyboard or the pad by the control mode.
    void updateMode();

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

  private:
    ScaleHost* scale_ = nullptr;
    int controlMode_ = KeyboardControlModeKeyboard;
    std::shared_ptr<UIButton> closeButton_;
    std::shared_ptr<VMXKeyboardView> keys_;
    EngineKeyboardPlayer player_;
};

}  // namespace vx
