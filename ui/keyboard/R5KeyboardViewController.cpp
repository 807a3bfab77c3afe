/*
 * Runs the full keyboard page, which has two modes: a keyboard with octave buttons and pitch and
 * modulation wheels, and an XY mode with the pad, a joystick, voice-count buttons and menus for
 * scale and axis assignment. viewDidLoad builds both sets of views, and updateMode shows one set
 * and hides the other by toggling their background views. Keys, wheels, joystick and pad are
 * turned into three-byte MIDI messages on the engine's channel, stamped with the current host
 * time. Notification observers live only between appearing and disappearing. A repeating timer
 * renders the pad while the XY mode is on, and releaseEverything silences notes and bends whenever
 * the page leaves the screen or is destroyed.
 */
#include "ui/keyboard/R5KeyboardViewController.h"

#include <algorithm>
#include <cmath>

#include "app/host/HostNotifications.h"
#include "app/scale/KeyboardScaleType.h"
#include "app/scale/ScaleHost.h"
#include "app/scale/ScaleNotifications.h"
#include "platform/foundation/HostTime.h"
#include "platform/uikit/DeviceProfile.h"
#include "ui/keyboard/KeyboardPageImages.h"
#include "ui/keyboard/chooser/R5ScaleChooserViewController.h"
#include "ui/kit/ModWheelControl.h"
#include "ui/kit/PickerDatasource.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/shared/EngineAccess.h"
#include "ui/shared/PopoverMenus.h"
#include "ui/shared/VMXJoyStick.h"

namespace vx {

namespace {

// The keyboard sits 152 points from the page's left edge and 14 from its right, and its 253-point
// height is pinned to the page's bottom.
constexpr double kKeyboardLeft = 152, kKeyboardRightMargin = 14, kKeyboardHeight = 253;
constexpr double kSmallButtonWidth = 55, kSmallButtonHeight = 18, kSmallButtonTop = 44;
constexpr double kCaptionRise = 16, kCaptionHeight = 14;
// Each wheel's frame is grown by kWheelGrow on every side to enlarge the touch area; edge insets
// of the same size draw the image at its original 15 x 160.
constexpr double kWheelTop = 124, kWheelWidth = 15, kWheelHeight = 160, kWheelGrow = 12;
constexpr double kPitchWheelX = 47, kModWheelX = 99;
// Multiplies phone x positions and widths on the two smallest phone types; elsewhere phoneScale
// gives 1.
constexpr double kSmallPhoneScale = 0.96271396;
// Index is voice count minus one; the voice buttons use count 1 to 4 as their tags.
constexpr const char* kVoiceNames[] = {"MONO", "2 POLY", "3 POLY", "4 POLY"};

// A linear search by destination value; any value not in the table, such as the -1 used when there
// is no host, gives "----".
std::string destinationName(const std::vector<R5KeyboardViewController::Destination>& table,
                            int destination) {
    for (const auto& row : table)
        if (row.value == destination) return row.title;
    return "----";
}

// Returns the table row holding the value, or row 0 ("NONE") when no row matches.
int destinationRow(const std::vector<R5KeyboardViewController::Destination>& table, int destination) {
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].value == destination) return static_cast<int>(i);
    return 0;
}

}  // namespace

// ---- tables ----

const std::vector<R5KeyboardViewController::Destination>& R5KeyboardViewController::xDestinations() {
    // Values are destination numbers, not row indices: "ATTACK" is value 3 but row 2. Value 1
    // appears only in the X table and value 2 only in the Y table.
    static const std::vector<Destination> table = {
        {"NONE", 0},   {"MIX ENV X", 1}, {"ATTACK", 3},          {"RELEASE", 4},
        {"CUTOFF", 5}, {"RESONANCE", 6}, {"OSC A LFO1 RATE", 7}, {"OSC A LFO1 DEPTH", 8}};
    return table;
}

const std::vector<R5KeyboardViewController::Destination>& R5KeyboardViewController::yDestinations() {
    static const std::vector<Destination> table = {
        {"NONE", 0},   {"MIX ENV Y", 2}, {"ATTACK", 3},          {"RELEASE", 4},
        {"CUTOFF", 5}, {"RESONANCE", 6}, {"OSC A LFO1 RATE", 7}, {"OSC A LFO1 DEPTH", 8}};
    return table;
}

std::string R5KeyboardViewController::modDestNameX(int d) { return destinationName(xDestinations(), d); }
std::string R5KeyboardViewController::modDestNameY(int d) { return destinationName(yDestinations(), d); }
int R5KeyboardViewController::modDestTableIndexX(int d) { return destinationRow(xDestinations(), d); }
int R5KeyboardViewController::modDestTableIndexY(int d) { return destinationRow(yDestinations(), d); }

// A count of 0, which updateVortaUI uses when there is no scale, gives "----".
std::string R5KeyboardViewController::getVoiceName(int voices) {
    return voices >= 1 && voices <= 4 ? kVoiceNames[voices - 1] : "----";
}

// The position counts white keys and is clamped first. For example, position 23 gives 23 % 7 = 2,
// so semitone 4, plus 12 * (23 / 7) = 36, which makes bottom key 40.
int R5KeyboardViewController::calcBottomKey(int position) {
    static constexpr int kWhiteSemitones[7] = {0, 2, 4, 5, 7, 9, 11};
    position = std::clamp(position, keyboardOffsetMinimum, keyboardOffsetMaximum);
    return kWhiteSemitones[position % 7] + 12 * (position / 7);
}

// ---- life cycle ----

R5KeyboardViewController::R5KeyboardViewController()
    : userIdiom_(UIDevice::currentDevice().userInterfaceIdiom() == UIUserInterfaceIdiomPad ? 1 : 0) {}

// Observers are cleared first so no notification reaches a half-torn-down controller. Clearing the
// delegates means any view still held elsewhere can no longer call back into this object.
R5KeyboardViewController::~R5KeyboardViewController() {
    observers_.clear();
    if (timer_) timer_->invalidate();
    releaseEverything();  // a page destroyed while shown still leaves nothing sounding
    if (keyboardView_) keyboardView_->setDelegate(nullptr);
    if (vorta1_) vorta1_->setDelegate(nullptr);
    vorta_.setDelegate(nullptr);
}

// This may be called before the view loads; viewDidLoad passes scale_ to vorta_ again.
void R5KeyboardViewController::setScale(ScaleHost* scale) {
    scale_ = scale;
    vorta_.setScale(scale);
}

double R5KeyboardViewController::phoneScale() const {
    const DeviceType type = VMXUIFactory::deviceType();
    // Gives 1 on a tablet and on larger phones, and the small-phone factor only for
    // DeviceTypePhoneSmall and DeviceTypePhoneSmallest.
    return isTablet() || (type != DeviceTypePhoneSmall && type != DeviceTypePhoneSmallest) ? 1
                                                                                           : kSmallPhoneScale;
}

void R5KeyboardViewController::viewDidLoad() {
    // The images must be registered before setupOutlets and setupVortaPadView look them up by
    // name. updateMode comes last because it shows and hides views that both setup steps create.
    registerKeyboardPageImages();
    vorta_.setDelegate(this);
    vorta_.setScale(scale_);
    setupOutlets();
    setupVortaPadView();
    updateMode();
}

std::shared_ptr<UIButton> R5KeyboardViewController::imageButton(const CGRect& frame) {
    auto button = std::make_shared<UIButton>(frame);
    button->setBackgroundColor(UIColor::clearColor());
    // "Button_off" and "Button_on" are the kit's images; the button shows "Button_on" while held.
    button->setBackgroundImage(UIImage::imageNamed("Button_off"), UIControlStateNormal);
    button->setBackgroundImage(UIImage::imageNamed("Button_on"), UIControlStateHighlighted);
    return button;
}

std::shared_ptr<UIButton> R5KeyboardViewController::textButton(int tag,
                                                               const std::string& accessibilityLabel) {
    // Created with a zero frame; viewWillLayoutSubviews places it, and updateVortaUI sets its
    // title.
    auto button = std::make_shared<UIButton>(CGRectZero);
    button->setBackgroundColor(UIColor::clearColor());
    button->titleLabel()->setFont(UIFont::fontWithName("Roboto-Light", 14));
    button->setTitleColor(VMXUIFactory::activeColor(), UIControlStateNormal);
    button->setTag(tag);
    button->setAccessibilityLabel(accessibilityLabel);
    return button;
}

std::shared_ptr<UILabel> R5KeyboardViewController::caption(const std::string& text) {
    auto label = VMXUIFactory::generateFunctionLabelAt(CGRectZero, text, NSTextAlignmentCenter);
    label->setFont(UIFont::fontWithName("Roboto-Regular", 12));
    label->setTextColor(VMXUIFactory::titleLabelColor());
    return label;
}

void R5KeyboardViewController::setupOutlets() {
    view()->setBackgroundColor(UIColor::clearColor());
    // Keyboard mode's controls are subviews of this image view, so hiding it hides the whole mode;
    // interaction has to be enabled because UIImageView disables it by default.
    keyboardBackgroundView_ = std::make_shared<UIImageView>(UIImage::imageNamed("KeyboardBackground"));
    keyboardBackgroundView_->setFrame(view()->bounds());
    keyboardBackgroundView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth |
                                                 UIViewAutoresizingFlexibleHeight);
    keyboardBackgroundView_->setUserInteractionEnabled(true);
    view()->addSubview(keyboardBackgroundView_);

    keyboardView_ = std::make_shared<KeyboardControlView>(keyboardViewFrame());
    keyboardView_->setDelegate(this);
    keyboardView_->setKeyboardSizeType(VMXUIFactory::deviceType() == DeviceTypePadLarge ? 0 : 1);
    keyboardView_->setIsAccessibilityElement(true);
    keyboardView_->setBottomKey(calcBottomKey(), false);
    keyboardBackgroundView_->addSubview(keyboardView_);

    // The tags are steps in white keys: seven is one octave. octaveSws_[0] is the down button and
    // [1] the up button, and the layout depends on that order.
    for (int tag : {-7, 7}) {
        auto button = imageButton(CGRectZero);
        button->setTag(tag);
        button->setAccessibilityLabel(tag < 0 ? "octave down" : "octave up");
        button->setAccessibilityLanguage("en-US");
        button->addTarget(
            this, [this](UIControl* c) { octaveSwitchChanged(c); }, UIControlEventTouchDown);
        keyboardBackgroundView_->addSubview(button);
        octaveSws_.push_back(button);
    }
    octaveLabel_ = caption("-  OCTAVE  +");
    keyboardBackgroundView_->addSubview(octaveLabel_);

    // Close and mode sit on view() itself, not on a mode's background, so they stay visible in
    // both modes.
    closeButton_ = imageButton(CGRectZero);
    closeButton_->setAccessibilityLabel("close");
    view()->addSubview(closeButton_);
    closeLabel_ = caption("CLOSE");
    view()->addSubview(closeLabel_);

    // Only the tablet gets a mode button; on a phone nothing in this file switches controlMode_.
    if (isTablet()) {
        modeButton_ = imageButton(CGRectZero);
        modeButton_->addTarget(
            this, [this](UIControl* c) { modeChanged(c); }, UIControlEventTouchDown);
        view()->addSubview(modeButton_);
        modeLabel_ = caption("VECTOR/VP");
        view()->addSubview(modeLabel_);
    }

    // All three ways a touch can end send the wheel's final value.
    const unsigned ends =
        UIControlEventTouchUpInside | UIControlEventTouchUpOutside | UIControlEventTouchCancel;
    auto wheel = [&](double x, double minimum, double maximum, bool revert) {
        // For example, the pitch wheel at x 47 gets the frame 35, 112, 39 x 184, and its image is
        // still drawn at 47, 124, 15 x 160.
        auto w = std::make_shared<ModWheelControl>(
            CGRectInset(CGRectMake(x, kWheelTop, kWheelWidth, kWheelHeight), -kWheelGrow, -kWheelGrow));
        w->setImageEdgeInsets(UIEdgeInsetsMake(kWheelGrow, kWheelGrow, kWheelGrow, kWheelGrow));
        w->setMinimum(minimum);
        w->setMaximum(maximum);
        w->setRevertValueWhenTouchEnded(revert);
        keyboardBackgroundView_->addSubview(w);
        return w;
    };
    // Pitch runs from -63 to 63 and springs back to 0 when released; modulation runs from 0 to 127
    // and keeps its value.
    pitchBendWheel_ = wheel(kPitchWheelX, -63, 63, true);
    pitchBendWheel_->addTarget(
        this, [this](UIControl* c) { startTrackingPitchBendWheel(c); }, UIControlEventTouchDown);
    pitchBendWheel_->addTarget(
        this, [this](UIControl* c) { pitchBendValueChanged(c); }, UIControlEventValueChanged);
    pitchBendWheel_->addTarget(
        this, [this](UIControl* c) { endTrackingPitchBendWheel(c); }, ends);
    pitchLabel_ = caption("PITCH");
    keyboardBackgroundView_->addSubview(pitchLabel_);
    modWheel_ = wheel(kModWheelX, 0, 127, false);
    modWheel_->addTarget(
        this, [this](UIControl* c) { startTrackingModWheel(c); }, UIControlEventTouchDown);
    modWheel_->addTarget(
        this, [this](UIControl* c) { modWheelValueChanged(c); }, UIControlEventValueChanged);
    modWheel_->addTarget(
        this, [this](UIControl* c) { endTrackingModWheel(c); }, ends);
    modLabel_ = caption("MG");
    keyboardBackgroundView_->addSubview(modLabel_);
}

void R5KeyboardViewController::setupVortaPadView() {
    // Added after the keyboard background, so it lies above it; all XY views hang under it so
    // updateMode can show or hide the mode in one step.
    vortaBackgroundView_ = std::make_shared<UIImageView>(UIImage::imageNamed("VortaPadBackground"));
    vortaBackgroundView_->setFrame(view()->bounds());
    vortaBackgroundView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth |
                                              UIViewAutoresizingFlexibleHeight);
    vortaBackgroundView_->setUserInteractionEnabled(true);
    view()->addSubview(vortaBackgroundView_);

    vortaView_ = std::make_shared<UIImageView>(UIImage::imageNamed("VortaBase"));
    vortaBackgroundView_->addSubview(vortaView_);
    vorta1_ = std::make_shared<VortaControlView>(vortaPadFrame());
    vorta1_->setDelegate(this);
    vorta1_->setIsAccessibilityElement(true);
    vortaBackgroundView_->addSubview(vorta1_);
    vectorBackgroundView_ = std::make_shared<UIImageView>(UIImage::imageNamed("VectorBase"));
    vortaBackgroundView_->addSubview(vectorBackgroundView_);
    // A starting frame only; viewWillLayoutSubviews sets the frame for each device.
    joystick_ = std::make_shared<VMXJoyStick>(CGRectMake(218, 78, 200, 200));
    joystick_->addTarget(
        this, [this](UIControl* c) { joyStickValueChanged(c); }, UIControlEventValueChanged);
    vortaBackgroundView_->addSubview(joystick_);

    for (int i = 0; i < 4; ++i) {
        // A 2 x 2 grid: buttons 0 and 1 at y 240, buttons 2 and 3 at y 275, with x 888 or 946.
        // Tags 1 to 4 equal voice counts, and updateVortaUI selects the button whose tag matches.
        auto button = std::make_shared<UIButton>(CGRectMake(888 + 58 * (i % 2), 240 + 35 * (i / 2), 58, 28));
        button->setBackgroundColor(UIColor::clearColor());
        // Our images carry no text: the voice count is the button's title over them.
        for (unsigned state : {unsigned(UIControlStateNormal), unsigned(UIControlStateHighlighted)})
            button->setBackgroundImage(UIImage::imageNamed("Button_off"), state);
        // The selected states use "Button_on", so the chosen voice count stays lit after the touch
        // ends.
        for (unsigned state :
             {unsigned(UIControlStateSelected), UIControlStateSelected | UIControlStateHighlighted})
            button->setBackgroundImage(UIImage::imageNamed("Button_on"), state);
        button->setContentEdgeInsets(UIEdgeInsetsMake(3, 3, 3, 3));
        button->setTitle(kVoiceNames[i], UIControlStateNormal);
        button->titleLabel()->setFont(UIFont::fontWithName("Roboto-Regular", 11));
        button->setTitleColor(VMXUIFactory::titleLabelColor(), UIControlStateNormal);
        button->setTitleColor(UIColor::whiteColor(), UIControlStateSelected);
        button->setTag(i + 1);
        button->setAccessibilityLabel(kVoiceNames[i]);
        button->addTarget(
            this, [this](UIControl* c) { scaleModeChanged(c); }, UIControlEventTouchDown);
        vortaBackgroundView_->addSubview(button);
        scaleModeSws_.push_back(button);
    }
    // The voice menu button exists only on phones, so voiceButton_ stays null on a tablet.
    if (!isTablet()) {
        voiceButton_ = textButton(kVoiceMenuTag, "voice");
        voiceButton_->addTarget(
            this, [this](UIControl* c) { voiceButtonPushed(c); }, UIControlEventTouchDown);
        vortaBackgroundView_->addSubview(voiceButton_);
    }
    scaleButton_ = textButton(0, "scale");
    scaleButton_->addTarget(
        this, [this](UIControl* c) { scaleButtonPushed(c); }, UIControlEventTouchDown);
    vortaBackgroundView_->addSubview(scaleButton_);
    // The tags tell the X and Y menus apart, both in assignButtonPushed and when a value comes
    // back from the picker.
    userAssignXButton_ = textButton(kXAssignTag, "AXIS A-C assign");
    userAssignYButton_ = textButton(kYAssignTag, "AXIS B-D assign");
    for (const auto& b : {userAssignXButton_, userAssignYButton_}) {
        b->addTarget(
            this, [this](UIControl* c) { assignButtonPushed(c); }, UIControlEventTouchDown);
        vortaBackgroundView_->addSubview(b);
    }
}

void R5KeyboardViewController::viewWillLayoutSubviews() {
    const CGRect page = view()->bounds();
    const double t = phoneScale();
    const double minX = page.origin.x, minY = page.origin.y;
    // Both background views fill the page, whichever of them is hidden.
    keyboardBackgroundView_->setFrame(page);
    vortaBackgroundView_->setFrame(page);
    keyboardView_->setFrame(keyboardViewFrame());

    // The small buttons: mode in the margin left of the keyboard, close mirroring it (tablet) or at its
    // own place (phone), the octave pair two thirds of the way between them.
    const double modeX = minX + (kKeyboardLeft - kSmallButtonWidth) / 2;
    // modeX centres the button in the margin: (152 - 55) / 2 = 48.5.
    const CGRect mode = CGRectMake(modeX, minY + kSmallButtonTop, kSmallButtonWidth, kSmallButtonHeight);
    // On a tablet 1024 points wide, close lands at 1024 - 48.5 - 55 = 920.5, mirroring mode. On a
    // phone it sits at a scaled fixed x.
    const CGRect close = isTablet() ? CGRectMake(CGRectGetMaxX(page) - (modeX - minX) - kSmallButtonWidth,
                                                 mode.origin.y, kSmallButtonWidth, kSmallButtonHeight)
                                    : CGRectMake(664 * t, minY + 27, kSmallButtonWidth, kSmallButtonHeight);
    // A caption sits 16 points above its button's top and is widened by `widen` on each side.
    auto captionOver = [](UILabel* label, const CGRect& button, double widen) {
        label->setFrame(CGRectMake(button.origin.x - widen, button.origin.y - kCaptionRise,
                                   button.size.width + 2 * widen, kCaptionHeight));
    };
    closeButton_->setFrame(close);
    captionOver(closeLabel_.get(), close, 0);
    if (modeButton_) {
        modeButton_->setFrame(mode);
        captionOver(modeLabel_.get(), mode, 8);
    }
    // With mode ending at 103.5 and close at 920.5, the octave pair starts two thirds of the way
    // across that gap, at about 648.2.
    const double octaveX = CGRectGetMaxX(mode) + (close.origin.x - CGRectGetMaxX(mode)) * 2 / 3;
    const CGRect down = CGRectMake(octaveX, mode.origin.y, kSmallButtonWidth, kSmallButtonHeight);
    const CGRect up = CGRectOffset(down, kSmallButtonWidth + 4, 0);
    octaveSws_[0]->setFrame(down);
    octaveSws_[1]->setFrame(up);
    octaveLabel_->setFrame(
        CGRectMake(down.origin.x, minY + 28, CGRectGetMaxX(up) - down.origin.x, kCaptionHeight));
    // Each wheel caption is 60 points wide, centred on its wheel, at y 124 - 11 - 14 = 99.
    for (auto [wheel, label] :
         {std::pair{pitchBendWheel_.get(), pitchLabel_.get()}, std::pair{modWheel_.get(), modLabel_.get()}}) {
        const CGRect r = wheel->frame();
        label->setFrame(
            CGRectMake(CGRectGetMidX(r) - 30, kWheelTop - 11 - kCaptionHeight, 60, kCaptionHeight));
    }

    const DeviceType type = VMXUIFactory::deviceType();
    const bool smallPhone = type == DeviceTypePhoneSmall || type == DeviceTypePhoneSmallest;
    if (isTablet()) {
        vorta1_->setFrame(vortaPadFrame());
        joystick_->setFrame(CGRectMake(218, 78, 200, 200));
        // The 164-point gate is inset 18 points inside the 200-point joystick, so it sits centred
        // beneath it. The phone branch keeps this, since 87t + 18t = 105t.
        vectorBackgroundView_->setFrame(CGRectMake(236, 96, 164, 164));
        // The pad sits 22 points right and 20 points down inside this frame image, inside the well
        // drawn there; the phone branch keeps the same offsets.
        vortaView_->setFrame(CGRectMake(497, 23, 375, 320));
        scaleButton_->setFrame(CGRectMake(918, 196, 90, 16));
        userAssignXButton_->setFrame(CGRectMake(12, 157, 138, 33));
        userAssignYButton_->setFrame(CGRectMake(12, 273, 138, 33));
    } else {
        vorta1_->setFrame(vortaPadFrame());
        joystick_->setFrame(CGRectMake(87 * t, 111, 200 * t, 200));
        vectorBackgroundView_->setFrame(CGRectMake(105 * t, 129, 164 * t, 164));
        vortaView_->setFrame(CGRectMake(smallPhone ? 336 : 350, 48, 375, 320));
        scaleButton_->setFrame(CGRectMake(409 * t, 11, 90 * t, 33));
        userAssignXButton_->setFrame(CGRectMake(60 * t, 11, 113 * t, 33));
        userAssignYButton_->setFrame(CGRectMake(224 * t, 11, 113 * t, 33));
        // Only reached on phones, the one case where voiceButton_ exists.
        voiceButton_->setFrame(CGRectMake(561 * t, 11, 90 * t, 33));
    }
}

void R5KeyboardViewController::viewWillAppear(bool) {
    auto& center = NotificationCenter::defaultCenter();
    // Clearing first keeps repeated appearances from stacking duplicate observers.
    observers_.clear();
    observers_.push_back(center.addObserver(ScaleScaleChangedNotification, nullptr,
                                            [this](const Notification&) { updateVortaUI(); }));
    observers_.push_back(center.addObserver(VMXHostEventPerformanceDidChange, nullptr,
                                            [this](const Notification& n) { performanceDidChange(n); }));
    observers_.push_back(center.addObserver(VMXHostJoystickDestinationDidChange, nullptr,
                                            [this](const Notification& n) { joystickDestDidChange(n); }));
    // viewDidDisappear drops the timer, so on return to the XY mode updateMode starts it again
    // when fadeTimerRunning reports it stopped.
    if (controlMode_ == KeyboardControlModeXYPad && !fadeTimerRunning()) updateMode();
}

// A performance change re-reads the joystick position from the engine.
void R5KeyboardViewController::performanceDidChange(const Notification&) { ResetJoyStickValue(); }
void R5KeyboardViewController::joystickDestDidChange(const Notification&) { updateVortaUI(); }

CGRect R5KeyboardViewController::keyboardViewFrame() const {
    // view() is not const, hence the cast.
    const CGRect page = const_cast<R5KeyboardViewController*>(this)->view()->bounds();
    // For example, a page 1024 wide gives a keyboard 858 wide, placed 253 points above the page's
    // bottom.
    return CGRectMake(page.origin.x + kKeyboardLeft, CGRectGetMaxY(page) - kKeyboardHeight,
                      page.size.width - kKeyboardLeft - kKeyboardRightMargin, kKeyboardHeight);
}

CGRect R5KeyboardViewController::vortaPadFrame() const {
    // Fixed frames: the tablet has its own, and small phones shift the pad 14 points left.
    if (isTablet()) return CGRectMake(519, 43, 330, 280);
    const DeviceType type = VMXUIFactory::deviceType();
    const bool smallPhone = type == DeviceTypePhoneSmall || type == DeviceTypePhoneSmallest;
    return CGRectMake(smallPhone ? 358 : 372, 68, 330, 280);
}

void R5KeyboardViewController::viewWillDisappear(bool) { releaseEverything(); }

// Repeats the release done in viewWillDisappear, and also drops the observers and the timer.
void R5KeyboardViewController::viewDidDisappear(bool) {
    observers_.clear();
    if (timer_) timer_->invalidate();
    timer_.reset();
    releaseEverything();
}

void R5KeyboardViewController::releaseEverything() {
    if (keyboardView_) keyboardView_->allNoteOff();
    if (vorta1_) vorta1_->finishTracking();
    // The centre bend is sent only when the wheel is held or off centre. The mod wheel is left as
    // it is because it keeps its value by design.
    if (pitchBendWheel_ && (pitchBendWheel_->tracking() || pitchBendWheel_->value() != 0)) {
        pitchBendWheel_->setTracking(false);
        pitchBendWheel_->setValue(0);
        midiPitchbend(0);
    }
}

// ---- mode ----

void R5KeyboardViewController::updateMode() {
    // modeChanged and viewWillAppear can call this before the views exist.
    if (!isViewLoaded()) return;
    if (controlMode_ == KeyboardControlModeXYPad) {
        if (timer_) timer_->invalidate();
        // The timer closure holds a raw this; locking the weak pointer skips any tick that arrives
        // once the controller is gone.
        std::weak_ptr<UIViewController> alive = weak_from_this();
        // Repeats every kFadeSeconds, and timerFired advances the pad's rendering by the same
        // interval.
        timer_ = MainQueue::main().scheduleTimer(kFadeSeconds, true, [this, alive](Timer&) {
            if (alive.lock()) timerFired();
        });
        // Sounding keys are released before the keyboard is hidden, so none is left on.
        keyboardView_->allNoteOff();
        keyboardBackgroundView_->setHidden(true);
        keyboardView_->setHidden(true);
        vortaBackgroundView_->setHidden(false);
        if (modeButton_) modeButton_->setAccessibilityLabel("keyboard");
        if (modeLabel_) modeLabel_->setText("KEYBOARD");
        updateVortaUI();
    } else {
        if (timer_) timer_->invalidate();
        timer_.reset();
        vorta1_->finishTracking();  // the pad's chord does not outlive its mode
        PageEngine* h = host();
        if (h != nullptr)
            modWheel_->setValue(
                std::clamp(static_cast<int>(std::trunc(127 * h->GetEffectModSourceValue(1))), 0, 127));
        keyboardBackgroundView_->setHidden(false);
        keyboardView_->setHidden(false);
        vortaBackgroundView_->setHidden(true);
        if (modeButton_) modeButton_->setAccessibilityLabel("vorta pad");
        if (modeLabel_) modeLabel_->setText("VECTOR/VP");
    }
    // Keeps the close and mode controls above the background views; the mode controls are null on
    // a phone and are skipped.
    for (UIView* v : {static_cast<UIView*>(closeButton_.get()), static_cast<UIView*>(modeButton_.get()),
                      static_cast<UIView*>(closeLabel_.get()), static_cast<UIView*>(modeLabel_.get())})
        if (v) view()->bringSubviewToFront(v);
}

void R5KeyboardViewController::modeChanged(UIControl*) {
    controlMode_ =
        controlMode_ == KeyboardControlModeKeyboard ? KeyboardControlModeXYPad : KeyboardControlModeKeyboard;
    updateMode();
}

void R5KeyboardViewController::timerFired() {
    if (vorta1_) vorta1_->render(kFadeSeconds);
}

// ---- keyboard mode ----

int R5KeyboardViewController::getKeyboardPosition() const {
    // Clamped on read as well as on write.
    return std::clamp(keyboardPosition_, keyboardOffsetMinimum, keyboardOffsetMaximum);
}

void R5KeyboardViewController::setKeyboardPosition(int position) {
    keyboardPosition_ = std::clamp(position, keyboardOffsetMinimum, keyboardOffsetMaximum);
}

void R5KeyboardViewController::octaveSwitchChanged(UIControl* sender) {
    // Tag 7 moves seven white keys, one octave; at either limit the clamp leaves the position
    // unchanged. The second argument to setBottomKey is true here, where setupOutlets passes
    // false.
    setKeyboardPosition(getKeyboardPosition() + sender->tag());
    keyboardView_->setBottomKey(calcBottomKey(), true);
}

void R5KeyboardViewController::sendPitchWheel(const ModWheelControl* wheel) {
    // A wheel value of 63 gives 63 * 8192 / 63 = 8192, which is clamped to 8191; -63 gives -8192;
    // and 0 gives 0.
    const float bend = std::round(std::trunc(wheel->value()) * 8192.0f / 63.0f);
    midiPitchbend(std::clamp(static_cast<int>(bend), -8192, 8191));
}

void R5KeyboardViewController::startTrackingPitchBendWheel(UIControl*) {
    sendPitchWheel(pitchBendWheel_.get());
}
void R5KeyboardViewController::pitchBendValueChanged(UIControl*) { sendPitchWheel(pitchBendWheel_.get()); }
void R5KeyboardViewController::endTrackingPitchBendWheel(UIControl*) {
    sendPitchWheel(pitchBendWheel_.get());
}

void R5KeyboardViewController::startTrackingModWheel(UIControl*) {
    // Sends the truncated 0 to 127 value; the value-changed and end events use the same path.
    midiModulation(static_cast<int>(std::trunc(modWheel_->value())));
}
void R5KeyboardViewController::modWheelValueChanged(UIControl* c) { startTrackingModWheel(c); }
void R5KeyboardViewController::endTrackingModWheel(UIControl* c) { startTrackingModWheel(c); }

// ---- XY mode ----

void R5KeyboardViewController::joyStickValueChanged(UIControl*) {
    PageEngine* h = host();
    // Without a host the axes use controllers 16 and 17.
    const int assignX = h ? h->GetControllerAssign(2) : 16, assignY = h ? h->GetControllerAssign(3) : 17;
    const uint8_t status = uint8_t(0xB0 + currentMidiCh());
    const uint8_t x[3] = {status, uint8_t(assignX & 0x7F), uint8_t(joystick_->xValue() & 0x7F)};
    // Y is inverted: a yValue of 0 is sent as 127.
    const uint8_t y[3] = {status, uint8_t(assignY & 0x7F), uint8_t((127 - joystick_->yValue()) & 0x7F)};
    // Each joystick move sends two control changes, one for X and then one for Y.
    sendMidiPacket(x, 3);
    sendMidiPacket(y, 3);
}

void R5KeyboardViewController::ResetJoyStickValue() {
    PageEngine* h = host();
    if (h == nullptr || !joystick_) return;
    // Engine index 1 feeds X and index 0 feeds Y, and Y is inverted back the same way
    // joyStickValueChanged inverts it.
    joystick_->setXValue(h->GetJoystickPosition(1));
    joystick_->setYValue(127 - h->GetJoystickPosition(0));
}

void R5KeyboardViewController::updateVortaUI() {
    if (!isViewLoaded()) return;
    if (scale_)
        scaleButton_->setTitle(tavo::vmxapp::scale::GetScaleTypeName(scale_->scaleType()),
                               UIControlStateNormal);
    PageEngine* h = host();
    userAssignXButton_->setTitle(modDestNameX(h ? h->GetJoystickXDestination() : -1), UIControlStateNormal);
    userAssignYButton_->setTitle(modDestNameY(h ? h->GetJoystickYDestination() : -1), UIControlStateNormal);
    // Without a scale the count is 0, so no voice button is selected and the voice title reads
    // "----".
    const int voices = scale_ ? scale_->voiceCount() : 0;
    for (const auto& b : scaleModeSws_) b->setSelected(b->tag() == voices);
    if (voiceButton_) voiceButton_->setTitle(getVoiceName(voices), UIControlStateNormal);
    ResetJoyStickValue();
}

void R5KeyboardViewController::presentMenu(const std::shared_ptr<UIViewController>& menu, UIView* anchor,
                                           std::vector<std::shared_ptr<UIView>> passthrough) {
    // The passthrough views remain touchable while the menu is open.
    presentPopoverMenu(this, menu, anchor, CGSizeZero, this);
    if (UIPopoverPresentationController* popover = menu->popoverPresentationController())
        popover->setPassthroughViews(std::move(passthrough));
}

void R5KeyboardViewController::assignButtonPushed(UIControl* sender) {
    const bool isX = sender->tag() == kXAssignTag;
    auto list = std::make_shared<VMXTableViewController>(setupPopoverSources(sender->tag()), sender->tag());
    PageEngine* h = host();
    // The list opens on the current destination's row, or on row 0 when the destination isn't in
    // the table.
    list->setValue(isX ? modDestTableIndexX(h ? h->GetJoystickXDestination() : -1)
                       : modDestTableIndexY(h ? h->GetJoystickYDestination() : -1));
    list->setDelegate(this);
    // The menu is 500 points tall on a tablet and 560 on a phone.
    list->setPreferredContentSize(CGSizeMake(170, isTablet() ? 500 : 560));
    presentMenu(list, sender, {});
}

Array R5KeyboardViewController::setupPopoverSources(int tag) {
    std::vector<PickerRow> rows;
    for (const auto& d : tag == kXAssignTag ? xDestinations() : yDestinations())
        rows.push_back({d.title, d.value});
    return pickerList(tag == kXAssignTag ? "X-AXIS DEST" : "Y-AXIS DEST", rows);
}

void R5KeyboardViewController::scaleModeChanged(UIControl* sender) {
    // Acts only while the button reports itself highlighted, and only when a scale is set; the tag
    // is the voice count to apply.
    if (!sender->isHighlighted() || scale_ == nullptr) return;
    scale_->SetVoiceCount(sender->tag());
    updateVortaUI();
}

void R5KeyboardViewController::voiceButtonPushed(UIControl* sender) {
    std::vector<PickerRow> rows;
    // Row values 0 to 3 are the voice count minus one; vmxTableViewControllerValueSelected adds
    // the 1 back.
    for (int i = 0; i < 4; ++i) rows.push_back({kVoiceNames[i], i});
    auto list = std::make_shared<VMXTableViewController>(pickerList("", rows), kVoiceMenuTag);
    list->setHasHeaderView(false);
    list->setValue(scale_ ? scale_->voiceCount() - 1 : 0);
    list->setDelegate(this);
    list->setPreferredContentSize(CGSizeMake(170, 300));
    // The pad and the voice buttons stay usable while the menu is open.
    std::vector<std::shared_ptr<UIView>> passthrough{vorta1_};
    for (const auto& b : scaleModeSws_) passthrough.push_back(b);
    presentMenu(list, sender, std::move(passthrough));
}

void R5KeyboardViewController::scaleButtonPushed(UIControl*) {
    auto chooser = std::make_shared<R5ScaleChooserViewController>();
    chooser->setScale(scale_);
    std::vector<std::shared_ptr<UIView>> passthrough{vorta1_};
    for (const auto& b : scaleModeSws_) passthrough.push_back(b);
    chooser->setModalPresentationStyle(UIModalPresentationPopover);
    UIPopoverPresentationController* popover = chooser->popoverPresentationController();
    popover->setDelegate(this);
    popover->setBackgroundColor(UIColorTavo::popoverBackgroundColor());
    // Above or below the button: its columns scroll up and down, so a short chooser still shows every one
    // of them, where beside the button on a phone it would lose its last columns.
    popover->setPermittedArrowDirections(UIPopoverArrowDirectionUp | UIPopoverArrowDirectionDown);
    popover->setSourceView(view());
    // Anchors the popover to the scale button's rectangle, converted into view()'s coordinates.
    popover->setSourceRect(scaleButton_->convertRectToView(scaleButton_->bounds(), view()));
    popover->setPassthroughViews(std::move(passthrough));
    presentViewController(chooser, true, nullptr);
}

void R5KeyboardViewController::vmxTableViewControllerValueSelected(VMXTableViewController* picker) {
    PageEngine* h = host();
    // The picker's tag tells which menu answered. The assign titles are not refreshed here; the
    // joystick-destination observer refreshes them when its notification arrives.
    switch (picker->tag()) {
        case kXAssignTag:
            if (h) h->SetJoystickXDestination(picker->value());
            break;
        case kYAssignTag:
            if (h) h->SetJoystickYDestination(picker->value());
            break;
        case kVoiceMenuTag:
            if (scale_) scale_->SetVoiceCount(picker->value() + 1);
            updateVortaUI();
            break;
        default:
            break;
    }
}

UIModalPresentationStyle R5KeyboardViewController::adaptivePresentationStyleForPresentationController(
    UIPresentationController*) {
    // Returning None keeps popovers as popovers in compact size classes, instead of turning them
    // into full-screen presentations.
    return UIModalPresentationNone;
}

void R5KeyboardViewController::vortaControlViewStartTracking(VortaControlView*, int x, int y) {
    // Pad touches go to vorta_, which sends its notes back through noteOn and noteOff with an
    // R5Vorta pointer.
    vorta_.pitchPadTouched(x, y);
}
void R5KeyboardViewController::vortaControlViewMoveTracking(VortaControlView*, int x, int y) {
    vorta_.pitchPadTouchMoved(x, y);
}
void R5KeyboardViewController::vortaControlViewEndTracking(VortaControlView*, int x, int y) {
    vorta_.pitchPadTouchReleased(x, y);
}

// ---- MIDI ----

PageEngine* R5KeyboardViewController::host() const { return engineHost(); }

int R5KeyboardViewController::currentMidiCh() const { return engineMidiChannel(); }

void R5KeyboardViewController::sendMidiPacket(const uint8_t* bytes, size_t size) {
    // Every message is stamped with the current host time.
    sendEngineMidi(hostTimeNow(), bytes, size);
}

void R5KeyboardViewController::sendNote(bool on, int note) {
    // Note on is 0x90 plus channel with kVelocity; note off is 0x80 plus channel with velocity 0.
    // The note is masked to 7 bits.
    const uint8_t message[3] = {uint8_t((on ? 0x90 : 0x80) + currentMidiCh()), uint8_t(note & 0x7F),
                                uint8_t(on ? kVelocity : 0)};
    sendMidiPacket(message, 3);
}

void R5KeyboardViewController::midiPitchbend(int bend) {
    // Shifted into 0 to 16383: a bend of 0 gives 8192, which is sent as LSB 0 and MSB 64.
    const int v = std::clamp(bend, -8192, 8191) + 8192;
    const uint8_t message[3] = {uint8_t(0xE0 + currentMidiCh()), uint8_t(v & 0x7F), uint8_t(v >> 7)};
    sendMidiPacket(message, 3);
}

void R5KeyboardViewController::midiModulation(int value) {
    // Control change 1 carries the modulation value, clamped to 0 to 127.
    const uint8_t message[3] = {uint8_t(0xB0 + currentMidiCh()), 1, uint8_t(std::clamp(value, 0, 127))};
    sendMidiPacket(message, 3);
}

// The keyboard and the pad share one note path.
void R5KeyboardViewController::noteOn(KeyboardControlView*, int note) { sendNote(true, note); }
void R5KeyboardViewController::noteOff(KeyboardControlView*, int note) { sendNote(false, note); }
void R5KeyboardViewController::noteOn(R5Vorta*, int note) { sendNote(true, note); }
void R5KeyboardViewController::noteOff(R5Vorta*, int note) { sendNote(false, note); }

}  // namespace vx
