// R5MiniKeyboardViewController: the strip at the bottom of the main screen, under every page. In its middle
// it plays the play scale on the scaled keyboard pad or, while the scale's chord mode is on, the scaled chord
// pad; on its left the CHORD toggle and the SCALE button over the two octave buttons; on its right the
// KEYBOARD button (tablets only) and the VECTOR/VP button, whose actions the main screen connects.
//
// It turns the pads' notes into three-byte Note On / Note Off messages on the engine's global MIDI channel
// (read for every message), stamped with the pad's host time, into the app environment's time-stamped queue;
// it lights the keyboard pad's keys for every note the engine processes (VMXHostEventMIDI), whatever its
// source.
//
//   auto mini = std::make_shared<R5MiniKeyboardViewController>();
//   mini->setScale(scaleHost);                                   // before the view loads
//   mini->view()->setFrame(frame);
//   mini->scaleButton()->addTarget(this, openChooser, UIControlEventTouchUpInside);
//
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"
#include "ui/keyboard/R5ScaledChordPad.h"
#include "ui/keyboard/R5ScaledKeyboardPad.h"

namespace vx {

class ScaleHost;

class R5MiniKeyboardViewController : public UIViewController,
                                     public R5ScaledKeyboardPadDelegate,
                                     public R5ScaledChordPadDelegate {
  public:
    static constexpr double kButtonWidth = 55;
    static constexpr double kButtonHeight = 18;

    R5MiniKeyboardViewController();
    ~R5MiniKeyboardViewController() override;

    ScaleHost* scale() const { return scale_; }
    // The play scale (not owned). The pads get it when they exist, else when they are built.
    void setScale(ScaleHost* scale);
    // 1 on tablets; any other value is a phone.
    int userInterfaceIdiom() const { return userInterfaceIdiom_; }

    // The visible strip: the chord pad in chord mode, else the keyboard pad.
    std::shared_ptr<UIView> miniKeyboardView() const;
    R5ScaledKeyboardPad* scaledKeyboardView() const { return scaledKeyboardView_.get(); }
    R5ScaledChordPad* scaledChordKeyboardView() const { return scaledChordKeyboardView_.get(); }
    UIButton* scaleButton() const { return scaleButton_.get(); }
    // Null on phones.
    UIButton* keyboardButton() const { return keyboardButton_.get(); }
    UIButton* vortaPadButton() const { return vortaPadButton_.get(); }
    UIButton* modeButton() const { return modeButton_.get(); }
    // [octave down (tag -1), octave up (tag +1)].
    const std::array<std::shared_ptr<UIButton>, 2>& octaveButtons() const { return octaveButtons_; }
    UIImageView* backgroundView() const { return backgroundView_.get(); }
    // The captions, in the order they were made: [KEYBOARD], VECTOR/VP, SCALE, "- OCTAVE +", CHORD.
    const std::vector<std::shared_ptr<UILabel>>& captions() const { return captions_; }

    // One message: 9n kk vv, or 8n kk 00 for velocity 0, on the global channel at `timeStamp`. Nothing
    // without an app environment.
    void noteOn(uint8_t note, uint8_t velocity, uint64_t timeStamp);

    void scaledKeyboardNoteOnVelocityTimeStamp(R5ScaledKeyboardPad* pad, int note, int velocity,
                                               uint64_t timeStamp) override;
    void scaledKeyboardNoteOffTimeStamp(R5ScaledKeyboardPad* pad, int note, uint64_t timeStamp) override;
    void scaledChordPadNoteOnVelocityTimeStamp(R5ScaledChordPad* pad, int note, int velocity,
                                               uint64_t timeStamp) override;
    void scaledChordPadNoteOffTimeStamp(R5ScaledChordPad* pad, int note, uint64_t timeStamp) override;

    // Shows the strip of the scale's chord mode and selects the CHORD toggle to match.
    void refreshButtons();
    // CHORD: turns the scale's chord mode over.
    void modeButtonPushed();
    // An octave button: the octave position moves by the sender's tag, within 0..7.
    void octaveSwitchChanged(UIControl* sender);

    void scaleChanged();
    void keyChanged();
    void scaleStepsChanged();
    void octRangeChanged();
    void octPositionChanged();
    void chordModeChanged();
    void currentTrackChanged();
    // The engine processed a note: the keyboard pad's key follows it (keyboard mode only).
    void midiEventDidReached(const Notification& notification);

    CGRect keyboardViewFrame();
    double buttonWidth() const { return kButtonWidth; }
    double buttonHeight() const { return kButtonHeight; }
    double firstRowTop();
    double secondRowTop();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

  private:
    bool isTablet() const { return userInterfaceIdiom_ == 1; }
    void setupOutlets();
    std::shared_ptr<UIButton> makeButton(bool toggle);
    std::shared_ptr<UILabel> makeCaption(const char* text);
    void reloadPads();

    ScaleHost* scale_ = nullptr;
    int userInterfaceIdiom_ = 0;
    std::shared_ptr<R5ScaledKeyboardPad> scaledKeyboardView_;
    std::shared_ptr<R5ScaledChordPad> scaledChordKeyboardView_;
    std::shared_ptr<UIButton> modeButton_, scaleButton_, keyboardButton_, vortaPadButton_;
    std::array<std::shared_ptr<UIButton>, 2> octaveButtons_;
    std::shared_ptr<UILabel> keyboardLabel_, vortaPadLabel_, scaleLabel_, octaveLabel_, modeLabel_;
    std::vector<std::shared_ptr<UILabel>> captions_;
    std::shared_ptr<UIImageView> backgroundView_;
    std::vector<ObserverToken> observers_;
};

}  // namespace vx
