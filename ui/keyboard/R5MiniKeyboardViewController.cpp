/*
 * Drives the mini keyboard strip: one of two scaled pads, a plain keyboard or a chord pad, with
 * chord-mode, octave and scale buttons at its sides. Pad presses come back through the delegate
 * methods and leave as three-byte MIDI messages through sendEngineMidi, keeping the pad's own time
 * stamp. The scale host holds the shared state (chord mode, octave position, scale), and its
 * notifications, observed only while the page is shown, reload or redisplay the pads and reselect
 * which one is visible. Host MIDI notifications light keys on the plain keyboard only.
 */
#include "ui/keyboard/R5MiniKeyboardViewController.h"

#include <algorithm>

#include "app/host/HostNotifications.h"
#include "app/scale/ScaleHost.h"
#include "app/scale/ScaleNotifications.h"
#include "platform/uikit/DeviceProfile.h"
#include "ui/keyboard/MiniKeyboardImages.h"
#include "ui/kit/KitDrawnImages.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/shared/EngineAccess.h"

namespace vx {

namespace {

// Space left of the pads for the mode, scale and octave buttons, and right of them for the side
// buttons.
constexpr double kPadLeft = 134, kPadRight = 78;
constexpr double kMiniCaptionRise = 16;
// Range that octave steps are clamped to.
constexpr int kLowestOctave = 0, kHighestOctave = 7;

}  // namespace

R5MiniKeyboardViewController::R5MiniKeyboardViewController() {
    const UIUserInterfaceIdiom idiom = UIDevice::currentDevice().userInterfaceIdiom();
    // An unspecified idiom counts as 0; any other idiom keeps its enum value.
    userInterfaceIdiom_ = idiom == UIUserInterfaceIdiomUnspecified ? 0 : int(idiom);
}

R5MiniKeyboardViewController::~R5MiniKeyboardViewController() {
    // Releases the observer tokens, then detaches the pads' delegate and the button targets that
    // point at this controller, so nothing left behind still refers to it.
    observers_.clear();
    if (scaledKeyboardView_) scaledKeyboardView_->setDelegate(nullptr);
    if (scaledChordKeyboardView_) scaledChordKeyboardView_->setDelegate(nullptr);
    for (UIButton* button :
         {modeButton_.get(), scaleButton_.get(), octaveButtons_[0].get(), octaveButtons_[1].get()})
        if (button) button->removeTarget(this, UIControlEventAllEvents);
}

void R5MiniKeyboardViewController::setScale(ScaleHost* scale) {
    // Setting the same host again does nothing; a new one is passed straight on to both pads.
    if (scale == scale_) return;
    scale_ = scale;
    if (scaledKeyboardView_) scaledKeyboardView_->setScale(scale);
    if (scaledChordKeyboardView_) scaledChordKeyboardView_->setScale(scale);
}

std::shared_ptr<UIView> R5MiniKeyboardViewController::miniKeyboardView() const {
    // Without a scale host the plain keyboard is returned, matching the strip that stays visible
    // when refreshButtons has nothing to read.
    if (scale_ && scale_->chordMode()) return scaledChordKeyboardView_;
    return scaledKeyboardView_;
}

// ---------------------------------------------------------------------------------------------------------
// Notes

void R5MiniKeyboardViewController::noteOn(uint8_t note, uint8_t velocity, uint64_t timeStamp) {
    if (engineHost() == nullptr) return;
    // A zero velocity turns the message into a note-off: velocity 100 on channel 2 gives status
    // 0x92, velocity 0 gives 0x82.
    const uint8_t status = uint8_t((velocity != 0 ? 0x90 : 0x80) | engineMidiChannel());
    const uint8_t message[3] = {status, note, velocity};
    sendEngineMidi(timeStamp, message, sizeof message);
}

void R5MiniKeyboardViewController::scaledKeyboardNoteOnVelocityTimeStamp(R5ScaledKeyboardPad*, int note,
                                                                         int velocity, uint64_t timeStamp) {
    // Note and velocity are masked to seven bits, so a note of 130 goes out as 2.
    noteOn(uint8_t(note & 0x7F), uint8_t(velocity & 0x7F), timeStamp);
}

void R5MiniKeyboardViewController::scaledKeyboardNoteOffTimeStamp(R5ScaledKeyboardPad*, int note,
                                                                  uint64_t timeStamp) {
    // Note-offs go through noteOn with velocity 0, which picks the 0x80 status.
    noteOn(uint8_t(note & 0x7F), 0, timeStamp);
}

void R5MiniKeyboardViewController::scaledChordPadNoteOnVelocityTimeStamp(R5ScaledChordPad*, int note,
                                                                         int velocity, uint64_t timeStamp) {
    noteOn(uint8_t(note & 0x7F), uint8_t(velocity & 0x7F), timeStamp);
}

void R5MiniKeyboardViewController::scaledChordPadNoteOffTimeStamp(R5ScaledChordPad*, int note,
                                                                  uint64_t timeStamp) {
    noteOn(uint8_t(note & 0x7F), 0, timeStamp);
}

// ---------------------------------------------------------------------------------------------------------
// Buttons

void R5MiniKeyboardViewController::refreshButtons() {
    // With no scale host the pads keep whatever visibility they already have.
    if (!scale_) return;
    const bool chords = scale_->chordMode();
    // Exactly one pad shows: the chord pad in chord mode, the keyboard otherwise; the mode button
    // stays lit while chords are on.
    if (scaledKeyboardView_) scaledKeyboardView_->setHidden(chords);
    if (scaledChordKeyboardView_) scaledChordKeyboardView_->setHidden(!chords);
    if (modeButton_) modeButton_->setSelected(chords);
}

void R5MiniKeyboardViewController::modeButtonPushed() {
    if (!scale_) return;
    // Refreshes at once as well as through the chord-mode notification; refreshing twice only sets
    // the same state again.
    scale_->SetChordMode(!scale_->chordMode());
    refreshButtons();
}

void R5MiniKeyboardViewController::octaveSwitchChanged(UIControl* sender) {
    if (!scale_ || !sender) return;
    // The button's tag is the step (-1 or +1); at position 7 another step up clamps back to 7 and
    // nothing is written.
    const int position = std::clamp(scale_->octPosition() + sender->tag(), kLowestOctave, kHighestOctave);
    if (position != scale_->octPosition()) scale_->SetOctPosition(position);
}

// ---------------------------------------------------------------------------------------------------------
// Notifications

void R5MiniKeyboardViewController::reloadPads() {
    if (scaledKeyboardView_) scaledKeyboardView_->reloadKeyboardAnimated(true);
    if (scaledChordKeyboardView_) scaledChordKeyboardView_->reloadKeyboardAnimated(true);
}

void R5MiniKeyboardViewController::scaleChanged() { reloadPads(); }
void R5MiniKeyboardViewController::keyChanged() { reloadPads(); }
void R5MiniKeyboardViewController::scaleStepsChanged() { reloadPads(); }
void R5MiniKeyboardViewController::octRangeChanged() { reloadPads(); }

void R5MiniKeyboardViewController::octPositionChanged() {
    // An octave move only redraws the pads; scale, key, step and range changes rebuild them.
    if (scaledKeyboardView_) scaledKeyboardView_->updateDisplay();
    if (scaledChordKeyboardView_) scaledChordKeyboardView_->updateDisplay();
}

void R5MiniKeyboardViewController::chordModeChanged() { refreshButtons(); }

void R5MiniKeyboardViewController::currentTrackChanged() {}

void R5MiniKeyboardViewController::midiEventDidReached(const Notification& notification) {
    // Lights keys only on the plain keyboard, and only while it is visible.
    if (!scaledKeyboardView_ || scaledKeyboardView_->isHidden()) return;
    const int type = notification.userInfo.getInt(VMXHostEventMIDIType, -1);
    if (type == kHostMidiControlChange) return;
    const int note = notification.userInfo.getInt(VMXHostEventMIDIData1, -1);
    // Any message type other than control change and note-on turns the key off.
    scaledKeyboardView_->setKey(note, type == kHostMidiNoteOn);
}

void R5MiniKeyboardViewController::viewWillAppear(bool) {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // Dropping the old tokens first keeps a second appearance from registering every handler
    // twice.
    observers_.clear();
    // Wraps a no-argument handler so each scale notification calls it on this controller.
    auto observe = [&](const char* name, void (R5MiniKeyboardViewController::*handler)()) {
        observers_.push_back(
            center.addObserver(name, nullptr, [this, handler](const Notification&) { (this->*handler)(); }));
    };
    observe(ScaleScaleChangedNotification, &R5MiniKeyboardViewController::scaleChanged);
    observe(ScaleKeyChangedNotification, &R5MiniKeyboardViewController::keyChanged);
    observe(ScaleScaleStepChangedNotification, &R5MiniKeyboardViewController::scaleStepsChanged);
    observe(ScaleOctRangeChangedNotification, &R5MiniKeyboardViewController::octRangeChanged);
    observe(ScaleOctPositionChangedNotification, &R5MiniKeyboardViewController::octPositionChanged);
    observe(ScaleChordModeChangedNotification, &R5MiniKeyboardViewController::chordModeChanged);
    observe(VMXHostCurrentPartDidChanged, &R5MiniKeyboardViewController::currentTrackChanged);
    observers_.push_back(center.addObserver(VMXHostEventMIDI, nullptr,
                                            [this](const Notification& n) { midiEventDidReached(n); }));
}

// Pairs with viewWillAppear: the page reacts to nothing while it is off screen.
void R5MiniKeyboardViewController::viewDidDisappear(bool) { observers_.clear(); }

// ---------------------------------------------------------------------------------------------------------
// Building and layout

std::shared_ptr<UIButton> R5MiniKeyboardViewController::makeButton(bool toggle) {
    auto button = std::make_shared<UIButton>(UIButtonTypeCustom);
    button->setFrame(CGRectMake(0, 0, kButtonWidth, kButtonHeight));
    button->setBackgroundImage(UIImage::imageNamed("Button_off"), UIControlStateNormal);
    const UIImageRef lit = UIImage::imageNamed("Button_on");
    button->setBackgroundImage(lit, UIControlStateHighlighted);
    // A toggle uses the lit image while selected too, also when pressed, so it stays lit until
    // switched off.
    if (toggle) {
        button->setBackgroundImage(lit, UIControlStateSelected);
        button->setBackgroundImage(lit, UIControlStateSelected | UIControlStateHighlighted);
    }
    view()->addSubview(button);
    return button;
}

std::shared_ptr<UILabel> R5MiniKeyboardViewController::makeCaption(const char* text) {
    auto label = VMXUIFactory::generateFunctionLabelAt(CGRectZero, text, NSTextAlignmentCenter);
    label->setFont(UIFont::fontWithName("Roboto-Regular", 12));
    label->setTextColor(VMXUIFactory::titleLabelColor());
    view()->addSubview(label);
    // Captions are kept in captions_ as well as added to the view.
    captions_.push_back(label);
    return label;
}

void R5MiniKeyboardViewController::viewDidLoad() { setupOutlets(); }

void R5MiniKeyboardViewController::setupOutlets() {
    // The images must be registered before any imageNamed lookup below.
    registerKitDrawnImages();  // "Button_off", "Button_on"
    registerMiniKeyboardImages();
    backgroundView_ = std::make_shared<UIImageView>(UIImage::imageNamed("FooterBackground"));
    backgroundView_->setFrame(view()->bounds());
    // Added first so it lies behind every button and pad.
    view()->addSubview(backgroundView_);

    // The KEYBOARD button and its caption exist only on tablets; layout skips them when absent.
    if (isTablet()) {
        keyboardButton_ = makeButton(false);
        keyboardLabel_ = makeCaption("KEYBOARD");
    }
    vortaPadButton_ = makeButton(false);
    vortaPadLabel_ = makeCaption("VECTOR/VP");

    const CGRect padFrame = keyboardViewFrame();
    // Both pads share one frame and lie on top of each other, and both answer to this controller.
    scaledKeyboardView_ = std::make_shared<R5ScaledKeyboardPad>(padFrame);
    scaledChordKeyboardView_ = std::make_shared<R5ScaledChordPad>(padFrame);
    scaledKeyboardView_->setDelegate(this);
    scaledChordKeyboardView_->setDelegate(this);
    for (R5ScaledPad* pad : {static_cast<R5ScaledPad*>(scaledKeyboardView_.get()),
                             static_cast<R5ScaledPad*>(scaledChordKeyboardView_.get())}) {
        pad->setScale(scale_);
        pad->setIsAccessibilityElement(true);
        // Direct interaction lets VoiceOver users play the pads by touch.
        pad->setAccessibilityTraits(pad->accessibilityTraits() | UIAccessibilityTraitAllowsDirectInteraction);
    }
    // Exactly one strip shows: the keyboard until the scale says chords.
    scaledChordKeyboardView_->setHidden(true);
    view()->addSubview(scaledKeyboardView_);
    view()->addSubview(scaledChordKeyboardView_);

    scaleButton_ = makeButton(false);
    scaleButton_->setIsAccessibilityElement(true);
    scaleButton_->setAccessibilityLabel("scale");
    scaleButton_->setAccessibilityLanguage("en-US");
    scaleLabel_ = makeCaption("SCALE");

    const char* octaveLabels[2] = {"octave down", "octave up"};
    for (int i = 0; i < 2; ++i) {
        auto button = makeButton(false);
        // The tag is the octave step that octaveSwitchChanged adds to the position.
        button->setTag(i == 0 ? -1 : 1);
        button->setAccessibilityLabel(octaveLabels[i]);
        button->setAccessibilityLanguage("en-US");
        button->addTarget(
            this, [this](UIControl* sender) { octaveSwitchChanged(sender); }, UIControlEventTouchDown);
        octaveButtons_[size_t(i)] = button;
    }
    octaveLabel_ = makeCaption("- OCTAVE +");

    modeButton_ = makeButton(true);
    modeButton_->setAccessibilityLabel("chord");
    modeButton_->setAccessibilityLanguage("en-US");
    modeButton_->addTarget(
        this, [this](UIControl*) { modeButtonPushed(); }, UIControlEventTouchDown);
    modeLabel_ = makeCaption("CHORD");

    // Brings pad visibility and the mode button in line with the scale's current chord mode.
    refreshButtons();
}

CGRect R5MiniKeyboardViewController::keyboardViewFrame() {
    // For bounds W by H on a tablet this gives x 134, y 11, width W − 212, height H − 11.
    const CGRect b = view()->bounds();
    const double top = isTablet() ? 11 : 8;
    return CGRectMake(CGRectGetMinX(b) + kPadLeft, CGRectGetMinY(b) + top,
                      b.size.width - kPadLeft - kPadRight, b.size.height - top);
}

double R5MiniKeyboardViewController::firstRowTop() {
    const CGRect b = view()->bounds();
    // Centres the first row a quarter of the way down, 15 (tablet) or 13 points lower, then lifts
    // it by half a button to get its top.
    return CGRectGetMinY(b) + (isTablet() ? 15 : 13) - kButtonHeight / 2 + b.size.height * 0.25;
}

double R5MiniKeyboardViewController::secondRowTop() {
    const CGRect b = view()->bounds();
    // Centres the second row three quarters of the way down, 11 (tablet) or 9 points lower, then
    // takes the top the same way.
    return CGRectGetMinY(b) + (isTablet() ? 2 : 0) - kButtonHeight / 2 + b.size.height * 0.75 + 9;
}

void R5MiniKeyboardViewController::viewWillLayoutSubviews() {
    const CGRect b = view()->bounds();
    const double w = kButtonWidth, h = kButtonHeight;
    backgroundView_->setFrame(b);
    const CGRect pad = keyboardViewFrame();
    scaledKeyboardView_->setFrame(pad);
    scaledChordKeyboardView_->setFrame(pad);

    const double row1 = firstRowTop(), row2 = secondRowTop();
    // c is the middle of the left margin; with bounds at x 0, c is 67, and the two left columns
    // centre at 36.5 and 97.5.
    const double c = CGRectGetMinX(b) + (CGRectGetMinX(pad) - CGRectGetMinX(b)) / 2;
    const double leftX = c / 2 - w / 2 + 3, rightX = 1.5 * c - w / 2 - 3;
    // Centres the side buttons in the right margin, at W − 39 when the bounds start at x 0.
    const double sideX = CGRectGetMaxX(pad) + (CGRectGetMaxX(b) - CGRectGetMaxX(pad)) / 2 - w / 2;
    auto place = [&](UIButton* button, UILabel* caption, double x, double y, double widen) {
        const CGRect frame = CGRectMake(x, y, w, h);
        button->setFrame(frame);
        // Each caption sits 16 points above its button and is widened by widen points on each
        // side.
        if (caption) caption->setFrame(CGRectInset(CGRectOffset(frame, 0, -kMiniCaptionRise), -widen, 0));
    };
    place(modeButton_.get(), modeLabel_.get(), leftX, row1, 0);
    place(octaveButtons_[0].get(), nullptr, leftX, row2, 0);
    place(scaleButton_.get(), scaleLabel_.get(), rightX, row1, 0);
    place(octaveButtons_[1].get(), nullptr, rightX, row2, 0);
    // One caption spans both octave buttons.
    octaveLabel_->setFrame(CGRectMake(leftX, row2 - kMiniCaptionRise, 2 * w + 8, h));
    if (keyboardButton_) place(keyboardButton_.get(), keyboardLabel_.get(), sideX, row1, 6);
    // On phones, which have no KEYBOARD button, the VECTOR/VP button sits just below the first row
    // instead of on the second.
    place(vortaPadButton_.get(), vortaPadLabel_.get(), sideX, isTablet() ? row2 : row1 + h - 4, 10);

    // Pads are rebuilt without animation once their frames are final.
    scaledKeyboardView_->reloadKeyboardAnimated(false);
    scaledChordKeyboardView_->reloadKeyboardAnimated(false);
}

}  // namespace vx
