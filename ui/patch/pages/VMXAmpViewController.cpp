/*
 * Builds and runs the AMP page of one oscillator: the amplifier envelope with five point
 * selectors, three amount knobs and two modulation routings. loadView makes the views at the
 * shared OscPageMetrics sizes, and viewDidLoad binds each one to its parameter. Engine
 * notifications from any oscillator call updateUIAnimated, which redraws from the engine, while
 * edits write their parameter at once. Layout picks a wide or a column arrangement from the view's
 * width.
 */
#include "ui/patch/pages/VMXAmpViewController.h"

#include <algorithm>

#include "app/host/HostNotifications.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/patch/pages/OscPageLayout.h"
#include "ui/patch/pages/OscPageParts.h"
#include "ui/patch/shared/OscParamControls.h"
#include "ui/patch/shared/PatchPageLook.h"
#include "ui/shared/EngineAccess.h"
#include "ui/shared/PopoverMenus.h"

namespace vx {

namespace amp_page {

namespace O = OscParamId;

// labels_ follows this order, and the page's Envelope, Velocity, Mod1, Amount1, Mod2 and Amount2
// indexes read it. Velocity + i for i 0..2 picks the three amount captions.
constexpr const char* kCaptions[] = {"AMP ENVELOPE", "VELOCITY", "ATTACK VELO", "KBD DECAY",
                                     "MOD 1",        "AMOUNT",   "MOD 2",       "AMOUNT"};
// One text per envelope point, by the point's index.
constexpr const char* kSelectorTexts[] = {"START", "ATTACK", "DECAY", "SUSTAIN", "RELEASE"};
// The knobs' parameters, in the order of knobs_.
constexpr int kKnobParams[] = {O::AmpVelocityAmount, O::AmpAttackVelocity, O::AmpKeyboardDecay,
                               O::AmpModAmount1, O::AmpModAmount2};
constexpr int kSourceParams[] = {O::AmpModSource1, O::AmpModSource2};
// The same envelope mode and level range as the OUTPUT page: levels 0 to 99.
constexpr int kEnvelopeMode = 3;
constexpr int kLevelMax = 99;
constexpr double kSelectorMinWidth = 56;  // "RELEASE" in the selectors' small caps

}  // namespace amp_page

VMXAmpViewController::VMXAmpViewController() {
    // followEngine returns the observer set, so its two options can be changed after registering.
    OscPageObservers& observers = followEngine([this](bool animated) { updateUIAnimated(animated); });
    // Any oscillator's change redraws the page, and a new current part without animation.
    observers.setRefreshesForAnyOsc(true);
    observers.setPartChangeAnimated(false);
}

VMXAmpViewController::~VMXAmpViewController() {
    // Cleared so the shared-owned view cannot call back into a destroyed controller.
    if (ampEnvelopeView_) ampEnvelopeView_->setDelegate(nullptr);
}

// ---- the views (what the interface file holds) ----

void VMXAmpViewController::loadView() {
    // Controls start at their laid-out sizes, and layout then positions them.
    const OscPageMetrics& m = oscPageMetrics();
    setView(std::make_shared<UIView>(CGRectMake(0, 0, 600, 400)));
    UIView* root = view();
    // All captions start centred; viewDidLoad turns the envelope and source captions left.
    for (const char* text : amp_page::kCaptions)
        labels_.push_back(addPageLabel(root, text, NSTextAlignmentCenter));
    ampEnvelopeView_ = std::make_shared<VMXEnvelopeEditView>(CGRectMake(0, 0, 300, 140));
    root->addSubview(ampEnvelopeView_);
    for (auto& selector : selectors_) selector = makePageSelector(root, m.selectorH);
    for (auto& knob : knobs_) knob = makePageKnob(root, m.knob);
    for (auto& button : sourceButtons_) button = makePageButton(root, m.buttonH);
}

void VMXAmpViewController::viewDidLoad() {
    VMXWaveViewController::viewDidLoad();  // pane look; the curtain above every control
    for (const auto& label : labels_) decorateParameterLabel(label.get());
    for (int source : {Mod1, Mod2}) labels_[size_t(source)]->setTextAlignment(NSTextAlignmentLeft);
    labels_[Envelope]->setTextAlignment(NSTextAlignmentLeft);
    // knobs_[i] is bound to kKnobParams[i]; knobValueChanged later writes to the knob's tag.
    for (size_t i = 0; i < knobs_.size(); ++i)
        bindOscKnob(
            knobs_[i].get(), amp_page::kKnobParams[i], this, [this](UIControl* c) { knobValueChanged(c); },
            true);
    for (size_t i = 0; i < sourceButtons_.size(); ++i)
        bindModSourceButton(sourceButtons_[i].get(), amp_page::kSourceParams[i], this,
                            [this](UIControl* c) { modSourceButtonPushed(c); });
    // envButtonPushed reads each selector's tag as its point.
    for (int p = 0; p < kPointCount; ++p)
        bindEnvelopeSelector(selectors_[size_t(p)].get(), amp_page::kSelectorTexts[p], p, this,
                             [this](UIControl* c) { envButtonPushed(c); });

    ampEnvelopeView_->setDelegate(this);
    ampEnvelopeView_->setMode(amp_page::kEnvelopeMode);
    ampEnvelopeView_->setIsDrawZeroLine(true);
    ampEnvelopeView_->setMinLevel(0);
    ampEnvelopeView_->setMaxLevel(amp_page::kLevelMax);
    for (int p = 0; p < kPointCount; ++p) {
        ampEnvelopeView_->setEnvelopeMinLevel(p, 0);
        ampEnvelopeView_->setEnvelopeMaxLevel(p, amp_page::kLevelMax);
    }
    // No selector is lit here; the first refresh lights it through updateEnvToggles.
    ampEnvelopeView_->setPoint(kFirstPoint);
}

// ---- life cycle ----

// ---- refresh ----

void VMXAmpViewController::updateUIAnimated(bool animated) {
    // Without an engine host or a loaded view there is nothing to read or show.
    if (!engineHost() || !isViewLoaded()) return;
    updateMyView();  // the oscillator may be another one now
    showOscKnobs(oscIndex(), knobs_, animated);
    showModSourceTitles(oscIndex(), sourceButtons_);
    updateEnvToggles();
    updateEnvelopeAnimated(animated);
}

void VMXAmpViewController::updateEnvelopeAnimated(bool animated) {
    // Skipped while the envelope view does not exist.
    if (ampEnvelopeView_) showEnvelope(ampEnvelopeView_.get(), kEnvelopeParams, oscIndex(), animated);
}

void VMXAmpViewController::updateEnvToggles() { showSelectedPoint(selectors_, ampEnvelopeView_->point()); }

// ---- edits ----

void VMXAmpViewController::knobValueChanged(UIControl* sender) {
    if (auto* knob = dynamic_cast<VMXRotaryKnob*>(sender))
        writeOscParam(oscIndex(), knob->tag(), knob->value());
}

void VMXAmpViewController::modSourceButtonPushed(UIControl* button) {
    // button->tag() goes to the list, and vmxTableViewControllerValueSelected writes the chosen
    // value to the list's tag.
    if (!button) return;
    presentModSourceList(button, button->tag(), this);
}

void VMXAmpViewController::vmxTableViewControllerValueSelected(VMXTableViewController* list) {
    if (list) writeOscParam(oscIndex(), list->tag(), list->value());
}

void VMXAmpViewController::envButtonPushed(UIControl* selector) {
    if (selector) ampEnvelopeView_->setPoint(selector->tag());
}

void VMXAmpViewController::pointChanged(VMXEnvelopeEditView*) { updateEnvToggles(); }

// START has no time and RELEASE no level: their drags write nothing. After each written step the envelope
// is redrawn from the engine, so a refused write snaps the point back.
void VMXAmpViewController::timeChanged(VMXEnvelopeEditView* view, int point) {
    if (writeEnvelopeTime(view, kEnvelopeParams, oscIndex(), point)) updateEnvelopeAnimated(false);
}

void VMXAmpViewController::levelChanged(VMXEnvelopeEditView* view, int point) {
    if (writeEnvelopeLevel(view, kEnvelopeParams, oscIndex(), point)) updateEnvelopeAnimated(false);
}

// ---- layout ----

void VMXAmpViewController::viewDidLayoutSubviews() {
    const CGRect b = view()->bounds();
    // Pages narrower than 460 pt use the column arrangement, others the wide one.
    if (isColumnShape(b))
        layoutColumn(b);
    else
        layoutWide(b);
}

// The five point selectors in one row, or where that is too narrow for their texts in two (three over
// two); returns the height they take.
double VMXAmpViewController::layoutSelectors(double x, double y, double width) {
    const OscPageMetrics& m = oscPageMetrics();
    // Five across needs 56 pt each. For example, a 250-wide row gives 50, so three go on the first
    // row and two on the second, each 83.3 wide.
    const int perRow = width / kPointCount >= amp_page::kSelectorMinWidth ? kPointCount : 3;
    const double w = width / perRow;
    for (int p = 0; p < kPointCount; ++p) {
        const int row = p / perRow, column = p % perRow;
        // Flooring the x and taking 2 off the width leave a 1-pt margin on each side of every
        // selector, on whole points.
        selectors_[size_t(p)]->setFrame(CGRectMake(
            std::floor(x + column * w) + 1, y + row * (m.selectorH + 4), std::floor(w) - 2, m.selectorH));
    }
    // Rows round up: 5 per row gives 1 row and 3 per row gives 2. For example, two tablet rows
    // take 2 × 24 + 4 = 52.
    const int rows = (kPointCount + perRow - 1) / perRow;
    return rows * m.selectorH + (rows - 1) * 4;
}

// The envelope with its selectors on the left, the amounts and the routings on the right.
void VMXAmpViewController::layoutWide(const CGRect& b) {
    const OscPageMetrics& m = oscPageMetrics();
    // Tablet example at 900 wide: inner is 876, leftW is floor(860 × 0.55) = 473, rightX is 12 +
    // 473 + 16 = 501 and rightW is 387, so each amount cell is 129 wide.
    const double inner = b.size.width - 2 * m.margin;
    const double leftW = std::floor((inner - m.gap) * 0.55), rightX = m.margin + leftW + m.gap;
    const double rightW = inner - leftW - m.gap;
    const double cellH = m.captionH + m.knob;

    labels_[Envelope]->setFrame(CGRectMake(m.margin, m.margin, leftW, m.captionH));
    const double viewTop = m.margin + m.captionH + 2;
    // The selectors sit on the bottom margin. At height 400 on the tablet they start at 364, and
    // the envelope, from 32, is 326 tall, never under 40.
    const double selectorY = b.size.height - m.margin - m.selectorH;
    ampEnvelopeView_->setFrame(CGRectMake(m.margin, viewTop, leftW, std::max(40.0, selectorY - 6 - viewTop)));
    // The view is told to update without animation once its frame has changed.
    ampEnvelopeView_->updateUI(false);
    layoutSelectors(m.margin, selectorY, leftW);

    // The right column holds the amount cells, then the two routings, each cellH tall and a gap
    // apart.
    double y = m.margin;
    const double cellW = rightW / 3;
    VMXRotaryKnob* amounts[] = {velocityAmountKnob(), attackVelocityKnob(), envKbdKnob()};
    for (int i = 0; i < 3; ++i)
        placeKnobCell(labels_[size_t(Velocity + i)].get(), amounts[i],
                      CGRectMake(rightX + i * cellW, y, cellW, cellH), m);
    y += cellH + m.gap;
    placeModRow(labels_[Mod1].get(), mod1Button(), labels_[Amount1].get(), mod1Knob(),
                CGRectMake(rightX, y, rightW, cellH), m);
    y += cellH + m.gap;
    placeModRow(labels_[Mod2].get(), mod2Button(), labels_[Amount2].get(), mod2Knob(),
                CGRectMake(rightX, y, rightW, cellH), m);
}

// One column: the envelope and its selectors, the three amounts, the two routings.
void VMXAmpViewController::layoutColumn(const CGRect& b) {
    const OscPageMetrics& m = oscPageMetrics();
    const double inner = b.size.width - 2 * m.margin;
    const double cellH = m.captionH + m.knob;
    const double selectorsH = 2 * m.selectorH + 4;  // two rows in a column
    // below is the height reserved under the envelope for the selectors, the amounts and the
    // routings.
    const double below = selectorsH + m.gap + cellH + m.gap + 2 * cellH + m.gap;
    labels_[Envelope]->setFrame(CGRectMake(m.margin, m.margin, inner, m.captionH));
    const double viewTop = m.margin + m.captionH + 2;
    // Example on a tablet 700 tall: below is 52 + 16 + 82 + 16 + 164 + 16 = 346, leaving 700 − 12
    // − 346 − 6 − 32 = 304, which is clamped to 220.
    const double viewH = std::clamp(b.size.height - m.margin - below - 6 - viewTop, 60.0, 220.0);
    ampEnvelopeView_->setFrame(CGRectMake(m.margin, viewTop, inner, viewH));
    ampEnvelopeView_->updateUI(false);
    double y = viewTop + viewH + 6;
    // The selectors return their own height, two rows in a column narrower than 280 pt.
    y += layoutSelectors(m.margin, y, inner) + m.gap;
    const double cellW = inner / 3;
    VMXRotaryKnob* amounts[] = {velocityAmountKnob(), attackVelocityKnob(), envKbdKnob()};
    for (int i = 0; i < 3; ++i)
        placeKnobCell(labels_[size_t(Velocity + i)].get(), amounts[i],
                      CGRectMake(m.margin + i * cellW, y, cellW, cellH), m);
    y += cellH + m.gap;
    placeModRow(labels_[Mod1].get(), mod1Button(), labels_[Amount1].get(), mod1Knob(),
                CGRectMake(m.margin, y, inner, cellH), m);
    // The routings are stacked 4 pt apart here rather than a full gap.
    y += cellH + 4;
    placeModRow(labels_[Mod2].get(), mod2Button(), labels_[Amount2].get(), mod2Knob(),
                CGRectMake(m.margin, y, inner, cellH), m);
}

}  // namespace vx
