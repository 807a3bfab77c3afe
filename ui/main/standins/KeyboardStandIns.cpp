#include "ui/main/standins/KeyboardStandIns.h"

#include "app/host/AppEnvironment.h"
#include "engine/host/CVxHost.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {

constexpr double kButtonWidth = 56, kButtonGap = 6, kButtonHeight = 30;

void sendNote(int note, int velocity) {
    AppEnvironment* env = AppEnvironment::sharedInstance();
    if (env == nullptr || env->host() == nullptr) return;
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
    sendNote(note, 0);
}

// ---------------------------------------------------------------------------------------------------------

R5MiniKeyboardViewController::R5MiniKeyboardViewController() = default;

R5MiniKeyboardViewController::~R5MiniKeyboardViewController() {
    if (miniKeyboardView_) miniKeyboardView_->setDelegate(nullptr);
}

void R5MiniKeyboardViewController::viewDidLoad() {
    view()->setBackgroundColor(UIColor::colorWithWhite(0.08, 1));
    keyboardButton_ = stripButton("KBD");
    vortaPadButton_ = stripButton("PAD");
    scaleButton_ = stripButton("SCALE");
    for (auto* b : {&keyboardButton_, &vortaPadButton_, &scaleButton_}) view()->addSubview(*b);
    miniKeyboardView_ = std::make_shared<VMXKeyboardView>(CGRectMake(0, 0, 400, 60));
    miniKeyboardView_->setBottomNote(48);
    miniKeyboardView_->setDelegate(&player_);
    view()->addSubview(miniKeyboardView_);
}

void R5MiniKeyboardViewController::viewWillLayoutSubviews() {
    const CGRect b = view()->bounds();
    const double top = CGRectGetMidY(b) - kButtonHeight / 2;
    double x = b.origin.x + kButtonGap;
    for (auto* button : {keyboardButton_.get(), vortaPadButton_.get(), scaleButton_.get()}) {
        button->setFrame(CGRectMake(x, top, kButtonWidth, kButtonHeight));
        x += kButtonWidth + kButtonGap;
    }
    miniKeyboardView_->setFrame(
        CGRectMake(x + kButtonGap, b.origin.y + 4, CGRectGetMaxX(b) - x - 2 * kButtonGap, b.size.height - 8));
}

}  // namespace vx
