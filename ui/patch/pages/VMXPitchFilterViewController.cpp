/*
 * Builds and runs the TONE page. loadView creates section and parameter labels, twelve knobs, four
 * modulation-source buttons, the ramp edit view with its two point selectors, and the filter-mode
 * pair; setupOutlets binds them to oscillator parameters. Each edit is written for oscIndex() at
 * once. updateUIAnimated, driven by followEngine, reads the values back, hides the curtain when
 * the current part is used, and sets the mode pair and the resonance caption from FilterMode.
 * viewDidLayoutSubviews splits the view into pitch, ramp and filter columns sized from the tablet
 * or phone Metrics.
 */
#include "ui/patch/pages/VMXPitchFilterViewController.h"

#include "engine/host/ParamIds.h"
#include "ui/kit/VMXKnobValueFormatter.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/patch/shared/EnvelopePoints.h"
#include "ui/patch/shared/ModSourceList.h"
#include "ui/patch/shared/OscParamControls.h"
#include "ui/patch/shared/OutletArrangement.h"
#include "ui/patch/shared/PatchPageLook.h"
#include "ui/patch/shared/VMXWaveViewController.h"
#include "ui/shared/EngineAccess.h"
#include "ui/shared/PopoverMenus.h"

namespace vx {

namespace pitch_filter_page {

namespace O = OscParamId;
using Page = VMXPitchFilterViewController;

// The parameter of each knob, in Page::Knob order, and of each modulation-source button.
constexpr int kKnobParams[Page::KnobCount] = {O::Semitone,         O::Fine,
                                              O::PitchSlope,       O::PitchRampVelocity,
                                              O::BendRange,        O::PitchModAmount1,
                                              O::PitchModAmount2,  O::FilterCutoff,
                                              O::FilterResonance,  O::FilterKeyTrack,
                                              O::FilterModAmount1, O::FilterModAmount2};
// Both tables are indexed by the Knob and ModButton enums. A table with too few entries still
// compiles and fills the rest with 0, so a new enum member needs its parameter here; Knob Type is
// FilterResonance.
constexpr int kModButtonParams[Page::ModButtonCount] = {O::PitchModSource1, O::PitchModSource2,
                                                        O::FilterModSource1, O::FilterModSource2};

// The ramp: point 0's level is the amount, point 2's time the length.
constexpr int kAmountPoint = 0, kTimePoint = 2;
// The only parameters this page passes for the ramp are point 0's level (PitchRampAmount) and
// point 2's time (PitchRampTime).
constexpr EnvelopeParamMap kRamp{{{O::PitchRampAmount, -1}, {}, {-1, O::PitchRampTime}, {}, {}}};
// Ranges given to the edit view: -127..127 for the view and point 0, 0..100 for point 2.
constexpr int kRampLevelMin = -127, kRampLevelMax = 127, kRampTimeLevelMax = 100;

// sectionLabels_[0], [1] and [2] are placed over the pitch, ramp and filter columns in this order.
constexpr const char* kSectionTitles[] = {"PITCH", "PITCH RAMP", "FILTER"};
// The captions, in the order paramLabels() holds them.
enum Caption : int {
    // CapSemi..CapBend must stay consecutive and in pitch-knob screen order, because layout
    // captions knob i with CapSemi + i. The filter's Type knob has no entry: resoLabel_ captions
    // it, since its text changes with the mode.
    CapSemi,
    CapFine,
    CapSlope,
    CapBend,
    CapPitchMod1,
    CapPitchAmt1,
    CapPitchMod2,
    CapPitchAmt2,
    // CapVelo sits among the pitch captions though its knob is placed in the ramp column.
    CapVelo,
    CapCutoff,
    CapKbd,
    CapFilterMod1,
    CapFilterAmt1,
    CapFilterMod2,
    CapFilterAmt2,
    CaptionCount
};
// Sized by CaptionCount, so an extra caption fails to compile while a missing one is left null.
constexpr const char* kCaptions[CaptionCount] = {"SEMITONE",  "FINE",  "SLOPE",  "BEND",     "MOD 1",
                                                 "AMOUNT",    "MOD 2", "AMOUNT", "VELOCITY", "CUTOFF",
                                                 "KBD TRACK", "MOD 1", "AMOUNT", "MOD 2",    "AMOUNT"};

// Knob captions sit centred over their knobs; a source caption starts at its button's left edge.
constexpr bool centredCaption(int caption) {
    // Only the four source captions are left-aligned; all others are centred.
    return caption != CapPitchMod1 && caption != CapPitchMod2 && caption != CapFilterMod1 &&
           caption != CapFilterMod2;
}

// Side, in points, of the square mark on each mode toggle.
constexpr double kToggleIndicator = 16;

// One arrangement per profile.
struct Metrics {
    double margin, columnGap;
    double titleH, captionH;
    double knob;       // every knob's side
    double buttonH;    // the modulation-source buttons
    double toggleH;    // the filter mode pair
    double selectorH;  // the ramp's point selectors
    double rowGap;
    double pitchShare, rampShare;  // of the width; the filter takes the rest
};
// Tablet example: a knob block is 18 + 64 = 82 pt, and the filter gets 1 - 0.36 - 0.27 = 0.37 of
// the inset width, less column gaps.
constexpr Metrics kTablet{12, 24, 26, 18, 64, 32, 24, 22, 10, 0.36, 0.27};
constexpr Metrics kPhone{6, 10, 16, 13, 38, 24, 18, 18, 4, 0.36, 0.27};

}  // namespace pitch_filter_page

namespace tone = pitch_filter_page;

VMXPitchFilterViewController::VMXPitchFilterViewController() {
    followEngine([this](bool animated) { updateUIAnimated(animated); });
}

VMXPitchFilterViewController::~VMXPitchFilterViewController() {
    // Detaches the page so a view held elsewhere makes no callbacks into a destroyed page.
    if (pitchEGView_) pitchEGView_->setDelegate(nullptr);
}

// ---- the views (what the interface file holds) ----

void VMXPitchFilterViewController::loadView() {
    // Only a starting frame; viewDidLayoutSubviews sets the real ones.
    setView(std::make_shared<UIView>(CGRectMake(0, 0, 900, 400)));
    UIView* root = view();
    for (const char* title : tone::kSectionTitles) sectionLabels_.push_back(addPageLabel(root, title));
    for (int i = 0; i < tone::CaptionCount; ++i)
        paramLabels_.push_back(addPageLabel(
            root, tone::kCaptions[i], tone::centredCaption(i) ? NSTextAlignmentCenter : NSTextAlignmentLeft));
    // Starts as "Resonance"; updateFilterModeAnimated switches it to "Exciter" when FilterMode is
    // 0.
    resoLabel_ = addPageLabel(root, "Resonance", NSTextAlignmentCenter);
    const double side =
        forProfile(tone::kTablet, tone::kPhone).knob;  // the value label is laid out at this size
    addOutlets(root, knobs_, CGRectMake(0, 0, side, side));
    addOutlets(root, modButtons_, CGRectMake(0, 0, 140, 30));
    pitchEGView_ = addOutlet<VMXEnvelopeEditView>(root, CGRectMake(0, 0, 240, 160));
    addOutlets(root, envToggles_, CGRectMake(0, 0, 70, 22));
    filterExcitorToggle_ = addOutlet<VMXToggleButton>(root, CGRectMake(0, 0, 120, 24));
    filterResonanceToggle_ = addOutlet<VMXToggleButton>(root, CGRectMake(0, 0, 120, 24));
}

void VMXPitchFilterViewController::viewDidLoad() {
    // Base setup first; setupOutlets needs the outlets loadView made.
    OscEditingPage::viewDidLoad();
    setupOutlets();
}

void VMXPitchFilterViewController::setupOutlets() {
    decoratePatchPageView(view());
    for (const auto& label : sectionLabels_) decorateSectionLabel(label.get());
    for (const auto& label : paramLabels_) decorateParameterLabel(label.get());
    decorateParameterLabel(resoLabel_.get());

    // Knob k gets kKnobParams[k]; knobValueChanged writes the knob's tag as the parameter.
    for (int k = 0; k < KnobCount; ++k)
        bindOscKnob(knobs_[size_t(k)].get(), tone::kKnobParams[k], this,
                    [this](UIControl* c) { knobValueChanged(c); });
    // Slope and bend range show formatted text; the bend-range value label shrinks its font to
    // fit.
    slopeKnob()->set_formatter(std::make_shared<VMXSlopeValueFormatter>());
    bendRangeKnob()->set_formatter(std::make_shared<VMXBendRangeFormatter>());
    bendRangeKnob()->valueLabel()->setAdjustsFontSizeToFitWidth(true);

    for (int b = 0; b < ModButtonCount; ++b)
        bindModSourceButton(modButtons_[size_t(b)].get(), tone::kModButtonParams[b], this,
                            [this](UIControl* c) { modSourceButtonPushed(c); });

    // A two-point ramp: zero line drawn, point 0's level over the full range, point 2 between 0
    // and 100, point 0 selected first.
    pitchEGView_->setDelegate(this);
    pitchEGView_->setMode(2);
    pitchEGView_->setIsDrawZeroLine(true);
    pitchEGView_->setMinLevel(tone::kRampLevelMin);
    pitchEGView_->setMaxLevel(tone::kRampLevelMax);
    pitchEGView_->setEnvelopeMinLevel(tone::kAmountPoint, tone::kRampLevelMin);
    pitchEGView_->setEnvelopeMaxLevel(tone::kAmountPoint, tone::kRampLevelMax);
    pitchEGView_->setEnvelopeMinLevel(tone::kTimePoint, 0);
    pitchEGView_->setEnvelopeMaxLevel(tone::kTimePoint, tone::kRampTimeLevelMax);
    pitchEGView_->setPoint(tone::kAmountPoint);

    // Each selector's tag is its ramp point, which envButtonPushed selects.
    bindEnvelopeSelector(envToggles_[0].get(), "AMOUNT", tone::kAmountPoint, this,
                         [this](UIControl* c) { envButtonPushed(c); });
    bindEnvelopeSelector(envToggles_[1].get(), "TIME", tone::kTimePoint, this,
                         [this](UIControl* c) { envButtonPushed(c); });

    // Both toggles carry FilterMode as their tag, and toggleButtonValueChanged writes that tag, so
    // either one sets the same parameter.
    for (auto* toggle : {filterExcitorToggle_.get(), filterResonanceToggle_.get()}) {
        toggle->setTag(OscParamId::FilterMode);
        toggle->addTarget(
            this, [this](UIControl* c) { toggleButtonValueChanged(c); }, UIControlEventValueChanged);
    }
    // Decorated at loaded size here; viewDidLayoutSubviews repeats it once the toggles have their
    // frames.
    decorateModeToggles();

    updateEnvToggles();  // the selected point's selector lit from the start
    // Made last, after every control; updateUIAnimated shows or hides it.
    setCurtainView(addCurtain(view()));
}

// The mode pair: a 16-pt mark at the left edge, the text beside it.
void VMXPitchFilterViewController::decorateModeToggles() {
    const CGSize indicator = CGSizeMake(tone::kToggleIndicator, tone::kToggleIndicator);
    VMXUIFactory::decorateToggleButton(filterExcitorToggle_.get(), indicator, "EXCITER",
                                       NSTextAlignmentRight);
    VMXUIFactory::decorateToggleButton(filterResonanceToggle_.get(), indicator, "RESONANCE",
                                       NSTextAlignmentRight);
}

// ---- life cycle ----

void VMXPitchFilterViewController::viewWillAppear(bool animated) {
    OscEditingPage::viewWillAppear(animated);
    // Redraws the ramp curve for the current frame before the page shows.
    pitchEGView_->updateUI(false);
}

// ---- refresh ----

void VMXPitchFilterViewController::updateUIAnimated(bool animated) {
    // Only a loaded view is required; refreshes before loadView are dropped.
    if (!isViewLoaded()) return;
    // The curtain covers the page while the current part is unused; the controls below are
    // refreshed either way.
    curtainView()->setHidden(currentPartIsUsed());
    showOscKnobs(oscIndex(), knobs_, animated);
    showModSourceTitles(oscIndex(), modButtons_);
    updateEnvToggles();
    updateRampAnimated(animated);
    updateFilterModeAnimated(animated);
}

void VMXPitchFilterViewController::updateEnvToggles() {
    // Reads the view's point without a null check, so the view must be loaded.
    showSelectedPoint(envToggles_, pitchEGView_->point());
}

void VMXPitchFilterViewController::updateRampAnimated(bool animated) {
    showEnvelope(pitchEGView_.get(), tone::kRamp, oscIndex(), animated);
}

void VMXPitchFilterViewController::updateFilterModeAnimated(bool animated) {
    // Any nonzero FilterMode counts as resonance and 0 as exciter; the Type knob's caption and the
    // pair follow, the pair always opposite.
    const bool resonance = readOscParam(oscIndex(), OscParamId::FilterMode) != 0;
    resoLabel_->setText(resonance ? "Resonance" : "Exciter");
    filterExcitorToggle_->setIsOn(!resonance, animated);
    filterResonanceToggle_->setIsOn(resonance, animated);
}

// ---- edits ----

void VMXPitchFilterViewController::setProgramValueParameter(int index, int value) {
    // No copy is kept; the display changes when the engine's refresh returns.
    writeOscParam(oscIndex(), index, value);
}

void VMXPitchFilterViewController::knobValueChanged(UIControl* sender) {
    // Non-knob senders are ignored; tag is the parameter, value the setting.
    if (auto* knob = dynamic_cast<VMXRotaryKnob*>(sender))
        setProgramValueParameter(knob->tag(), knob->value());
}

// The tapped toggle has flipped itself: its partner takes the opposite state and the mode follows.
void VMXPitchFilterViewController::toggleButtonValueChanged(UIControl* sender) {
    auto* toggle = dynamic_cast<VMXToggleButton*>(sender);
    // Senders other than the two mode toggles return before anything is written.
    if (!toggle) return;
    if (toggle == filterExcitorToggle_.get())
        filterResonanceToggle_->setIsOn(!toggle->isOn());
    else if (toggle == filterResonanceToggle_.get())
        filterExcitorToggle_->setIsOn(!toggle->isOn());
    else
        return;
    // Read from the exciter toggle after the partner is set: exciter on writes 0, off writes 1.
    // Example: turning RESONANCE on sets EXCITER off and writes 1; tapping RESONANCE again turns
    // it off and EXCITER on, writing 0.
    setProgramValueParameter(toggle->tag(), filterExcitorToggle_->isOn() ? 0 : 1);
}

void VMXPitchFilterViewController::modSourceButtonPushed(UIControl* button) {
    // No list without a host; the button's tag is the source parameter, and the choice returns
    // through vmxTableViewControllerValueSelected.
    if (button && host()) presentModSourceList(button, button->tag(), this);
}

void VMXPitchFilterViewController::envButtonPushed(UIControl* toggle) {
    // The toggle's tag is the ramp point to select.
    if (toggle) pitchEGView_->setPoint(toggle->tag());
}

void VMXPitchFilterViewController::pointChanged(VMXEnvelopeEditView*) { updateEnvToggles(); }

void VMXPitchFilterViewController::timeChanged(VMXEnvelopeEditView* view, int point) {
    // Redraws the ramp without animation only when the helper reports a write.
    if (writeEnvelopeTime(view, tone::kRamp, oscIndex(), point)) updateRampAnimated(false);
}

void VMXPitchFilterViewController::levelChanged(VMXEnvelopeEditView* view, int point) {
    if (writeEnvelopeLevel(view, tone::kRamp, oscIndex(), point)) updateRampAnimated(false);
}

void VMXPitchFilterViewController::vmxTableViewControllerValueSelected(VMXTableViewController* list) {
    // The list's tag names the parameter and its value the chosen source.
    if (list) setProgramValueParameter(list->tag(), list->value());
}

// ---- layout ----

// Three columns: PITCH (four knobs, two routings), PITCH RAMP (the envelope, its point selectors and
// velocity amount) and FILTER (three knobs, the mode pair, two routings).
void VMXPitchFilterViewController::viewDidLayoutSubviews() {
    const tone::Metrics& m = forProfile(tone::kTablet, tone::kPhone);
    // CGRectInset yields the null rectangle when the bounds are smaller than twice the margin;
    // then nothing is placed.
    CGRect area = CGRectInset(view()->bounds(), m.margin, m.margin);
    if (CGRectIsNull(area)) return;
    const double width = area.size.width;
    // Widths come from the full inset width, each reduced by the gap that follows. Example on a
    // tablet 900 wide: area is 876, pitch is asked for 876 * 0.36 - 24 = 291.36 and ramp for 876 *
    // 0.27 - 24 = 212.52; the filter keeps the rest.
    CGRect pitch = takeLeft(area, width * m.pitchShare - m.columnGap, m.columnGap);
    CGRect ramp = takeLeft(area, width * m.rampShare - m.columnGap, m.columnGap);
    CGRect filter = area;
    // Each column's title is taken off its top with rowGap below, so the contents of all columns
    // start at the same height.
    sectionLabels_[0]->setFrame(takeTop(pitch, m.titleH, m.rowGap));
    sectionLabels_[1]->setFrame(takeTop(ramp, m.titleH, m.rowGap));
    sectionLabels_[2]->setFrame(takeTop(filter, m.titleH, m.rowGap));
    auto cap = [this](int caption) { return paramLabels_[size_t(caption)].get(); };

    const double knobBlock = m.captionH + m.knob;
    // A routing row is its caption plus the taller of knob and button.
    const double routingBlock = m.captionH + std::max(m.knob, m.buttonH);
    auto routing = [&, cap](int sourceCaption, UIButton* button, int amountCaption, VMXRotaryKnob* knob,
                            const CGRect& row) {
        placeModRouting(cap(sourceCaption), button, cap(amountCaption), knob, row, m.captionH, m.buttonH,
                        m.knob, m.rowGap);
    };

    // PITCH.
    // The rows of both sides line up: the knobs, (the filter's mode pair), then the two routings.
    const double rowHeights[] = {knobBlock, m.toggleH, routingBlock, routingBlock};
    // Pitch and filter use the same rowHeights; the pitch column leaves row 1 (the filter's toggle
    // height) empty and uses rows 0, 2 and 3.
    const std::vector<CGRect> pitchRows = spreadRows(pitch, rowHeights);
    const OutletGrid pitchKnobs{pitchRows[0], 4, 1, m.rowGap, 0};
    // Listed by Knob value because knobs_ order puts VeloAmt between Slope and BendRange, unlike
    // the screen order.
    const int pitchKnobOrder[] = {Semi, Fine, Slope, BendRange};
    for (int i = 0; i < 4; ++i)
        placeCaptionedKnob(cap(tone::CapSemi + i), knob(pitchKnobOrder[i]), pitchKnobs.cell(i, 0), m.captionH,
                           m.knob);
    routing(tone::CapPitchMod1, pitchMod1Button(), tone::CapPitchAmt1, pitchMod1Knob(), pitchRows[2]);
    routing(tone::CapPitchMod2, pitchMod2Button(), tone::CapPitchAmt2, pitchMod2Knob(), pitchRows[3]);

    // PITCH RAMP: the envelope takes what the selectors and the velocity knob leave.
    CGRect rampRest = ramp;
    // The envelope gets what remains after the selector row and the velocity block with their
    // gaps. For example, a tablet ramp column 340 tall after its title gives 340 - (22 + 10) - (82
    // + 10) = 216 pt.
    const double envelopeH = ramp.size.height - (m.selectorH + m.rowGap) - (knobBlock + m.rowGap);
    pitchEGView_->setFrame(takeTop(rampRest, envelopeH, m.rowGap));
    // The AMOUNT and TIME selectors sit side by side in one two-cell row.
    const OutletGrid selectors{takeTop(rampRest, m.selectorH, m.rowGap), 2, 1, m.rowGap, 0};
    envToggles_[0]->setFrame(selectors.cell(0, 0));
    envToggles_[1]->setFrame(selectors.cell(1, 0));
    placeCaptionedKnob(cap(tone::CapVelo), veloAmtKnob(), takeTop(rampRest, knobBlock), m.captionH, m.knob);

    // FILTER.
    const std::vector<CGRect> filterRows = spreadRows(filter, rowHeights);
    const OutletGrid filterKnobs{filterRows[0], 3, 1, m.rowGap, 0};
    placeCaptionedKnob(cap(tone::CapCutoff), cutoffKnob(), filterKnobs.cell(0, 0), m.captionH, m.knob);
    // The Type knob is captioned by resoLabel_, whose text follows the filter mode.
    placeCaptionedKnob(resoLabel_.get(), typeKnob(), filterKnobs.cell(1, 0), m.captionH, m.knob);
    placeCaptionedKnob(cap(tone::CapKbd), kbdTrackKnob(), filterKnobs.cell(2, 0), m.captionH, m.knob);
    // The mode pair fills row 1, which the pitch column leaves empty, so the routings of both
    // columns stay level.
    const OutletGrid modes{filterRows[1], 2, 1, m.rowGap, 0};
    filterExcitorToggle_->setFrame(modes.cell(0, 0));
    filterResonanceToggle_->setFrame(modes.cell(1, 0));
    decorateModeToggles();  // they place their mark and text by their size
    routing(tone::CapFilterMod1, filterMod1Button(), tone::CapFilterAmt1, filterMod1Knob(), filterRows[2]);
    routing(tone::CapFilterMod2, filterMod2Button(), tone::CapFilterAmt2, filterMod2Knob(), filterRows[3]);
}

}  // namespace vx
