// Stand-in for the mini keyboard until its own work lands: the strip at the bottom of the main screen (its
// three buttons, a playable key strip that sends notes into the engine's MIDI input). The real page
// replaces its class here.
#pragma once

#include <memory>

#include "platform/uikit/UIButton.h"
#include "ui/kit/VMXKeyboardView.h"
#include "ui/main/standins/StandInPage.h"

namespace vx {

class ScaleHost;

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

}  // namespace vx
