/*
 * Builds its views in code in loadView, sized for phone or tablet, then styles and wires them in
 * viewDidLoad. While on screen it holds engine observers that call back into the refresh methods.
 * updateUIAnimated reads the wave name and level for the current part and oscIndex() from the
 * engine host, then relights the select button. The actions write the level or the current
 * oscillator to the host, or ask for the wave browser or the wave screen page.
 * viewDidLayoutSubviews places the views by the phone_ flag set in loadView.
 */
#include "ui/patch/mix/VMXMorphWaveViewController.h"

#include "app/host/HostNotifications.h"
#include "platform/uikit/DeviceProfile.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/patch/mix/OscWaveName.h"
#include "ui/shared/EngineAccess.h"
#include "ui/shared/NavigationRequests.h"

namespace vx {

namespace {
// Indexed by oscillator number; oscLetter checks the bounds before reading.
constexpr const char* kLetters[] = {"A", "B", "C", "D"};
constexpr double kSliderHeight = 44;  // tablet: its value on the caption's row, its bar under it
constexpr double kPhoneSliderHeight = 36;
}  // namespace

VMXMorphWaveViewController::VMXMorphWaveViewController() = default;

// Drops any tokens still held if the panel goes away without a viewDidDisappear.
VMXMorphWaveViewController::~VMXMorphWaveViewController() { observers_.clear(); }

std::string VMXMorphWaveViewController::oscLetter(int osc) {
    // For example, -1 or 4 gives "", so the select button shows no letter.
    return osc >= 0 && osc < int(std::size(kLetters)) ? kLetters[osc] : "";
}

// ---- the views (what the interface file holds) ----

void VMXMorphWaveViewController::loadView() {
    // Every idiom other than the pad, not only the phone, gets the one-row strip.
    phone_ = DeviceProfile::current().idiom != UIUserInterfaceIdiomPad;
    // Only a starting size; viewDidLayoutSubviews places every subview from the real bounds.
    setView(std::make_shared<UIView>(CGRectMake(0, 0, 250, phone_ ? 42 : 120)));
    UIView* root = view();
    // The layout reaches the captions by position: labels_[0] is WAVE and labels_[1] is LEVEL.
    for (const char* text : {"WAVE", "LEVEL"}) {
        auto label = std::make_shared<UILabel>(CGRectMake(0, 0, 60, 16));
        label->setText(text);
        labels_.push_back(label);
        root->addSubview(label);
    }
    oscSelectButton_ = std::make_shared<VMXToggleButton>(CGRectMake(0, 0, 28, 22));
    root->addSubview(oscSelectButton_);
    waveButton_ = std::make_shared<UIButton>(CGRectMake(0, 0, 200, 30));
    root->addSubview(waveButton_);
    editButton_ = std::make_shared<UIButton>(CGRectMake(0, 0, 48, 22));
    root->addSubview(editButton_);
    levelSlider_ =
        std::make_shared<VMXValueSlider>(CGRectMake(0, 0, 200, phone_ ? kPhoneSliderHeight : kSliderHeight));
    root->addSubview(levelSlider_);
}

void VMXMorphWaveViewController::viewDidLoad() {
    VMXWaveViewController::viewDidLoad();  // the pane look, and the curtain over the views above
    for (const auto& label : labels_) {
        label->setFont(VMXUIFactory::functionLabelFont());
        label->setTextColor(VMXUIFactory::titleLabelColor());
    }
    VMXUIFactory::decorateButton(waveButton_.get(), 16);
    waveButton_->addTarget(
        this, [this](UIControl* c) { waveButtonPushed(c); }, UIControlEventTouchUpInside);
    // Stays blank until the first refresh writes the wave name.
    waveButton_->setTitle("", UIControlStateNormal);

    VMXUIFactory::decorateTextButton(editButton_.get(), 12, false);
    editButton_->setTitle("EDIT", UIControlStateNormal);
    editButton_->addTarget(
        this, [this](UIControl* c) { waveSeqEditButtonPushed(c); }, UIControlEventTouchUpInside);

    VMXUIFactory::decorateSlider(levelSlider_.get());
    // The tag carries the parameter id, so sliderValueChanged and updateUIAnimated need no other
    // lookup.
    const ParamBounds level = paramBounds(PageEngine::GetOscParamRange(kLevelParam));
    levelSlider_->setMinValue(level.minimum);
    levelSlider_->setResolution(level.count());
    levelSlider_->setTag(kLevelParam);
    // Shows the minimum until viewDidAppear's refresh reads the engine.
    levelSlider_->setValue(level.minimum);
    if (phone_) {  // one row: the value over a thin bar
        levelSlider_->setValueInsets(UIEdgeInsetsMake(0, 0, 16, 0));
        // On the 36 pt slider this leaves a 2 pt bar (36 - 17 - 17), with the value drawn in the
        // top 20 pt (36 - 16).
        levelSlider_->setSliderInsets(UIEdgeInsetsMake(kPhoneSliderHeight - 19, 0, 17, 0));
    }
    levelSlider_->addTarget(
        this, [this](UIControl* c) { sliderValueChanged(c); }, UIControlEventValueChanged);

    VMXUIFactory::decorateTabButton(oscSelectButton_.get(), 1, oscLetter(oscIndex()), 12);
    oscSelectButton_->addTarget(
        this, [this](UIControl* c) { oscSelectButtonPushed(c); }, UIControlEventValueChanged);
    // Hidden until the owner shows it, for example on the tablet.
    setOscSelectButtonHidden(true);
}

void VMXMorphWaveViewController::setOscIndex(int index) {
    VMXWaveViewController::setOscIndex(index);
    // setOscIndex can run before loadView while the button is still null; viewDidLoad then labels
    // it from oscIndex().
    if (oscSelectButton_) oscSelectButton_->label()->setText(oscLetter(index));
}

void VMXMorphWaveViewController::setOscSelectButtonHidden(bool hidden) {
    oscSelectButtonHidden_ = hidden;
    // The flag is kept even before the views exist, so the layout later reserves or skips the
    // button's room.
    if (oscSelectButton_) oscSelectButton_->setHidden(hidden);
}

// ---- life cycle ----

void VMXMorphWaveViewController::viewWillAppear(bool animated) {
    VMXWaveViewController::viewWillAppear(animated);
    auto& center = NotificationCenter::defaultCenter();
    // Clearing first keeps a second viewWillAppear from registering every callback twice.
    observers_.clear();
    observers_.push_back(center.addObserver(VMXPartOscParameterDidChange, nullptr,
                                            [this](const Notification& n) { oscParameterDidChanged(n); }));
    for (const char* name :
         {VMXHostEventWaveDidChange, VMXHostEventPatchDidChange, VMXHostCurrentPartDidChanged})
        observers_.push_back(center.addObserver(name, nullptr, [this](const Notification&) { updateUI(); }));
    observers_.push_back(center.addObserver(VMXHostEventPerformanceDidChange, nullptr,
                                            [this](const Notification&) { performanceDidChange(); }));
    observers_.push_back(center.addObserver(VMXHostCurrentOscDidChanged, nullptr,
                                            [this](const Notification&) { currentOscDidChange(); }));
}

void VMXMorphWaveViewController::viewDidAppear(bool animated) {
    VMXWaveViewController::viewDidAppear(animated);
    updateUIAnimated(true);
}

void VMXMorphWaveViewController::viewDidDisappear(bool animated) {
    VMXWaveViewController::viewDidDisappear(animated);
    observers_.clear();
}

// ---- refresh ----

void VMXMorphWaveViewController::updateUI() { updateUIAnimated(false); }

void VMXMorphWaveViewController::performanceDidChange() { updateUIAnimated(true); }

void VMXMorphWaveViewController::updateUIAnimated(bool animated) {
    PageEngine* host = engineHost();
    // Without a host, or before the outlets exist, there is nothing to read into.
    if (!host || !isViewLoaded()) return;
    const int part = currentPart();
    waveButton_->setTitle(oscWaveName(host, part, oscIndex()), UIControlStateNormal);
    levelSlider_->setValue(host->GetOscParam(part, oscIndex(), levelSlider_->tag()), animated);
    // Each refresh also relights the select button, so the refresh paths need no separate call.
    currentOscDidChange();
}

void VMXMorphWaveViewController::currentOscDidChange() {
    PageEngine* host = engineHost();
    if (host && oscSelectButton_) oscSelectButton_->setIsOn(host->GetCurrentOsc() == oscIndex(), false);
}

void VMXMorphWaveViewController::oscParameterDidChanged(const Notification& n) {
    // Only changes to this oscillator in the current part redraw; a missing key reads as -1.
    if (n.userInfo.getInt(VMXModifiedOsc, -1) == oscIndex() &&
        n.userInfo.getInt(VMXModifiedPart, -1) == currentPart())
        updateUI();
}

// ---- actions ----

void VMXMorphWaveViewController::waveButtonPushed(UIControl*) {
    requestBrowser(BrowserTypeWave, currentPart(), oscIndex());
}

void VMXMorphWaveViewController::waveSeqEditButtonPushed(UIControl*) {
    // Makes this oscillator the engine's current one before asking for the wave page.
    if (PageEngine* host = engineHost()) host->SetCurrentOsc(oscIndex());
    requestScreenPage(ScreenPageWave);
}

void VMXMorphWaveViewController::sliderValueChanged(UIControl* sender) {
    // A sender that is not a VMXValueSlider writes nothing.
    auto* slider = dynamic_cast<VMXValueSlider*>(sender);
    PageEngine* host = engineHost();
    if (host && slider) host->SetOscParam(currentPart(), oscIndex(), slider->tag(), slider->value());
}

void VMXMorphWaveViewController::oscSelectButtonPushed(UIControl*) {
    if (PageEngine* host = engineHost()) host->SetCurrentOsc(oscIndex());
    // Touching the lit button changes no oscillator and brings no notification: show the engine's choice.
    currentOscDidChange();
}

// ---- layout ----

void VMXMorphWaveViewController::viewDidLayoutSubviews() {
    if (phone_)
        layoutPhone();
    else
        layoutTablet();
}

// The tablet's 120 pt panel: the letter and EDIT over the wave name, the level under it.
void VMXMorphWaveViewController::layoutTablet() {
    const CGRect b = view()->bounds();
    const double w = b.size.width, inner = w - 16;
    oscSelectButton_->setFrame(CGRectMake(8, 6, 28, 22));
    // With the button shown, the caption starts at 44 (8 margin + 28 button + 8 gap).
    const double captionX = oscSelectButtonHidden_ ? 8 : 44;
    labels_[0]->setFrame(CGRectMake(captionX, 8, 80, 18));
    editButton_->setFrame(CGRectMake(w - 8 - 48, 6, 48, 22));
    // inner leaves 8 pt on each side: on a 250 pt panel that is 234.
    waveButton_->setFrame(CGRectMake(8, 32, inner, 30));
    labels_[1]->setFrame(CGRectMake(8, 68, 80, 18));
    // Pinned to the bottom: on the 120 pt panel it starts at y = 120 - 44 - 4 = 72.
    levelSlider_->setFrame(CGRectMake(8, b.size.height - kSliderHeight - 4, inner, kSliderHeight));
}

// The phone's 42 pt strip: one row of the wave caption and name, the level caption and slider, and EDIT.
void VMXMorphWaveViewController::layoutPhone() {
    const CGRect b = view()->bounds();
    const double w = b.size.width, h = b.size.height;
    double x = 6;
    if (!oscSelectButtonHidden_) {
        oscSelectButton_->setFrame(CGRectMake(x, (h - 22) / 2, 28, 22));
        x += 34;
    }
    const double editW = 44, captionW = 44;
    // On a 250 pt strip with the button hidden, rest = 250 - 6 - 88 - 44 - 24 = 88, so the wave
    // button and slider get 44 each; with it shown, x = 40 and they get 27 each.
    const double rest = w - x - 2 * captionW - editW - 24;
    labels_[0]->setFrame(CGRectMake(x, (h - 16) / 2, captionW, 16));
    x += captionW;
    waveButton_->setFrame(CGRectMake(x, (h - 28) / 2, rest * 0.5, 28));
    x += rest * 0.5 + 12;
    labels_[1]->setFrame(CGRectMake(x, (h - 16) / 2, captionW, 16));
    x += captionW;
    levelSlider_->setFrame(CGRectMake(x, (h - kPhoneSliderHeight) / 2, rest * 0.5, kPhoneSliderHeight));
    // Placed from the right edge, not from x, with a 6 pt margin.
    editButton_->setFrame(CGRectMake(w - editW - 6, (h - 22) / 2, editW, 22));
}

}  // namespace vx
