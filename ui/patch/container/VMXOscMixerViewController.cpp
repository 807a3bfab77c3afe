/*
 * Builds the oscillator mixer page and keeps it in step with the engine host. loadView creates the
 * controls, viewDidLoad styles them and wires their actions, and viewWillLayoutSubviews places
 * them using the device profile's metrics. Each control's tag tells what it edits: wave buttons
 * and sliders carry their oscillator index, the structure toggles P::Structure and the sync toggle
 * P::HardSync. Actions write straight to the host, and the notifications observed between
 * viewWillAppear and viewDidDisappear call updateUIAnimated, updateWaveNames or updateLevels to
 * read the engine back.
 */
#include "ui/patch/container/VMXOscMixerViewController.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/host/HostNotifications.h"
#include "engine/host/ParamIds.h"
#include "platform/uikit/DeviceProfile.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/patch/shared/VMXWaveViewController.h"
#include "ui/shared/EngineAccess.h"
#include "ui/shared/NavigationRequests.h"
#include "ui/shared/ScreenPage.h"

namespace vx {

namespace {

namespace P = ProgramParamId;
// The level's index among an oscillator's parameters; it sets the sliders' range, is read and
// written for each row, and filters oscillator parameter notifications.
constexpr int kLevel = OscParamId::Level;
// The order is relied on by index: 0 to 3 are the column captions placed in layout, 4 to 7 are the
// row letters for oscillators A to D.
constexpr const char* kCaptions[] = {"STRUCTURE", "HARD SYNC", "WAVE", "LEVEL", "A", "B", "C", "D"};
// Index of "A" in both kCaptions and labels_; row letter of oscillator `osc` is
// labels_[kFirstRowLabel + osc].
constexpr int kFirstRowLabel = 4;

// The sizes one profile lays the page out with.
struct Metrics {
    double margin;    // around the page's content
    double captionH;  // a caption over its controls
    double toggleH;   // the structure and sync toggles
    double toggleW;   // one structure toggle
    double syncW;     // the sync toggle
    double letterW;   // the row letters
    double buttonH;   // a wave button
    double sliderH;   // a level slider (its value text over its bar)
    double rowMax;    // the tallest oscillator row
    double waveFont;  // the wave buttons' font size
};
// Values in the field order of Metrics, e.g. tablet margin 16, caption 18, toggle height 30.
constexpr Metrics kTablet{16, 18, 30, 110, 130, 28, 36, 48, 84, 16};
constexpr Metrics kPhone{6, 13, 24, 80, 100, 18, 30, 44, 52, 14};

// Any idiom other than the pad idiom is laid out with the phone metrics.
bool isPhone() { return DeviceProfile::current().idiom != UIUserInterfaceIdiomPad; }
const Metrics& metrics() { return isPhone() ? kPhone : kTablet; }

PageEngine* host() { return engineHost(); }
int currentPart() { return VMXWaveViewController::currentPart(); }

// Reads the name of the oscillator's current wave bank and number into a zeroed 11-byte buffer.
// strnlen stops at the buffer's end even if no zero byte was written. Trailing spaces are then
// dropped, so "SAW" padded with spaces becomes "SAW".
std::string waveName(PageEngine* h, int part, int osc) {
    char name[11] = {};
    h->GetWaveName(h->GetOscParam(part, osc, OscParamId::WaveBank),
                   h->GetOscParam(part, osc, OscParamId::WaveNumber), name);
    std::string text(name, strnlen(name, sizeof name));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

VMXOscMixerViewController::VMXOscMixerViewController() = default;

VMXOscMixerViewController::~VMXOscMixerViewController() { observers_.clear(); }

// ---- the views (what the interface file holds) ----

void VMXOscMixerViewController::loadView() {
    const Metrics& m = metrics();
    // The 800 x 400 frame is only a starting size; viewWillLayoutSubviews recomputes every frame
    // from the real bounds.
    setView(std::make_shared<UIView>(CGRectMake(0, 0, 800, 400)));
    UIView* root = view();
    // Labels are pushed in kCaptions order, so labels_ indices match the caption indices used in
    // layout and refresh.
    for (const char* text : kCaptions) {
        auto label = std::make_shared<UILabel>(CGRectMake(0, 0, 100, m.captionH));
        label->setText(text);
        root->addSubview(label);
        labels_.push_back(label);
    }
    // Pointers to the three member shared_ptrs let one loop create and add all structure toggles.
    for (auto* toggle : {&singleButton_, &dualButton_, &quadButton_}) {
        *toggle = std::make_shared<VMXToggleButton>(CGRectMake(0, 0, m.toggleW, m.toggleH));
        root->addSubview(*toggle);
    }
    syncButton_ = std::make_shared<VMXToggleButton>(CGRectMake(0, 0, m.syncW, m.toggleH));
    root->addSubview(syncButton_);
    // Each pass appends one wave button and one slider, so both vectors are indexed by oscillator
    // 0 to 3.
    for (int osc = 0; osc < 4; ++osc) {
        waveButtons_.push_back(UIButton::buttonWithType(UIButtonTypeCustom));
        waveButtons_.back()->setFrame(CGRectMake(0, 0, 200, m.buttonH));
        root->addSubview(waveButtons_.back());
        levelSliders_.push_back(std::make_shared<VMXValueSlider>(CGRectMake(0, 0, 300, m.sliderH)));
        root->addSubview(levelSliders_.back());
    }
}

void VMXOscMixerViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    UIView* root = view();
    root->setBackgroundColor(VMXUIFactory::paneBackgroundColor());
    root->setClipsToBounds(true);
    root->layer()->setCornerRadius(VMXWaveViewController::kCornerRadius);

    for (const auto& label : labels_) {
        label->setFont(VMXUIFactory::functionLabelFont());
        label->setTextColor(VMXUIFactory::titleLabelColor());
    }
    for (int i = kFirstRowLabel; i < int(labels_.size()); ++i)
        labels_[size_t(i)]->setTextAlignment(NSTextAlignmentCenter);

    const Metrics& m = metrics();
    for (size_t i = 0; i < waveButtons_.size(); ++i) {
        UIButton* button = waveButtons_[i].get();
        VMXUIFactory::decorateButton(button, m.waveFont);
        button->addTarget(
            this, [this](UIControl* c) { waveButtonPushed(c); }, UIControlEventTouchUpInside);
        // The tag is the oscillator index that waveName, updateWaveNames and waveButtonPushed read
        // back.
        button->setTag(int(i));
    }
    // The sliders take their minimum and resolution from the engine's level range and show 0 until
    // updateLevels reads the real values.
    const ParamBounds level = paramBounds(PageEngine::GetOscParamRange(kLevel));
    for (size_t i = 0; i < levelSliders_.size(); ++i) {
        VMXValueSlider* slider = levelSliders_[i].get();
        VMXUIFactory::decorateSlider(slider);
        slider->setMinValue(level.minimum);
        slider->setResolution(level.count());
        slider->setValue(0);
        slider->addTarget(
            this, [this](UIControl* c) { sliderValueChanged(c); }, UIControlEventValueChanged);
        // The tag is the oscillator index that updateLevels and sliderValueChanged pass to the
        // host.
        slider->setTag(int(i));
    }
    const std::pair<VMXToggleButton*, const char*> toggles[] = {
        {singleButton_.get(), "SINGLE"}, {dualButton_.get(), "DUAL"}, {quadButton_.get(), "QUAD"}};
    for (const auto& [toggle, text] : toggles) {
        VMXUIFactory::decorateToggleButton(toggle, CGSizeMake(16, 16), text, NSTextAlignmentRight);
        // All three structure toggles share this tag; toggleButtonValueChanged tells them apart by
        // pointer, not by tag.
        toggle->setTag(P::Structure);
        toggle->addTarget(
            this, [this](UIControl* c) { toggleButtonValueChanged(c); }, UIControlEventValueChanged);
    }
    VMXUIFactory::decorateToggleButton(syncButton_.get(), CGSizeMake(16, 16), "DISABLED",
                                       NSTextAlignmentRight);
    // updateUIAnimated reads the sync state through this tag, so it must stay the hard-sync
    // program parameter.
    syncButton_->setTag(P::HardSync);
    syncButton_->addTarget(
        this, [this](UIControl* c) { toggleButtonValueChanged(c); }, UIControlEventValueChanged);
}

// ---- life cycle ----

void VMXOscMixerViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    auto& center = NotificationCenter::defaultCenter();
    // Dropping earlier tokens first means a repeated viewWillAppear without a disappearance does
    // not register each observer twice.
    observers_.clear();
    for (const char* name : {VMXPartPatchParameterDidChange, VMXHostCurrentPartDidChanged,
                             VMXHostEventPatchDidChange, VMXHostEventPerformanceDidChange})
        observers_.push_back(
            center.addObserver(name, nullptr, [this](const Notification&) { updateUIWithAnimation(); }));
    // A wave chosen in the browser, and a level edited on another page, show here too.
    observers_.push_back(center.addObserver(VMXHostEventWaveDidChange, nullptr, [this](const Notification&) {
        // An unused part is left as it was, as elsewhere on this page.
        if (PageEngine* h = host(); h && h->IsPartUsed(currentPart())) updateWaveNames();
    }));
    observers_.push_back(center.addObserver(VMXPartOscParameterDidChange, nullptr,
                                            [this](const Notification& n) { oscParameterDidChange(n); }));
}

void VMXOscMixerViewController::viewDidAppear(bool animated) {
    UIViewController::viewDidAppear(animated);
    // The first full refresh happens here, animated, once the page is on screen.
    updateUIAnimated(true);
}

void VMXOscMixerViewController::viewDidDisappear(bool animated) {
    UIViewController::viewDidDisappear(animated);
    // Dropping the tokens here ends notification-driven refreshes while the page is off screen.
    observers_.clear();
}

// ---- layout: the structure and sync toggles on top, then one row per oscillator ----

void VMXOscMixerViewController::viewWillLayoutSubviews() {
    const Metrics& m = metrics();
    const CGRect b = view()->bounds();
    const double W = b.size.width, H = b.size.height, x0 = m.margin;
    const double toggleGap = 6;
    // The toggles sit directly under the top captions.
    const double toggleY = m.margin + m.captionH;
    // The STRUCTURE caption spans three toggle widths, without the gaps between them.
    labels_[0]->setFrame(CGRectMake(x0, m.margin, 3 * m.toggleW, m.captionH));
    VMXToggleButton* structure[] = {singleButton_.get(), dualButton_.get(), quadButton_.get()};
    for (int s = 0; s < 3; ++s)
        structure[s]->setFrame(CGRectMake(x0 + s * (m.toggleW + toggleGap), toggleY, m.toggleW, m.toggleH));
    // Sync starts after the three toggles, their gaps and three margins: on a tablet 16 + 3 * (110
    // + 6) + 48 = 412.
    const double syncX = x0 + 3 * (m.toggleW + toggleGap) + 3 * m.margin;
    labels_[1]->setFrame(CGRectMake(syncX, m.margin, m.syncW, m.captionH));
    syncButton_->setFrame(CGRectMake(syncX, toggleY, m.syncW, m.toggleH));

    const double captionY = toggleY + m.toggleH + m.margin;
    const double rowsTop = captionY + m.captionH;
    // Four rows share the height below the captions, capped at rowMax and truncated to whole
    // points. Tablet with H = 400: toggleY 34, captionY 80, rowsTop 98, (400 - 98 - 16) / 4 =
    // 71.5, so rowH = 71.
    const double rowH = std::trunc(std::min(m.rowMax, (H - rowsTop - m.margin) / 4));
    const double waveX = x0 + m.letterW + m.margin;
    // The wave column is 30% of the width, at most 240 pt: W = 800 gives 240, W = 600 gives 180.
    const double waveW = std::min(240.0, std::trunc(W * 0.3));
    const double sliderX = waveX + waveW + 2 * m.margin;
    // The slider takes the rest of the width. Tablet with W = 800: waveX 60, sliderX 332, sliderW
    // 452.
    const double sliderW = W - sliderX - m.margin;
    labels_[2]->setFrame(CGRectMake(waveX, captionY, waveW, m.captionH));
    labels_[3]->setFrame(CGRectMake(sliderX, captionY, sliderW, m.captionH));
    for (int osc = 0; osc < 4; ++osc) {
        const double y = rowsTop + osc * rowH;
        labels_[size_t(kFirstRowLabel + osc)]->setFrame(CGRectMake(x0, y, m.letterW, rowH));
        // On short rows the button shrinks to keep at least 2 pt above and below it, and the
        // slider keeps at least 1 pt.
        const double buttonH = std::min(m.buttonH, rowH - 4);
        waveButtons_[size_t(osc)]->setFrame(
            CGRectMake(waveX, std::trunc(y + (rowH - buttonH) / 2), waveW, buttonH));
        const double sliderH = std::min(m.sliderH, rowH - 2);
        levelSliders_[size_t(osc)]->setFrame(
            CGRectMake(sliderX, std::trunc(y + (rowH - sliderH) / 2), sliderW, sliderH));
    }
}

// ---- refresh ----

void VMXOscMixerViewController::updateStructureButtons(int structure, bool animated) {
    VMXToggleButton* buttons[] = {singleButton_.get(), dualButton_.get(), quadButton_.get()};
    for (int s = 0; s < 3; ++s) {
        const bool on = s == structure;
        // Only the newly lit button may animate; buttons being darkened always switch without
        // animation.
        buttons[s]->setIsOn(on, on && animated);
    }
}

void VMXOscMixerViewController::updateUIAnimated(bool animated) {
    PageEngine* h = host();
    // With no loaded view, no host or an unused part, nothing is touched and the page keeps its
    // last state.
    if (!isViewLoaded() || h == nullptr) return;
    const int part = currentPart();
    if (!h->IsPartUsed(part)) return;
    const int structure = h->GetProgramParam(part, P::Structure);
    updateStructureButtons(structure, animated);
    // Any non-zero value counts as on; the caption text is set alongside the switch so the two
    // always agree.
    const bool sync = h->GetProgramParam(part, syncButton_->tag()) != 0;
    syncButton_->setIsOn(sync, false);
    syncButton_->label()->setText(sync ? "ENABLED" : "DISABLED");
    updateWaveNames();
    updateLevels(animated);
    for (int osc = 0; osc < 4; ++osc) {
        // Rows of oscillators outside the structure are disabled, including their letter, so they
        // read as dimmed.
        const bool inUse = VMXWaveViewController::oscInStructure(structure, osc);
        labels_[size_t(kFirstRowLabel + osc)]->setEnabled(inUse);
        waveButtons_[size_t(osc)]->setEnabled(inUse);
        levelSliders_[size_t(osc)]->setEnabled(inUse);
    }
}

void VMXOscMixerViewController::updateWaveNames() {
    PageEngine* h = host();
    if (!isViewLoaded() || h == nullptr) return;
    for (const auto& button : waveButtons_)
        button->setTitle(waveName(h, currentPart(), button->tag()), UIControlStateNormal);
}

void VMXOscMixerViewController::updateLevels(bool animated) {
    PageEngine* h = host();
    if (!isViewLoaded() || h == nullptr) return;
    for (const auto& slider : levelSliders_)
        slider->setValue(h->GetOscParam(currentPart(), slider->tag(), kLevel), animated);
}

void VMXOscMixerViewController::oscParameterDidChange(const Notification& n) {
    // A missing key reads as -1; notifications for another part are ignored.
    if (n.userInfo.getInt(VMXModifiedPart, -1) != currentPart()) return;
    // Only level changes concern this page; other oscillator parameters are left to their own
    // pages.
    if (n.userInfo.getInt(VMXModifiedIndex, -1) != kLevel) return;
    if (PageEngine* h = host(); h && h->IsPartUsed(currentPart())) updateLevels(false);
}

// ---- actions ----

void VMXOscMixerViewController::toggleButtonValueChanged(UIControl* sender) {
    // Anything that is not a VMXToggleButton is ignored.
    auto* toggle = dynamic_cast<VMXToggleButton*>(sender);
    if (toggle == nullptr) return;
    PageEngine* h = host();
    if (toggle == syncButton_.get()) {
        // The caption follows the new state even without a host; the engine is written 1 or 0 only
        // when one exists.
        toggle->label()->setText(toggle->isOn() ? "ENABLED" : "DISABLED");
        if (h) h->SetProgramParam(currentPart(), P::HardSync, toggle->isOn() ? 1 : 0);
        return;
    }
    if (!toggle->isOn()) {  // the lit one touched again stays lit and writes nothing
        toggle->setIsOn(true, false);
        return;
    }
    VMXToggleButton* buttons[] = {singleButton_.get(), dualButton_.get(), quadButton_.get()};
    int structure = 0;
    // The pressed toggle's position (0 SINGLE, 1 DUAL, 2 QUAD) becomes the structure; the other
    // two are darkened without animation.
    for (int s = 0; s < 3; ++s) {
        if (buttons[s] == toggle)
            structure = s;
        else
            buttons[s]->setIsOn(false, false);
    }
    if (h) h->SetProgramParam(currentPart(), P::Structure, structure);
}

void VMXOscMixerViewController::waveButtonPushed(UIControl* button) {
    // Opens the wave browser for the current part and the oscillator in the button's tag.
    if (button) requestBrowser(BrowserTypeWave, currentPart(), button->tag());
}

void VMXOscMixerViewController::sliderValueChanged(UIControl* sender) {
    auto* slider = dynamic_cast<VMXValueSlider*>(sender);
    // The slider's value is written as the level unchanged; with no host or a non-slider sender
    // nothing is written.
    if (PageEngine* h = host(); h && slider)
        h->SetOscParam(currentPart(), slider->tag(), kLevel, slider->value());
}

}  // namespace vx
