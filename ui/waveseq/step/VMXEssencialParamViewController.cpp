// The essential parameter strip of a step-sequence row: three knobs, the filter-mode pair and the
// amplifier envelope of one oscillator, each written into the engine as it changes.

#include "ui/waveseq/step/VMXEssencialParamViewController.h"

#include "engine/host/ParamIds.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/shared/EngineAccess.h"

namespace vx {

namespace {

// Every knob is a square of this side, and each caption from makeCaption is this wide; the
// layout's "- 25" offsets are half of it, so a knob centres on its x.
constexpr double kKnobSize = 50;
constexpr double kCaptionHeight = 20, kCaptionAboveKnob = 28;
constexpr double kToggleWidth = 90, kToggleHeight = 16;
constexpr int kEnvelopeMode = 3;  // five points, START to RELEASE
// This top level is set on the whole view and again on each of the five points, so no point can be
// dragged above 99 or below 0.
constexpr int kEnvelopeTop = 99;
// Indexed by point number; the same index becomes each selector's tag, so envButtonPushed can pass
// the tag straight to setPoint.
const char* const kPointNames[VMXEssencialParamViewController::kPointCount] = {"START", "ATTACK", "DECAY",
                                                                               "SUSTAIN", "RELEASE"};
// The caption resoLabel_ shows: filter mode 0 gives Exciter and any other value gives Resonance,
// both when a toggle is tapped and when the engine is read again.
const char* const kExciterCaption = "Exciter";
const char* const kResonanceCaption = "Resonance";

}  // namespace

VMXEssencialParamViewController::VMXEssencialParamViewController() = default;

// The envelope view is also added to the root view, so it can outlive this controller; clearing
// the delegate stops timeChanged or levelChanged from reaching a destroyed object.
VMXEssencialParamViewController::~VMXEssencialParamViewController() {
    if (ampEnvelopeView_) ampEnvelopeView_->setDelegate(nullptr);
}

PageEngine* VMXEssencialParamViewController::host() const { return engineHost(); }

// Gives nullptr for any point outside 0..4, so callers with a computed index get no out-of-range
// array access.
VMXToggleButton* VMXEssencialParamViewController::pointButton(int point) const {
    return point >= 0 && point < kPointCount ? pointButtons_[point].get() : nullptr;
}

// ---- creation ----

std::shared_ptr<VMXRotaryKnob> VMXEssencialParamViewController::makeKnob(int paramId) {
    // The tag carries the OscParamId, which lets knobValueChanged and updateUIAnimated route every
    // knob through one path; the engine's range sets the minimum and the number of steps.
    auto knob = std::make_shared<VMXRotaryKnob>(CGRectMake(0, 0, kKnobSize, kKnobSize));
    VMXUIFactory::decorateVMXRotaryKnob(knob.get());
    knob->setTag(paramId);
    const ParamBounds range = paramBounds(PageEngine::GetOscParamRange(paramId));
    knob->setMinValue(range.minimum);
    knob->setKnobResolution(range.count());
    knob->addTarget(
        this, [this](UIControl* c) { knobValueChanged(c); }, UIControlEventValueChanged);
    view()->addSubview(knob);
    return knob;
}

// The alignment arrives as an int and is cast to NSTextAlignment, so callers pass NSTextAlignment
// values.
std::shared_ptr<UILabel> VMXEssencialParamViewController::makeCaption(const char* text, int alignment) {
    auto label = std::make_shared<UILabel>(CGRectMake(0, 0, kKnobSize, kCaptionHeight));
    label->setFont(VMXUIFactory::parameterLabelFontNormal());
    label->setTextColor(VMXUIFactory::parameterLabelColor());
    label->setTextAlignment(NSTextAlignment(alignment));
    label->setText(text);
    view()->addSubview(label);
    return label;
}

// Everything is built at placeholder frames; viewWillLayoutSubviews gives the real ones once the
// strip has its size.
void VMXEssencialParamViewController::loadView() {
    auto root = std::make_shared<UIView>(CGRectMake(0, 0, 200, 100));
    root->setBackgroundColor(VMXUIFactory::paneBackgroundColor());
    root->setClipsToBounds(true);
    setView(root);

    // Two 2-point dividers in translucent light grey; the layout puts them at W/7 and at 4W/7 -
    // 10.
    for (auto* line : {&line1_, &line2_}) {
        *line = std::make_shared<UIView>(CGRectMake(0, 0, 2, 100));
        (*line)->setBackgroundColor(UIColor::colorWithWhite(200.0 / 255, 0.3));
        root->addSubview(*line);
    }

    levelKnob_ = makeKnob(OscParamId::Level);
    cutoffKnob_ = makeKnob(OscParamId::FilterCutoff);
    typeKnob_ = makeKnob(OscParamId::FilterResonance);
    levelLabel_ = makeCaption("Level", NSTextAlignmentCenter);
    cutoffLabel_ = makeCaption("Cutoff", NSTextAlignmentCenter);
    resoLabel_ = makeCaption("Filter", NSTextAlignmentCenter);
    typeLabel_ = makeCaption("Mode", NSTextAlignmentCenter);
    ampEnvLabel_ = makeCaption("Amp", NSTextAlignmentLeft);

    // Both toggles carry the FilterMode tag, so whichever one fires, toggleButtonValueChanged
    // writes the same parameter.
    const auto makeModeToggle = [this](const char* text) {
        auto toggle = std::make_shared<VMXToggleButton>(CGRectMake(0, 0, kToggleWidth, kToggleHeight));
        VMXUIFactory::decorateToggleButton(toggle.get(), CGSizeMake(16, 16), std::string(text),
                                           NSTextAlignmentRight);
        toggle->setTag(OscParamId::FilterMode);
        toggle->addTarget(
            this, [this](UIControl* c) { toggleButtonValueChanged(c); }, UIControlEventValueChanged);
        view()->addSubview(toggle);
        return toggle;
    };
    excitorButton_ = makeModeToggle("EXCITER");
    resonanceButton_ = makeModeToggle("RESONANCE");

    ampEnvelopeView_ = std::make_shared<VMXEnvelopeEditView>(CGRectMake(0, 0, 200, 80));
    ampEnvelopeView_->setDelegate(this);
    ampEnvelopeView_->setMode(kEnvelopeMode);
    ampEnvelopeView_->setIsDrawZeroLine(true);
    ampEnvelopeView_->setMinLevel(0);
    ampEnvelopeView_->setMaxLevel(kEnvelopeTop);
    // Each point gets the same 0..99 bounds as the view as a whole.
    for (int p = 0; p < kPointCount; ++p) {
        ampEnvelopeView_->setEnvelopeMinLevel(p, 0);
        ampEnvelopeView_->setEnvelopeMaxLevel(p, kEnvelopeTop);
    }
    root->addSubview(ampEnvelopeView_);
    // ATTACK starts as the selected point; the selectors don't exist yet, so the updateEnvToggles
    // call after the loop is what lights one.
    ampEnvelopeView_->setPoint(1);

    for (int p = 0; p < kPointCount; ++p) {
        auto selector =
            VMXUIFactory::generateTinyEnvelopeSelectButtonAt(CGRectMake(0, 0, 50, 16), kPointNames[p]);
        selector->label()->setFont(UIFont::fontWithName("Roboto-Regular", 10));
        // A phone's narrow selectors shrink their text rather than cut it.
        selector->label()->setAdjustsFontSizeToFitWidth(true);
        selector->label()->setMinimumScaleFactor(0.6);
        selector->setTag(p);
        selector->setAccessibilityLabel(std::string(kPointNames[p]) + " page");
        selector->setAccessibilityLanguage("en-US");
        selector->addTarget(
            this, [this](UIControl* c) { envButtonPushed(c); }, UIControlEventValueChanged);
        root->addSubview(selector);
        pointButtons_[p] = selector;
    }
    // Only now are all five selectors present, so this lights the selector of the current point,
    // ATTACK unless setPoint chose otherwise.
    updateEnvToggles();
}

// ---- layout: the strip in sevenths ----

void VMXEssencialParamViewController::viewWillLayoutSubviews() {
    // Example with W = 700 and H = 100: y0 = 35, level knob x = 25 (centred at W/14 = 50), cutoff
    // x = 125, type knob x = 315, exciter toggle x = 205, envelope at x = 400 with width 295 and
    // height 75.
    const double W = view()->bounds().size.width, H = view()->bounds().size.height;
    const double y0 = H / 2 - 15;
    levelKnob_->setFrame(CGRectMake(W / 14 - 25, y0, kKnobSize, kKnobSize));
    cutoffKnob_->setFrame(CGRectMake(3 * W / 14 - 25, y0, kKnobSize, kKnobSize));
    typeKnob_->setFrame(CGRectMake(W / 2 - 35, y0, kKnobSize, kKnobSize));
    // Each caption sits 28 above its knob, with the knob's width and origin.
    for (auto [label, knob] :
         {std::pair{levelLabel_.get(), levelKnob_.get()}, {cutoffLabel_.get(), cutoffKnob_.get()}}) {
        const CGRect k = knob->frame();
        label->setFrame(CGRectMake(k.origin.x, k.origin.y - kCaptionAboveKnob, k.size.width, kCaptionHeight));
    }
    const CGRect t = typeKnob_->frame();
    // Ten points wider on each side than the type knob, so the longer Exciter or Resonance caption
    // stays centred over it.
    resoLabel_->setFrame(
        CGRectMake(t.origin.x - 10, t.origin.y - kCaptionAboveKnob, t.size.width + 20, kCaptionHeight));
    excitorButton_->setFrame(CGRectMake(5 * W / 14 - 45, H / 2 - 11, kToggleWidth, kToggleHeight));
    // The resonance toggle takes the exciter's x, 26 lower; the Mode caption takes that x at the
    // height of the cutoff caption.
    const double toggleX = excitorButton_->frame().origin.x;
    resonanceButton_->setFrame(CGRectMake(toggleX, H / 2 + 15, kToggleWidth, kToggleHeight));
    typeLabel_->setFrame(
        CGRectMake(toggleX, cutoffKnob_->frame().origin.y - kCaptionAboveKnob, kToggleWidth, kCaptionHeight));
    ampEnvLabel_->setFrame(CGRectMake(4 * W / 7, 0, 3 * W / 7, kCaptionHeight));
    const CGRect envelope = CGRectMake(4 * W / 7, 20, 3 * W / 7 - 5, H - 25);
    // Comparing first keeps the envelope from being rebuilt on every layout pass when its frame
    // hasn't changed.
    if (ampEnvelopeView_->frame() != envelope) {
        ampEnvelopeView_->setFrame(envelope);
        ampEnvelopeView_->updateUI(true);  // the envelope's points and path follow its new size
    }
    // With an envelope 295 wide, each selector is 49 wide, starting 50 right of the envelope's
    // left edge after the Amp caption: x = 450, 499, 548, 597, 646.
    const double s = 0.2 * ampEnvelopeView_->frame().size.width - 10;
    for (int p = 0; p < kPointCount; ++p)
        pointButtons_[p]->setFrame(CGRectMake(4 * W / 7 + 50 + p * s, 0, s, kCaptionHeight));
    line1_->setFrame(CGRectMake(W / 7, 0, 2, H));
    line2_->setFrame(CGRectMake(4 * W / 7 - 10, 0, 2, H));
}

// ---- edits ----

void VMXEssencialParamViewController::setProgramValueParameter(int index, int value) {
    // Without a host the edit is dropped; partIndex_ and oscIndex_ must be set before the user can
    // edit, or the value goes to part 0, oscillator 0.
    if (PageEngine* h = host()) h->SetOscParam(partIndex_, oscIndex_, index, value);
}

void VMXEssencialParamViewController::knobValueChanged(UIControl* knob) {
    // The tag is the parameter id makeKnob stored, so one handler serves all three knobs.
    setProgramValueParameter(knob->tag(), static_cast<VMXRotaryKnob*>(knob)->value());
}

// The pair always shows opposite states: either toggle touched flips the filter mode.
void VMXEssencialParamViewController::toggleButtonValueChanged(UIControl* toggle) {
    if (toggle == excitorButton_.get())
        resonanceButton_->setIsOn(!excitorButton_->isOn());
    else if (toggle == resonanceButton_.get())
        excitorButton_->setIsOn(!resonanceButton_->isOn());
    // Whichever toggle fired, the exciter's state decides the result: on writes mode 0 and shows
    // Exciter, off writes 1 and shows Resonance.
    const bool exciter = excitorButton_->isOn();
    resoLabel_->setText(exciter ? kExciterCaption : kResonanceCaption);
    setProgramValueParameter(toggle->tag(), exciter ? 0 : 1);
}

void VMXEssencialParamViewController::envButtonPushed(UIControl* selector) {
    // The tag is the point index, and updateEnvToggles then lights only that selector, so the five
    // act as radio buttons.
    ampEnvelopeView_->setPoint(selector->tag());
    updateEnvToggles();
}

void VMXEssencialParamViewController::pointChanged(VMXEnvelopeEditView*) { updateEnvToggles(); }

void VMXEssencialParamViewController::timeChanged(VMXEnvelopeEditView* view, int point) {
    if (point < 1 || point > 4) return;  // point 0 has no time
    // Times 1..4 map onto consecutive ids: point 3 writes AmpTime1 + 2, which is AmpTime3. Reading
    // back afterwards makes the view show what the engine holds.
    setProgramValueParameter(OscParamId::AmpTime1 - 1 + point, view->getEnvelopeTime(point));
    updateEnvelopeAnimated(false);
}

void VMXEssencialParamViewController::levelChanged(VMXEnvelopeEditView* view, int point) {
    if (point < 0 || point > 3) return;  // the release always ends at zero
    // Levels 0..3 map onto consecutive ids from AmpLevel0: point 2 writes AmpLevel2.
    setProgramValueParameter(OscParamId::AmpLevel0 + point, view->getEnvelopeLevel(point));
    updateEnvelopeAnimated(false);
}

// ---- refresh ----

void VMXEssencialParamViewController::updateUIAnimated(bool animated) {
    PageEngine* h = host();
    // Before loadView the knobs and toggles are null, so a refresh that comes early does nothing.
    if (!h || !isViewLoaded()) return;
    for (VMXRotaryKnob* knob : {levelKnob_.get(), cutoffKnob_.get(), typeKnob_.get()})
        knob->setValue(h->GetOscParam(partIndex_, oscIndex_, knob->tag()), animated);
    const int mode = h->GetOscParam(partIndex_, oscIndex_, OscParamId::FilterMode);
    resoLabel_->setText(mode == 0 ? kExciterCaption : kResonanceCaption);
    excitorButton_->setIsOn(mode == 0, animated);
    resonanceButton_->setIsOn(mode != 0, animated);
    updateEnvToggles();
    updateEnvelopeAnimated(animated);
}

// If the view reports a point outside 0..4, the selectors are left as they were instead of all
// being turned off.
void VMXEssencialParamViewController::updateEnvToggles() {
    if (!ampEnvelopeView_) return;
    const int point = ampEnvelopeView_->point();
    if (point < 0 || point >= kPointCount) return;
    // Null selectors are skipped, so this is harmless during loadView before all five exist.
    for (int p = 0; p < kPointCount; ++p)
        if (pointButtons_[p]) pointButtons_[p]->setIsOn(p == point);
}

// Point 0 gets only a level and point 4 only a time, matching the ids that timeChanged and
// levelChanged write; updateUI runs once after all eight values are set.
void VMXEssencialParamViewController::updateEnvelopeAnimated(bool animated) {
    PageEngine* h = host();
    if (!h || !ampEnvelopeView_) return;
    const auto read = [&](int index) { return h->GetOscParam(partIndex_, oscIndex_, index); };
    VMXEnvelopeEditView* env = ampEnvelopeView_.get();
    env->setEnvelopeLevel(0, read(OscParamId::AmpLevel0), animated);
    env->setEnvelopeLevel(1, read(OscParamId::AmpLevel1), animated);
    env->setEnvelopeTime(1, read(OscParamId::AmpTime1), animated);
    env->setEnvelopeLevel(2, read(OscParamId::AmpLevel2), animated);
    env->setEnvelopeTime(2, read(OscParamId::AmpTime2), animated);
    env->setEnvelopeLevel(3, read(OscParamId::AmpLevel3), animated);
    env->setEnvelopeTime(3, read(OscParamId::AmpTime3), animated);
    env->setEnvelopeTime(4, read(OscParamId::AmpTime4), animated);
    env->updateUI(true);
}

}  // namespace vx
