/*
 * Edits the header values of one oscillator's wave sequence, building its controls in code and
 * writing each change straight into the engine host. loadView creates the base view, title, five
 * knobs, two buttons and seven captions, and setupOutlets tags each control with its parameter id.
 * knobChanged and sendValueToHost use that tag as the index for SetWaveSeqParam, and
 * updateUIAnimated reads every value back for currentPart and oscIndex_. The refresh runs on
 * setup, after button edits and on host notifications observed between viewWillAppear and
 * viewDidDisappear. The MOD SRC list is a popover whose pick comes back through
 * vmxTableViewControllerValueSelected.
 */
#include "ui/waveseq/panels/VMXWaveSeqOtherParamViewController.h"

#include <algorithm>

#include "app/host/HostNotifications.h"
#include "engine/records/WaveSeqParams.h"
#include "platform/uikit/DeviceProfile.h"
#include "ui/kit/PickerDatasource.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/kit/VMXWaveParamNames.h"
#include "ui/shared/EngineAccess.h"
#include "ui/shared/PopoverMenus.h"

namespace vx {

namespace {

// kTitleHeight is the band above the three rows; a knob and its caption (64 + 18 = 82 pt) make the
// content that layoutControls centres in each row.
constexpr double kKnobSize = 64, kCaptionHeight = 18, kButtonHeight = 30, kTitleHeight = 36;

// Any idiom other than a tablet, including an unknown one, counts as a phone and gets the taller
// list.
bool isPhone() { return DeviceProfile::current().idiom != UIUserInterfaceIdiomPad; }

// The int form of a parameter id serves both as a control's tag and as the host's parameter index.
int param(WaveSeqParamId id) { return int(id); }

}  // namespace

VMXWaveSeqOtherParamViewController::VMXWaveSeqOtherParamViewController() = default;

VMXWaveSeqOtherParamViewController::~VMXWaveSeqOtherParamViewController() {
    // The list may outlive the panel (the window holds its popover): it must not call back.
    if (modSourceList_) {
        modSourceList_->setDelegate(nullptr);
        if (auto* pop = modSourceList_->popoverPresentationController()) pop->setDelegate(nullptr);
    }
}

PageEngine* VMXWaveSeqOtherParamViewController::core() const { return engineHost(); }

PageEngine* VMXWaveSeqOtherParamViewController::host() const { return engineHost(); }

// Falls back to part 0 when there is no engine host.
int VMXWaveSeqOtherParamViewController::currentPart() const {
    PageEngine* h = host();
    return h ? h->GetCurrentPart() : 0;
}

// Every control is created at the origin; the real positions come from layoutControls once the
// view is laid out.
void VMXWaveSeqOtherParamViewController::loadView() {
    setView(std::make_shared<UIView>(CGRectMake(0, 0, 420, 600)));
    baseView_ = std::make_shared<UIView>(view()->bounds());
    view()->addSubview(baseView_);

    titleLabel_ = VMXUIFactory::generateFunctionLabelAt(CGRectMake(12, 0, 200, kTitleHeight), "SETTINGS",
                                                        NSTextAlignmentLeft);
    titleLabel_->setFont(UIFont::fontWithName("Roboto-Regular", 14));  // as the browser's "WAVE"
    baseView_->addSubview(titleLabel_);
    auto knob = [&](std::shared_ptr<VMXRotaryKnob>& k) {
        k = VMXUIFactory::generateVMXRotaryKnobAt(CGRectMake(0, 0, kKnobSize, kKnobSize));
        baseView_->addSubview(k);
    };
    knob(startStepKnob_);
    knob(loopStartKnob_);
    knob(loopEndKnob_);
    knob(repeatsKnob_);
    knob(modAmtKnob_);
    loopDirButton_ = std::make_shared<UIButton>(CGRectMake(0, 0, 80, kButtonHeight));
    modSrcButton_ = std::make_shared<UIButton>(CGRectMake(0, 0, 140, kButtonHeight));
    baseView_->addSubview(loopDirButton_);
    baseView_->addSubview(modSrcButton_);
    // The caption order fixes the labels_ indices that layoutControls passes as labelIndex (0
    // START STEP .. 6 MOD AMT); reordering them puts captions under the wrong controls.
    for (const char* caption :
         {"START STEP", "LOOP START", "LOOP END", "DIRECTION", "REPEATS", "MOD SRC", "MOD AMT"}) {
        auto label = std::make_shared<UILabel>(CGRectMake(0, 0, 100, kCaptionHeight));
        label->setText(caption);
        label->setTextAlignment(NSTextAlignmentCenter);
        labels_.push_back(label);
        baseView_->addSubview(label);
    }
}

void VMXWaveSeqOtherParamViewController::viewDidLoad() { setupOutlets(); }

// Needs loadView to have run, since it dereferences baseView_ and the knobs.
void VMXWaveSeqOtherParamViewController::setupOutlets() {
    view()->setBackgroundColor(UIColor::clearColor());
    // The panel covers the strip it slides over.
    baseView_->setBackgroundColor(VMXUIFactory::stepSliderBackgroundColor());
    baseView_->layer()->setCornerRadius(6);
    for (const auto& label : labels_) {
        label->setFont(VMXUIFactory::parameterLabelFontNormal());
        label->setTextColor(VMXUIFactory::parameterLabelColor());
    }
    // One formatter is shared by the three step knobs, offset by 1 so a stored step 0 shows as 1.
    auto stepFormatter = std::make_shared<VMXDisplayIndexFormatter>();
    stepFormatter->setIndexOffset(1);
    struct KnobSetup {
        VMXRotaryKnob* knob;
        WaveSeqParamId tag;
        VMXKnobValueFormatterRef formatter;
    };
    // A knob's tag is its WaveSeqParamId: updateUIAnimated reads each knob back by tag and
    // knobChanged writes by tag, so a wrong tag edits a different parameter. ModAmount has no
    // formatter and shows its raw value.
    const KnobSetup knobs[] = {
        {loopStartKnob_.get(), WaveSeqParamId::LoopStart, stepFormatter},
        {loopEndKnob_.get(), WaveSeqParamId::LoopEnd, stepFormatter},
        {repeatsKnob_.get(), WaveSeqParamId::LoopRepeats, std::make_shared<VMXWaveSeqRepeatsFormatter>()},
        {startStepKnob_.get(), WaveSeqParamId::StartStep, stepFormatter},
        {modAmtKnob_.get(), WaveSeqParamId::ModAmount, nullptr},
    };
    for (const KnobSetup& k : knobs) {
        VMXUIFactory::decorateVMXRotaryKnob(k.knob);
        k.knob->setTag(int(k.tag));
        k.knob->set_formatter(k.formatter);
        k.knob->addTarget(
            this, [this](UIControl* c) { knobChanged(c); }, UIControlEventValueChanged);
    }
    VMXUIFactory::decorateTextButton(loopDirButton_.get(), 12, true);
    loopDirButton_->setTag(param(WaveSeqParamId::LoopDirection));
    loopDirButton_->addTarget(
        this, [this](UIControl* c) { loopDirButtonPushed(c); }, UIControlEventTouchUpInside);
    VMXUIFactory::decorateButton(modSrcButton_.get(), 12);
    modSrcButton_->setTag(param(WaveSeqParamId::ModSource));
    modSrcButton_->addTarget(
        this, [this](UIControl* c) { buttonPushed(c); }, UIControlEventTouchUpInside);
    // Fills the controls from the host once, without animation.
    updateUI();
}

// The observer tokens live only between viewWillAppear and viewDidDisappear; clearing first keeps
// a single set per appearance. Part, patch, performance and wave changes only refresh; an
// oscillator change also adopts the engine's oscillator.
void VMXWaveSeqOtherParamViewController::viewWillAppear(bool) {
    observers_.clear();
    auto& center = NotificationCenter::defaultCenter();
    auto selection = [this](const Notification&) { currentSelectionDidChange(); };
    for (const char* name : {VMXHostCurrentPartDidChanged, VMXHostEventPatchDidChange,
                             VMXHostEventPerformanceDidChange, VMXHostEventWaveDidChange})
        observers_.push_back(center.addObserver(name, nullptr, selection));
    observers_.push_back(center.addObserver(VMXHostCurrentOscDidChanged, nullptr,
                                            [this](const Notification&) { currentOscDidChange(); }));
}

void VMXWaveSeqOtherParamViewController::viewDidDisappear(bool) { observers_.clear(); }

void VMXWaveSeqOtherParamViewController::viewDidLayoutSubviews() {
    // baseView_ follows the view's bounds before the controls are placed inside it.
    baseView_->setFrame(desiredFrame());
    layoutControls();
}

// Three rows under the title: the steps (start, loop start, loop end), the loop (direction, repeats),
// the modulation (source, amount); each control centred in its column over its caption.
void VMXWaveSeqOtherParamViewController::layoutControls() {
    const CGRect b = baseView_->bounds();
    const double column = b.size.width / 3;
    // With the 420 x 600 view of loadView: column = 140 and rowHeight = min(170, 564 / 3 = 188) =
    // 170. Row 0 content then starts at 36 + (170 - 64 - 18) / 2 = 80, so START STEP's knob sits
    // at (38, 80).
    const double rowHeight = std::min(170.0, (b.size.height - kTitleHeight) / 3);
    auto place = [&](UIView* control, int labelIndex, int row, int col, double width, double height) {
        const double cx = column * (col + 0.5);
        const double top = kTitleHeight + row * rowHeight + (rowHeight - kKnobSize - kCaptionHeight) / 2;
        control->setFrame(CGRectMake(cx - width / 2, top + (kKnobSize - height) / 2, width, height));
        labels_[size_t(labelIndex)]->setFrame(
            CGRectMake(column * col + 2, top + kKnobSize, column - 4, kCaptionHeight));
    };
    // A button fills its column less 8 pt on each side, but is never narrower than 40 pt; a 140 pt
    // column gives 124 pt.
    const double buttonWidth = std::max(40.0, column - 16);
    place(startStepKnob_.get(), 0, 0, 0, kKnobSize, kKnobSize);
    place(loopStartKnob_.get(), 1, 0, 1, kKnobSize, kKnobSize);
    place(loopEndKnob_.get(), 2, 0, 2, kKnobSize, kKnobSize);
    place(loopDirButton_.get(), 3, 1, 0, buttonWidth, kButtonHeight);
    place(repeatsKnob_.get(), 4, 1, 1, kKnobSize, kKnobSize);
    // The source names are long: the button takes two columns.
    place(modSrcButton_.get(), 5, 2, 0, std::max(40.0, 2 * column - 16), kButtonHeight);
    // The MOD SRC caption is widened across columns 0 and 1 to match its button, keeping the y
    // that place gave it.
    labels_[5]->setFrame(CGRectMake(2, labels_[5]->frame().origin.y, 2 * column - 4, kCaptionHeight));
    // place centred the button in column 0; this moves its centre to x = column, the border of
    // columns 0 and 1. In a 420 pt panel that is x = 140 for a 264 pt button.
    modSrcButton_->setCenter(CGPointMake(column, modSrcButton_->center().y));
    place(modAmtKnob_.get(), 6, 2, 2, kKnobSize, kKnobSize);
}

// Leaves oscIndex_ as it is; only currentOscDidChange adopts the engine's oscillator.
void VMXWaveSeqOtherParamViewController::currentSelectionDidChange() { updateUIAnimated(true); }

void VMXWaveSeqOtherParamViewController::currentOscDidChange() {
    if (PageEngine* h = host()) oscIndex_ = h->GetCurrentOsc();
    updateUIAnimated(true);
}

void VMXWaveSeqOtherParamViewController::updateUI() { updateUIAnimated(false); }

void VMXWaveSeqOtherParamViewController::updateUIAnimated(bool animated) {
    // Returns before the view exists. The frame is set before the host check, so it still tracks
    // the bounds when there is no engine.
    if (!isViewLoaded()) return;
    baseView_->setFrame(desiredFrame());
    PageEngine* h = host();
    if (!h) return;
    const int part = currentPart(), osc = int(oscIndex_);
    // The step count n becomes the resolution of the three step knobs, so they span the sequence's
    // n steps.
    const int n = h->GetStepCount(part, osc);
    startStepKnob_->setKnobResolution(n);
    loopEndKnob_->setKnobResolution(n);
    loopStartKnob_->setKnobResolution(n);
    // A minimum of -127 with 255 positions gives the range -127..127.
    modAmtKnob_->setMinValue(-127);
    modAmtKnob_->setKnobResolution(255);
    for (VMXRotaryKnob* knob : {startStepKnob_.get(), loopEndKnob_.get(), loopStartKnob_.get(),
                                repeatsKnob_.get(), modAmtKnob_.get()})
        knob->setValue(h->GetWaveSeqParam(part, osc, knob->tag()), animated);
    modSrcButton_->setTitle(modSourceString(h->GetWaveSeqParam(part, osc, param(WaveSeqParamId::ModSource))),
                            UIControlStateNormal);
    loopDirButton_->setTitle(
        loopDirString(h->GetWaveSeqParam(part, osc, param(WaveSeqParamId::LoopDirection))),
        UIControlStateNormal);
}

void VMXWaveSeqOtherParamViewController::knobChanged(UIControl* sender) {
    // Senders that are not knobs are ignored.
    auto* knob = dynamic_cast<VMXRotaryKnob*>(sender);
    if (!knob) return;
    // The loop stays in order as the knobs show it: the moved knob stops at the other one, also while the
    // finger is still on it.
    const int start = loopStartKnob_->value(), end = loopEndKnob_->value();
    // Example: loop start moved to 5 while loop end is 3 is set back to 3, and the host receives
    // 3.
    if (knob == loopStartKnob_.get() && start > end) knob->setValueWhileTracking(end);
    if (knob == loopEndKnob_.get() && end < start) knob->setValueWhileTracking(start);
    // Sends the possibly clamped value under the knob's tag; the other loop knob is never changed
    // here.
    sendValueToHost(knob->value(), knob->tag());
}

void VMXWaveSeqOtherParamViewController::sendValueToHost(int value, int index) {
    // Writes to the current part and oscIndex_; with no host the value is dropped.
    if (PageEngine* h = host()) h->SetWaveSeqParam(currentPart(), int(oscIndex_), index, value);
}

void VMXWaveSeqOtherParamViewController::loopDirButtonPushed(UIControl*) {
    PageEngine* h = host();
    if (!h) return;
    const int index = param(WaveSeqParamId::LoopDirection);
    // A stored 0 becomes 1 and any other value becomes 0.
    sendValueToHost(h->GetWaveSeqParam(currentPart(), int(oscIndex_), index) == 0 ? 1 : 0, index);
    // Reads the value back so the button title shows what the host now holds.
    updateUI();
}

void VMXWaveSeqOtherParamViewController::buttonPushed(UIControl* button) {
    // Ignores a null button and any tag other than kModSourceTag.
    if (!button || button->tag() != kModSourceTag) return;
    PageEngine* h = host();
    std::vector<PickerRow> rows;
    for (int source = 0; source < kModSourceCount; ++source)
        rows.push_back({modSourceString(source), source});
    // The previous list is detached first, so a list still on screen stops reporting to this
    // panel.
    if (modSourceList_) modSourceList_->setDelegate(nullptr);
    modSourceList_ = std::make_shared<VMXTableViewController>(pickerList("MOD SRC", rows), kModSourceTag);
    modSourceList_->setDelegate(this);
    // The engine's current oscillator, as the list's mark.
    modSourceList_->setValue(h ? h->GetWaveSeqParam(currentPart(), h->GetCurrentOsc(), kModSourceTag) : 0);
    // The width is always the tablet width; only the height depends on the idiom.
    const CGSize size = CGSizeMake(kTabletListWidth, isPhone() ? kPhoneListHeight : kTabletListHeight);
    presentPopoverMenu(this, modSourceList_, button, size, this);
}

void VMXWaveSeqOtherParamViewController::vmxTableViewControllerValueSelected(VMXTableViewController* list) {
    // The list was created with kModSourceTag, which is used here as the parameter index; updateUI
    // then retitles the button.
    sendValueToHost(list->value(), list->tag());
    updateUI();
}

UIModalPresentationStyle
VMXWaveSeqOtherParamViewController::adaptivePresentationStyleForPresentationController(
    UIPresentationController*) {
    // None keeps the list as a popover on compact screens instead of letting it adapt to a
    // full-screen presentation.
    return UIModalPresentationNone;
}

void VMXWaveSeqOtherParamViewController::dismiss() {
    // Only asks the delegate to close the panel; nothing happens if the delegate is gone.
    if (auto* d = delegate_.get()) d->dismissOtherVc();
}

CGRect VMXWaveSeqOtherParamViewController::desiredFrame() { return view()->bounds(); }

}  // namespace vx
