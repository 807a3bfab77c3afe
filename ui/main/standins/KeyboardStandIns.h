// Stand-ins for the keyboard pages until their own work lands: the mini keyboard strip at the bottom of
// the main screen (its three buttons, a playable key strip that sends notes into the engine's MIDI input)
// and the full keyboard or XY pad page that slides up over the screen (its close button and its control
// mode). Each file of a real page replaces its class here.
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

class R5MiniKeyboardViewController : public UIViewController {
  public:
    R5MiniKeyboardViewController();
    ~R5MiniKeyboardViewController() override;

    void setScale(ScaleHost* scale) { scale_ = scale; }
    ScaleHost* scale() const { return scale_; }
    UIButton* keyboardButton() const { return keyboardButton_.get(); }
    UIButton* vortaPadButton() const { return vortaPadButton_.get(); }
    UIButton* scaleButton() const { return scaleButton_.get(); }
    const std::shared_ptr<VMXKeyboardView>& miniKeyboardView() const { return miniKeyboardView_; }

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

  private:
    ScaleHost* scale_ = nullptr;
    std::shared_ptr<UIButton> keyboardButton_, vortaPadButton_, scaleButton_;
    std::shared_ptr<VMXKeyboardView> miniKeyboardView_;
    EngineKeyboardPlayer player_;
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
