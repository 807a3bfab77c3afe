/*
 * Builds, styles and keeps current the morph, modulation and mix page of the current part, reading
 * and writing its program and oscillator parameters through the PageEngine host. Views are made in
 * loadView and styled and wired in setupOutlets, which viewDidLoad calls next; every control
 * carries a tag that its action uses to pick the parameter, oscillator or pane it writes. Engine
 * values flow in through updateUIAnimated for the controls and updateMixEditViewAnimated for the
 * envelope editor, and edits flow out through SetProgramParam or SetOscParam. viewWillAppear
 * registers notification observers and a repeating timer that feeds live voice dots to the editor,
 * viewDidAppear schedules the envelope draw-on, and stopLiveWork ends all three on disappear and
 * in the destructor. currentPaneIndex_ chooses which of the three panes' controls are shown, and
 * phone_, fixed in loadView, chooses the Metrics and layout used.
 */
#include "ui/patch/mix/VMXMorphEditViewController.h"

#include <algorithm>

#include "app/host/HostNotifications.h"
#include "engine/host/ParamIds.h"
#include "platform/uikit/DeviceProfile.h"
#include "ui/kit/PickerDatasource.h"
#include "ui/kit/VMXKnobValueFormatter.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/kit/VMXWaveParamNames.h"
#include "ui/patch/mix/OscWaveName.h"
#include "ui/patch/shared/VMXWaveViewController.h"
#include "ui/shared/EngineAccess.h"
#include "ui/shared/NavigationRequests.h"
#include "ui/shared/PopoverMenus.h"

namespace vx {

namespace {

namespace P = ProgramParamId;

// Indexed by a loop value in loopString; a value outside 0..6 gets "----" rather than reading past
// the array.
constexpr const char* kLoopNames[] = {"OFF", "0->3", "1->3", "2->3", "0<->3", "1<->3", "2<->3"};
constexpr const char* kStructureTexts[] = {"SINGLE", "DUAL", "QUAD"};
constexpr const char* kTabTexts[] = {"MORPH", "MODULATION", "MIX"};
constexpr const char* kOscLetters[] = {"A", "B", "C", "D"};
constexpr const char* kModCaptions[] = {"X MOD 1", "X MOD 2", "Y MOD 1", "Y MOD 2"};
constexpr const char* kRateCaptions[] = {"RATE 1", "RATE 2", "RATE 3", "RATE 4"};
// Indexed alike with kModCaptions and kModAmountTags, X first: index 0 and 1 are the X slots and 2
// and 3 the Y slots, which updateUIAnimated relies on when enabling them by structure.
constexpr int kModSourceTags[] = {P::MixModXSource1, P::MixModXSource2, P::MixModYSource1, P::MixModYSource2};
constexpr int kModAmountTags[] = {P::MixModXAmount1, P::MixModXAmount2, P::MixModYAmount1, P::MixModYAmount2};

// Both turn an engine range into ParamBounds, whose minimum and count set each slider's and knob's
// start and resolution.
ParamBounds programRange(int index) { return paramBounds(PageEngine::GetProgramParamRange(index)); }
ParamBounds oscRange(int index) { return paramBounds(PageEngine::GetOscParamRange(index)); }

// One arrangement per profile: the sizes the page's controls are laid out with.
struct Metrics {
    double margin;      // around the editor and the right-hand column
    double gap;         // between the editor and the column
    double captionH;    // a caption over a control
    double toggleH;     // structure and sync toggles
    double tabH;        // the pane tabs
    double sliderH;     // every slider (its value text over its bar)
    double buttonH;     // list and wave buttons
    double knob;        // modulation amount knobs
    double tabFont;     // the tabs' font size
    // layoutPanes caps a MORPH or MIX row at this height and a MODULATION holder at twice it, so a
    // tall page does not stretch its rows.
    double paneRowMax;  // the tallest row of a pane
};
// Chosen by phone_ in loadView, setupOutlets, viewDidLayoutSubviews and layoutPanes, so a page
// keeps one set of sizes for its whole life.
constexpr Metrics kTablet{8, 16, 18, 30, 36, 48, 32, 56, 16, 80};
constexpr Metrics kPhone{4, 8, 14, 24, 28, 44, 26, 44, 13, 48};

// Every idiom other than the pad counts as a phone.
bool isPhone() { return DeviceProfile::current().idiom != UIUserInterfaceIdiomPad; }

std::shared_ptr<UILabel> caption(const std::string& text, NSTextAlignment alignment = NSTextAlignmentLeft) {
    // The 100 by 18 frame is only a starting size: layout sets every caption's real frame, and
    // setupOutlets sets its font and colour.
    auto label = std::make_shared<UILabel>(CGRectMake(0, 0, 100, 18));
    label->setText(text);
    label->setTextAlignment(alignment);
    return label;
}

// Reads more plainly than setHidden with a negation at the many visibility calls in
// updateUIAnimated.
void setShown(UIView* view, bool shown) { view->setHidden(!shown); }

}  // namespace

VMXMorphEditViewController::VMXMorphEditViewController() = default;

VMXMorphEditViewController::~VMXMorphEditViewController() {
    // The observers, the timer and the delayed draw-on all call back into this object, so they are
    // ended before it goes away.
    stopLiveWork();
    // The list may outlive the page (the window holds its popover): it must not call back.
    if (list_) {
        list_->setDelegate(nullptr);
        // The popover's delegate is also this page, so it is cleared as well.
        if (auto* pop = list_->popoverPresentationController()) pop->setDelegate(nullptr);
    }
}

std::string VMXMorphEditViewController::loopString(int loop) {
    // The loop value itself indexes the names, so with names for 0..6 a value of 4 reads "0<->3".
    return loop >= 0 && loop < int(std::size(kLoopNames)) ? kLoopNames[loop] : "----";
}

PageEngine* VMXMorphEditViewController::host() const { return engineHost(); }

// The part comes from VMXWaveViewController, so this page always edits the same part as the wave
// pages.
int VMXMorphEditViewController::currentPart() const { return VMXWaveViewController::currentPart(); }

// ---- the views (what the interface file holds) ----

void VMXMorphEditViewController::loadView() {
    // Fixed here, before any view exists, so setupOutlets and layout agree on which Metrics apply.
    phone_ = isPhone();
    const Metrics& m = phone_ ? kPhone : kTablet;
    // The 800 by 400 size is a placeholder until layout runs with the real bounds.
    setView(std::make_shared<UIView>(CGRectMake(0, 0, 800, 400)));
    UIView* root = view();
    // Covers the root at first; setupOutlets clears its colour and sends it behind every other
    // view.
    greyView_ = std::make_shared<UIView>(root->bounds());
    root->addSubview(greyView_);
    mixerEditView_ = std::make_shared<VMXMixEditView>(CGRectMake(0, 0, 300, 300));
    root->addSubview(mixerEditView_);

    // labels_[0] is STRUCTURE and labels_[1] is HARD SYNC; both layouts index them in this order.
    for (const char* text : {"STRUCTURE", "HARD SYNC"}) {
        labels_.push_back(caption(text));
        root->addSubview(labels_.back());
    }
    // A toggle's index is the structure value it stands for (0 SINGLE, 1 DUAL, 2 QUAD).
    for (auto& toggle : structureButtons_) {
        toggle = std::make_shared<VMXToggleButton>(CGRectMake(0, 0, 90, m.toggleH));
        root->addSubview(toggle);
    }
    hardSyncButton_ = std::make_shared<VMXToggleButton>(CGRectMake(0, 0, 120, m.toggleH));
    root->addSubview(hardSyncButton_);
    // A tab's index is its pane index, which setupOutlets also stores as its tag.
    for (auto& tab : tabButtons_) {
        tab = std::make_shared<VMXToggleButton>(CGRectMake(0, 0, 120, m.tabH));
        root->addSubview(tab);
    }

    // MORPH pane.
    auto slider = [&](std::shared_ptr<VMXValueSlider>& s) {
        s = std::make_shared<VMXValueSlider>(CGRectMake(0, 0, 160, m.sliderH));
        root->addSubview(s);
    };
    for (auto& s : rateSliders_) slider(s);
    slider(repeatSlider_);
    loopButton_ = std::make_shared<UIButton>(CGRectMake(0, 0, 120, m.buttonH));
    root->addSubview(loopButton_);
    // morphLabels_ ends as RATE 1..4, REPEATS, LOOP: six entries that layoutPanes walks by index
    // 0..5, with index 5 the loop caption.
    for (const char* text : kRateCaptions) morphLabels_.push_back(caption(text));
    morphLabels_.push_back(caption("REPEATS"));
    morphLabels_.push_back(caption("LOOP"));
    for (const auto& label : morphLabels_) root->addSubview(label);

    // MODULATION pane: one framed holder per source and amount.
    for (int i = 0; i < 4; ++i) {
        // Four holders, captions, source buttons and knobs, each at index i in the order of
        // kModCaptions.
        modHolderViews_.push_back(VMXUIFactory::generateSubgroupFrameAt(CGRectMake(0, 0, 200, 100)));
        root->addSubview(modHolderViews_.back());
        modViewLabels_.push_back(caption(kModCaptions[i]));
        root->addSubview(modViewLabels_.back());
        modButtons_[size_t(i)] = std::make_shared<UIButton>(CGRectMake(0, 0, 140, m.buttonH));
        root->addSubview(modButtons_[size_t(i)]);
        modKnobs_[size_t(i)] = std::make_shared<VMXRotaryKnob>(CGRectMake(0, 0, m.knob, m.knob));
        root->addSubview(modKnobs_[size_t(i)]);
    }

    // MIX pane: a row per oscillator under the column captions.
    for (const char* text : {"WAVE", "LEVEL"}) {
        // mix2Labels_[0] heads the wave button column and mix2Labels_[1] the level slider column.
        mix2Labels_.push_back(caption(text));
        root->addSubview(mix2Labels_.back());
    }
    for (int osc = 0; osc < 4; ++osc) {
        mixLabels_.push_back(caption(kOscLetters[osc], NSTextAlignmentCenter));
        root->addSubview(mixLabels_.back());
        // The oscillator index is the slot in oscButtons_, levelSliders_ and mixLabels_ alike.
        oscButtons_[size_t(osc)] = std::make_shared<UIButton>(CGRectMake(0, 0, 160, m.buttonH));
        root->addSubview(oscButtons_[size_t(osc)]);
        slider(levelSliders_[size_t(osc)]);
    }
}

void VMXMorphEditViewController::viewDidLoad() {
    // setupOutlets runs after the base class, once loadView has made every view it styles.
    UIViewController::viewDidLoad();
    setupOutlets();
}

void VMXMorphEditViewController::setupOutlets() {
    PageEngine* h = host();
    // The phone opens on the MIX pane, the tablet on MORPH.
    currentPaneIndex_ = phone_ ? PaneMix : PaneMorph;
    view()->setBackgroundColor(VMXUIFactory::paneBackgroundColor());
    view()->setClipsToBounds(true);
    view()->layer()->setCornerRadius(6);

    // The same label groups get the normal font, the two MIX column captions a smaller one, and
    // all of them the parameter colour.
    for (auto* group : {&labels_, &morphLabels_, &modViewLabels_, &morphSourceLabels_, &mixLabels_})
        for (const auto& label : *group) label->setFont(VMXUIFactory::parameterLabelFontNormal());
    for (const auto& label : mix2Labels_) label->setFont(VMXUIFactory::parameterLabelFontSmaller());
    for (auto* group :
         {&labels_, &morphLabels_, &modViewLabels_, &morphSourceLabels_, &mixLabels_, &mix2Labels_})
        for (const auto& label : *group) label->setTextColor(VMXUIFactory::parameterLabelColor());

    for (int s = 0; s < 3; ++s) {
        VMXToggleButton* toggle = structureButtons_[size_t(s)].get();
        VMXUIFactory::decorateToggleButton(toggle, CGSizeMake(16, 16), kStructureTexts[s],
                                           NSTextAlignmentRight);
        // All three structure toggles share the tag P::Structure; toggleButtonValueChanged finds
        // the chosen structure by comparing pointers, not tags.
        toggle->setTag(P::Structure);
        toggle->addTarget(
            this, [this](UIControl* c) { toggleButtonValueChanged(c); }, UIControlEventValueChanged);
    }
    // Starts as DISABLED; updateUIAnimated sets the real text from the engine.
    VMXUIFactory::decorateToggleButton(hardSyncButton_.get(), CGSizeMake(16, 16), "DISABLED",
                                       NSTextAlignmentRight);
    hardSyncButton_->setTag(P::HardSync);
    hardSyncButton_->addTarget(
        this, [this](UIControl* c) { syncButtonValueChanged(c); }, UIControlEventValueChanged);

    for (int i = 0; i < 4; ++i) {
        UIButton* button = modButtons_[size_t(i)].get();
        VMXUIFactory::decorateButton(button, 16);
        // The tag is the source parameter id; modSourceButtonPushed passes it to the list, whose
        // selection is written back to that id.
        button->setTag(kModSourceTags[i]);
        button->addTarget(
            this, [this](UIControl* c) { modSourceButtonPushed(c); }, UIControlEventTouchUpInside);
    }
    const Metrics& m = phone_ ? kPhone : kTablet;
    for (int i = 0; i < 3; ++i) {
        VMXToggleButton* tab = tabButtons_[size_t(i)].get();
        VMXUIFactory::decorateTabButton(tab, 0, kTabTexts[i], m.tabFont);
        // The tag is the pane index that tabButtonPushed stores in currentPaneIndex_.
        tab->setTag(i);
        tab->addTarget(
            this, [this](UIControl* c) { tabButtonPushed(c); }, UIControlEventValueChanged);
    }
    for (int i = 0; i < 4; ++i) {
        VMXRotaryKnob* knob = modKnobs_[size_t(i)].get();
        VMXUIFactory::decorateVMXRotaryKnob(knob);
        knob->setTag(kModAmountTags[i]);
        // The knob's minimum and resolution come from the engine's range for its amount parameter,
        // so its value maps straight onto that parameter.
        const ParamBounds r = programRange(kModAmountTags[i]);
        knob->setMinValue(r.minimum);
        knob->setKnobResolution(r.count());
        knob->addTarget(
            this, [this](UIControl* c) { knobValueChanged(c); }, UIControlEventValueChanged);
    }

    mixerEditView_->setDelegate(this);
    // Mode 1 is only a start: updateMixEditViewAnimated sets the mode from the part's structure on
    // every refresh.
    mixerEditView_->setMode(1);
    mixerEditView_->setIsDrawZeroLine(true);
    mixerEditView_->setMinX(0);
    mixerEditView_->setMaxX(255);
    mixerEditView_->setMinY(0);
    mixerEditView_->setMaxY(255);
    mixerEditView_->setPoint(0);
    mixerEditView_->setLoopMode(0);
    // The number of dots is fixed here from the polyphony, or 0 without a host; timerFired then
    // sends the sounding voices' positions.
    mixerEditView_->setNumberOfAnimationPoints(h ? h->GetPolyphony() : 0);

    greyView_->setBackgroundColor(UIColor::clearColor());
    // Kept behind everything so it never covers a control.
    view()->sendSubviewToBack(greyView_.get());

    VMXUIFactory::decorateButton(loopButton_.get(), 14);
    loopButton_->setTag(P::MixLoop);
    // Fires on touch down, while the other buttons fire on touch up inside.
    loopButton_->addTarget(
        this, [this](UIControl* c) { loopButtonPushed(c); }, UIControlEventTouchDown);

    // In slider order: rateSliders_[i] gets rateTags[i].
    const int rateTags[] = {P::MixRate1, P::MixRate2, P::MixRate3, P::MixRate4};
    auto setupSlider = [this](VMXValueSlider* s, int tag) {
        VMXUIFactory::decorateSlider(s);
        s->setTag(tag);
        const ParamBounds r = programRange(tag);
        s->setMinValue(r.minimum);
        s->setResolution(r.count());
        s->addTarget(
            this, [this](UIControl* c) { sliderValueChanged(c); }, UIControlEventValueChanged);
    };
    setupSlider(repeatSlider_.get(), P::MixRepeats);
    // The repeat count is shown through its own formatter rather than as the raw value.
    repeatSlider_->set_formatter(std::make_shared<VMXMorphRepeatsFormatter>());
    for (int i = 0; i < 4; ++i) setupSlider(rateSliders_[size_t(i)].get(), rateTags[i]);

    // One range serves all four oscillators' level sliders.
    const ParamBounds level = oscRange(kLevelParam);
    for (int osc = 0; osc < 4; ++osc) {
        VMXValueSlider* s = levelSliders_[size_t(osc)].get();
        VMXUIFactory::decorateSlider(s);
        s->setValueInsets(UIEdgeInsetsMake(0, 0, 16, 0));
        // Here the tag is the oscillator index, not a parameter id; levelSliderValueChanged passes
        // it as the oscillator.
        s->setTag(osc);
        s->setMinValue(level.minimum);
        s->setResolution(level.count());
        s->addTarget(
            this, [this](UIControl* c) { levelSliderValueChanged(c); }, UIControlEventValueChanged);
        UIButton* button = oscButtons_[size_t(osc)].get();
        VMXUIFactory::decorateButton(button, 16);
        button->setTag(osc);
        button->addTarget(
            this, [this](UIControl* c) { oscButtonPushed(c); }, UIControlEventTouchUpInside);
    }

    // Last, so it lies over everything the page holds.
    curtainView_ = std::make_shared<UIView>(view()->bounds());
    // 80% black over the page; updateUIAnimated shows it when the current part is not in use, and
    // the autoresizing mask keeps it covering the page at any size.
    curtainView_->setBackgroundColor(UIColor::colorWithWhite(0, 0.8));
    curtainView_->setHidden(true);
    curtainView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view()->addSubview(curtainView_);
}

// ---- life cycle ----

void VMXMorphEditViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    auto& center = NotificationCenter::defaultCenter();
    // Cleared first so a second appearance does not register every observer twice; stopLiveWork
    // clears the same list.
    observers_.clear();
    // A parameter change refreshes without animation, while a part, patch or performance change
    // animates and also resets the picked point.
    observers_.push_back(center.addObserver(VMXPartPatchParameterDidChange, nullptr,
                                            [this](const Notification&) { updateUI(); }));
    for (const char* name :
         {VMXHostCurrentPartDidChanged, VMXHostEventPatchDidChange, VMXHostEventPerformanceDidChange})
        observers_.push_back(
            center.addObserver(name, nullptr, [this](const Notification&) { updateUIWithAnimation(); }));
    // A wave change refreshes the controls, among them the oscillator buttons' wave names, but
    // leaves the envelope as it is.
    observers_.push_back(center.addObserver(VMXHostEventWaveDidChange, nullptr,
                                            [this](const Notification&) { waveDidChange(); }));
    // The levels are also edited beside the page (the wave panels).
    observers_.push_back(center.addObserver(VMXPartOscParameterDidChange, nullptr,
                                            [this](const Notification& n) { oscParameterDidChange(n); }));
    // Only one timer runs: one left from an earlier appearance is invalidated before the new one
    // replaces it.
    if (timer_) timer_->invalidate();
    timer_ = MainQueue::main().scheduleTimer(kTimerInterval, true, [this](Timer&) { timerFired(); });
}

void VMXMorphEditViewController::viewDidAppear(bool animated) {
    UIViewController::viewDidAppear(animated);
    // The controls animate to their values as soon as the page appears; the envelope waits for the
    // delay below.
    updateUIAnimated(true);
    // The envelope is drawn on once the page is in place.
    if (envelopeDrawOn_) envelopeDrawOn_->invalidate();
    // The handle is dropped inside the block, so a later stopLiveWork does not invalidate a
    // draw-on that has already run.
    envelopeDrawOn_ = MainQueue::main().afterCancellable(kEnvelopeDrawDelay, [this] {
        envelopeDrawOn_.reset();
        updateMixEditViewAnimated(true);
    });
}

void VMXMorphEditViewController::viewDidDisappear(bool animated) {
    UIViewController::viewDidDisappear(animated);
    // Ends the observers, the timer and a pending draw-on, so no callback reaches a page that is
    // off screen.
    stopLiveWork();
}

// Can be called any number of times: each part checks or clears its own handle.
void VMXMorphEditViewController::stopLiveWork() {
    observers_.clear();
    if (timer_) timer_->invalidate();
    timer_.reset();
    if (envelopeDrawOn_) envelopeDrawOn_->invalidate();
    envelopeDrawOn_.reset();
}

// ---- refresh ----

void VMXMorphEditViewController::updateUI() {
    // Used for parameter changes, where an animation on every edit would lag behind the engine.
    updateUIAnimated(false);
    updateMixEditViewAnimated(false);
}

void VMXMorphEditViewController::updateUIWithAnimation() {
    updateUIAnimated(true);
    updateMixEditViewAnimated(true);
    // After a part or patch change the editor's pick goes back to point 0.
    mixerEditView_->setPoint(0);
}

void VMXMorphEditViewController::waveDidChange() { updateUIAnimated(true); }

void VMXMorphEditViewController::oscParameterDidChange(const Notification& n) {
    // Only a level change of the current part is handled; other parts and other oscillator
    // parameters are ignored.
    if (n.userInfo.getInt(VMXModifiedPart, -1) != currentPart()) return;
    if (n.userInfo.getInt(VMXModifiedIndex, -1) != kLevelParam) return;
    PageEngine* h = host();
    // An unused part sits under the curtain, so its sliders are not refreshed.
    if (h && h->IsPartUsed(currentPart())) updateLevelSliders(false);
}

void VMXMorphEditViewController::updateStructureButtons(int structure, bool animated) {
    for (int s = 0; s < 3; ++s) {
        const bool on = s == structure;
        // All three are set so only one stays lit, and only the lit one animates.
        structureButtons_[size_t(s)]->setIsOn(on, on && animated);
    }
}

void VMXMorphEditViewController::updateLevelSliders(bool animated) {
    PageEngine* h = host();
    if (!h) return;
    for (int osc = 0; osc < 4; ++osc)
        levelSliders_[size_t(osc)]->setValue(h->GetOscParam(currentPart(), osc, kLevelParam), animated);
}

void VMXMorphEditViewController::updateUIAnimated(bool animated) {
    PageEngine* h = host();
    // Before the view loads the controls do not exist, and without a host there is nothing to
    // read.
    if (!isViewLoaded() || !h) return;
    const int part = currentPart();
    const bool used = h->IsPartUsed(part);
    curtainView_->setHidden(used);
    // For an unused part only the curtain changes; every control keeps its last values.
    if (!used) return;

    // The structure decides which modulation slots and oscillator rows are enabled.
    const int structure = h->GetProgramParam(part, P::Structure);
    updateStructureButtons(structure, animated);
    const bool sync = h->GetProgramParam(part, P::HardSync) != 0;
    hardSyncButton_->setIsOn(sync, false);
    hardSyncButton_->label()->setText(sync ? "ENABLED" : "DISABLED");

    for (int i = 0; i < 4; ++i) {
        UIButton* button = modButtons_[size_t(i)].get();
        button->setTitle(VMXWaveViewController::modSourceString(h->GetProgramParam(part, button->tag())),
                         UIControlStateNormal);
        // X needs DUAL or QUAD, Y needs QUAD; a structure outside 0..2 enables both.
        const bool xAxis = i < 2;
        const bool enabled = structure != 0 && (xAxis || structure != 1);
        button->setEnabled(enabled);
        // The amount knob is enabled with its source button; for DUAL (1) the X slots 0 and 1 are
        // on and the Y slots 2 and 3 off.
        modKnobs_[size_t(i)]->setEnabled(enabled);
        modKnobs_[size_t(i)]->setValue(h->GetProgramParam(part, modKnobs_[size_t(i)]->tag()), animated);
    }
    repeatSlider_->setValue(h->GetProgramParam(part, P::MixRepeats), animated);
    for (const auto& s : rateSliders_) s->setValue(h->GetProgramParam(part, s->tag()), animated);
    loopButton_->setTitle(loopString(h->GetProgramParam(part, P::MixLoop)), UIControlStateNormal);
    updateLevelSliders(animated);

    for (int osc = 0; osc < 4; ++osc) {
        oscButtons_[size_t(osc)]->setTitle(oscWaveName(h, part, osc), UIControlStateNormal);
        // Oscillators outside the structure are dimmed, not hidden.
        const bool inUse = VMXWaveViewController::oscInStructure(structure, osc);
        mixLabels_[size_t(osc)]->setEnabled(inUse);
        oscButtons_[size_t(osc)]->setEnabled(inUse);
        levelSliders_[size_t(osc)]->setEnabled(inUse);
    }

    // An out-of-range index leaves the tabs as they are; visibility below is then read back from
    // the tabs themselves.
    if (currentPaneIndex_ >= PaneMorph && currentPaneIndex_ <= PaneMix)
        for (int i = 0; i < 3; ++i) tabButtons_[size_t(i)]->setIsOn(i == currentPaneIndex_, false);
    // Each pane's controls are shown only while its tab is lit.
    const bool morph = tabButtons_[PaneMorph]->isOn();
    const bool mod = tabButtons_[PaneModulation]->isOn();
    const bool mix = tabButtons_[PaneMix]->isOn();
    setShown(loopButton_.get(), morph);
    setShown(repeatSlider_.get(), morph);
    for (const auto& s : rateSliders_) setShown(s.get(), morph);
    for (const auto& l : morphLabels_) setShown(l.get(), morph);
    for (const auto& k : modKnobs_) setShown(k.get(), mod);
    for (const auto& b : modButtons_) setShown(b.get(), mod);
    for (const auto& l : modViewLabels_) setShown(l.get(), mod);
    for (const auto& v : modHolderViews_) setShown(v.get(), mod);
    for (const auto& s : levelSliders_) setShown(s.get(), mix);
    for (const auto& b : oscButtons_) setShown(b.get(), mix);
    for (const auto& l : mixLabels_) setShown(l.get(), mix);
    for (const auto& l : mix2Labels_) setShown(l.get(), mix);
}

void VMXMorphEditViewController::updateMixEditViewAnimated(bool animated) {
    PageEngine* h = host();
    if (!isViewLoaded() || !h) return;
    const int part = currentPart();
    // The structure is passed as the editor's mode: 0 draws no line, 1 the X line only, 2 X and Y.
    mixerEditView_->setMode(h->GetProgramParam(part, P::Structure));
    mixerEditView_->setLoopMode(h->GetProgramParam(part, P::MixLoop));
    for (int i = 0; i < VMXMixEditView::kPointCount; ++i) {
        // Point i's values sit at MixPoint0X + i and MixPoint0Y + i, so each set of five ids must
        // be consecutive.
        mixerEditView_->setX(i, h->GetProgramParam(part, P::MixPoint0X + i), animated);
        mixerEditView_->setY(i, h->GetProgramParam(part, P::MixPoint0Y + i), animated);
    }
    // Moves the markers and drag locations to the new values, then redraws the path.
    mixerEditView_->updateUI();
    mixerEditView_->setNeedsDisplay();
}

// ---- actions ----

void VMXMorphEditViewController::knobValueChanged(UIControl* sender) {
    auto* knob = dynamic_cast<VMXRotaryKnob*>(sender);
    // The dynamic_cast drops a sender of any other type instead of writing a wrong value.
    if (PageEngine* h = host(); h && knob) h->SetProgramParam(currentPart(), knob->tag(), knob->value());
}

void VMXMorphEditViewController::sliderValueChanged(UIControl* sender) {
    auto* slider = dynamic_cast<VMXValueSlider*>(sender);
    if (PageEngine* h = host(); h && slider)
        h->SetProgramParam(currentPart(), slider->tag(), slider->value());
}

void VMXMorphEditViewController::levelSliderValueChanged(UIControl* sender) {
    auto* slider = dynamic_cast<VMXValueSlider*>(sender);
    // The tag is the oscillator index, set in setupOutlets.
    if (PageEngine* h = host(); h && slider)
        h->SetOscParam(currentPart(), slider->tag(), kLevelParam, slider->value());
}

void VMXMorphEditViewController::syncButtonValueChanged(UIControl* sender) {
    auto* toggle = dynamic_cast<VMXToggleButton*>(sender);
    if (!toggle) return;
    // The text follows the toggle at once, before the engine confirms the value.
    toggle->label()->setText(toggle->isOn() ? "ENABLED" : "DISABLED");
    if (PageEngine* h = host()) h->SetProgramParam(currentPart(), P::HardSync, toggle->isOn() ? 1 : 0);
}

void VMXMorphEditViewController::toggleButtonValueChanged(UIControl* sender) {
    auto* toggle = dynamic_cast<VMXToggleButton*>(sender);
    if (!toggle) return;
    if (!toggle->isOn()) {  // the lit one touched again stays lit
        toggle->setIsOn(true, false);
        return;
    }
    // The pressed toggle's index is the new structure and every other toggle goes dark: pressing
    // QUAD writes 2.
    int structure = 0;
    for (int s = 0; s < 3; ++s) {
        if (structureButtons_[size_t(s)].get() == toggle)
            structure = s;
        else
            structureButtons_[size_t(s)]->setIsOn(false, false);
    }
    // The tag is P::Structure, shared by all three toggles.
    if (PageEngine* h = host()) h->SetProgramParam(currentPart(), toggle->tag(), structure);
}

void VMXMorphEditViewController::tabButtonPushed(UIControl* sender) {
    // A tag outside the panes leaves the current pane, but both refreshes still run.
    if (sender && sender->tag() >= PaneMorph && sender->tag() <= PaneMix) currentPaneIndex_ = sender->tag();
    updateUIAnimated(true);
    updateMixEditViewAnimated(true);
}

void VMXMorphEditViewController::oscButtonPushed(UIControl* sender) {
    // The tag is the oscillator whose wave the browser is opened for.
    if (sender) requestBrowser(BrowserTypeWave, currentPart(), sender->tag());
}

void VMXMorphEditViewController::presentList(const std::shared_ptr<VMXTableViewController>& list,
                                             UIView* anchor, CGSize size) {
    // The earlier list is detached first, so a late selection in it cannot write through this
    // page.
    if (list_) list_->setDelegate(nullptr);
    list_ = list;
    list_->setDelegate(this);
    presentPopoverMenu(this, list_, anchor, size, this);
}

void VMXMorphEditViewController::modSourceButtonPushed(UIControl* button) {
    PageEngine* h = host();
    if (!button || !h) return;
    std::vector<PickerRow> rows;
    for (int source = 0; source < kModSourceCount; ++source)
        rows.push_back({VMXWaveViewController::modSourceString(source), source});
    // The list carries the source parameter id as its tag; vmxTableViewControllerValueSelected
    // writes the choice to it.
    auto list = std::make_shared<VMXTableViewController>(pickerList("MOD SRC", rows), button->tag());
    list->setValue(h->GetProgramParam(currentPart(), button->tag()));
    // The list is taller on the tablet than on the phone.
    presentList(list, button, CGSizeMake(kListWidth, phone_ ? kPhoneModListHeight : kTabletModListHeight));
}

void VMXMorphEditViewController::loopButtonPushed(UIControl* button) {
    PageEngine* h = host();
    if (!button || !h) return;
    const ParamBounds r = programRange(P::MixLoop);
    std::vector<PickerRow> rows;
    // Each row's value is the parameter value, named by its offset from the minimum: a range of
    // 0..6 gives seven rows from OFF to 2<->3.
    for (int v = r.minimum; v <= r.maximum; ++v) rows.push_back({loopString(v - r.minimum), v});
    auto list = std::make_shared<VMXTableViewController>(pickerList("", rows), P::MixLoop);
    // The loop list shows no header, unlike the source list.
    list->setHasHeaderView(false);
    list->setValue(h->GetProgramParam(currentPart(), P::MixLoop) - r.minimum);
    presentList(list, button, CGSizeMake(kListWidth, kLoopListHeight));
}

void VMXMorphEditViewController::vmxTableViewControllerValueSelected(VMXTableViewController* list) {
    // The list's tag names the parameter and its value is written as it stands.
    if (PageEngine* h = host(); h && list) h->SetProgramParam(currentPart(), list->tag(), list->value());
}

// A pick by itself changes no parameter, so nothing is written.
void VMXMorphEditViewController::pointChanged(VMXMixEditView*) {}

void VMXMorphEditViewController::positionChanged(VMXMixEditView* mix, int point) {
    PageEngine* h = host();
    // A point outside 0..4 from the editor is dropped.
    if (!h || !mix || point < 0 || point >= VMXMixEditView::kPointCount) return;
    h->SetProgramParam(currentPart(), P::MixPoint0X + point, mix->getX(point));
    h->SetProgramParam(currentPart(), P::MixPoint0Y + point, mix->getY(point));
    // Reads the points back from the engine without animation, so the editor shows what the engine
    // stored.
    updateMixEditViewAnimated(false);
}

// Runs on each tick of the timer started in viewWillAppear.
void VMXMorphEditViewController::timerFired() {
    PageEngine* h = host();
    if (!h) return;
    const int part = currentPart();
    const int n = h->GetSoundingVoiceCount(part);
    std::vector<VMXMixEditView::Position> positions;
    // A negative voice count reserves nothing and sends an empty list.
    positions.reserve(size_t(std::max(n, 0)));
    for (int i = 0; i < n; ++i) positions.push_back(h->GetVoiceMixPosition(i, part));
    mixerEditView_->refreshPoints(positions);
}

UIModalPresentationStyle VMXMorphEditViewController::adaptivePresentationStyleForPresentationController(
    UIPresentationController*) {
    // None keeps the lists as popovers on a phone too, instead of a full-screen sheet.
    return UIModalPresentationNone;
}

// ---- layout ----

void VMXMorphEditViewController::setTabsFontSize(double size, bool allTabs) {
    // With allTabs false only MORPH and MODULATION are restyled: the tablet passes phone_ (false),
    // so its MIX tab keeps its earlier style.
    for (int i = 0; i < (allTabs ? 3 : 2); ++i)
        VMXUIFactory::decorateTabButton(tabButtons_[size_t(i)].get(), 0, kTabTexts[i], size);
}

void VMXMorphEditViewController::viewDidLayoutSubviews() {
    if (phone_) {
        layoutPhone();
        // The bar sits near the slider's bottom: a 44-point slider gets a top inset of 25 and a
        // bottom inset of 17.
        for (const auto& s : levelSliders_)
            s->setSliderInsets(UIEdgeInsetsMake(s->bounds().size.height - 19, 0, 17, 0));
    } else {
        layoutTablet();
    }
    // The toggles place their mark and text by their size: style them again at the laid-out one.
    for (int s = 0; s < 3; ++s)
        VMXUIFactory::decorateToggleButton(structureButtons_[size_t(s)].get(), CGSizeMake(16, 16),
                                           kStructureTexts[s], NSTextAlignmentRight);
    VMXUIFactory::decorateToggleButton(hardSyncButton_.get(), CGSizeMake(16, 16),
                                       hardSyncButton_->isOn() ? "ENABLED" : "DISABLED",
                                       NSTextAlignmentRight);
    // Restyling a tab redraws its images: keep the lit one lit.
    setTabsFontSize(phone_ ? kPhone.tabFont : kTablet.tabFont, phone_);
    // Restyling redraws the tabs, so their lit state is set again from currentPaneIndex_.
    for (int i = 0; i < 3; ++i) tabButtons_[size_t(i)]->setIsOn(i == currentPaneIndex_, false);
}

// The tablet: the editor as a square on the left; on the right the structure and sync toggles under their
// captions, the pane tabs, and the pane below them.
void VMXMorphEditViewController::layoutTablet() {
    const Metrics& m = kTablet;
    const CGRect b = view()->bounds();
    // A square of the smaller of the free height and 45% of the width, at least 40: an 800 by 400
    // page gives min(384, 360) = 360.
    const double side = std::max(40.0, std::min(b.size.height - 2 * m.margin, b.size.width * 0.45));
    mixerEditView_->setFrame(CGRectMake(m.margin, m.margin, side, side));
    // For that page x0 = 8 + 360 + 16 = 384 and width = 800 - 384 - 8 = 408.
    const double x0 = m.margin + side + m.gap;
    const double width = std::max(40.0, b.size.width - x0 - m.margin);
    // Three structure toggles share what the 130-point sync toggle and a 24-point gap leave: (408
    // - 130 - 24) / 3 is about 84.7, under the 110 cap.
    const double syncW = 130, toggleW = std::min(110.0, (width - syncW - 24) / 3);
    labels_[0]->setFrame(CGRectMake(x0, m.margin, 3 * toggleW, m.captionH));
    labels_[1]->setFrame(CGRectMake(x0 + 3 * toggleW + 24, m.margin, syncW, m.captionH));
    // 28 in both layouts' worked example: the margin 8, a caption of 18 and 2 more.
    const double toggleY = m.margin + m.captionH + 2;
    for (int s = 0; s < 3; ++s)
        structureButtons_[size_t(s)]->setFrame(CGRectMake(x0 + s * toggleW, toggleY, toggleW - 6, m.toggleH));
    hardSyncButton_->setFrame(CGRectMake(x0 + 3 * toggleW + 24, toggleY, syncW, m.toggleH));
    // The tabs start at 28 + 30 + 14 = 72 and the panes at 72 + 36 + 10 = 118.
    const double tabY = toggleY + m.toggleH + 14;
    for (int i = 0; i < 3; ++i)
        tabButtons_[size_t(i)]->setFrame(CGRectMake(x0 + i * width / 3, tabY, width / 3 - 4, m.tabH));
    const double paneY = tabY + m.tabH + 10;
    layoutPanes(CGRectMake(x0, paneY, width, std::max(0.0, b.size.height - paneY - m.margin)), m.paneRowMax);
}

// The phone: the same order, tighter; the structure toggles and the sync toggle share one row without
// captions over the toggles.
void VMXMorphEditViewController::layoutPhone() {
    const Metrics& m = kPhone;
    const CGRect b = view()->bounds();
    // As on the tablet, but capped at 42% of the width.
    const double side = std::max(40.0, std::min(b.size.height - 2 * m.margin, b.size.width * 0.42));
    mixerEditView_->setFrame(CGRectMake(m.margin, m.margin, side, side));
    const double x0 = m.margin + side + m.gap;
    const double width = std::max(40.0, b.size.width - x0 - m.margin);
    // Three structure toggles take at most three quarters of the column; the sync toggle takes
    // what is left.
    const double toggleW = std::min(84.0, width / 4);
    // The phone shows no STRUCTURE caption; the HARD SYNC caption shrinks to a 12-point line over
    // its toggle.
    labels_[0]->setHidden(true);
    for (int s = 0; s < 3; ++s)
        structureButtons_[size_t(s)]->setFrame(
            CGRectMake(x0 + s * toggleW, m.margin, toggleW - 4, m.toggleH));
    const double syncX = x0 + 3 * toggleW + 4;
    labels_[1]->setFrame(CGRectMake(syncX, m.margin - 2, width - (syncX - x0), 12));
    labels_[1]->setFont(VMXUIFactory::parameterLabelFontSmaller());
    hardSyncButton_->setFrame(CGRectMake(syncX, m.margin + 10, width - (syncX - x0), m.toggleH - 4));
    const double tabY = m.margin + m.toggleH + 6;
    for (int i = 0; i < 3; ++i)
        tabButtons_[size_t(i)]->setFrame(CGRectMake(x0 + i * width / 3, tabY, width / 3 - 2, m.tabH));
    const double paneY = tabY + m.tabH + 4;
    layoutPanes(CGRectMake(x0, paneY, width, std::max(0.0, b.size.height - paneY - m.margin)), m.paneRowMax);
}

// The three panes share one area: MORPH two columns of sliders and the loop, MODULATION four framed
// holders in a grid, MIX one row per oscillator.
void VMXMorphEditViewController::layoutPanes(const CGRect& area, double rowMax) {
    const Metrics& m = phone_ ? kPhone : kTablet;
    const double x0 = area.origin.x, y0 = area.origin.y, w = area.size.width, h = area.size.height;
    // Two columns with a 12-point gap; MORPH and MODULATION both use them.
    const double colW = (w - 12) / 2;

    // MORPH: rows (RATE 1, RATE 2), (RATE 3, RATE 4), (REPEATS, LOOP); a slider's caption shares the
    // row of its right-aligned value, over its bar.
    const double morphRow = std::min(rowMax, h / 3);
    for (int i = 0; i < 6; ++i) {
        const double x = x0 + (i % 2) * (colW + 12), y = y0 + (i / 2) * morphRow;
        // A rate or repeat caption takes 0.6 of the column, leaving the rest for the slider's
        // right-aligned value; the LOOP caption has no slider and takes all of it.
        morphLabels_[size_t(i)]->setFrame(CGRectMake(x, y, i == 5 ? colW : colW * 0.6, m.captionH));
        if (i < 5) {
            VMXValueSlider* s = i < 4 ? rateSliders_[size_t(i)].get() : repeatSlider_.get();
            s->setFrame(CGRectMake(x, y, colW, m.sliderH));
        } else {
            // The loop button fits under its caption within a slider's height, so its row matches
            // the sliders'.
            const double buttonH = std::min(m.buttonH, m.sliderH - m.captionH - 2);
            loopButton_->setFrame(CGRectMake(x, y + m.captionH + 2, colW, buttonH));
        }
    }

    // MODULATION: X on the top row, Y on the bottom one; the source button left, the amount knob right.
    const double holderH = std::min(2 * rowMax, (h - 8) / 2);
    for (int i = 0; i < 4; ++i) {
        const double x = x0 + (i % 2) * (colW + 12), y = y0 + (i / 2) * (holderH + 8);
        modHolderViews_[size_t(i)]->setFrame(CGRectMake(x, y, colW, holderH));
        // The knob shrinks to fit a short holder, keeping 8 points free.
        const double knob = std::min(m.knob, holderH - 8);
        modKnobs_[size_t(i)]->setFrame(CGRectMake(x + colW - knob - 6, y + (holderH - knob) / 2, knob, knob));
        const double inner = colW - knob - 22;
        modViewLabels_[size_t(i)]->setFrame(CGRectMake(x + 8, y + 4, inner, m.captionH));
        modButtons_[size_t(i)]->setFrame(
            CGRectMake(x + 8, y + std::max(m.captionH + 6, holderH - m.buttonH - 8), inner, m.buttonH));
    }

    // MIX: column captions, then per oscillator its letter, its wave button and its level slider.
    const double letterW = 24, buttonW = std::floor((w - letterW - 16) * 0.55);
    const double sliderX = x0 + letterW + 8 + buttonW + 8, sliderW = x0 + w - sliderX;
    mix2Labels_[0]->setFrame(CGRectMake(x0 + letterW + 8, y0, buttonW, m.captionH - 2));
    mix2Labels_[1]->setFrame(CGRectMake(sliderX, y0, sliderW, m.captionH - 2));
    // Four rows under the captions, each at most rowMax.
    const double rowH = std::min(rowMax, (h - m.captionH) / 4);
    for (int osc = 0; osc < 4; ++osc) {
        const double y = y0 + m.captionH + osc * rowH;
        const double mid = y + rowH / 2;
        mixLabels_[size_t(osc)]->setFrame(CGRectMake(x0, mid - m.captionH / 2, letterW, m.captionH));
        const double buttonH = std::min(m.buttonH, rowH - 4);  // rows stay apart in a short page
        oscButtons_[size_t(osc)]->setFrame(CGRectMake(x0 + letterW + 8, mid - buttonH / 2, buttonW, buttonH));
        // Each slider is centred on its row at full slider height, even where the row is shorter.
        levelSliders_[size_t(osc)]->setFrame(CGRectMake(sliderX, mid - m.sliderH / 2, sliderW, m.sliderH));
    }
}

}  // namespace vx
