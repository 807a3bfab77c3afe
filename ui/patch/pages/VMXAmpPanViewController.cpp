/*
 * Builds and runs the OUTPUT page of one oscillator. loadView creates every label and outlet, and
 * viewDidLoad then calls setupOutlets, which binds each control to its oscillator parameter and
 * configures the envelope view, so the arrays must be filled before it runs. Engine notifications
 * reach updateUIAnimated through the callback given to followEngine, and it redraws every control
 * from the engine. Edits write their parameter at once. Layout uses the local Metrics rather than
 * the shared oscillator-page sizes.
 */
#include "ui/patch/pages/VMXAmpPanViewController.h"

#include "engine/host/ParamIds.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/patch/shared/EnvelopePoints.h"
#include "ui/patch/shared/OscParamControls.h"
#include "ui/patch/shared/OutletArrangement.h"
#include "ui/patch/shared/PatchPageLook.h"
#include "ui/patch/shared/VMXWaveViewController.h"
#include "ui/shared/EngineAccess.h"
#include "ui/shared/PopoverMenus.h"

namespace vx {

namespace amp_pan_page {

namespace O = OscParamId;
using Page = VMXAmpPanViewController;

// Listed in Knob enum order: knobs_[k] is bound to kKnobParams[k], so a new knob needs its
// enumerator and its parameter at the same index.
constexpr int kKnobParams[Page::KnobCount] = {O::AmpVelocityAmount, O::AmpAttackVelocity, O::AmpKeyboardDecay,
                                              O::AmpModAmount1,     O::AmpModAmount2,     O::PanKeyboard,
                                              O::PanVelocity};
constexpr int kModButtonParams[] = {O::AmpModSource1, O::AmpModSource2};

// The amplifier envelope: five points, the release ending at level 0; the start has no time and the
// release no level of its own.
constexpr EnvelopeParamMap kAmpEnvelope{{{O::AmpLevel0, -1},
                                         {O::AmpLevel1, O::AmpTime1},
                                         {O::AmpLevel2, O::AmpTime2},
                                         {O::AmpLevel3, O::AmpTime3},
                                         {-1, O::AmpTime4}}};
// Passed to setMode unchanged. kLevelMax caps both the view's level range and each point's, so
// levels run 0 to 99.
constexpr int kEnvelopeMode = 3;
constexpr int kLevelMax = 99;
// Indexed by the Point enum; envButtonPushed later reads a selector's tag as its point.
constexpr const char* kPointTexts[Page::PointCount] = {"START", "ATTACK", "DECAY", "SUSTAIN", "RELEASE"};

// loadView pushes these in order, so the Title enum below indexes titleLabels_; the two lists must
// stay in step.
constexpr const char* kTitles[] = {"AMP ENVELOPE", "AMP", "PAN", "BUS"};
enum Title : int { TitleEnvelope, TitleAmp, TitlePan, TitleBus };
// Indexes into paramLabels_ in kCaptions order. Layout adds offsets to CapAmpVelo and CapBusA, so
// those runs must stay consecutive and in the order of the knobs and bus switches.
enum Caption : int {
    CapAmpVelo,
    CapAmpAtk,
    CapAmpKbd,
    CapMod1,
    CapAmt1,
    CapMod2,
    CapAmt2,
    CapPanKbd,
    CapPanVelo,
    CapBusA,
    CapBusB,
    CapBusC,
    CapBusD,
    CaptionCount
};
constexpr const char* kCaptions[CaptionCount] = {"VELOCITY", "ATTACK VELO", "KBD DECAY", "MOD 1",    "AMOUNT",
                                                 "MOD 2",    "AMOUNT",      "KEYBOARD",  "VELOCITY", "BUS A",
                                                 "BUS B",    "BUS C",       "BUS D"};
// Example: CapMod1 (3) and CapBusC (11, past CapBusA) are left-aligned, while CapAmt1 (4) is
// centred.
constexpr bool leftCaption(int caption) {
    return caption == CapMod1 || caption == CapMod2 || caption >= CapBusA;
}

constexpr double kToggleIndicator = 16;

// This page's own sizes, used instead of OscPageMetrics. envelopeShare and ampShare are fractions
// of the inset width.
struct Metrics {
    double margin, columnGap;
    double titleH, captionH;
    double knob, buttonH, toggleH, selectorH, rowGap;
    double envelopeShare, ampShare;  // of the width; pan and buses take the rest
};
constexpr Metrics kTablet{12, 24, 26, 18, 64, 32, 24, 22, 10, 0.40, 0.33};
constexpr Metrics kPhone{6, 10, 16, 13, 38, 24, 18, 18, 4, 0.40, 0.33};

}  // namespace amp_pan_page

namespace output = amp_pan_page;

VMXAmpPanViewController::VMXAmpPanViewController() {
    followEngine([this](bool animated) { updateUIAnimated(animated); });
}

// The envelope view is shared-owned and can outlive this controller, so its delegate is cleared
// first.
VMXAmpPanViewController::~VMXAmpPanViewController() {
    if (ampEnvelopeView_) ampEnvelopeView_->setDelegate(nullptr);
}

// ---- the views (what the interface file holds) ----

void VMXAmpPanViewController::loadView() {
    setView(std::make_shared<UIView>(CGRectMake(0, 0, 900, 400)));
    UIView* root = view();
    for (const char* title : output::kTitles) titleLabels_.push_back(addPageLabel(root, title));
    // Captions are pushed in Caption order, aligned left or centred by leftCaption.
    for (int i = 0; i < output::CaptionCount; ++i)
        paramLabels_.push_back(
            addPageLabel(root, output::kCaptions[i],
                         output::leftCaption(i) ? NSTextAlignmentLeft : NSTextAlignmentCenter));
    const double side =
        forProfile(output::kTablet, output::kPhone).knob;  // the value label is laid out at this size
    // The frames given here are only starting sizes; layout gives each outlet its place.
    addOutlets(root, knobs_, CGRectMake(0, 0, side, side));
    addOutlets(root, modButtons_, CGRectMake(0, 0, 140, 30));
    ampEnvelopeView_ = addOutlet<VMXEnvelopeEditView>(root, CGRectMake(0, 0, 300, 160));
    addOutlets(root, envToggles_, CGRectMake(0, 0, 70, 22));
    addOutlets(root, busToggles_, CGRectMake(0, 0, 80, 24));
}

void VMXAmpPanViewController::viewDidLoad() {
    OscEditingPage::viewDidLoad();
    setupOutlets();
}

void VMXAmpPanViewController::setupOutlets() {
    decoratePatchPageView(view());
    for (const auto& label : titleLabels_) decorateSectionLabel(label.get());
    for (const auto& label : paramLabels_) decorateParameterLabel(label.get());

    // knobValueChanged writes to the knob's tag, so the parameter given here decides what each
    // knob edits.
    for (int k = 0; k < KnobCount; ++k)
        bindOscKnob(
            knobs_[size_t(k)].get(), output::kKnobParams[k], this,
            [this](UIControl* c) { knobValueChanged(c); }, true);
    for (size_t b = 0; b < modButtons_.size(); ++b)
        bindModSourceButton(modButtons_[b].get(), output::kModButtonParams[b], this,
                            [this](UIControl* c) { modSourceButtonPushed(c); });

    ampEnvelopeView_->setDelegate(this);
    ampEnvelopeView_->setMode(output::kEnvelopeMode);
    ampEnvelopeView_->setIsDrawZeroLine(true);
    ampEnvelopeView_->setMinLevel(0);
    ampEnvelopeView_->setMaxLevel(output::kLevelMax);
    for (int point = 0; point < PointCount; ++point) {
        ampEnvelopeView_->setEnvelopeMinLevel(point, 0);
        ampEnvelopeView_->setEnvelopeMaxLevel(point, output::kLevelMax);
    }
    ampEnvelopeView_->setPoint(Attack);

    for (int point = 0; point < PointCount; ++point)
        bindEnvelopeSelector(envToggles_[size_t(point)].get(), output::kPointTexts[point], point, this,
                             [this](UIControl* c) { envButtonPushed(c); });
    for (const auto& toggle : busToggles_) {
        // Every switch carries the same BusMask tag, so any switch writes the whole mask.
        toggle->setTag(OscParamId::BusMask);
        toggle->addTarget(
            this, [this](UIControl* c) { toggleButtonValueChanged(c); }, UIControlEventValueChanged);
    }
    decorateBusToggles();

    updateEnvToggles();  // the selected point's selector lit from the start
    setCurtainView(addCurtain(view()));
}

// A 16-pt mark at the left edge, the switch's present text beside it.
void VMXAmpPanViewController::decorateBusToggles() {
    for (const auto& toggle : busToggles_) {
        // Empty text, before the first refresh sets ON or OFF, falls back to ON.
        const std::string text = toggle->label()->text().empty() ? "ON" : toggle->label()->text();
        VMXUIFactory::decorateToggleButton(toggle.get(),
                                           CGSizeMake(output::kToggleIndicator, output::kToggleIndicator),
                                           text, NSTextAlignmentRight);
    }
}

// ---- refresh ----

void VMXAmpPanViewController::updateUIAnimated(bool animated) {
    // Before loadView the outlet arrays hold null pointers, so nothing is touched.
    if (!isViewLoaded()) return;
    curtainView()->setHidden(currentPartIsUsed());
    showOscKnobs(oscIndex(), knobs_, animated);
    showModSourceTitles(oscIndex(), modButtons_);
    updateEnvToggles();
    updateEnvelopeAnimated(animated);
    updateBusRoutingAnimated(animated);
}

void VMXAmpPanViewController::updateEnvToggles() {
    showSelectedPoint(envToggles_, ampEnvelopeView_->point());
}

void VMXAmpPanViewController::updateEnvelopeAnimated(bool animated) {
    showEnvelope(ampEnvelopeView_.get(), output::kAmpEnvelope, oscIndex(), animated);
}

void VMXAmpPanViewController::updateBusRoutingAnimated(bool animated) {
    // Each bus is tested against the engine's mask by busIsOn.
    const int mask = readOscParam(oscIndex(), OscParamId::BusMask);
    for (int bus = 0; bus < kBusSwitchCount; ++bus) {
        const bool on = busIsOn(mask, bus);
        VMXToggleButton* toggle = busToggles_[size_t(bus)].get();
        toggle->label()->setText(on ? "ON" : "OFF");
        toggle->setIsOn(on, animated);
    }
}

// ---- edits ----

void VMXAmpPanViewController::knobValueChanged(UIControl* sender) {
    if (auto* knob = dynamic_cast<VMXRotaryKnob*>(sender))
        writeOscParam(oscIndex(), knob->tag(), knob->value());
}

// A bus switch has flipped itself: the four switches make the mask (the label follows the engine's notice).
void VMXAmpPanViewController::toggleButtonValueChanged(UIControl* sender) {
    if (!sender) return;
    // The mask is rebuilt from all four switches, not only the sender. For example, with A and C
    // on, busMaskOf gets {true, false, true, false}.
    std::array<bool, kBusSwitchCount> on{};
    for (int bus = 0; bus < kBusSwitchCount; ++bus) on[size_t(bus)] = busToggles_[size_t(bus)]->isOn();
    writeOscParam(oscIndex(), sender->tag(), busMaskOf(on));
}

void VMXAmpPanViewController::modSourceButtonPushed(UIControl* button) {
    // Without a host no list is shown. The button's tag goes to the list, and
    // vmxTableViewControllerValueSelected later writes the chosen value to the list's tag.
    if (button && host()) presentModSourceList(button, button->tag(), this);
}

void VMXAmpPanViewController::envButtonPushed(UIControl* toggle) {
    if (toggle) ampEnvelopeView_->setPoint(toggle->tag());
}

void VMXAmpPanViewController::pointChanged(VMXEnvelopeEditView*) { updateEnvToggles(); }

void VMXAmpPanViewController::timeChanged(VMXEnvelopeEditView* view, int point) {
    // The envelope is redrawn from the engine, without animation, only when writeEnvelopeTime
    // reports a write.
    if (writeEnvelopeTime(view, output::kAmpEnvelope, oscIndex(), point)) updateEnvelopeAnimated(false);
}

void VMXAmpPanViewController::levelChanged(VMXEnvelopeEditView* view, int point) {
    // The same holds for levels; the release has no level slot of its own in kAmpEnvelope.
    if (writeEnvelopeLevel(view, output::kAmpEnvelope, oscIndex(), point)) updateEnvelopeAnimated(false);
}

void VMXAmpPanViewController::vmxTableViewControllerValueSelected(VMXTableViewController* list) {
    if (list) writeOscParam(oscIndex(), list->tag(), list->value());
}

// ---- layout ----

// Three columns: AMP ENVELOPE (the envelope over its five point selectors), AMP (three knobs, two
// routings) and PAN over BUS (two knobs, then the four bus switches two by two).
void VMXAmpPanViewController::viewDidLayoutSubviews() {
    // Example on a 900-pt tablet page: the area is 876 wide, so the envelope column is 876 × 0.40
    // − 24 = 326.4 and AMP is 876 × 0.33 − 24 ≈ 265.1, leaving each share room for its gap.
    const output::Metrics& m = forProfile(output::kTablet, output::kPhone);
    CGRect area = CGRectInset(view()->bounds(), m.margin, m.margin);
    // Bounds smaller than twice the margin give a null rectangle, and nothing is placed.
    if (CGRectIsNull(area)) return;
    // Read before takeLeft narrows the area, so both shares are of the full width.
    const double width = area.size.width;
    CGRect envelope = takeLeft(area, width * m.envelopeShare - m.columnGap, m.columnGap);
    CGRect amp = takeLeft(area, width * m.ampShare - m.columnGap, m.columnGap);
    CGRect right = area;
    titleLabels_[output::TitleEnvelope]->setFrame(takeTop(envelope, m.titleH, m.rowGap));
    titleLabels_[output::TitleAmp]->setFrame(takeTop(amp, m.titleH, m.rowGap));
    titleLabels_[output::TitlePan]->setFrame(takeTop(right, m.titleH, m.rowGap));
    auto cap = [this](int caption) { return paramLabels_[size_t(caption)].get(); };

    // AMP ENVELOPE.
    ampEnvelopeView_->setFrame(takeTop(envelope, envelope.size.height - m.selectorH - m.rowGap, m.rowGap));
    // The envelope view took all but the selector row and its gap, so the five selectors sit at
    // the column's bottom.
    const OutletGrid selectors{takeTop(envelope, m.selectorH), PointCount, 1, 4, 0};
    for (int point = 0; point < PointCount; ++point)
        envToggles_[size_t(point)]->setFrame(selectors.cell(point, 0));

    // AMP: its rows line up with the right column's.
    const double knobBlock = m.captionH + m.knob;
    const double routingBlock = m.captionH + std::max(m.knob, m.buttonH);
    const double rowHeights[] = {knobBlock, routingBlock, routingBlock};
    const std::vector<CGRect> ampRows = spreadRows(amp, rowHeights);
    const OutletGrid ampKnobs{ampRows[0], 3, 1, m.rowGap, 0};
    // k runs over AmpVelo..AmpKbd (0 to 2), so CapAmpVelo + k picks VELOCITY, ATTACK VELO and KBD
    // DECAY.
    for (int k = AmpVelo; k <= AmpKbd; ++k)
        placeCaptionedKnob(cap(output::CapAmpVelo + k), knob(k), ampKnobs.cell(k, 0), m.captionH, m.knob);
    placeModRouting(cap(output::CapMod1), ampMod1Button(), cap(output::CapAmt1), ampMod1Knob(), ampRows[1],
                    m.captionH, m.buttonH, m.knob, m.rowGap);
    placeModRouting(cap(output::CapMod2), ampMod2Button(), cap(output::CapAmt2), ampMod2Knob(), ampRows[2],
                    m.captionH, m.buttonH, m.knob, m.rowGap);

    // PAN over BUS.
    const std::vector<CGRect> rightRows = spreadRows(right, rowHeights);
    const OutletGrid panKnobs{rightRows[0], 2, 1, m.rowGap, 0};
    placeCaptionedKnob(cap(output::CapPanKbd), panKbdKnob(), panKnobs.cell(0, 0), m.captionH, m.knob);
    placeCaptionedKnob(cap(output::CapPanVelo), panVeloKnob(), panKnobs.cell(1, 0), m.captionH, m.knob);
    // BUS takes the two lower rows together: first its title, then a 2 × 2 block that on the
    // tablet is 2 × (18 + 24) + 10 = 94 tall.
    CGRect bus = CGRectUnion(rightRows[1], rightRows[2]);
    titleLabels_[output::TitleBus]->setFrame(takeTop(bus, m.titleH, m.rowGap));
    const OutletGrid switches{takeTop(bus, 2 * (m.captionH + m.toggleH) + m.rowGap), 2, 2, m.rowGap,
                              m.rowGap};
    // b % 2 is the column and b / 2 the row, so A and B sit on top and C and D below.
    for (int b = 0; b < kBusSwitchCount; ++b)
        placeCaptioned(cap(output::CapBusA + b), busToggle(b), switches.cell(b % 2, b / 2), m.captionH,
                       m.toggleH);
    decorateBusToggles();  // they place their mark and text by their size
}

}  // namespace vx
