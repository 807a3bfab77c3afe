#include "ui/patch/pages/VMXFilterViewController.h"

#include <algorithm>

#include "app/host/HostNotifications.h"
#include "engine/host/ParamIds.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/patch/pages/OscPageLayout.h"
#include "ui/patch/pages/OscPageParts.h"
#include "ui/patch/shared/OscParamControls.h"
#include "ui/patch/shared/PatchPageLook.h"
#include "ui/shared/EngineAccess.h"
#include "ui/shared/PopoverMenus.h"

namespace vx {

namespace filter_page {

namespace O = OscParamId;

constexpr const char* kCaptions[] = {"CUTOFF", "MODE", "KBD TRACK", "MOD 1", "AMOUNT", "MOD 2", "AMOUNT"};
// The knobs' parameters, in the order of knobs_.
constexpr int kKnobParams[] = {O::FilterCutoff, O::FilterResonance, O::FilterKeyTrack, O::FilterModAmount1,
                               O::FilterModAmount2};
constexpr int kSourceParams[] = {O::FilterModSource1, O::FilterModSource2};
constexpr double kToggleWidth = 112;
constexpr double kToggleIndicator = 16;

}  // namespace filter_page

VMXFilterViewController::VMXFilterViewController() {
    // The first refresh at once: this page has no delay. Any oscillator's change redraws the page: the
    // mode pair may still show what a refused touch gave it.
    followEngine([this](bool animated) { syncParameterValuesAnimated(animated); }, FirstRefresh::AtAppear)
        .setRefreshesForAnyOsc(true);
}

VMXFilterViewController::~VMXFilterViewController() = default;

// ---- the views (what the interface file holds) ----

void VMXFilterViewController::loadView() {
    const OscPageMetrics& m = oscPageMetrics();
    setView(std::make_shared<UIView>(CGRectMake(0, 0, 600, 400)));
    UIView* root = view();
    for (const char* text : filter_page::kCaptions)
        labels_.push_back(addPageLabel(root, text, NSTextAlignmentCenter));
    resoLabel_ = addPageLabel(root, "Resonance", NSTextAlignmentCenter);
    for (auto& knob : knobs_) knob = makePageKnob(root, m.knob);
    for (auto& button : sourceButtons_) button = makePageButton(root, m.buttonH);
    for (auto* toggle : {&excitorButton_, &resonanceButton_}) {
        *toggle = std::make_shared<VMXToggleButton>(CGRectMake(0, 0, filter_page::kToggleWidth, m.selectorH));
        root->addSubview(*toggle);
    }
}

void VMXFilterViewController::viewDidLoad() {
    VMXWaveViewController::viewDidLoad();  // pane look; the curtain above every control
    for (size_t i = 0; i < sourceButtons_.size(); ++i)
        bindModSourceButton(sourceButtons_[i].get(), filter_page::kSourceParams[i], this,
                            [this](UIControl* c) { modSourceButtonPushed(c); });
    for (const auto& label : labels_) decorateParameterLabel(label.get());
    for (int source : {Mod1, Mod2}) labels_[size_t(source)]->setTextAlignment(NSTextAlignmentLeft);
    decorateParameterLabel(resoLabel_.get());
    for (size_t i = 0; i < knobs_.size(); ++i)
        bindOscKnob(
            knobs_[i].get(), filter_page::kKnobParams[i], this, [this](UIControl* c) { knobValueChanged(c); },
            true);

    const std::pair<VMXToggleButton*, const char*> toggles[] = {{excitorButton_.get(), "EXCITER"},
                                                                {resonanceButton_.get(), "RESONANCE"}};
    for (const auto& [toggle, text] : toggles) {
        const double side = filter_page::kToggleIndicator;
        VMXUIFactory::decorateToggleButton(toggle, CGSizeMake(side, side), text, NSTextAlignmentRight);
        toggle->setTag(filter_page::O::FilterMode);
        toggle->addTarget(
            this, [this](UIControl* c) { toggleButtonValueChanged(c); }, UIControlEventValueChanged);
    }
}

// ---- life cycle ----

// ---- refresh ----

void VMXFilterViewController::syncParameterValuesAnimated(bool animated) {
    if (!engineHost() || !isViewLoaded()) return;
    updateMyView();  // the oscillator may be another one now
    showOscKnobs(oscIndex(), knobs_, animated);
    // A failed read (0xFFFF) is not 0: it shows the resonance state.
    const bool resonance = readOscParam(oscIndex(), filter_page::O::FilterMode) != 0;
    resoLabel_->setText(resonance ? "Resonance" : "Exciter");
    excitorButton_->setIsOn(!resonance, animated);
    resonanceButton_->setIsOn(resonance, animated);
    showModSourceTitles(oscIndex(), sourceButtons_);
}

// ---- edits ----

void VMXFilterViewController::setProgramValueParameter(int index, int value) {
    writeOscParam(oscIndex(), index, value);
}

void VMXFilterViewController::knobValueChanged(UIControl* sender) {
    if (auto* knob = dynamic_cast<VMXRotaryKnob*>(sender))
        setProgramValueParameter(knob->tag(), knob->value());
}

// The two toggles are one two-way switch: the touched one has flipped itself, the other takes the
// opposite state, and the mode written is the one now lit (RESONANCE = 1).
void VMXFilterViewController::toggleButtonValueChanged(UIControl* sender) {
    if (sender == excitorButton_.get())
        resonanceButton_->setIsOn(!excitorButton_->isOn(), false);
    else if (sender == resonanceButton_.get())
        excitorButton_->setIsOn(!resonanceButton_->isOn(), false);
    else
        return;
    setProgramValueParameter(sender->tag(), excitorButton_->isOn() ? 0 : 1);
}

void VMXFilterViewController::modSourceButtonPushed(UIControl* button) {
    if (!button) return;
    presentModSourceList(button, button->tag(), this);
}

// The choice shows at once, and again when the engine's notification arrives.
void VMXFilterViewController::vmxTableViewControllerValueSelected(VMXTableViewController* list) {
    if (!list) return;
    setProgramValueParameter(list->tag(), list->value());
    updateUI();
}

// ---- layout ----

void VMXFilterViewController::viewDidLayoutSubviews() {
    const CGRect b = view()->bounds();
    if (isColumnShape(b))
        layoutColumn(b);
    else
        layoutWide(b);
}

// The mode caption over the two toggles, one under the other, the group centred in its slot.
void VMXFilterViewController::layoutModePair(double x, double y, double width) {
    const OscPageMetrics& m = oscPageMetrics();
    const double w = std::min(width, filter_page::kToggleWidth);
    const double left = std::floor(x + (width - w) / 2);
    labels_[Mode]->setTextAlignment(NSTextAlignmentLeft);  // over the toggles' indicators
    labels_[Mode]->setFrame(CGRectMake(left, y, w, m.captionH));
    const double step = std::max(m.selectorH + 4, m.knob / 2);
    excitorButton_->setFrame(CGRectMake(left, y + m.captionH + 2, w, m.selectorH));
    resonanceButton_->setFrame(CGRectMake(left, y + m.captionH + 2 + step, w, m.selectorH));
}

// The filter on one line (cutoff, mode, amount, tracking), the two routings side by side under it, the
// two rows spread over the page's height.
void VMXFilterViewController::layoutWide(const CGRect& b) {
    const OscPageMetrics& m = oscPageMetrics();
    const double inner = b.size.width - 2 * m.margin;
    const double cellH = m.captionH + m.knob;
    const double slot = inner / 4;
    const double rowGap = spreadGap(b.size.height - 2 * m.margin, 2, cellH, 2 * m.gap, 6 * m.gap);
    double y = std::max(m.margin, std::floor((b.size.height - 2 * cellH - rowGap) / 3));
    placeKnobCell(labels_[Cutoff].get(), cutoffKnob(), CGRectMake(m.margin, y, slot, cellH), m);
    layoutModePair(m.margin + slot, y, slot);
    placeKnobCell(resoLabel_.get(), typeKnob(), CGRectMake(m.margin + 2 * slot, y, slot, cellH), m);
    placeKnobCell(labels_[KbdTrack].get(), kbdTrkKnob(), CGRectMake(m.margin + 3 * slot, y, slot, cellH), m);
    y += cellH + rowGap;
    const double half = std::floor((inner - 2 * m.gap) / 2);
    placeModRow(labels_[Mod1].get(), modSrc1Button(), labels_[Amount1].get(), modAmt1Knob(),
                CGRectMake(m.margin, y, half, cellH), m);
    placeModRow(labels_[Mod2].get(), modSrc2Button(), labels_[Amount2].get(), modAmt2Knob(),
                CGRectMake(m.margin + half + 2 * m.gap, y, half, cellH), m);
}

// One column: cutoff and amount, the mode pair beside tracking, then the two routings, spread down.
void VMXFilterViewController::layoutColumn(const CGRect& b) {
    const OscPageMetrics& m = oscPageMetrics();
    const double inner = b.size.width - 2 * m.margin;
    const double cellH = m.captionH + m.knob;
    const double half = inner / 2;
    const double rowGap = spreadGap(b.size.height - 2 * m.margin, 4, cellH, m.gap, 4 * m.gap);
    double y = m.margin;
    placeKnobCell(labels_[Cutoff].get(), cutoffKnob(), CGRectMake(m.margin, y, half, cellH), m);
    placeKnobCell(resoLabel_.get(), typeKnob(), CGRectMake(m.margin + half, y, half, cellH), m);
    y += cellH + rowGap;
    layoutModePair(m.margin, y, half);
    placeKnobCell(labels_[KbdTrack].get(), kbdTrkKnob(), CGRectMake(m.margin + half, y, half, cellH), m);
    y += cellH + rowGap;
    placeModRow(labels_[Mod1].get(), modSrc1Button(), labels_[Amount1].get(), modAmt1Knob(),
                CGRectMake(m.margin, y, inner, cellH), m);
    y += cellH + rowGap;
    placeModRow(labels_[Mod2].get(), modSrc2Button(), labels_[Amount2].get(), modAmt2Knob(),
                CGRectMake(m.margin, y, inner, cellH), m);
}

}  // namespace vx
