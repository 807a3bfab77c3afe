/*
 * Runs one part's strip, which has two column sets: the mixer set (level, delay, FX bus, scale,
 * root key) and the MIDI set (key and velocity zones, detune, transpose, sustain, voice mode,
 * priority). The program, power, mute, solo and EDIT controls belong to both. viewDidLoad builds
 * every control once, viewWillLayoutSubviews places them by PartStripLayout, and updateVisiblity
 * shows the set that mode_ selects. Engine values are read in updateUIAnimated and updateVisiblity
 * and written back by the action and menu handlers. Notifications observed between viewWillAppear
 * and viewDidDisappear trigger refreshes. In MIDI mode the held notes are tracked in noteArray_ to
 * feed the two zone travelers.
 */
#include "ui/shared/VMXPartParameterViewController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "app/host/HostNotifications.h"
#include "engine/host/ParamIds.h"
#include "ui/kit/FactoryText.h"
#include "ui/kit/PickerDatasource.h"
#include "ui/kit/VMXKnobValueFormatter.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/kit/VMXTraveler.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/kit/VMXValueSlider.h"
#include "ui/shared/EngineAccess.h"
#include "ui/shared/LayoutIdiom.h"
#include "ui/shared/MixerToggleImages.h"
#include "ui/shared/NavigationRequests.h"
#include "ui/shared/PartControls.h"
#include "ui/shared/PartParameterTexts.h"
#include "ui/shared/PartStripLayout.h"
#include "ui/shared/PopoverMenus.h"

namespace vx {

namespace {

// Program button title when the part has no program (-1) or its name cannot be read.
constexpr const char* kNoProgramTitle = "------";
// "A:50/B:50" needs more of a low strip's bus column than a number does.
constexpr double kBusTextShare = 0.6;

// The program name as the engine stores it, without its padding.
std::string trimmedProgramName(const char* name, size_t length) {
    // strnlen bounds the read to the buffer, then trailing spaces are dropped: "Pad     " becomes
    // "Pad", and a name of spaces only becomes empty.
    std::string out(name, strnlen(name, length));
    while (!out.empty() && std::isspace(static_cast<unsigned char>(out.back()))) out.pop_back();
    return out;
}

// Captions may shrink to 60 % to fit narrow columns; tablets get the normal font, phones the
// smaller one.
std::shared_ptr<UILabel> makeCaption(const std::string& text, bool tablet) {
    auto label = std::make_shared<UILabel>(CGRectMake(0, 0, 80, PartStripLayout::kCaptionHeight));
    label->setText(text);
    label->setFont(tablet ? VMXUIFactory::parameterLabelFontNormal()
                          : VMXUIFactory::parameterLabelFontSmaller());
    label->setTextColor(VMXUIFactory::parameterLabelColor());
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.6);
    return label;
}

void shrinkTitleToFit(UIButton* button) {
    button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    button->titleLabel()->setMinimumScaleFactor(0.6);
}

}  // namespace

// Also read again in viewDidLoad before anything is built.
VMXPartParameterViewController::VMXPartParameterViewController() : tablet_(isTabletIdiom()) {}

VMXPartParameterViewController::~VMXPartParameterViewController() {
    // The observers' handlers and the long-press target both capture this, so both are dropped
    // before the controller goes.
    observers_.clear();
    if (longPress_) longPress_->removeTarget(this);
}

CGSize VMXPartParameterViewController::valueMenuSize() {
    // Size of the scale and root-key popovers: 170 wide, 500 tall on a tablet and 560 otherwise.
    return CGSizeMake(170, isTabletIdiom() ? 500 : 560);
}

void VMXPartParameterViewController::setMode(int mode) {
    // 0 selects the mixer and any other value the MIDI set, so setMode(3) behaves like setMode(1).
    const PartParameterRowMode next = mode == 0 ? PartParameterRowModeMixer : PartParameterRowModeMidi;
    if (next == mode_) return;
    mode_ = next;
    updateVisiblity();
}

void VMXPartParameterViewController::setShowsCaptions(bool shows) {
    if (shows == showsCaptions_) return;
    showsCaptions_ = shows;
    // Before the view loads, viewDidLoad's own updateVisiblity picks up the flag.
    if (isViewLoaded()) {
        updateVisiblity();
        view()->setNeedsLayout();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Building

void VMXPartParameterViewController::viewDidLoad() {
    tablet_ = isTabletIdiom();
    view()->setBackgroundColor(VMXUIFactory::paneBackgroundColor());
    // Notes held before the view was built must not count as held.
    noteArray_.clear();
    buildControls();
    updateVisiblity();
}

void VMXPartParameterViewController::buildControls() {
    const PartStripLayout& layout = PartStripLayout::forIdiom(tablet_);
    UIView* root = view();
    // Unscaled frames from the layout's columns; placeControls replaces them with scaled ones.
    const auto at = [](const PartStripLayout::Column& c, double height) {
        return CGRectMake(c.x, 0, c.width, height);
    };

    // Captions of the two column sets.
    for (const char* text : {"Level", "Delay", "FX Bus", "Scale", "Root Key"})
        mixerLabels_.push_back(makeCaption(text, tablet_));
    // The second caption is left empty and filled by idiom just below; "Sus" is centred, which
    // lets placeCaption widen it.
    for (const char* text : {"Key Zone", "", "Detune", "Transpose", "Sus", "Voice Mode", "Priority"})
        midiLabels_.push_back(makeCaption(text, tablet_));
    // Non-owning: the label stays owned by midiLabels_.
    velocityZoneLabel_ = midiLabels_[1].get();
    velocityZoneLabel_->setText(tablet_ ? "Velocity Zone" : "Vel Zone");
    midiLabels_[4]->setTextAlignment(NSTextAlignmentCenter);

    // Program, power, mute, solo and EDIT, in both column sets.
    patchNameButton_ = std::make_shared<UIButton>(at(layout.patchName, PartStripLayout::kButtonHeight));
    VMXUIFactory::decorateButton(patchNameButton_.get(), 16);
    patchNameButton_->setTitle("", UIControlStateNormal);
    patchNameButton_->setContentHorizontalAlignment(UIControlContentHorizontalAlignmentLeft);
    patchNameButton_->setContentEdgeInsets(UIEdgeInsetsMake(0, 8, 0, 4));
    shrinkTitleToFit(patchNameButton_.get());
    patchNameButton_->addTarget(
        this, [this](UIControl* c) { patchButtonPushed(c); }, UIControlEventTouchUpInside);
    // A long press on the program button opens the REMOVE menu.
    longPress_ = std::make_shared<UILongPressGestureRecognizer>();
    longPress_->addTarget(this, [this](UIGestureRecognizer* g) { longPress(g); });
    patchNameButton_->addGestureRecognizer(longPress_);

    // Registered before the switches below look their "-on" and "-off" images up by name.
    registerMixerToggleImages();
    // Each switch calls its member-function action on every value change.
    const auto makeSwitch = [&](const PartStripLayout::Column& c, const char* image,
                                void (VMXPartParameterViewController::*action)(UIControl*)) {
        auto toggle = std::make_shared<VMXToggleButton>(at(c, PartStripLayout::kButtonHeight));
        toggle->setOnImage(UIImage::imageNamed(std::string(image) + "-on"));
        toggle->setOffImage(UIImage::imageNamed(std::string(image) + "-off"));
        toggle->addTarget(
            this, [this, action](UIControl* sender) { (this->*action)(sender); }, UIControlEventValueChanged);
        return toggle;
    };
    activationButton_ =
        makeSwitch(layout.power, "mix-power", &VMXPartParameterViewController::activityButtonPushed);
    makeAccessible(activationButton_.get(), "power");
    muteButton_ = makeSwitch(layout.mute, "mix-mute", &VMXPartParameterViewController::muteButtonPushed);
    makeAccessible(muteButton_.get(), "mute");
    soloButton_ = makeSwitch(layout.solo, "mix-solo", &VMXPartParameterViewController::soloButtonPushed);
    makeAccessible(soloButton_.get(), "solo");

    partEditButton_ = std::make_shared<UIButton>(at(layout.edit, PartStripLayout::kButtonHeight));
    VMXUIFactory::decorateTextButton(partEditButton_.get(), 12, false);
    partEditButton_->setTitle("EDIT", UIControlStateNormal);
    partEditButton_->addTarget(
        this, [this](UIControl* c) { partEditButtonPushed(c); }, UIControlEventTouchUpInside);

    // Sliders and zones, each on its parameter's range from the engine's table.
    const auto makeSlider = [&](const PartStripLayout::Column& c, int parameter) {
        // Later reads use each slider's tag() as its part parameter id.
        auto slider = makePartSlider(at(c, 0), parameter, tablet_);
        slider->addTarget(
            this, [this](UIControl* s) { sliderValueChanged(s); }, UIControlEventValueChanged);
        return slider;
    };
    levelSlider_ = makeSlider(layout.level, PartParamId::Level);
    busSlider_ = makeSlider(layout.bus, PartParamId::Bus);
    delaySlider_ = makeSlider(layout.delay, PartParamId::Delay);
    transposeSlider_ = makeSlider(layout.transpose, PartParamId::Transpose);
    detuneSlider_ = makeSlider(layout.detune, PartParamId::Detune);
    busSlider_->set_formatter(std::make_shared<VMXFxBusValueFormatter>());
    delaySlider_->set_formatter(std::make_shared<VMXMillisecValueFormatter>());
    // The traveler is built from its lower parameter; updateVisiblity reads tag() as the lower
    // value and tag() + 1 as the upper.
    const auto makeTraveler = [&](const PartStripLayout::Column& c, int lowerParameter) {
        auto traveler = makePartTraveler(at(c, 0), lowerParameter, tablet_);
        traveler->addTarget(
            this, [this](UIControl* t) { travelerValueChanged(t); }, UIControlEventValueChanged);
        return traveler;
    };
    keyzoneTraveler_ = makeTraveler(layout.keyZone, PartParamId::KeyZoneLow);
    keyzoneTraveler_->setFormatter(std::make_shared<KeyKnobValueFormatter>());
    velocityTraveler_ = makeTraveler(layout.velocityZone, PartParamId::VelocityZoneLow);

    // Menus of the mixer columns.
    const auto makeMenuButton = [&](const PartStripLayout::Column& c,
                                    void (VMXPartParameterViewController::*action)(UIControl*)) {
        auto button = std::make_shared<UIButton>(at(c, PartStripLayout::kButtonHeight));
        VMXUIFactory::decorateButton(button.get(), 12);
        shrinkTitleToFit(button.get());
        button->addTarget(
            this, [this, action](UIControl* sender) { (this->*action)(sender); },
            UIControlEventTouchUpInside);
        return button;
    };
    scaleButton_ = makeMenuButton(layout.scale, &VMXPartParameterViewController::scaleButtonPushed);
    keyButton_ = makeMenuButton(layout.rootKey, &VMXPartParameterViewController::keyButtonPushed);

    // Voice mode and key priority step through their choices.
    const auto makeModeButton = [&](const PartStripLayout::Column& c) {
        auto button = std::make_shared<UIButton>(at(c, PartStripLayout::kButtonHeight));
        VMXUIFactory::decorateTextButton(button.get(), 12, true);
        shrinkTitleToFit(button.get());
        // Both stepping buttons carry the Mode parameter's id as their tag for buttonPushed.
        button->setTag(PartParamId::Mode);
        button->addTarget(
            this, [this](UIControl* sender) { buttonPushed(sender); }, UIControlEventTouchUpInside);
        return button;
    };
    voiceModeButton_ = makeModeButton(layout.voiceMode);
    keyPriorityButton_ = makeModeButton(layout.keyPriority);

    sustainButton_ = makeSustainToggle();
    sustainButton_->addTarget(
        this, [this](UIControl* t) { toggleValueChanged(t); }, UIControlEventValueChanged);

    // The views are held through raw pointers here, so shared_from_this gives the root shared
    // ownership of each.
    for (UIView* v : std::initializer_list<UIView*>{
             patchNameButton_.get(), activationButton_.get(), muteButton_.get(), soloButton_.get(),
             partEditButton_.get(), levelSlider_.get(), delaySlider_.get(), busSlider_.get(),
             scaleButton_.get(), keyButton_.get(), keyzoneTraveler_.get(), velocityTraveler_.get(),
             detuneSlider_.get(), transposeSlider_.get(), sustainButton_.get(), voiceModeButton_.get(),
             keyPriorityButton_.get()})
        root->addSubview(v->shared_from_this());
    for (auto& label : mixerLabels_) root->addSubview(label);
    for (auto& label : midiLabels_) root->addSubview(label);
}

void VMXPartParameterViewController::viewWillLayoutSubviews() {
    // The frames must be final before the insets below are derived from the new bounds.
    placeControls();
    // The toggles' images stay 13 x 13 pt in the middle of their buttons.
    for (VMXToggleButton* toggle : {activationButton_.get(), muteButton_.get(), soloButton_.get()}) {
        if (!toggle) continue;
        const CGSize s = toggle->bounds().size;
        // Example: a 44 x 30 button gives v = 15 - 6.5 = 8.5 and h = 22 - 6.5 = 15.5.
        const double v = s.height / 2 - kMixerToggleImageSide / 2,
                     h = s.width / 2 - kMixerToggleImageSide / 2;
        toggle->setImageEdgeInsets(UIEdgeInsetsMake(v, h, v, h));
    }
}

void VMXPartParameterViewController::placeControls() {
    // Nothing to place until buildControls has run.
    if (!patchNameButton_) return;
    const PartStripLayout& layout = PartStripLayout::forIdiom(tablet_);
    const CGRect b = view()->bounds();
    const PartStripLayout::Rows rows = PartStripLayout::rowsFor(b.size.height, showsCaptions_);
    // sx scales the layout's columns to the view's width; frameOf rounds x and width to whole
    // points, so column x = 100 with sx = 1.2 lands at 120.
    const double sx = layout.horizontalScale(b.size.width);
    const auto frameOf = [&](const PartStripLayout::Column& c, double y, double height) {
        return CGRectMake(b.origin.x + std::round(c.x * sx), b.origin.y + y, std::round(c.width * sx),
                          height);
    };
    const auto button = [&](UIView* v, const PartStripLayout::Column& c) {
        v->setFrame(frameOf(c, rows.buttons, rows.buttonHeight));
    };
    const auto slider = [&](VMXValueSlider* v, const PartStripLayout::Column& c,
                            double textShare = kCompactTextShare) {
        placePartSlider(v, frameOf(c, rows.values, rows.valueHeight), rows.compact, textShare);
    };
    const auto traveler = [&](VMXTraveler* v, const PartStripLayout::Column& c) {
        placePartTraveler(v, frameOf(c, rows.values, rows.valueHeight), rows.compact);
    };
    button(patchNameButton_.get(), layout.patchName);
    button(activationButton_.get(), layout.power);
    button(muteButton_.get(), layout.mute);
    button(soloButton_.get(), layout.solo);
    button(partEditButton_.get(), layout.edit);
    slider(levelSlider_.get(), layout.level);
    slider(delaySlider_.get(), layout.delay);
    // The bus slider gets a wider text share than the others.
    slider(busSlider_.get(), layout.bus, kBusTextShare);
    button(scaleButton_.get(), layout.scale);
    button(keyButton_.get(), layout.rootKey);
    traveler(keyzoneTraveler_.get(), layout.keyZone);
    traveler(velocityTraveler_.get(), layout.velocityZone);
    slider(detuneSlider_.get(), layout.detune);
    slider(transposeSlider_.get(), layout.transpose);
    button(voiceModeButton_.get(), layout.voiceMode);
    button(keyPriorityButton_.get(), layout.keyPriority);
    // The sustain toggle keeps its size in the middle of its column.
    const double side = PartStripLayout::kSustainSide;
    const CGRect sustainColumn = frameOf(layout.sustain, rows.sustain, side);
    // A square of kSustainSide, centred horizontally in its column and placed at the sustain row's
    // top.
    sustainButton_->setFrame(
        CGRectMake(std::round(CGRectGetMidX(sustainColumn) - side / 2), sustainColumn.origin.y, side, side));

    // Same order as the captions were created, so caption i is paired with column i.
    const PartStripLayout::Column mixerColumns[] = {layout.level, layout.delay, layout.bus, layout.scale,
                                                    layout.rootKey};
    const PartStripLayout::Column midiColumns[] = {layout.keyZone,    layout.velocityZone, layout.detune,
                                                   layout.transpose,  layout.sustain,      layout.voiceMode,
                                                   layout.keyPriority};
    const auto placeCaption = [&](UILabel* label, const PartStripLayout::Column& c) {
        CGRect f = frameOf(c, rows.captions, PartStripLayout::kCaptionHeight);
        // A negative inset widens a narrow centred caption evenly: width 30 against a
        // kNarrowCaptionWidth of 50 gives an inset of -10 per side, so the caption becomes 50 wide
        // around the same centre.
        if (label->textAlignment() == NSTextAlignmentCenter &&
            f.size.width < PartStripLayout::kNarrowCaptionWidth)
            f = CGRectInset(f, (f.size.width - PartStripLayout::kNarrowCaptionWidth) / 2,
                            0);  // may stick out
        label->setFrame(f);
    };
    for (size_t i = 0; i < mixerLabels_.size(); ++i) placeCaption(mixerLabels_[i].get(), mixerColumns[i]);
    for (size_t i = 0; i < midiLabels_.size(); ++i) placeCaption(midiLabels_[i].get(), midiColumns[i]);
}

// ---------------------------------------------------------------------------------------------------------
// Appearance

void VMXPartParameterViewController::viewWillAppear(bool) {
    auto& center = NotificationCenter::defaultCenter();
    // Cleared first so a repeated appearance does not register every observer twice.
    observers_.clear();
    observers_.push_back(center.addObserver(VMXHostEventPatchDidChange, nullptr,
                                            [this](const Notification& n) { patchParameterChanged(n); }));
    observers_.push_back(
        center.addObserver(VMXPartParameterDidChange, nullptr,
                           [this](const Notification& n) { performanceParameterChanged(n); }));
    observers_.push_back(
        center.addObserver(VMXHostEventPerformanceDidChange, nullptr,
                           [this](const Notification& n) { performanceParameterChanged(n); }));
    observers_.push_back(center.addObserver(VMXHostEventPartMuteStatusDidChange, nullptr,
                                            [this](const Notification&) { updateSoloMute(); }));
    observers_.push_back(center.addObserver(VMXHostEventMIDI, nullptr,
                                            [this](const Notification& n) { midiEventDidReached(n); }));
    // Reapplies visibility and replays the slider and zone animations on each appearance.
    updateVisiblity();
}

void VMXPartParameterViewController::viewDidAppear(bool) { updateUIAnimated(true); }

void VMXPartParameterViewController::viewDidDisappear(bool) { observers_.clear(); }

// ---------------------------------------------------------------------------------------------------------
// Reading the engine

void VMXPartParameterViewController::updateUIAnimated(bool animated) {
    PageEngine* host = engineHost();
    // Needs both an engine and the built controls.
    if (host == nullptr || !patchNameButton_) return;
    const int part = partIndex();
    const auto get = [&](int index) { return host->GetPartParam(part, index); };

    std::string title = kNoProgramTitle;
    // Program -1 means no program: EDIT is disabled and the title stays "------"; a failed name
    // read keeps "------" but leaves EDIT enabled.
    if (get(PartParamId::Program) == -1) {
        partEditButton_->setEnabled(false);
    } else {
        partEditButton_->setEnabled(true);
        char name[16] = {};
        if (host->GetPartProgramName(part, name)) title = trimmedProgramName(name, sizeof name);
    }
    patchNameButton_->setTitle(title, UIControlStateNormal);

    // Each mixer slider reads the parameter named by its tag.
    for (VMXValueSlider* slider : {levelSlider_.get(), delaySlider_.get(), busSlider_.get()})
        slider->setValue(get(slider->tag()), animated);
    scaleButton_->setTitle(scaleString(get(PartParamId::Scale)), UIControlStateNormal);
    keyButton_->setTitle(rootKeyString(get(PartParamId::RootKey)), UIControlStateNormal);
    activationButton_->setIsOn(get(PartParamId::Active) != 0, false);
    updateSoloMute();

    updateMidiColumnsAnimated(animated, !tablet_);
}

void VMXPartParameterViewController::updateVisiblity() {
    if (!patchNameButton_) return;
    // Any mode other than the mixer counts as MIDI.
    const bool midi = mode_ != PartParameterRowModeMixer;
    for (UIView* v : std::initializer_list<UIView*>{keyButton_.get(), scaleButton_.get(), delaySlider_.get(),
                                                    busSlider_.get(), levelSlider_.get()})
        v->setHidden(midi);
    for (UIView* v : std::initializer_list<UIView*>{
             sustainButton_.get(), keyPriorityButton_.get(), voiceModeButton_.get(), velocityTraveler_.get(),
             keyzoneTraveler_.get(), detuneSlider_.get(), transposeSlider_.get()})
        v->setHidden(!midi);
    // A set's captions show only while that set is shown and showsCaptions_ is on.
    for (auto& label : mixerLabels_) label->setHidden(midi || !showsCaptions_);
    for (auto& label : midiLabels_) label->setHidden(!midi || !showsCaptions_);

    PageEngine* host = engineHost();
    if (host == nullptr) return;
    const auto get = [&](int index) { return host->GetPartParam(partIndex(), index); };
    // Each control first jumps, without animation, to a start point (0, or the middle of a zone),
    // then animates to the engine's value. With a resolution of 128, for example, both ends start
    // at 64 and then move out to the low (tag) and high (tag + 1) parameters.
    if (midi) {
        // The sliders rise from 0 and the zones open from their middles.
        for (VMXValueSlider* slider : {transposeSlider_.get(), detuneSlider_.get()}) {
            slider->setValue(0, false);
            slider->setValue(get(slider->tag()), true);
        }
        for (VMXTraveler* traveler : {keyzoneTraveler_.get(), velocityTraveler_.get()}) {
            const int middle = traveler->resolution() / 2;
            traveler->setLowerValue(middle, false);
            traveler->setUpperValue(middle, false);
            traveler->setLowerValue(get(traveler->tag()), true);
            traveler->setUpperValue(get(traveler->tag() + 1), true);
        }
    } else {
        for (VMXValueSlider* slider : {levelSlider_.get(), delaySlider_.get(), busSlider_.get()}) {
            slider->setValue(0, false);
            slider->setValue(get(slider->tag()), true);
        }
    }
}

void VMXPartParameterViewController::updateSoloMute() {
    PageEngine* host = engineHost();
    if (host == nullptr || !muteButton_) return;
    // One bit per part in the engine's masks: part 3 is bit 8.
    const int bit = 1 << partIndex();
    muteButton_->setIsOn((host->GetMuteMask() & bit) != 0);
    soloButton_->setIsOn((host->GetSoloMask() & bit) != 0);
}

// ---------------------------------------------------------------------------------------------------------
// Writing the engine

void VMXPartParameterViewController::activityButtonPushed(UIControl* sender) {
    // Writes 1 or 0 from the toggle's new state.
    setPartParameter(PartParamId::Active, static_cast<VMXToggleButton*>(sender)->isOn() ? 1 : 0);
}

void VMXPartParameterViewController::muteButtonPushed(UIControl*) {
    // XOR flips only this part's bit in the current mask, whatever the toggle shows, and leaves
    // the other parts alone.
    if (PageEngine* host = engineHost()) host->SetMuteMask(host->GetMuteMask() ^ (1 << partIndex()));
}

void VMXPartParameterViewController::soloButtonPushed(UIControl*) {
    if (PageEngine* host = engineHost()) host->SetSoloMask(host->GetSoloMask() ^ (1 << partIndex()));
}

void VMXPartParameterViewController::patchButtonPushed(UIControl*) {
    requestBrowser(BrowserTypePatch, partIndex());
}

void VMXPartParameterViewController::partEditButtonPushed(UIControl*) {
    PageEngine* host = engineHost();
    // EDIT acts only for a part in use, and only when a delegate is set.
    if (host == nullptr || !host->IsPartUsed(partIndex())) return;
    if (delegate_) delegate_->vmxPartParameterViewController(this, partIndex());
}

// ---------------------------------------------------------------------------------------------------------
// Menus

std::shared_ptr<VMXTableViewController> VMXPartParameterViewController::makeValueMenu(
    int tag, const char* title, int count, std::string (*name)(int), int current) {
    Array rows;
    // Rows carry the values 0 .. count - 1, each labelled by name(value); the tag tells
    // vmxTableViewControllerValueSelected which menu answered.
    for (int value = 0; value < count; ++value) rows.push_back(pickerItem(name(value), value));
    auto menu = std::make_shared<VMXTableViewController>(Array{pickerSection(title, std::move(rows))}, tag);
    menu->setValue(current);
    menu->setDelegate(this);
    return menu;
}

void VMXPartParameterViewController::keyButtonPushed(UIControl*) {
    PageEngine* host = engineHost();
    if (host == nullptr) return;
    auto menu = makeValueMenu(kRootKeyMenuTag, "ROOT NOTES", kRootKeyCount, rootKeyName,
                              host->GetPartParam(partIndex(), PartParamId::RootKey));
    presentPopoverMenu(this, menu, keyButton_.get(), valueMenuSize(), this);
}

void VMXPartParameterViewController::scaleButtonPushed(UIControl*) {
    PageEngine* host = engineHost();
    if (host == nullptr) return;
    auto menu = makeValueMenu(kScaleMenuTag, "SCALES", kScaleCount, scaleName,
                              host->GetPartParam(partIndex(), PartParamId::Scale));
    presentPopoverMenu(this, menu, scaleButton_.get(), valueMenuSize(), this);
}

void VMXPartParameterViewController::longPress(UIGestureRecognizer* recognizer) {
    // Only the press's start opens the menu, so one press opens it once.
    if (recognizer->state() != UIGestureRecognizerStateBegan) return;
    auto menu = std::make_shared<VMXTableViewController>(Array{pickerSection("", {pickerItem("REMOVE", 0)})},
                                                         kRemoveMenuTag);
    menu->setHasHeaderView(false);
    // -1 matches no row; REMOVE's value is 0.
    menu->setValue(-1);
    menu->setDelegate(this);
    presentPopoverMenu(this, menu, patchNameButton_.get(), kRemoveMenuSize, this);
}

// The menu's tag decides which parameter its value is written to.
void VMXPartParameterViewController::vmxTableViewControllerValueSelected(VMXTableViewController* menu) {
    switch (menu->tag()) {
        case kRootKeyMenuTag:
            setPartParameter(PartParamId::RootKey, menu->value());
            break;
        case kScaleMenuTag:
            setPartParameter(PartParamId::Scale, menu->value());
            break;
        case kRemoveMenuTag:
            menu->dismissViewControllerAnimated(true, nullptr);
            setPartParameter(PartParamId::Active, 0);
            // Removal switches the part off and clears its bank and program, then refreshes the
            // strip directly.
            setPartParameter(PartParamId::Bank, 0);
            setPartParameter(PartParamId::Program, -1);
            // The engine does not report a part left without a program; when the part was off already
            // nothing at all is reported, so the strip shows the change itself.
            updateUI();
            break;
        default:
            break;
    }
}

UIModalPresentationStyle VMXPartParameterViewController::adaptivePresentationStyleForPresentationController(
    UIPresentationController*) {
    // Returning None keeps the menus as popovers on compact widths instead of adapting to
    // full-screen presentation.
    return UIModalPresentationNone;
}

// ---------------------------------------------------------------------------------------------------------
// Notifications

void VMXPartParameterViewController::patchParameterChanged(const Notification& notification) {
    // Only changes to this strip's part count; a notification without the key yields -1 and is
    // ignored.
    if (notification.userInfo.getInt(VMXModifiedPart, -1) == partIndex()) updateUI();
}

void VMXPartParameterViewController::performanceParameterChanged(const Notification&) {
    // Part and performance changes can touch any control, so the whole strip refreshes.
    updateUIAnimated(true);
}

void VMXPartParameterViewController::midiEventDidReached(const Notification& notification) {
    PageEngine* host = engineHost();
    // Held notes are tracked only in MIDI mode and for a part in use.
    if (host == nullptr || !host->IsPartUsed(partIndex()) || mode_ != PartParameterRowModeMidi) return;
    const Dictionary& info = notification.userInfo;
    // A missing type defaults to control change, which neither branch below handles, so the event
    // is ignored.
    const int type = info.getInt(VMXHostEventMIDIType, kHostMidiControlChange);
    const int note = info.getInt(VMXHostEventMIDIData1), velocity = info.getInt(VMXHostEventMIDIData2);
    const auto held = std::find_if(noteArray_.begin(), noteArray_.end(),
                                   [note](const HeldNote& h) { return h.note == note; });
    if (type == kHostMidiNoteOn) {
        // A repeated note-on for a held note is ignored, so each note feeds the travelers once.
        if (held != noteArray_.end()) return;
        noteArray_.push_back({note, velocity});
        keyzoneTraveler_->addInput(note);
        velocityTraveler_->addInput(velocity);
    } else if (type == kHostMidiNoteOff) {
        if (held == noteArray_.end()) return;
        // Copied before erase invalidates the iterator; the velocity removed is the one recorded
        // at note-on, not the note-off's.
        const HeldNote released = *held;
        noteArray_.erase(held);
        keyzoneTraveler_->removeInput(released.note);
        velocityTraveler_->removeInput(released.velocity);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Texts

std::string VMXPartParameterViewController::scaleString(int scale) { return scaleName(scale); }
std::string VMXPartParameterViewController::rootKeyString(int key) { return rootKeyName(key); }
std::string VMXPartParameterViewController::voiceModeString(int voiceMode) const {
    // Phones get the short voice-mode names.
    return voiceModeName(voiceMode, !tablet_);
}

}  // namespace vx
