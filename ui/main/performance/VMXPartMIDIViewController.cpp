/*
 * Builds one part's MIDI row: two sliders, two travelers, two buttons and a sustain toggle. They
 * are created in viewDidLoad at their columns of the idiom's PartMidiRowLayout, and each layout
 * pass places them by scaling those columns to the row's width and putting them on the part-strip
 * row bands. While shown, the row refreshes its columns from part-parameter and performance
 * notifications and marks note-on and note-off events on the key zone traveler. It subscribes in
 * viewWillAppear but first refreshes in viewDidAppear.
 */
#include "ui/main/performance/VMXPartMIDIViewController.h"

#include <cmath>

#include "app/host/HostNotifications.h"
#include "engine/host/ParamIds.h"
#include "ui/kit/VMXKnobValueFormatter.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/kit/VMXTraveler.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/kit/VMXValueSlider.h"
#include "ui/main/performance/PartMidiRowLayout.h"
#include "ui/shared/LayoutIdiom.h"
#include "ui/shared/PartControls.h"
#include "ui/shared/PartParameterTexts.h"

namespace vx {

// The idiom is read once here, so a row keeps one layout for its whole life.
VMXPartMIDIViewController::VMXPartMIDIViewController() : tablet_(isTabletIdiom()) {}

VMXPartMIDIViewController::~VMXPartMIDIViewController() { observers_.clear(); }

void VMXPartMIDIViewController::viewDidLoad() {
    const PartMidiRowLayout& layout = PartMidiRowLayout::forIdiom(tablet_);
    // Zero-height frames fix only the x and width; heights come from the layout pass.
    const auto at = [](const PartMidiRowLayout::Column& c) { return CGRectMake(c.x, 0, c.width, 0); };
    view()->setBackgroundColor(UIColor::colorWithWhite(1, 0.2));

    // One loop builds both sliders; the slot address picks each one's column and parameter id.
    for (auto* slot : {&transposeSlider_, &detuneSlider_}) {
        const bool transpose = slot == &transposeSlider_;
        *slot = makePartSlider(at(transpose ? layout.transpose : layout.detune),
                               transpose ? PartParamId::Transpose : PartParamId::Detune, tablet_);
        (*slot)->addTarget(
            this, [this](UIControl* s) { sliderValueChanged(s); }, UIControlEventValueChanged);
    }
    keyzoneTraveler_ = makePartTraveler(at(layout.keyZone), PartParamId::KeyZoneLow, tablet_);
    // Only the key zone traveler gets the KeyKnobValueFormatter.
    keyzoneTraveler_->setFormatter(std::make_shared<KeyKnobValueFormatter>());
    velocityTraveler_ = makePartTraveler(at(layout.velocityZone), PartParamId::VelocityZoneLow, tablet_);
    for (VMXTraveler* traveler : {keyzoneTraveler_.get(), velocityTraveler_.get()})
        traveler->addTarget(
            this, [this](UIControl* t) { travelerValueChanged(t); }, UIControlEventValueChanged);

    // Both buttons carry the PartParamId::Mode tag and share the buttonPushed action.
    for (auto* slot : {&voiceModeButton_, &keyPriorityButton_}) {
        const PartMidiRowLayout::Column& c =
            slot == &voiceModeButton_ ? layout.voiceMode : layout.keyPriority;
        *slot = std::make_shared<UIButton>(CGRectMake(c.x, 0, c.width, PartStripLayout::kButtonHeight));
        // Titles shrink to as little as 60% to fit narrow columns.
        VMXUIFactory::decorateButton(slot->get(), 12);
        (*slot)->titleLabel()->setAdjustsFontSizeToFitWidth(true);
        (*slot)->titleLabel()->setMinimumScaleFactor(0.6);
        (*slot)->setTag(PartParamId::Mode);
        (*slot)->addTarget(
            this, [this](UIControl* b) { buttonPushed(b); }, UIControlEventTouchUpInside);
    }
    sustainButton_ = makeSustainToggle();
    sustainButton_->addTarget(
        this, [this](UIControl* t) { toggleValueChanged(t); }, UIControlEventValueChanged);

    // Controls are added through shared_from_this, so each must already be owned by a shared
    // pointer, which the members above are.
    for (UIView* v : std::initializer_list<UIView*>{
             keyzoneTraveler_.get(), velocityTraveler_.get(), detuneSlider_.get(), transposeSlider_.get(),
             sustainButton_.get(), voiceModeButton_.get(), keyPriorityButton_.get()})
        view()->addSubview(v->shared_from_this());
}

void VMXPartMIDIViewController::viewWillLayoutSubviews() {
    // A layout pass before viewDidLoad has nothing to place.
    if (!sustainButton_) return;
    const PartMidiRowLayout& layout = PartMidiRowLayout::forIdiom(tablet_);
    const CGRect b = view()->bounds();
    // Example: a phone row 834 pt wide gives 834 / 667 = 1.25, so a column at x 302 and width 70
    // lands at x 378 and width 88 after rounding. A width of 0 keeps the scale at 1.
    const double sx = layout.horizontalScale(b.size.width);
    const PartStripLayout::Rows rows = PartStripLayout::rowsFor(b.size.height, false);
    const auto frameOf = [&](const PartMidiRowLayout::Column& c, double y, double height) {
        return CGRectMake(b.origin.x + std::round(c.x * sx), b.origin.y + y, std::round(c.width * sx),
                          height);
    };
    placePartTraveler(keyzoneTraveler_.get(), frameOf(layout.keyZone, rows.values, rows.valueHeight),
                      rows.compact);
    placePartTraveler(velocityTraveler_.get(), frameOf(layout.velocityZone, rows.values, rows.valueHeight),
                      rows.compact);
    placePartSlider(detuneSlider_.get(), frameOf(layout.detune, rows.values, rows.valueHeight), rows.compact);
    placePartSlider(transposeSlider_.get(), frameOf(layout.transpose, rows.values, rows.valueHeight),
                    rows.compact);
    voiceModeButton_->setFrame(frameOf(layout.voiceMode, rows.buttons, rows.buttonHeight));
    keyPriorityButton_->setFrame(frameOf(layout.keyPriority, rows.buttons, rows.buttonHeight));
    // The sustain toggle keeps its fixed square size and is centred in its scaled column rather
    // than stretched.
    const double side = PartStripLayout::kSustainSide;
    const CGRect sustainColumn = frameOf(layout.sustain, rows.sustain, side);
    sustainButton_->setFrame(
        CGRectMake(std::round(CGRectGetMidX(sustainColumn) - side / 2), sustainColumn.origin.y, side, side));
}

void VMXPartMIDIViewController::viewWillAppear(bool) {
    auto& center = NotificationCenter::defaultCenter();
    observers_.clear();
    // Part parameter changes redraw without animation, while performance changes redraw with it.
    observers_.push_back(
        center.addObserver(VMXPartParameterDidChange, nullptr, [this](const Notification&) { updateUI(); }));
    observers_.push_back(center.addObserver(VMXHostEventPerformanceDidChange, nullptr,
                                            [this](const Notification& n) { performanceDidChange(n); }));
    observers_.push_back(center.addObserver(VMXHostEventMIDI, nullptr,
                                            [this](const Notification& n) { midiEventDidReached(n); }));
}

// Refreshes once shown, animated, since the observers added in viewWillAppear only catch later
// changes.
void VMXPartMIDIViewController::viewDidAppear(bool) { updateUIAnimated(true); }

// The row stops following the engine once it is off screen.
void VMXPartMIDIViewController::viewDidDisappear(bool) { observers_.clear(); }

// Sustain on: the pedal holds the part's notes (switch 0), as on the part strip.
void VMXPartMIDIViewController::updateUIAnimated(bool animated) {
    updateMidiColumnsAnimated(animated, false);
}

void VMXPartMIDIViewController::performanceDidChange(const Notification&) { updateUIAnimated(true); }

void VMXPartMIDIViewController::midiEventDidReached(const Notification& notification) {
    if (!keyzoneTraveler_) return;
    // A missing type counts as a control change, which leaves the traveler alone.
    const int type = notification.userInfo.getInt(VMXHostEventMIDIType, kHostMidiControlChange);
    const int note = notification.userInfo.getInt(VMXHostEventMIDIData1);
    // Note-on adds the note as an input on the key zone and note-off removes it; other event types
    // are ignored.
    if (type == kHostMidiNoteOn)
        keyzoneTraveler_->addInput(note);
    else if (type == kHostMidiNoteOff)
        keyzoneTraveler_->removeInput(note);
}

// Always asks voiceModeName for the long form, whatever the idiom.
std::string VMXPartMIDIViewController::voiceModeString(int voiceMode) {
    return voiceModeName(voiceMode, false);
}

}  // namespace vx
