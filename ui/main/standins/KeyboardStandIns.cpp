/*
 * Lets the full keyboard page play the engine: its keys report to a player that sends MIDI notes
 * through the application environment. The page lays out a close button, its name and a keyboard
 * view, and hides the keys in XY pad mode.
 */
#include "ui/main/standins/KeyboardStandIns.h"

#include "app/host/AppEnvironment.h"
#include "engine/host/CVxHost.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {

constexpr double kButtonWidth = 56, kButtonHeight = 30;

void sendNote(int note, int velocity) {
    AppEnvironment* env = AppEnvironment::sharedInstance();
    // Without an environment or host, notes are dropped silently.
    if (env == nullptr || env->host() == nullptr) return;
    // The channel is masked to 0–15 and note and velocity to 7 bits, so channel 17 sends on 1 and
    // note 200 becomes 72.
    const int channel = env->host()->GetGlobalMidiChannel() & 0x0F;
    env->sendMidi(0, {uint8_t(0x90 | channel), uint8_t(note & 0x7F), uint8_t(velocity & 0x7F)});
}

std::shared_ptr<UIButton> stripButton(const std::string& title) {
    auto button =
        VMXUIFactory::generateTitledButtonAt(CGRectMake(0, 0, kButtonWidth, kButtonHeight), title, 11);
    return button;
}

}  // namespace

void EngineKeyboardPlayer::keyboardNoteOnVelocityTimeStamp(VMXKeyboardView*, int note, int velocity,
                                                           uint64_t) {
    sendNote(note, velocity);
}

void EngineKeyboardPlayer::keyboardNoteOffVelocityTimeStamp(VMXKeyboardView*, int note, int, uint64_t) {
    // A release is sent as a note-on with velocity 0, the MIDI note-off convention, and the
    // release velocity is dropped.
    sendNote(note, 0);
}

// ---------------------------------------------------------------------------------------------------------

R5KeyboardViewController::R5KeyboardViewController() : StandInPage("KEYBOARD", "") {}

R5KeyboardViewController::~R5KeyboardViewController() {
    // player_ is a member, so the keys are detached before it goes away.
    if (keys_) keys_->setDelegate(nullptr);
}

void R5KeyboardViewController::viewDidLoad() {
    StandInPage::viewDidLoad();
    closeButton_ = stripButton("CLOSE");
    view()->addSubview(closeButton_);
    keys_ = std::make_shared<VMXKeyboardView>(CGRectMake(0, 0, 400, 200));
    keys_->setBottomNote(36);
    keys_->setDelegate(&player_);
    view()->addSubview(keys_);
    // Applies a mode set before loading; updateMode checks keys_ so it can also run before this
    // point.
    updateMode();
}

void R5KeyboardViewController::updateMode() {
    setName(controlMode_ == KeyboardControlModeXYPad ? "XY PAD" : "KEYBOARD");
    if (keys_) keys_->setHidden(controlMode_ == KeyboardControlModeXYPad);
}

void R5KeyboardViewController::viewWillLayoutSubviews() {
    StandInPage::viewWillLayoutSubviews();
    const CGRect b = view()->bounds();
    // The close button sits top right with 8-point margins, and the keys fill everything from 48
    // points down.
    closeButton_->setFrame(
        CGRectMake(CGRectGetMaxX(b) - kButtonWidth - 8, b.origin.y + 8, kButtonWidth, kButtonHeight));
    nameLabel()->setFrame(CGRectMake(b.origin.x + 8, b.origin.y + 4, b.size.width - 16, 36));
    const double top = b.origin.y + 48;
    keys_->setFrame(CGRectMake(b.origin.x, top, b.size.width, CGRectGetMaxY(b) - top));
}

}  // namespace vx
