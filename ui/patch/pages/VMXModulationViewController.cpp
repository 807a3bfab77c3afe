/*
 * Implements the MOD page. loadView builds every outlet, viewDidLoad styles them and binds them to
 * the engine, updateUIAnimated reads the current oscillator back into them, the action methods
 * write each change through writeOscParam, and viewDidLayoutSubviews places everything for the
 * tablet or phone metrics. The LFO knobs and source buttons are tagged with slots, and whichLfo_
 * picks the row of kLfoIndexes that lfoParam turns a slot into, so one set of controls edits
 * either LFO. loadView must run before viewDidLoad and layout, and the order in which it fills
 * paramLabels_ must match CaptionIndex.
 */
#include "ui/patch/pages/VMXModulationViewController.h"

#include <algorithm>

#include "engine/host/ParamIds.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/kit/VMXWaveParamNames.h"
#include "ui/patch/pages/ModulationParams.h"
#include "ui/patch/shared/EnvelopePoints.h"
#include "ui/patch/shared/ModSourceList.h"
#include "ui/patch/shared/OscParamControls.h"
#include "ui/patch/shared/OutletArrangement.h"
#include "ui/patch/shared/VMXWaveViewController.h"
#include "ui/shared/EngineAccess.h"
#include "ui/shared/PopoverMenus.h"

namespace vx {

namespace modulation_page {

using Page = VMXModulationViewController;

// The page's slots are the positions of the shared LFO index table.
static_assert(Page::kSlotCount == kLfoControlPositionCount && Page::kLfoCount == kLfoCount);
// Tags and kLfoKnobSlots use the page's slot numbers to index kLfoIndexes directly, so they must
// equal the shared control positions.
static_assert(int{Page::SlotRate} == int{LfoControlRate} && int{Page::SlotShape} == int{LfoControlShape} &&
              int{Page::SlotRateModAmount} == int{LfoControlRateModAmount});

// In envKnobs_ order, which is also the order of kEnvelope1AmountParams they are bound to.
constexpr const char* kEnvKnobCaptions[3] = {"VELOCITY", "ATTACK VELO", "KEYBOARD"};
constexpr const char* kPointTexts[Page::kEnvPointCount] = {"START", "ATTACK", "DECAY", "SUSTAIN", "RELEASE"};
constexpr const char* kShapeTexts[Page::kShapeCount] = {"TRI", "SQU", "SAW", "RAMP", "RAND"};
// Indexed by LFO, as are lfoButtons_ and their tags.
constexpr const char* kLfoTabTexts[Page::kLfoCount] = {"LFO 1", "LFO 2"};
// The LFO knobs in the order they are laid out: the first row, then each routing's amount.
constexpr int kLfoKnobSlots[6] = {Page::SlotRate,   Page::SlotDelay,         Page::SlotAmount,
                                  Page::SlotFadeIn, Page::SlotRateModAmount, Page::SlotDepthModAmount};
// Only the first four slots of kLfoKnobSlots get a caption here; the two routing knobs sit under
// the RATE MOD and DEPTH MOD captions of their source buttons.
constexpr const char* kLfoKnobCaptions[4] = {"RATE", "DELAY", "AMOUNT", "FADE IN"};
// The top level of the envelope view as a whole and of each of its points; the bottom is 0.
constexpr int kEnvMax = 99;
// The point the envelope view selects at load: index 1, ATTACK in kPointTexts.
constexpr int kFirstSelectedPoint = 1;

// The paramLabels_ in order: three envelope knobs, four LFO knobs, SHAPE, SYNC, RATE MOD, DEPTH MOD.
enum CaptionIndex : size_t {
    CaptionEnvKnobs = 0,
    // 3 follows the three envelope captions; 7 is 3 plus the four LFO knob captions, and the last
    // four follow the order of the literal list in loadView.
    CaptionLfoKnobs = 3,
    CaptionShape = 7,
    CaptionSync = 8,
    CaptionRateMod = 9,
    CaptionDepthMod = 10
};

// Sizes in points for one device profile; viewDidLoad picks one with forProfile and the layout
// methods with isTabletProfile.
struct Metrics {
    double margin;    // around and between the two groups
    double inset;     // inside a group
    double titleH;    // a group's title, the LFO tabs
    double captionH;  // a caption over a control
    double toggleH;   // shape, sync and point selectors
    double buttonH;   // source buttons
    double knob;      // the largest knob
    double tabFont;
};
constexpr Metrics kTablet{8, 10, 28, 18, 26, 32, 64, 16};
constexpr Metrics kPhone{4, 5, 22, 13, 20, 26, 52, 13};

// The 100 by 18 frame is only a starting size; the layout methods set each label's real frame.
std::shared_ptr<UILabel> makeLabel(const char* text, NSTextAlignment alignment = NSTextAlignmentCenter) {
    auto label = std::make_shared<UILabel>(CGRectMake(0, 0, 100, 18));
    label->setText(text);
    label->setTextAlignment(alignment);
    return label;
}

}  // namespace modulation_page

namespace modpage = modulation_page;

VMXModulationViewController::VMXModulationViewController() {
    // Each engine notification reaches updateUIAnimated with the animation flag the notification
    // chose.
    followEngine([this](bool animated) { updateUIAnimated(animated); });
}

VMXModulationViewController::~VMXModulationViewController() {
    // The envelope view is held as a shared pointer and by the view tree, so it may outlive the
    // page; clearing its delegate keeps it from calling back into a destroyed page.
    if (ampEnvelopeView_) ampEnvelopeView_->setDelegate(nullptr);
}

const std::array<VMXModulationViewController::LfoRow, VMXModulationViewController::kLfoCount>&
VMXModulationViewController::lfoIndexes() const {
    return kLfoIndexes;
}

int VMXModulationViewController::lfoParam(int slot) const {
    // Any nonzero whichLfo_ (setWhichLfo accepts any int) means LFO 2; an out-of-range slot gives
    // -1. With whichLfo_ 1 and SlotRate (0) the result is kLfoIndexes[1][0].
    const int lfo = whichLfo_ == 0 ? 0 : 1;
    return slot >= 0 && slot < kSlotCount ? kLfoIndexes[size_t(lfo)][size_t(slot)] : -1;
}

VMXRotaryKnob* VMXModulationViewController::lfoKnob(int slot) const {
    // Only the six slots of kLfoKnobSlots hold a knob; the shape and both source slots return
    // nullptr.
    return slot >= 0 && slot < kSlotCount ? lfoKnobs_[size_t(slot)].get() : nullptr;
}

// ---- the views (what the interface file holds) ----

void VMXModulationViewController::loadView() {
    // A placeholder size: the real bounds arrive with viewDidLayoutSubviews.
    setView(std::make_shared<UIView>(CGRectMake(0, 0, 800, 400)));
    UIView* root = view();
    envFrame_ = VMXUIFactory::generateGroupFrameAt(CGRectMake(0, 0, 300, 300));
    lfoFrame_ = VMXUIFactory::generateGroupFrameAt(CGRectMake(0, 0, 300, 300));
    // The group frames are added first so that every control lies above them.
    root->addSubview(envFrame_);
    root->addSubview(lfoFrame_);
    // The single title; layoutEnvelope reaches it as titleLabels_[0].
    titleLabels_.push_back(modpage::makeLabel("ENVELOPE 1", NSTextAlignmentLeft));
    root->addSubview(titleLabels_.back());

    ampEnvelopeView_ = addOutlet<VMXEnvelopeEditView>(root, CGRectMake(0, 0, 300, 160));
    addOutlets(root, envToggles_, CGRectMake(0, 0, 56, 22));
    addOutlets(root, envKnobs_, CGRectMake(0, 0, 60, 60));
    for (const char* text : modpage::kEnvKnobCaptions) paramLabels_.push_back(modpage::makeLabel(text));

    addOutlets(root, lfoButtons_, CGRectMake(0, 0, 100, 28));
    for (int slot : modpage::kLfoKnobSlots)
        lfoKnobs_[size_t(slot)] = addOutlet<VMXRotaryKnob>(root, CGRectMake(0, 0, 60, 60));
    for (const char* text : modpage::kLfoKnobCaptions) paramLabels_.push_back(modpage::makeLabel(text));
    addOutlets(root, shapeButtons_, CGRectMake(0, 0, 60, 26));
    syncEnableButton_ = addOutlet<VMXToggleButton>(root, CGRectMake(0, 0, 100, 26));
    for (const char* text : {"SHAPE", "SYNC", "RATE MOD", "DEPTH MOD"})
        paramLabels_.push_back(modpage::makeLabel(text, NSTextAlignmentLeft));
    rateModSource_ = addOutlet<UIButton>(root, CGRectMake(0, 0, 140, 30));
    depthModSource_ = addOutlet<UIButton>(root, CGRectMake(0, 0, 140, 30));
    // The labels are added after the controls, so they draw above them.
    for (const auto& label : paramLabels_) root->addSubview(label);
}

void VMXModulationViewController::viewDidLoad() {
    OscEditingPage::viewDidLoad();
    // A freshly loaded view always starts on LFO 1.
    whichLfo_ = 0;
    UIView* root = view();
    root->setBackgroundColor(VMXUIFactory::paneBackgroundColor());
    root->setClipsToBounds(true);
    root->layer()->setCornerRadius(VMXWaveViewController::kCornerRadius);
    for (const auto& label : titleLabels_) {
        label->setFont(VMXUIFactory::h1Font());
        label->setTextColor(VMXUIFactory::titleLabelColor());
    }
    for (const auto& label : paramLabels_) {
        label->setFont(VMXUIFactory::parameterLabelFontNormal());
        label->setTextColor(VMXUIFactory::parameterLabelColor());
        label->setAdjustsFontSizeToFitWidth(true);  // a narrow phone column
    }

    for (size_t i = 0; i < envKnobs_.size(); ++i)
        bindOscKnob(
            envKnobs_[i].get(), kEnvelope1AmountParams[i], this,
            [this](UIControl* c) { knobValueChanged(c); }, true);

    VMXEnvelopeEditView* env = ampEnvelopeView_.get();
    env->setDelegate(this);
    env->setMode(4);
    env->setIsDrawZeroLine(true);
    env->setMinLevel(0);
    env->setMaxLevel(modpage::kEnvMax);
    // Every point shares the 0 to 99 range of the whole view.
    for (int p = 0; p < kEnvPointCount; ++p) {
        env->setEnvelopeMinLevel(p, 0);
        env->setEnvelopeMaxLevel(p, modpage::kEnvMax);
    }
    env->setPoint(modpage::kFirstSelectedPoint);
    for (int p = 0; p < kEnvPointCount; ++p)
        bindEnvelopeSelector(envToggles_[size_t(p)].get(), modpage::kPointTexts[p], p, this,
                             [this](UIControl* c) { envButtonPushed(c); });

    const modpage::Metrics& m = forProfile(modpage::kTablet, modpage::kPhone);
    for (int lfo = 0; lfo < kLfoCount; ++lfo) {
        VMXToggleButton* tab = lfoButtons_[size_t(lfo)].get();
        VMXUIFactory::decorateTabButton(tab, VMXTabButtonStyleUnderline, modpage::kLfoTabTexts[lfo],
                                        m.tabFont);
        tab->addTarget(
            this, [this](UIControl* c) { lfoSelectButtonPushed(c); }, UIControlEventValueChanged);
        // lfoSelectButtonPushed compares this tag with whichLfo_.
        tab->setTag(lfo);
    }
    // The source buttons and the LFO knobs are tagged with their slots; a knob's range is LFO 1's.
    for (const auto& [button, slot] : {std::pair{depthModSource_.get(), int(SlotDepthModSource)},
                                       std::pair{rateModSource_.get(), int(SlotRateModSource)}}) {
        // The slot tag is turned into a parameter only when the button is tapped, so one button
        // serves both LFOs.
        bindModSourceButton(button, slot, this, [this](UIControl* c) { modSourceButtonPushed(c); });
        button->titleLabel()->setAdjustsFontSizeToFitWidth(true);  // "LINEAR VELOCITY" on a phone
    }
    for (int slot : modpage::kLfoKnobSlots)
        bindOscKnob(
            lfoKnobs_[size_t(slot)].get(), slot, this, [this](UIControl* c) { lfoKnobValueChanged(c); }, true,
            kLfoIndexes[0][size_t(slot)]);
    restyleToggles();
    for (int shape = 0; shape < kShapeCount; ++shape) {
        // Shape tags 0 to 4 stay below kSyncTag (128), which is how toggleButtonValueChanged tells
        // a shape from the sync switch.
        shapeButtons_[size_t(shape)]->setTag(shape);
        shapeButtons_[size_t(shape)]->addTarget(
            this, [this](UIControl* c) { toggleButtonValueChanged(c); }, UIControlEventValueChanged);
    }
    syncEnableButton_->setTag(kSyncTag);
    syncEnableButton_->addTarget(
        this, [this](UIControl* c) { toggleButtonValueChanged(c); }, UIControlEventValueChanged);

    setCurtainView(addCurtain(root));  // last, over everything the page holds
}

// The shape and sync toggles place their mark and text by their size: styled at load and again at each
// laid-out size. The sync toggle keeps the text of its state.
void VMXModulationViewController::restyleToggles() {
    for (int shape = 0; shape < kShapeCount; ++shape)
        VMXUIFactory::decorateToggleButton(shapeButtons_[size_t(shape)].get(), CGSizeMake(16, 16),
                                           modpage::kShapeTexts[shape], NSTextAlignmentRight);
    // The text is taken from the button's current state, so restyling at a new size keeps ENABLED
    // or DISABLED as shown.
    VMXUIFactory::decorateToggleButton(syncEnableButton_.get(), CGSizeMake(16, 16),
                                       syncEnableButton_->isOn() ? "ENABLED" : "DISABLED",
                                       NSTextAlignmentRight);
}

// ---- refresh ----

void VMXModulationViewController::updateUIAnimated(bool animated) {
    // Notifications may arrive with no host or before the view exists; then there is nothing to
    // refresh.
    if (!host() || !isViewLoaded()) return;
    const int osc = oscIndex();
    // The curtain is shown only while the current part is not in use.
    curtainView()->setHidden(currentPartIsUsed());
    showOscKnobs(osc, envKnobs_, animated);
    updateEnvToggles();
    updateEnvelopeAnimated(animated);
    // Both source titles follow the LFO shown, through lfoParam.
    depthModSource_->setTitle(
        VMXWaveViewController::modSourceString(readOscParam(osc, lfoParam(SlotDepthModSource))),
        UIControlStateNormal);
    rateModSource_->setTitle(
        VMXWaveViewController::modSourceString(readOscParam(osc, lfoParam(SlotRateModSource))),
        UIControlStateNormal);
    for (int lfo = 0; lfo < kLfoCount; ++lfo)
        lfoButtons_[size_t(lfo)]->setIsOn((whichLfo_ != 0) == (lfo != 0));
    for (int slot : modpage::kLfoKnobSlots)
        lfoKnobs_[size_t(slot)]->setValue(readOscParam(osc, lfoParam(slot)), animated);
    // The stored value passes through int8_t and updateLfoShape widens it back to uint8_t, so 130
    // (128 plus 2) becomes -126 and then 130 again: shape 2, SAW, with sync on.
    updateLfoShape(static_cast<int8_t>(readOscParam(osc, lfoParam(SlotShape))), animated);
}

void VMXModulationViewController::updateEnvToggles() {
    showSelectedPoint(envToggles_, ampEnvelopeView_->point());
}

void VMXModulationViewController::updateEnvelopeAnimated(bool animated) {
    showEnvelope(ampEnvelopeView_.get(), kEnvelope1Params, oscIndex(), animated);
}

void VMXModulationViewController::updateLfoShape(int8_t shape, bool animated) {
    const int bits = static_cast<uint8_t>(shape);
    // A shape outside 0 to 4 lights none of the buttons.
    for (int s = 0; s < kShapeCount; ++s) shapeButtons_[size_t(s)]->setIsOn(lfoShapeOf(bits) == s, animated);
    const bool sync = lfoSyncOf(bits);
    syncEnableButton_->setIsOn(sync, animated);
    // The label text is set here as well, because the sync switch's text otherwise changes only
    // when restyleToggles runs.
    syncEnableButton_->label()->setText(sync ? "ENABLED" : "DISABLED");
}

// ---- actions ----

void VMXModulationViewController::knobValueChanged(UIControl* sender) {
    // A sender that is not a knob is ignored.
    if (auto* knob = dynamic_cast<VMXRotaryKnob*>(sender))
        writeOscParam(oscIndex(), knob->tag(), knob->value());
}

void VMXModulationViewController::lfoKnobValueChanged(UIControl* sender) {
    // The tag is a slot, so the same knob writes to LFO 1 or LFO 2 depending on the tab shown.
    if (auto* knob = dynamic_cast<VMXRotaryKnob*>(sender))
        writeOscParam(oscIndex(), lfoParam(knob->tag()), knob->value());
}

void VMXModulationViewController::toggleButtonValueChanged(UIControl* sender) {
    if (!sender) return;
    // The shape byte of the LFO shown; both branches rewrite it as a whole.
    const int param = lfoParam(SlotShape);
    // By the time this runs the tap has already switched the sync button, so this is its new
    // state.
    const bool sync = syncEnableButton_->isOn();
    int shape = 0;
    if (sender->tag() < kSyncTag) {
        // A shape: the tapped one lit (also when the tap had switched it off), the sync kept.
        shape = lfoShapeByte(sender->tag(), sync);
        // Lit here and not by a notification: if the tap switched off the lit shape, the byte
        // written is unchanged and the engine announces nothing that would relight it.
        updateLfoShape(static_cast<int8_t>(shape), false);
    } else {
        // The sync: the stored shape kept; its text follows with the engine's notification.
        shape = lfoSyncByte(readOscParam(oscIndex(), param), sync);
    }
    // As the engine reads it back (0..255), so an unchanged byte is neither stored nor announced again.
    writeOscParam(oscIndex(), param, shape);
}

void VMXModulationViewController::lfoSelectButtonPushed(UIControl* sender) {
    auto* tab = dynamic_cast<VMXToggleButton*>(sender);
    if (!tab) return;
    if (!tab->isOn()) {  // the lit tab touched again stays lit
        tab->setIsOn(true);
        return;
    }
    // The tab already shown changes nothing.
    if (tab->tag() == whichLfo_) return;
    whichLfo_ = tab->tag() == 0 ? 0 : 1;
    // Every LFO control is redrawn, animated, from the newly chosen LFO's parameters.
    updateUIAnimated(true);
}

// The list writes to the source parameter of the LFO shown when it opened.
void VMXModulationViewController::modSourceButtonPushed(UIControl* button) {
    // Without a host there is nothing for the list to write to.
    if (!button || !host()) return;
    presentModSourceList(button, lfoParam(button->tag()), this);
}

void VMXModulationViewController::vmxTableViewControllerValueSelected(VMXTableViewController* list) {
    // The list's tag is written as the parameter itself, not mapped through lfoParam.
    if (list) writeOscParam(oscIndex(), list->tag(), list->value());
}

void VMXModulationViewController::envButtonPushed(UIControl* sender) {
    // Moving the selected point calls back pointChanged, which relights the selectors.
    if (sender) ampEnvelopeView_->setPoint(sender->tag());
}

void VMXModulationViewController::pointChanged(VMXEnvelopeEditView*) { updateEnvToggles(); }

void VMXModulationViewController::timeChanged(VMXEnvelopeEditView* env, int point) {
    // The envelope is redrawn only when the write reports a change.
    if (writeEnvelopeTime(env, kEnvelope1Params, oscIndex(), point)) updateEnvelopeAnimated(false);
}

void VMXModulationViewController::levelChanged(VMXEnvelopeEditView* env, int point) {
    if (writeEnvelopeLevel(env, kEnvelope1Params, oscIndex(), point)) updateEnvelopeAnimated(false);
}

// ---- layout ----

void VMXModulationViewController::viewDidLayoutSubviews() {
    const bool phone = !isTabletProfile();
    const modpage::Metrics& m = phone ? modpage::kPhone : modpage::kTablet;
    CGRect area = CGRectInset(view()->bounds(), m.margin, m.margin);
    // The envelope group takes 47 percent of the width left after the gap, floored; the LFO group
    // gets the rest. With an 800-point tablet view the area is 784 wide and the envelope gets
    // floor(776 * 0.47) = 364.
    const CGRect envArea = takeLeft(area, std::floor((area.size.width - m.margin) * 0.47), m.margin);
    envFrame_->setFrame(envArea);
    lfoFrame_->setFrame(area);
    // Groups are inset by half as much vertically as horizontally, to keep height for the
    // controls.
    layoutEnvelope(CGRectInset(envArea, m.inset, m.inset / 2), phone);
    layoutLfo(CGRectInset(area, m.inset, m.inset / 2), phone);
    restyleToggles();
    // Restyling a tab redraws its images: keep the lit one lit.
    for (int lfo = 0; lfo < kLfoCount; ++lfo) {
        VMXToggleButton* tab = lfoButtons_[size_t(lfo)].get();
        const bool on = tab->isOn();
        VMXUIFactory::decorateTabButton(tab, VMXTabButtonStyleUnderline, modpage::kLfoTabTexts[lfo],
                                        m.tabFont);
        tab->setIsOn(on);
    }
}

// The title; the envelope with its point selectors under it; a column of the three amount knobs.
void VMXModulationViewController::layoutEnvelope(CGRect area, bool phone) {
    const modpage::Metrics& m = phone ? modpage::kPhone : modpage::kTablet;
    titleLabels_[0]->setFrame(takeTop(area, m.titleH, m.inset / 2));
    // Three knobs, each under a caption 3 points taller than captionH, with two gaps between them,
    // share the height, clamped to 24 up to the profile's largest knob. With 300 points of tablet
    // height: (300 - 63 - 20) / 3 = 72.3, clamped to 64.
    const double knob = std::clamp((area.size.height - 3 * (m.captionH + 3) - 2 * m.inset) / 3, 24.0, m.knob);
    // The knob column keeps at least 84 points (62 on a phone), or the knob size if larger; the
    // envelope gets the rest.
    CGRect envelope = takeLeft(area, area.size.width - std::max(knob, phone ? 62.0 : 84.0), m.inset);
    const CGRect selectors =
        CGRectMake(envelope.origin.x, CGRectGetMaxY(envelope) - m.toggleH, envelope.size.width, m.toggleH);
    // The selector strip is cut from the bottom of the envelope's rectangle; the height never goes
    // below zero.
    envelope.size.height = std::max(0.0, envelope.size.height - m.toggleH - m.inset / 2);
    ampEnvelopeView_->setFrame(envelope);
    const OutletGrid selectorRow{selectors, kEnvPointCount, 1, 2, 0};
    for (int p = 0; p < kEnvPointCount; ++p) envToggles_[size_t(p)]->setFrame(selectorRow.cell(p, 0));
    // The column's captions may run left of it, into the gap beside the envelope.
    const OutletGrid column{area, 1, 3, 0, m.inset};
    for (size_t i = 0; i < envKnobs_.size(); ++i) {
        const CGRect cell = column.cell(0, int(i));
        const CGRect knobCell =
            CGRectMake(cell.origin.x, cell.origin.y, cell.size.width, m.captionH + 3 + knob);
        placeCaptionedKnob(nullptr, envKnobs_[i].get(), knobCell, m.captionH + 3);
        paramLabels_[modpage::CaptionEnvKnobs + i]->setFrame(
            CGRectMake(cell.origin.x - m.inset, cell.origin.y, cell.size.width + m.inset, m.captionH));
    }
}

// The tabs; the rate, delay, amount and fade-in knobs in a row; the shapes and the sync; the rate and
// the depth routings, each a source button beside its amount knob. The rows spread over the height.
void VMXModulationViewController::layoutLfo(CGRect area, bool phone) {
    const modpage::Metrics& m = phone ? modpage::kPhone : modpage::kTablet;
    const CGRect tabs = takeTop(area, m.titleH, m.inset);
    // Two tabs side by side with 8 points between them, each at most 120 wide.
    const double tabW = std::min(120.0, tabs.size.width / 2 - 4);
    for (int lfo = 0; lfo < kLfoCount; ++lfo)
        lfoButtons_[size_t(lfo)]->setFrame(
            CGRectMake(tabs.origin.x + lfo * (tabW + 8), tabs.origin.y, tabW, m.titleH));

    const double shapeRowH = m.captionH + m.toggleH;
    // Two knob rows (the first row and the routings), each with a caption, plus the shape row
    // share the height. With 250 points of tablet height: (250 - 44 - 36 - 20) / 2 = 75, clamped
    // to 64.
    const double knob =
        std::clamp((area.size.height - shapeRowH - 2 * m.captionH - 2 * m.inset) / 2, 24.0, m.knob);
    const double knobRowH = m.captionH + knob;
    // What the rows leave is spread into three gaps of at least inset, half a gap going above the
    // first row.
    const double gap = std::max(m.inset, (area.size.height - 2 * knobRowH - shapeRowH) / 3);
    takeTop(area, gap / 2);

    const OutletGrid knobRow{takeTop(area, knobRowH, gap), 4, 1, 0, 0};
    for (int i = 0; i < 4; ++i)
        placeCaptionedKnob(paramLabels_[modpage::CaptionLfoKnobs + size_t(i)].get(),
                           lfoKnobs_[size_t(modpage::kLfoKnobSlots[i])].get(), knobRow.cell(i, 0),
                           m.captionH);

    CGRect sync = takeTop(area, shapeRowH, gap);  // what the shapes leave on the right: the sync
    // The sync switch keeps 100 points on the right (76 on a phone); the five shapes share the
    // rest under the SHAPE caption.
    const CGRect shapes = takeLeft(sync, sync.size.width - (phone ? 76.0 : 100.0), m.inset);
    const OutletGrid shapeRow{
        CGRectMake(shapes.origin.x, shapes.origin.y + m.captionH, shapes.size.width, m.toggleH), kShapeCount,
        1, 2, 0};
    paramLabels_[modpage::CaptionShape]->setFrame(
        CGRectMake(shapes.origin.x, shapes.origin.y, shapes.size.width, m.captionH));
    for (int k = 0; k < kShapeCount; ++k) shapeButtons_[size_t(k)]->setFrame(shapeRow.cell(k, 0));
    placeCaptioned(paramLabels_[modpage::CaptionSync].get(), syncEnableButton_.get(), sync, m.captionH,
                   m.toggleH);

    // Each routing: its caption over the source button, the amount knob beside them.
    const OutletGrid routingRow{takeTop(area, m.captionH + knob), 2, 1, m.inset, 0};
    const struct {
        UIButton* button;
        size_t caption;
        int knobSlot;
    } routings[] = {{rateModSource_.get(), modpage::CaptionRateMod, SlotRateModAmount},
                    {depthModSource_.get(), modpage::CaptionDepthMod, SlotDepthModAmount}};
    for (int i = 0; i < 2; ++i) {
        CGRect cell = routingRow.cell(i, 0);
        // The knob sits at the cell's right edge; the caption and button take the rest, less an
        // 8-point gap.
        const CGRect knobCell = CGRectMake(CGRectGetMaxX(cell) - knob, cell.origin.y, knob, cell.size.height);
        cell.size.width = std::max(0.0, cell.size.width - knob - 8);
        placeCaptioned(paramLabels_[routings[i].caption].get(), routings[i].button, cell, m.captionH,
                       m.buttonH);
        // The button in the middle of the knob's height.
        CGRect button = routings[i].button->frame();
        // Below the caption, the button is moved down by half the amount the knob is taller than
        // it.
        button.origin.y = cell.origin.y + m.captionH + std::max(0.0, (knob - m.buttonH) / 2);
        routings[i].button->setFrame(button);
        // No caption here: the routing's caption is the label over its source button.
        placeCaptionedKnob(nullptr, lfoKnobs_[size_t(routings[i].knobSlot)].get(), knobCell, m.captionH);
    }
}

}  // namespace vx
