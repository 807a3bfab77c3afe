/*
 * Builds the effect routing panel inside a framed base view, using two sections. The diagram
 * section holds the FxRouterBg drawing, the series and parallel switches, the FX 1 and FX 2 slot
 * buttons, the C and D knobs, and the input and output labels. The modulation section holds two
 * source buttons and two amount knobs. A user action updates a field and calls report with a
 * parameter number for the delegate. updateUI reads routing and sources from the engine and pushes
 * the stored knob values back. On a pad the two sections sit side by side; otherwise they overlap
 * and two tabs choose which one shows.
 */
#include "ui/effects/FxRouter.h"

#include "platform/uikit/DeviceProfile.h"
#include "ui/effects/FxRouterBg.h"
#include "ui/effects/FxSourceNames.h"
#include "ui/kit/VMXRotaryKnob.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/shared/EngineAccess.h"

namespace vx {

namespace {

// These numbers serve both as effect-setup parameter indexes for the engine and as the numbers
// passed to report. The slot numbers kReportFx1 and kReportFx2 are only reported.
constexpr int kRouterRoutingField = 0;
constexpr int kPan1Field = 3, kPan2Field = 4;
constexpr int kModSrc3Field = 5, kModSrc4Field = 6;
constexpr int kModAmt3Field = 7, kModAmt4Field = 8;
constexpr int kReportFx1 = 1, kReportFx2 = 2;
// On the two smallest phone types, the modulation controls and the C and D knobs with their
// captions move up by this many points.
constexpr double kSmallPhoneRaise = 10;
// The C and D captions sit in 12-point rows beside their knobs: the theme's face at a size that fits them.
constexpr double kKnobCaptionSize = 11;
constexpr double kModButtonFontSize = 16, kModButtonTwoLineFontSize = 12;

// A MOD button shows its source's name; "FSW" over "TOG" takes a smaller face to fit the button.
void showSource(UIButton* button, const std::string& name) {
    button->setTitle(name, UIControlStateNormal);
    // Any newline in the name selects the 12-point face; single-line names get 16.
    const bool twoLines = name.find('\n') != std::string::npos;
    button->titleLabel()->setFont(
        button->titleLabel()->font().fontWithSize(twoLines ? kModButtonTwoLineFontSize : kModButtonFontSize));
}

// A zero frame is enough here because layoutSubviews sets every element's frame later.
std::shared_ptr<UILabel> parameterLabel(const std::string& text, NSTextAlignment alignment) {
    auto label = VMXUIFactory::generateFunctionLabelAt(CGRectZero, text, alignment);
    label->setFont(VMXUIFactory::parameterLabelFontNormal());
    label->setTextColor(VMXUIFactory::parameterLabelColor());
    return label;
}

}  // namespace

// initializeParameters must run first, because setupOutlets decides what to build from pad_ and
// hasTabs_.
FxRouter::FxRouter(const CGRect& frame) : UIControl(frame) {
    initializeParameters();
    setupOutlets();
}

FxRouter::~FxRouter() {
    // Detaches this view from every control it registered with, so their handlers stop calling
    // back into it. Null entries, such as the tabs that are never made on a pad, are skipped.
    for (UIControl* c : std::initializer_list<UIControl*>{
             seriesSwitch_.get(), parallelSwitch_.get(), fx1Button_.get(), fx2Button_.get(), cKnob_.get(),
             dKnob_.get(), mod3Knob_.get(), mod4Knob_.get(), modSrc3Button_.get(), modSrc4Button_.get(),
             tabs_[0].get(), tabs_[1].get()})
        if (c) c->removeTarget(this, UIControlEventAllEvents);
}

// May return null; updateUI then treats every engine parameter as 0.
PageEngine* FxRouter::host() const { return engineHost(); }

void FxRouter::initializeParameters() {
    const UIUserInterfaceIdiom idiom = UIDevice::currentDevice().userInterfaceIdiom();
    // Pad and tabs are separate flags: phones and unspecified idioms get tabs, while any other
    // non-pad idiom gets neither the pad layout nor tabs.
    pad_ = idiom == UIUserInterfaceIdiomPad;
    hasTabs_ = idiom == UIUserInterfaceIdiomPhone || idiom == UIUserInterfaceIdiomUnspecified;
    // Mode 1 is the series display; it matches updateUI, which sets mode_ to 1 for any routing
    // value other than 0.
    mode_ = 1;
    isFx1Selected_ = true;
    isFx2Selected_ = false;
    pan1_ = pan2_ = 50;
    modAmt3_ = modAmt4_ = 0;
    iPhoneWhichView_ = 0;
}

// The knob writes into whichever field the member pointer names (for example pan1_ for C), then
// reports the field number it was built for. Its range and resolution come from the engine's
// limits for that field, and the field is also its tag.
std::shared_ptr<VMXRotaryKnob> FxRouter::makeKnob(int field, int FxRouter::*value, UIView* section) {
    auto knob = std::make_shared<VMXRotaryKnob>(CGRectMake(0, 0, 50, 50));
    VMXUIFactory::decorateVMXRotaryKnob(knob.get());
    knob->setKnobTipColor(VMXUIFactory::knobTipColor());
    const ParamBounds range = paramBounds(PageEngine::GetEffectSetupParamRange(field));
    knob->setMinValue(range.minimum);
    knob->setKnobResolution(range.count());
    knob->setHintValue(0);
    knob->setTag(field);
    VMXRotaryKnob* turned = knob.get();
    knob->addTarget(
        this,
        [this, turned, field, value](UIControl*) {
            this->*value = turned->value();
            report(field);
        },
        UIControlEventValueChanged);
    section->addSubview(knob);
    return knob;
}

// Exactly one slot stays selected. Both numbers are reported each time, so the delegate sees the
// slot that turned on and the one that turned off.
void FxRouter::selectSlot(bool fx1) {
    isFx1Selected_ = fx1;
    isFx2Selected_ = !fx1;
    styleFxButtons();
    report(kReportFx1);  // both numbers, so that the delegate acts on exactly one
    report(kReportFx2);
}

void FxRouter::setupOutlets() {
    setBackgroundColor(UIColor::clearColor());
    // Clipping with a 6-point corner radius keeps children from drawing outside the rounded frame.
    baseFrame_ = VMXUIFactory::generateSubgroupFrameAt(bounds());
    baseFrame_->setClipsToBounds(true);
    baseFrame_->layer()->setCornerRadius(6);
    addSubview(baseFrame_);

    modSection_ = std::make_shared<UIView>(CGRectZero);
    diagramSection_ = std::make_shared<UIView>(CGRectZero);
    for (UIView* section : {modSection_.get(), diagramSection_.get()}) {
        section->setBackgroundColor(UIColor::clearColor());
        section->setOpaque(false);
    }
    baseFrame_->addSubview(modSection_);
    baseFrame_->addSubview(diagramSection_);
    title_ = VMXUIFactory::generateSubgroupTitleAt(CGRectZero, "EFFECT ROUTING");
    baseFrame_->addSubview(title_);

    // The routing diagram.
    bg_ = std::make_shared<FxRouterBg>(CGRectZero, pad_);
    // The background needs pad_ at construction, which is why initializeParameters runs before
    // this.
    diagramSection_->addSubview(bg_);
    routingLabel_ = parameterLabel(pad_ ? "Routing Type" : "Type", NSTextAlignmentLeft);
    diagramSection_->addSubview(routingLabel_);
    seriesSwitch_ =
        VMXUIFactory::generateToggleButtonAt(CGRectMake(0, 0, 120, 20), "SERIES", NSTextAlignmentRight);
    parallelSwitch_ =
        VMXUIFactory::generateToggleButtonAt(CGRectMake(0, 0, 120, 20), "PARALLEL", NSTextAlignmentRight);
    for (VMXToggleButton* s : {seriesSwitch_.get(), parallelSwitch_.get()}) {
        s->addTarget(
            this,
            [this](UIControl*) {
                // Either switch toggles mode_ between 0 and 1. The switches' on states themselves
                // are set only in updateUI, from the engine's routing value.
                setMode(mode_ == 1 ? 0 : 1);  // either switch flips the routing
                report(kRouterRoutingField);
            },
            UIControlEventTouchDown);
    }
    diagramSection_->addSubview(seriesSwitch_);
    diagramSection_->addSubview(parallelSwitch_);

    fx1Button_ = VMXUIFactory::generateButtonAt(CGRectMake(0, 0, 82, 32), 16);
    fx2Button_ = VMXUIFactory::generateButtonAt(CGRectMake(0, 0, 82, 32), 16);
    fx1Button_->setTitle("FX 1", UIControlStateNormal);
    fx2Button_->setTitle("FX 2", UIControlStateNormal);
    // Slot selection acts on touch-down, not touch-up, like the other buttons here.
    fx1Button_->addTarget(
        this, [this](UIControl*) { selectSlot(true); }, UIControlEventTouchDown);
    fx2Button_->addTarget(
        this, [this](UIControl*) { selectSlot(false); }, UIControlEventTouchDown);
    diagramSection_->addSubview(fx1Button_);
    diagramSection_->addSubview(fx2Button_);

    // C and D share the pan fields; setMode and updateUI only change their formatter and caption.
    cKnob_ = makeKnob(kPan1Field, &FxRouter::pan1_, diagramSection_.get());
    dKnob_ = makeKnob(kPan2Field, &FxRouter::pan2_, diagramSection_.get());
    cLabel_ = parameterLabel("Pan C", NSTextAlignmentLeft);
    dLabel_ = parameterLabel("Pan D", NSTextAlignmentLeft);
    // Overrides the parameter-label face size so that the captions fit their 12-point rows.
    for (UILabel* l : {cLabel_.get(), dLabel_.get()}) l->setFont(l->font().fontWithSize(kKnobCaptionSize));
    diagramSection_->addSubview(cLabel_);
    diagramSection_->addSubview(dLabel_);
    // Only a pad has room for these extra captions; phones get the non-interactive MIX C and MIX D
    // marks below instead.
    if (pad_) {
        cModLabel_ = VMXUIFactory::generateFunctionLabelAt(CGRectZero, "Mix Mod C");
        dModLabel_ = VMXUIFactory::generateFunctionLabelAt(CGRectZero, "Mix Mod D");
        diagramSection_->addSubview(cModLabel_);
        diagramSection_->addSubview(dModLabel_);
    }
    const char* const inputs[4] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
        inputLabels_[i] = VMXUIFactory::generateFunctionLabelAt(CGRectMake(0, 0, 80, 12), inputs[i]);
        diagramSection_->addSubview(inputLabels_[i]);
    }
    outputLabel_ =
        VMXUIFactory::generateFunctionLabelAt(CGRectMake(0, 0, 80, 12), "OUTPUT", NSTextAlignmentRight);
    diagramSection_->addSubview(outputLabel_);
    if (!pad_) {
        for (auto* mark : {&mixCMark_, &mixDMark_}) {
            *mark = VMXUIFactory::generateButtonAt(CGRectMake(0, 0, 62, 14), 14);
            (*mark)->setUserInteractionEnabled(false);
            (*mark)->setBackgroundColor(UIColor::clearColor());
            (*mark)->setTitleColor(VMXUIFactory::titleLabelColor(), UIControlStateNormal);
            (*mark)->layer()->setBorderWidth(1);
            (*mark)->layer()->setBorderColor(VMXUIFactory::titleLabelColor());
            (*mark)->layer()->setShadowOpacity(0);
            diagramSection_->addSubview(*mark);
        }
        mixCMark_->setTitle("MIX C", UIControlStateNormal);
        mixDMark_->setTitle("MIX D", UIControlStateNormal);
    }

    // The modulation section.
    modSrc3Button_ = VMXUIFactory::generateButtonAt(CGRectMake(0, 0, 100, 30), kModButtonFontSize);
    modSrc4Button_ = VMXUIFactory::generateButtonAt(CGRectMake(0, 0, 100, 30), kModButtonFontSize);
    // The tag doubles as the number reported when the button is pressed.
    modSrc3Button_->setTag(kModSrc3Field);
    modSrc4Button_->setTag(kModSrc4Field);
    modSrc3Button_->setTitle("MOD 3", UIControlStateNormal);
    modSrc4Button_->setTitle("MOD 4", UIControlStateNormal);
    for (const auto& button : {modSrc3Button_, modSrc4Button_}) {
        UIButton* b = button.get();
        b->setTitleColor(VMXUIFactory::titleLabelColor().colorWithAlphaComponent(0.25),
                         UIControlStateHighlighted);
        // Two lines allow the stacked source names that showSource shrinks to fit.
        b->titleLabel()->setNumberOfLines(2);
        b->titleLabel()->setTextAlignment(NSTextAlignmentCenter);
        b->addTarget(
            this, [this, b](UIControl*) { report(b->tag()); }, UIControlEventTouchDown);
        modSection_->addSubview(button);
    }
    mod3Knob_ = makeKnob(kModAmt3Field, &FxRouter::modAmt3_, modSection_.get());
    mod4Knob_ = makeKnob(kModAmt4Field, &FxRouter::modAmt4_, modSection_.get());
    mod3Label_ = parameterLabel("Mix C Mod", NSTextAlignmentCenter);
    mod4Label_ = parameterLabel("Mix D Mod", NSTextAlignmentCenter);
    modSection_->addSubview(mod3Label_);
    modSection_->addSubview(mod4Label_);

    if (hasTabs_) {
        const char* const names[2] = {"Routing", "Mix Mod"};
        for (int i = 0; i < 2; ++i) {
            tabs_[i] =
                VMXUIFactory::generateTabButtonAt(CGRectMake(0, 0, 100, kFxRouterTabHeight), names[i], 16);
            tabs_[i]->setTag(i);
            VMXToggleButton* tab = tabs_[i].get();
            tab->addTarget(
                this,
                [this, tab](UIControl*) {
                    // updateUI then sets the tabs' on states and swaps the section visibility.
                    iPhoneWhichView_ = tab->tag();
                    updateUI();
                },
                UIControlEventTouchDown);
            // The tabs go on this view itself rather than baseFrame_, so they are not clipped by
            // the rounded frame.
            addSubview(tabs_[i]);
        }
    }
    // Applies the knob formatters for the initial mode before the first layout.
    setMode(mode_);
    styleFxButtons();
    layoutSubviews();
}

void FxRouter::setMode(int mode) {
    mode_ = mode;
    for (VMXRotaryKnob* k : {cKnob_.get(), dKnob_.get()}) {
        if (mode == 0)
            k->setFormatter(std::make_shared<VMXEffectMixFormatter>());
        else
            k->setFormatter(std::make_shared<VMXEffectDryWetFormatter>());
    }
    // Knob and label frames depend on mode_ through fxRouterFrame, so a mode change needs a new
    // layout.
    setNeedsLayout();
}

void FxRouter::report(int parameter) {
    // Without a delegate, changes stay local and nothing is reported.
    if (delegate_) delegate_->fxParameterChanged(this, parameter);
}

void FxRouter::styleFxButtons() {
    const UIColor active = VMXUIFactory::activeColor();
    for (UIButton* b : {fx1Button_.get(), fx2Button_.get()}) {
        const bool selected = b == fx1Button_.get() ? isFx1Selected_ : isFx2Selected_;
        // The selected button is filled with the active colour and has a black title; the other is
        // outlined in the active colour and has an active-colour title.
        b->setBackgroundColor(selected ? active : UIColor::clearColor());
        b->setTitleColor(selected ? UIColor::blackColor() : active, UIControlStateNormal);
        b->layer()->setBorderWidth(selected ? 0 : 1);
        b->layer()->setBorderColor(active);
        b->layer()->setShadowOpacity(0);
    }
}

void FxRouter::updateUI() {
    PageEngine* engine = host();
    // The switches follow this engine value. For example, routing 1 turns on SERIES and gives mode
    // 1, 0 turns on PARALLEL and gives mode 0, and any other value turns neither switch on but
    // still gives mode 1.
    const int routing = engine ? engine->GetEffectSetupParam(kRouterRoutingField) : 0;
    seriesSwitch_->setIsOn(routing == 1);
    parallelSwitch_->setIsOn(routing == 0);
    mode_ = routing != 0 ? 1 : 0;
    bg_->setMode(mode_);

    // The knobs show the values stored in this view, which their own handlers keep up to date,
    // rather than values read from the engine.
    cKnob_->setValue(pan1_);
    dKnob_->setValue(pan2_);
    mod3Knob_->setValue(modAmt3_);
    mod4Knob_->setValue(modAmt4_);

    outputLabel_->setText("OUTPUT");
    bg_->setNeedsDisplay();
    styleFxButtons();

    const auto& names = fxModSourceButtonNames();
    showSource(modSrc3Button_.get(),
               fxSourceName(names, engine ? engine->GetEffectSetupParam(kModSrc3Field) : 0));
    showSource(modSrc4Button_.get(),
               fxSourceName(names, engine ? engine->GetEffectSetupParam(kModSrc4Field) : 0));
    // The captions follow the mode: Pan for parallel, Mix for series.
    cLabel_->setText(mode_ == 0 ? "Pan C" : "Mix C");
    dLabel_->setText(mode_ == 0 ? "Pan D" : "Mix D");

    if (hasTabs_) {
        for (const auto& tab : tabs_) tab->setIsOn(tab->tag() == iPhoneWhichView_);
        applyPhoneVisibility();
    }
    setNeedsLayout();
}

// Returns null for Count and for elements this device never builds: the Mix Mod labels on phones
// and the MIX marks on a pad.
UIView* FxRouter::elementView(FxRouterElement element) const {
    using E = FxRouterElement;
    switch (element) {
        case E::RoutingLabel:
            return routingLabel_.get();
        case E::SeriesSwitch:
            return seriesSwitch_.get();
        case E::ParallelSwitch:
            return parallelSwitch_.get();
        case E::Fx1Button:
            return fx1Button_.get();
        case E::Fx2Button:
            return fx2Button_.get();
        case E::CKnob:
            return cKnob_.get();
        case E::DKnob:
            return dKnob_.get();
        case E::CLabel:
            return cLabel_.get();
        case E::DLabel:
            return dLabel_.get();
        case E::CModLabel:
            return cModLabel_.get();
        case E::DModLabel:
            return dModLabel_.get();
        case E::MixCMark:
            return mixCMark_.get();
        case E::MixDMark:
            return mixDMark_.get();
        case E::Mod3Button:
            return modSrc3Button_.get();
        case E::Mod4Button:
            return modSrc4Button_.get();
        case E::Mod3AmountKnob:
            return mod3Knob_.get();
        case E::Mod4AmountKnob:
            return mod4Knob_.get();
        case E::Mod3Label:
            return mod3Label_.get();
        case E::Mod4Label:
            return mod4Label_.get();
        case E::InputA:
            return inputLabels_[0].get();
        case E::InputB:
            return inputLabels_[1].get();
        case E::InputC:
            return inputLabels_[2].get();
        case E::InputD:
            return inputLabels_[3].get();
        case E::Count:
            break;
    }
    return nullptr;
}

void FxRouter::layoutSubviews() {
    using E = FxRouterElement;
    const CGRect b = bounds();
    baseFrame_->setFrame(b);
    // On a pad the modulation section takes a fixed-width column on the left; elsewhere both
    // sections fill the bounds and overlap.
    if (pad_) {
        modSection_->setFrame(CGRectMake(0, 0, kFxRouterPadModSectionWidth, b.size.height));
        diagramSection_->setFrame(CGRectMake(kFxRouterPadModSectionWidth, 0,
                                             b.size.width - kFxRouterPadModSectionWidth, b.size.height));
    } else {
        modSection_->setFrame(b);
        diagramSection_->setFrame(b);
    }
    bg_->setFrame(diagramSection_->bounds());
    // Every element's frame is reset here from fxRouterFrame on each layout, so the small-phone
    // raise below never accumulates.
    for (int i = 0; i < kFxRouterElementCount; ++i) {
        const auto element = static_cast<E>(i);
        if (UIView* v = elementView(element)) v->setFrame(fxRouterFrame(element, pad_, mode_));
    }
    outputLabel_->setFrame(fxRouterOutputLabelFrame(pad_));
    if (pad_) {
        // Only the pad shows the 28-point title; the phone layout hides it and uses the tab row
        // instead.
        title_->setFrame(CGRectMake(b.origin.x, b.origin.y, b.size.width, 28));
        routingLabel_->setHidden(false);
        return;
    }
    if (hasTabs_) {
        tabs_[0]->setFrame(CGRectMake(b.origin.x, b.origin.y, b.size.width / 2, kFxRouterTabHeight));
        tabs_[1]->setFrame(
            CGRectMake(b.origin.x + b.size.width / 2, b.origin.y, b.size.width / 2, kFxRouterTabHeight));
    }
    title_->setHidden(true);
    const DeviceType device = VMXUIFactory::deviceType();
    // All the views listed here exist on phones, so elementView returns non-null for each of them.
    if (device == DeviceTypePhoneSmall || device == DeviceTypePhoneSmallest) {
        for (E e : {E::Mod3Button, E::Mod4Button, E::Mod3AmountKnob, E::Mod4AmountKnob, E::Mod3Label,
                    E::Mod4Label, E::CKnob, E::DKnob, E::CLabel, E::DLabel}) {
            UIView* v = elementView(e);
            v->setFrame(CGRectOffset(v->frame(), 0, -kSmallPhoneRaise));
        }
    }
    // Applied again after layout so the section visibility still matches the chosen tab.
    if (hasTabs_) applyPhoneVisibility();
}

void FxRouter::applyPhoneVisibility() {
    // View 0 shows the diagram section; any other value shows the modulation section.
    const bool routingShown = iPhoneWhichView_ == 0;
    diagramSection_->setHidden(!routingShown);
    modSection_->setHidden(routingShown);
}

}  // namespace vx
