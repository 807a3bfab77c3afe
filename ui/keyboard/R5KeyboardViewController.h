// R5KeyboardViewController: the full keyboard page that the main screen slides in over its lower part. Two
// modes (KeyboardControlMode): 0, the multi-touch keyboard with octave buttons, a pitch wheel and a
// modulation wheel; 1, the XY pad ("VECTOR/VP"): the vector joystick with its X and Y destination menus, the
// XY pitch pad, its voice count (MONO .. 4 POLY) and the scale chooser. Everything it plays leaves as
// three-byte MIDI messages on the engine's global channel through sendEngineMidi, stamped now, into the
// engine's time-stamped queue; only the joystick destinations are written into the engine.
//
//   auto page = std::make_shared<vx::R5KeyboardViewController>();
//   page->setScale(sessionScaleHost);            // not owned
//   addChild(page); page->closeButton()->addTarget(this, close, UIControlEventTouchUpInside);
//   page->setControlMode(vx::KeyboardControlModeXYPad); page->updateMode();
//
// Nothing hangs when the page goes: as it disappears it releases every key it holds, ends the pad's
// chord and returns a held pitch wheel to the centre; its 0.1 s tile-fade timer runs only in the pad's
// mode while the page is shown, and dies with it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "platform/uikit/UIViewController.h"
#include "ui/keyboard/KeyboardControlMode.h"
#include "ui/keyboard/KeyboardControlView.h"
#include "ui/keyboard/R5Vorta.h"
#include "ui/keyboard/VortaControlView.h"
#include "ui/kit/VMXTableViewController.h"

namespace vx {

class ModWheelControl;
class PageEngine;
class ScaleHost;
class VMXJoyStick;

class R5KeyboardViewController : public UIViewController,
                                 public KeyboardControlViewDelegate,
                                 public R5VortaDelegate,
                                 public VortaControlViewDelegate,
                                 public VMXTableViewControllerDelegate,
                                 public UIPopoverPresentationControllerDelegate {
  public:
    static constexpr int keyboardOffsetMinimum = 0;
    static constexpr int keyboardOffsetMaximum = 56;
    static constexpr int kInitialKeyboardPosition = 28;
    static constexpr double kFadeSeconds = 0.1;
    static constexpr int kVelocity = 100;
    static constexpr int kXAssignTag = 0, kYAssignTag = 1, kVoiceMenuTag = 2;

    // One row of a joystick destination menu.
    struct Destination {
        const char* title;
        int value;
    };
    static const std::vector<Destination>& xDestinations();
    static const std::vector<Destination>& yDestinations();
    static std::string modDestNameX(int destination);  // "----" when the table has none
    static std::string modDestNameY(int destination);
    static int modDestTableIndexX(int destination);  // row 0 when the table has none
    static int modDestTableIndexY(int destination);
    static std::string getVoiceName(int voices);  // "MONO" .. "4 POLY", else "----"
    // The bottom note of a keyboard position in white keys: always a C when moved by octaves.
    static int calcBottomKey(int position);

    R5KeyboardViewController();  // init
    ~R5KeyboardViewController() override;

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Called by the main screen.
    void setScale(ScaleHost* scale);
    ScaleHost* scale() const { return scale_; }
    int controlMode() const { return controlMode_; }
    void setControlMode(int mode) { controlMode_ = mode; }
    void updateMode();
    UIButton* closeButton() const { return closeButton_.get(); }

    // Actions.
    void modeChanged(UIControl* sender);
    void octaveSwitchChanged(UIControl* sender);
    void startTrackingPitchBendWheel(UIControl* sender);
    void pitchBendValueChanged(UIControl* sender);
    void endTrackingPitchBendWheel(UIControl* sender);
    void startTrackingModWheel(UIControl* sender);
    void modWheelValueChanged(UIControl* sender);
    void endTrackingModWheel(UIControl* sender);
    void joyStickValueChanged(UIControl* sender);
    void assignButtonPushed(UIControl* sender);
    void scaleModeChanged(UIControl* sender);
    void voiceButtonPushed(UIControl* sender);
    void scaleButtonPushed(UIControl* sender);
    void timerFired();

    void updateVortaUI();
    void performanceDidChange(const Notification& notification);
    void joystickDestDidChange(const Notification& notification);
    void ResetJoyStickValue();
    // Ends every note and bend the page holds: the keys, the pad's chord, a held pitch wheel.
    void releaseEverything();

    int keyboardPosition() const { return keyboardPosition_; }
    int getKeyboardPosition() const;
    void setKeyboardPosition(int position);
    int calcBottomKey() const { return calcBottomKey(keyboardPosition_); }
    int currentMidiCh() const;
    PageEngine* host() const;

    // MIDI out.
    void sendMidiPacket(const uint8_t* bytes, size_t size);
    void midiPitchbend(int bend);
    void midiModulation(int value);

    // KeyboardControlViewDelegate and R5VortaDelegate.
    void noteOn(KeyboardControlView* sender, int note) override;
    void noteOff(KeyboardControlView* sender, int note) override;
    void noteOn(R5Vorta* sender, int note) override;
    void noteOff(R5Vorta* sender, int note) override;
    // VortaControlViewDelegate.
    void vortaControlViewStartTracking(VortaControlView* sender, int x, int y) override;
    void vortaControlViewMoveTracking(VortaControlView* sender, int x, int y) override;
    void vortaControlViewEndTracking(VortaControlView* sender, int x, int y) override;
    // VMXTableViewControllerDelegate.
    void vmxTableViewControllerValueSelected(VMXTableViewController* picker) override;
    // The menus stay popovers on phones.
    UIModalPresentationStyle adaptivePresentationStyleForPresentationController(
        UIPresentationController* controller) override;

    // The parts, for the main screen and tests.
    int userIdiom() const { return userIdiom_; }
    void setUserIdiom(int idiom) { userIdiom_ = idiom; }
    KeyboardControlView* keyboardView() const { return keyboardView_.get(); }
    ModWheelControl* pitchBendWheel() const { return pitchBendWheel_.get(); }
    ModWheelControl* modWheel() const { return modWheel_.get(); }
    const std::vector<std::shared_ptr<UIButton>>& octaveSws() const { return octaveSws_; }
    VortaControlView* vorta1() const { return vorta1_.get(); }
    R5Vorta* vorta() { return &vorta_; }
    VMXJoyStick* joystick() const { return joystick_.get(); }
    UIButton* userAssignXButton() const { return userAssignXButton_.get(); }
    UIButton* userAssignYButton() const { return userAssignYButton_.get(); }
    const std::vector<std::shared_ptr<UIButton>>& scaleModeSws() const { return scaleModeSws_; }
    UIButton* voiceButton() const { return voiceButton_.get(); }
    UIButton* scaleButton() const { return scaleButton_.get(); }
    UIImageView* keyboardBackgroundView() const { return keyboardBackgroundView_.get(); }
    UIImageView* vortaBackgroundView() const { return vortaBackgroundView_.get(); }
    UIImageView* vortaView() const { return vortaView_.get(); }
    UIImageView* vectorBackgroundView() const { return vectorBackgroundView_.get(); }
    UIButton* modeButton() const { return modeButton_.get(); }
    UILabel* modeLabel() const { return modeLabel_.get(); }
    UILabel* closeLabel() const { return closeLabel_.get(); }
    bool fadeTimerRunning() const { return timer_ && timer_->isValid(); }

  private:
    void setupOutlets();
    void setupVortaPadView();
    // Where the keyboard and the XY pad lie in the page.
    CGRect keyboardViewFrame() const;
    CGRect vortaPadFrame() const;
    // The rows of a joystick destination menu (tag 0: X, 1: Y).
    static Array setupPopoverSources(int tag);
    bool isTablet() const { return userIdiom_ == 1; }
    double phoneScale() const;  // t: 0.96271396 on the two smallest phones, else 1
    void presentMenu(const std::shared_ptr<UIViewController>& menu, UIView* anchor,
                     std::vector<std::shared_ptr<UIView>> passthrough);
    void sendNote(bool on, int note);
    void sendPitchWheel(const ModWheelControl* wheel);
    std::shared_ptr<UIButton> imageButton(const CGRect& frame);
    std::shared_ptr<UIButton> textButton(int tag, const std::string& accessibilityLabel);
    std::shared_ptr<UILabel> caption(const std::string& text);

    int controlMode_ = KeyboardControlModeKeyboard;
    int keyboardPosition_ = kInitialKeyboardPosition;
    ScaleHost* scale_ = nullptr;
    int userIdiom_ = 0;

    std::shared_ptr<KeyboardControlView> keyboardView_;
    std::shared_ptr<ModWheelControl> pitchBendWheel_, modWheel_;
    std::vector<std::shared_ptr<UIButton>> octaveSws_;
    std::shared_ptr<VortaControlView> vorta1_;
    R5Vorta vorta_;
    std::shared_ptr<VMXJoyStick> joystick_;
    std::shared_ptr<UIButton> userAssignXButton_, userAssignYButton_;
    std::vector<std::shared_ptr<UIButton>> scaleModeSws_;
    std::shared_ptr<UIButton> voiceButton_, scaleButton_;
    std::shared_ptr<UIImageView> keyboardBackgroundView_, vortaBackgroundView_, vortaView_,
        vectorBackgroundView_;
    std::shared_ptr<UIButton> closeButton_, modeButton_;
    std::shared_ptr<UILabel> closeLabel_, modeLabel_, octaveLabel_, pitchLabel_, modLabel_;
    TimerRef timer_;
    std::vector<ObserverToken> observers_;
};

}  // namespace vx
