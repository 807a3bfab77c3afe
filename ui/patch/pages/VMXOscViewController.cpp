/*
 * Builds and runs the pitch page of one oscillator. loadView creates the labels, seven knobs, two
 * modulation-source buttons, the wave-sequence button, the ramp edit view and its two point
 * selectors, and viewDidLoad binds them to oscillator parameters. Edits go straight to the engine
 * for oscIndex() through setProgramValueParameter or the envelope write helpers. The display is
 * redrawn by updateUIAnimated, which both followEngine and the wave-change observer reach.
 * viewDidLayoutSubviews picks a wide two-column or a single-column arrangement from the view's
 * bounds.
 */
#include "ui/patch/pages/VMXOscViewController.h"

#include <algorithm>

#include "app/host/HostNotifications.h"
#include "ui/kit/VMXKnobValueFormatter.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/patch/pages/OscPageLayout.h"
#include "ui/patch/pages/OscPageParts.h"
#include "ui/patch/shared/ModSourceList.h"
#include "ui/patch/shared/OscParamControls.h"
#include "ui/patch/shared/PatchPageLook.h"
#include "ui/shared/EngineAccess.h"
#include "ui/shared/NavigationRequests.h"
#include "ui/shared/PopoverMenus.h"

namespace vx {

namespace osc_pitch_page {

namespace O = OscParamId;

// One caption per label, in Caption enum order: loadView pushes them into labels_ in this order
// and the code indexes labels_ by Caption values, so moving a caption means moving its enum member
// too.
constexpr const char* kCaptions[] = {"SEMITONE", "FINE",  "SLOPE",  "BEND RANGE", "MOD 1",
                                     "AMOUNT",   "MOD 2", "AMOUNT", "PITCH RAMP", "VELOCITY"};
// The knobs' parameters, in the order of knobs_.
constexpr int kKnobParams[] = {O::Semitone,          O::Fine,      O::PitchSlope,
                               O::PitchRampVelocity, O::BendRange, O::PitchModAmount1,
                               O::PitchModAmount2};
// Parameters of sourceButtons_[0] and [1]. viewDidLoad indexes this table and kKnobParams by array
// position, so kKnobParams needs exactly seven entries in the accessor order; for example, entry 3
// is the ramp velocity that oscVeloAmtKnob() edits.
constexpr int kSourceParams[] = {O::PitchModSource1, O::PitchModSource2};

}  // namespace osc_pitch_page

// This callback is the page's main refresh path; updateUIAnimated ignores it until an engine host
// exists and the view is loaded.
VMXOscViewController::VMXOscViewController() {
    followEngine([this](bool animated) { updateUIAnimated(animated); });
}

VMXOscViewController::~VMXOscViewController() {
    // Detaches the page from the edit view, so that a view still held elsewhere reports no point,
    // time or level changes to a destroyed delegate.
    if (rampEditView_) rampEditView_->setDelegate(nullptr);
}

// ---- the views (what the interface file holds) ----

void VMXOscViewController::loadView() {
    const OscPageMetrics& m = oscPageMetrics();
    // 600x400 is only a starting frame; the real frames come from viewDidLayoutSubviews.
    setView(std::make_shared<UIView>(CGRectMake(0, 0, 600, 400)));
    UIView* root = view();
    // Captions are appended, so labels_ must start empty for the Caption indices to hold.
    for (const char* text : osc_pitch_page::kCaptions)
        labels_.push_back(addPageLabel(root, text, NSTextAlignmentCenter));
    for (auto& knob : knobs_) knob = makePageKnob(root, m.knob);
    for (auto& button : sourceButtons_) button = makePageButton(root, m.buttonH);
    waveSeqEditButton_ = makePageButton(root, m.buttonH);
    // 240x120 is provisional; each layout resizes the view and calls updateUI(false) so the curve
    // is redrawn for the new frame.
    rampEditView_ = std::make_shared<VMXEnvelopeEditView>(CGRectMake(0, 0, 240, 120));
    root->addSubview(rampEditView_);
    for (auto& selector : selectors_) selector = makePageSelector(root, m.selectorH);
}

void VMXOscViewController::viewDidLoad() {
    VMXWaveViewController::viewDidLoad();  // pane look; the curtain above every control
    for (const auto& label : labels_) decorateParameterLabel(label.get());
    // Both source captions and the ramp caption are left-aligned; all other captions stay centred
    // as created.
    for (int source : {Mod1, Mod2}) labels_[size_t(source)]->setTextAlignment(NSTextAlignmentLeft);
    labels_[Ramp]->setTextAlignment(NSTextAlignmentLeft);
    // Knob i gets kKnobParams[i]. knobValueChanged writes knob->tag() as the parameter, so the tag
    // is what routes an edit.
    for (size_t i = 0; i < knobs_.size(); ++i)
        bindOscKnob(knobs_[i].get(), osc_pitch_page::kKnobParams[i], this,
                    [this](UIControl* c) { knobValueChanged(c); });
    oscSlopeKnob()->set_formatter(std::make_shared<VMXSlopeValueFormatter>());
    oscBendRangeKnob()->set_formatter(std::make_shared<VMXBendRangeFormatter>());
    oscBendRangeKnob()->valueLabel()->setAdjustsFontSizeToFitWidth(true);
    for (size_t i = 0; i < sourceButtons_.size(); ++i)
        bindModSourceButton(sourceButtons_[i].get(), osc_pitch_page::kSourceParams[i], this,
                            [this](UIControl* c) { modSourceButtonPushed(c); });

    decorateOutlinedButton(waveSeqEditButton_.get(), "WAVE SEQ");
    waveSeqEditButton_->addTarget(
        this, [this](UIControl* c) { waveSeqEditButtonPushed(c); }, UIControlEventTouchUpInside);

    // Sets up a two-point ramp: levels span -127..127 with the zero line drawn, point 0 (amount)
    // may use the whole level range, point 2 (time) 0..100, and point 0 is selected first.
    rampEditView_->setDelegate(this);
    rampEditView_->setMode(2);
    rampEditView_->setIsDrawZeroLine(true);
    rampEditView_->setMinLevel(-127);
    rampEditView_->setMaxLevel(127);
    rampEditView_->setEnvelopeMinLevel(kRampAmountPoint, -127);
    rampEditView_->setEnvelopeMaxLevel(kRampAmountPoint, 127);
    rampEditView_->setEnvelopeMinLevel(kRampTimePoint, 0);
    rampEditView_->setEnvelopeMaxLevel(kRampTimePoint, 100);
    rampEditView_->setPoint(kRampAmountPoint);

    // Each selector carries its point (0 or 2) as the tag envButtonPushed selects;
    // updateEnvToggles then lights the one matching the view's point from the first display.
    const auto onSelector = [this](UIControl* c) { envButtonPushed(c); };
    bindEnvelopeSelector(egAmountButton(), "AMOUNT", kRampAmountPoint, this, onSelector);
    bindEnvelopeSelector(egTimeButton(), "TIME", kRampTimePoint, this, onSelector);
    updateEnvToggles();
}

// ---- life cycle ----

void VMXOscViewController::viewWillAppear(bool animated) {
    VMXWaveViewController::viewWillAppear(animated);
    // A new subscription is taken on each appearance and kept in waveToken_, so a wave chosen on
    // another page refreshes this one while visible.
    waveToken_ = NotificationCenter::defaultCenter().addObserver(VMXHostEventWaveDidChange, nullptr,
                                                                 [this](const Notification&) { updateUI(); });
    rampEditView_->updateUI(false);
}

void VMXOscViewController::viewDidDisappear(bool animated) {
    VMXWaveViewController::viewDidDisappear(animated);
    // Assigning an empty token drops the one taken in viewWillAppear.
    waveToken_ = ObserverToken();
}

// ---- refresh ----

void VMXOscViewController::updateUIAnimated(bool animated) {
    // Engine refreshes can arrive before the view exists or without a host; both are ignored
    // rather than touching absent controls.
    if (!engineHost() || !isViewLoaded()) return;
    updateMyView();  // the oscillator may be another one now
    // Everything below reads oscIndex() after updateMyView, so knobs, titles, selectors and ramp
    // show the same oscillator.
    showOscKnobs(oscIndex(), knobs_, animated);
    showModSourceTitles(oscIndex(), sourceButtons_);
    updateEnvToggles();
    updateRampAnimated(animated);
}

void VMXOscViewController::updateRampAnimated(bool animated) {
    // rampEditView_ is null before loadView.
    if (rampEditView_) showEnvelope(rampEditView_.get(), kRampParams, oscIndex(), animated);
}

// Reads the view's point without a null check, so the view must be loaded; it runs from
// viewDidLoad, updateUIAnimated and pointChanged.
void VMXOscViewController::updateEnvToggles() { showSelectedPoint(selectors_, rampEditView_->point()); }

// ---- edits ----

void VMXOscViewController::setProgramValueParameter(int index, int value) {
    // The value is not kept here; the controls change only when the engine's refresh comes back.
    writeOscParam(oscIndex(), index, value);
}

void VMXOscViewController::knobValueChanged(UIControl* sender) {
    // Senders that are not rotary knobs are ignored.
    if (auto* knob = dynamic_cast<VMXRotaryKnob*>(sender))
        setProgramValueParameter(knob->tag(), knob->value());
}

void VMXOscViewController::modSourceButtonPushed(UIControl* button) {
    if (!button) return;
    // The button's tag is the source parameter; the list's choice comes back through
    // vmxTableViewControllerValueSelected with this page as delegate.
    presentModSourceList(button, button->tag(), this);
}

void VMXOscViewController::vmxTableViewControllerValueSelected(VMXTableViewController* list) {
    if (list) setProgramValueParameter(list->tag(), list->value());
}

void VMXOscViewController::envButtonPushed(UIControl* selector) {
    if (selector) rampEditView_->setPoint(selector->tag());
}

void VMXOscViewController::waveSeqEditButtonPushed(UIControl*) {
    // Makes this oscillator the host's current one before switching, so the wave page opens on it;
    // without a host the page request still goes out.
    if (PageEngine* host = engineHost()) host->SetCurrentOsc(oscIndex());
    requestScreenPage(ScreenPageWave);
}

void VMXOscViewController::pointChanged(VMXEnvelopeEditView*) { updateEnvToggles(); }

// Only the ramp's time (point 2) and amount (point 0) are written; the time is dragged within the view's
// 0..99 although the engine would take 100. The ramp is then redrawn from the engine.
void VMXOscViewController::timeChanged(VMXEnvelopeEditView* view, int point) {
    if (writeEnvelopeTime(view, kRampParams, oscIndex(), point)) updateRampAnimated(false);
}

void VMXOscViewController::levelChanged(VMXEnvelopeEditView* view, int point) {
    // Same pattern as timeChanged; in kRampParams only point 0 has a level parameter,
    // PitchRampAmount.
    if (writeEnvelopeLevel(view, kRampParams, oscIndex(), point)) updateRampAnimated(false);
}

// ---- layout ----

void VMXOscViewController::viewDidLayoutSubviews() {
    const CGRect b = view()->bounds();
    if (isColumnShape(b))
        layoutColumn(b);
    else
        layoutWide(b);
}

// Tuning and modulation on the left, their rows spread over the height; the ramp on the right.
void VMXOscViewController::layoutWide(const CGRect& b) {
    const OscPageMetrics& m = oscPageMetrics();
    const double inner = b.size.width - 2 * m.margin;
    // Example: inner 576 and gap 12 give leftW = floor(564 * 0.55) = 310, rightX = margin + 322
    // and rightW = 576 - 310 - 12 = 254, the right column taking the remainder.
    const double leftW = std::floor((inner - m.gap) * 0.55), rightX = m.margin + leftW + m.gap;
    const double rightW = inner - leftW - m.gap;
    const double cellH = m.captionH + m.knob;
    // Tuning, mod 1 and mod 2 rows of cellH each are spaced over the inner height; y then advances
    // by cellH + rowGap per row.
    const double rowGap = spreadGap(b.size.height - 2 * m.margin, 3, cellH, m.gap, 3 * m.gap);
    double y = m.margin;
    const double tuneW = leftW / 4;
    VMXRotaryKnob* tune[] = {oscSemiKnob(), oscFineKnob(), oscSlopeKnob(), oscBendRangeKnob()};
    // Semi + i relies on Semi, Fine, Slope and Bend being consecutive in Caption and in the order
    // of tune[].
    for (int i = 0; i < 4; ++i)
        placeKnobCell(labels_[size_t(Semi + i)].get(), tune[i],
                      CGRectMake(m.margin + i * tuneW, y, tuneW, cellH), m);
    y += cellH + rowGap;
    placeModRow(labels_[Mod1].get(), modSource1Button(), labels_[Amount1].get(), modAmt1Knob(),
                CGRectMake(m.margin, y, leftW, cellH), m);
    y += cellH + rowGap;
    placeModRow(labels_[Mod2].get(), modSource2Button(), labels_[Amount2].get(), modAmt2Knob(),
                CGRectMake(m.margin, y, leftW, cellH), m);

    // The ramp: its caption and the edit button on the top line, the view, then selectors and velocity.
    const double buttonW = std::min(120.0, rightW / 2);
    // The caption and the wave-seq button share the top line: the button takes at most 120 pt or
    // half the column, and the caption takes the rest.
    labels_[Ramp]->setFrame(CGRectMake(rightX, m.margin, rightW - buttonW, m.captionH));
    waveSeqEditButton_->setFrame(CGRectMake(rightX + rightW - buttonW, m.margin, buttonW, m.buttonH - 4));
    const double viewTop = m.margin + m.buttonH + 2;
    const double bottomH = cellH;
    // The view fills from below the top line to above the bottom cell, but is never under 40 pt,
    // so with less room it reaches into the bottom row's space.
    const double viewH = std::max(40.0, b.size.height - m.margin - bottomH - 4 - viewTop);
    rampEditView_->setFrame(CGRectMake(rightX, viewTop, rightW, viewH));
    rampEditView_->updateUI(false);
    const double rowY = viewTop + viewH + 4;
    // Two selectors plus their 8-pt gap fit left of the velocity cell: 2w + 8 = rightW - cellW
    // gives w = (rightW - cellW)/2 - 4, capped at 90; rightW 254 and cellW 80 give 83.
    const double selectorW = std::min(90.0, (rightW - m.cellW) / 2 - 4);
    selectors_[0]->setFrame(CGRectMake(rightX, rowY + (cellH - m.selectorH) / 2, selectorW, m.selectorH));
    selectors_[1]->setFrame(
        CGRectMake(rightX + selectorW + 8, rowY + (cellH - m.selectorH) / 2, selectorW, m.selectorH));
    placeKnobCell(labels_[Velocity].get(), oscVeloAmtKnob(),
                  CGRectMake(rightX + rightW - m.cellW, rowY, m.cellW, cellH), m);
}

// One column: tuning in a grid, the two modulation rows, the ramp, the edit button at the foot.
void VMXOscViewController::layoutColumn(const CGRect& b) {
    const OscPageMetrics& m = oscPageMetrics();
    const double inner = b.size.width - 2 * m.margin;
    const double cellH = m.captionH + m.knob;
    double y = m.margin;
    // At most four tuning cells per row, fewer when cellsPerRow finds the width too narrow.
    const int perRow = std::min(4, cellsPerRow(inner, m.cellW));
    const double cellW = inner / perRow;
    VMXRotaryKnob* tune[] = {oscSemiKnob(), oscFineKnob(), oscSlopeKnob(), oscBendRangeKnob()};
    // Cells fill row by row: with perRow 3, cell i sits at column i % 3 and row i / 3, so BEND
    // RANGE (i = 3) starts a second row.
    for (int i = 0; i < 4; ++i)
        placeKnobCell(labels_[size_t(Semi + i)].get(), tune[i],
                      CGRectMake(m.margin + (i % perRow) * cellW, y + (i / perRow) * cellH, cellW, cellH), m);
    // Integer ceiling of 4 / perRow: perRow 3 gives (4 + 2) / 3 = 2 rows, perRow 4 gives 1.
    y += ((4 + perRow - 1) / perRow) * cellH + m.gap;
    placeModRow(labels_[Mod1].get(), modSource1Button(), labels_[Amount1].get(), modAmt1Knob(),
                CGRectMake(m.margin, y, inner, cellH), m);
    y += cellH + 4;
    placeModRow(labels_[Mod2].get(), modSource2Button(), labels_[Amount2].get(), modAmt2Knob(),
                CGRectMake(m.margin, y, inner, cellH), m);
    y += cellH + m.gap;

    // The foot is laid out bottom-up: the edit button on the last line, the selector and velocity
    // row one gap above it, and the ramp view fills the space between its caption and that row.
    const double footY = b.size.height - m.margin - m.buttonH;
    waveSeqEditButton_->setFrame(CGRectMake(m.margin, footY, inner, m.buttonH));
    const double rowY = footY - m.gap - cellH;
    labels_[Ramp]->setFrame(CGRectMake(m.margin, y, inner, m.captionH));
    const double viewTop = y + m.captionH + 2;
    rampEditView_->setFrame(CGRectMake(m.margin, viewTop, inner, std::max(40.0, rowY - 4 - viewTop)));
    rampEditView_->updateUI(false);
    // Two selectors and their 4-pt gap fit beside the velocity cell: w = (inner - cellW)/2 - 2,
    // capped at 80.
    const double selectorW = std::min(80.0, (inner - m.cellW) / 2 - 2);
    selectors_[0]->setFrame(CGRectMake(m.margin, rowY + (cellH - m.selectorH) / 2, selectorW, m.selectorH));
    selectors_[1]->setFrame(
        CGRectMake(m.margin + selectorW + 4, rowY + (cellH - m.selectorH) / 2, selectorW, m.selectorH));
    placeKnobCell(labels_[Velocity].get(), oscVeloAmtKnob(),
                  CGRectMake(m.margin + inner - m.cellW, rowY, m.cellW, cellH), m);
}

}  // namespace vx
