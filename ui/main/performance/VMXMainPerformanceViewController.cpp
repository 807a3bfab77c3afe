/*
 * Builds a small performance page: a vector joystick and two rotary knobs, each with a caption,
 * all placed again on every layout pass. A knob move is written to every oscillator of every part,
 * and a joystick move goes out as two MIDI control changes. While the page is shown, a
 * performance-change notification pulls the joystick back to the engine's position. viewDidLoad
 * must run before layout, since the layout pass dereferences every control.
 */
#include "ui/main/performance/VMXMainPerformanceViewController.h"

#include <algorithm>

#include "app/host/HostNotifications.h"
#include "engine/host/ParamIds.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/shared/EngineAccess.h"

namespace vx {

namespace {

// These are the part and oscillator counts that a knob move walks, giving 8 × 4 = 32 parameter
// writes.
constexpr int kParts = 8, kOscillators = 4;
constexpr double kCorner = 6, kMargin = 16, kCaptionHeight = 16, kKnobSide = 64, kKnobGap = 40;
// The stick no larger than one and a half times its pictures.
constexpr double kStickSide = 300;

std::shared_ptr<UILabel> caption(const char* text) {
    return VMXUIFactory::generateFunctionLabelAt(CGRectMake(0, 0, 100, kCaptionHeight), text,
                                                 NSTextAlignmentCenter);
}

}  // namespace

VMXMainPerformanceViewController::VMXMainPerformanceViewController() = default;

// Drops the notification tokens and detaches the control actions, whose closures capture this.
VMXMainPerformanceViewController::~VMXMainPerformanceViewController() {
    observers_.clear();
    if (attackKnob_) attackKnob_->removeTarget(this, UIControlEventAllEvents);
    if (cutoffKnob_) cutoffKnob_->removeTarget(this, UIControlEventAllEvents);
    if (joystickView_) joystickView_->removeTarget(this, UIControlEventAllEvents);
}

void VMXMainPerformanceViewController::viewDidLoad() {
    UIView* root = view();
    root->setBackgroundColor(UIColor::colorWithWhite(1, 0.2));
    root->setClipsToBounds(true);
    root->layer()->setCornerRadius(kCorner);

    // The 200 × 200 frame is a placeholder; viewWillLayoutSubviews sizes the joystick.
    joystickView_ = std::make_shared<VMXJoyStick>(CGRectMake(0, 0, 200, 200));
    joystickView_->addTarget(
        this, [this](UIControl* c) { joyStickValueChanged(c); }, UIControlEventValueChanged);
    root->addSubview(joystickView_);

    // Each entry pairs the member to fill with the oscillator parameter id stored as the knob's
    // tag, which knobValueChanged reads back.
    const struct {
        std::shared_ptr<VMXRotaryKnob>* knob;
        int tag;
    } knobs[] = {{&attackKnob_, OscParamId::AmpTime1}, {&cutoffKnob_, OscParamId::FilterCutoff}};
    for (const auto& k : knobs) {
        auto knob = std::make_shared<VMXRotaryKnob>(CGRectMake(0, 0, 80, 80));
        VMXUIFactory::decorateVMXRotaryKnob(knob.get());
        knob->setTag(k.tag);
        knob->setMinValue(0);
        // kKnobResolution 100 gives values 0..99, which knobValueChanged sends unchanged to the
        // engine.
        knob->setKnobResolution(kKnobResolution);
        knob->addTarget(
            this, [this](UIControl* c) { knobValueChanged(c); }, UIControlEventValueChanged);
        root->addSubview(knob);
        *k.knob = knob;
    }
    attackCaption_ = caption("ATTACK");
    cutoffCaption_ = caption("CUTOFF");
    joystickCaption_ = caption("VECTOR");
    for (auto* label : {&attackCaption_, &cutoffCaption_, &joystickCaption_}) root->addSubview(*label);
}

// The joystick: the largest square at the right that leaves room for its caption; the two knobs side by
// side in the middle of the rest, each under its caption.
void VMXMainPerformanceViewController::viewWillLayoutSubviews() {
    // Example, bounds 600 × 250: side = min(250 − 32 − 16 − 4, 600 × 0.55 − 16, 300) = 198, stickX
    // = 386, stickY = 36 with its caption at y 16. The knob area 16..370 then gives knobSide 64,
    // left 109, knobY 103 and knob captions at y 77.
    const CGRect b = view()->bounds();
    // Clamped at 0, so a page too small for its margins gives an empty square rather than a
    // negative size.
    const double side = std::max(0.0, std::min({b.size.height - 2 * kMargin - kCaptionHeight - 4,
                                                b.size.width * 0.55 - kMargin, kStickSide}));
    const double stickX = CGRectGetMaxX(b) - kMargin - side;
    const double stickY = b.origin.y + (b.size.height - side - kCaptionHeight - 4) / 2 + kCaptionHeight + 4;
    joystickCaption_->setFrame(CGRectMake(stickX, stickY - kCaptionHeight - 4, side, kCaptionHeight));
    joystickView_->setFrame(CGRectMake(stickX, stickY, side, side));

    // The knobs keep the kit's size (their ring is drawn a little outside their frame).
    const double areaX = b.origin.x + kMargin, areaW = stickX - kMargin - areaX;
    const double knobSide = std::max(0.0, std::min(kKnobSide, areaW / 2 - kKnobGap));
    const double left = areaX + (areaW - 2 * knobSide - kKnobGap) / 2;
    const double knobY = stickY + (side - knobSide) / 2;
    const double captionY = knobY - kCaptionHeight - 10;
    attackKnob_->setFrame(CGRectMake(left, knobY, knobSide, knobSide));
    cutoffKnob_->setFrame(CGRectMake(left + knobSide + kKnobGap, knobY, knobSide, knobSide));
    // Each knob caption is one gap wider than its knob and centred on it, with half a gap on
    // either side.
    attackCaption_->setFrame(CGRectMake(left - kKnobGap / 2, captionY, knobSide + kKnobGap, kCaptionHeight));
    cutoffCaption_->setFrame(
        CGRectMake(left + knobSide + kKnobGap / 2, captionY, knobSide + kKnobGap, kCaptionHeight));
}

void VMXMainPerformanceViewController::viewWillAppear(bool) {
    // Cleared first, so repeated appearances keep just one observer.
    observers_.clear();
    observers_.push_back(NotificationCenter::defaultCenter().addObserver(
        VMXHostEventPerformanceDidChange, nullptr,
        [this](const Notification& n) { performanceParamModified(n); }));
    // Shows the engine's current joystick position each time the page appears.
    ResetJoyStickValue();
}

void VMXMainPerformanceViewController::viewDidDisappear(bool) { observers_.clear(); }

void VMXMainPerformanceViewController::knobValueChanged(UIControl* sender) {
    auto* knob = dynamic_cast<VMXRotaryKnob*>(sender);
    PageEngine* host = engineHost();
    // Senders other than a rotary knob are ignored, and so is every move when there is no engine.
    if (knob == nullptr || host == nullptr) return;
    const int value = knob->value(), param = knob->tag();
    for (int part = 0; part < kParts; ++part)
        for (int osc = 0; osc < kOscillators; ++osc) host->SetOscParam(part, osc, param, value);
}

void VMXMainPerformanceViewController::joyStickValueChanged(UIControl*) {
    PageEngine* host = engineHost();
    if (host == nullptr) return;
    // Controller numbers come from assignment slots 2 and 3, so whichever controllers the engine
    // has assigned there carry the vector mix.
    const int cx = host->GetControllerAssign(kJoystickXSlot);
    const int cy = host->GetControllerAssign(kJoystickYSlot);
    // 0xB0 is the control-change status; the channel fills the low nibble.
    const uint8_t status = uint8_t(0xB0 | engineMidiChannel());
    // Controller and value are masked to seven bits as MIDI data bytes require; x 100 on
    // controller 16, channel 0, sends B0 10 64 in hex.
    sendMidi({status, uint8_t(cx & 0x7F), uint8_t(joystickView_->xValue() & 0x7F)});
    sendMidi({status, uint8_t(cy & 0x7F), uint8_t(joystickView_->yValue() & 0x7F)});
}

void VMXMainPerformanceViewController::ResetJoyStickValue() {
    PageEngine* host = engineHost();
    if (host == nullptr || !joystickView_) return;
    // Engine joystick position 1 feeds X and position 0 feeds Y.
    joystickView_->setXValue(host->GetJoystickPosition(1));
    joystickView_->setYValue(host->GetJoystickPosition(0));
}

void VMXMainPerformanceViewController::performanceParamModified(const Notification&) { ResetJoyStickValue(); }

void VMXMainPerformanceViewController::sendMidi(const std::vector<uint8_t>& message) {
    sendEngineMidi(0, message);
}

}  // namespace vx
