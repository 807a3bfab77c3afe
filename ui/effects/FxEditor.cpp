/*
 * Builds and drives the effect editor panel: a dark blur over the bounds, a path diagram on the
 * left when the idiom is non-zero, a right view with twelve parameter slots, and an inset NO
 * EFFECT cover. The constructor runs initializeParameters, setupOutlets, lineUpKnobs and updateUI
 * in that order, and each step relies on state the step before set. updateUI reads each slot's
 * descriptor for the current type and its value from the delegate, then shows one of the slot's
 * knob, toggle or source button. Actions flow back through the sender's tag, which is its slot, to
 * the descriptor's knobIndex and on to the delegate.
 */
#include "ui/effects/FxEditor.h"

#include "platform/uikit/DeviceProfile.h"
#include "ui/effects/FxPathBackView.h"
#include "ui/effects/FxPathBoxes.h"
#include "ui/effects/FxPathColors.h"
#include "ui/effects/FxSourceNames.h"
#include "ui/kit/FactoryText.h"
#include "ui/kit/VMXRotaryKnob.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {

// Highest type accepted; updateUI and updatePath return at once for a type above it or below 0,
// leaving whatever was shown before.
constexpr int kLastFxType = 55;
// GetFxParamGroup puts this type in group 32, whose only source button, CONTROL SRC, therefore
// takes the compressor names and the compressor callback.
constexpr int kCompressorType = 49;
// isVocoder covers 50 to 55; GetFxParamGroup maps 50..53 to group 33 and 54..55 to group 34, both
// built on the vocoder controls.
constexpr int kFirstVocoderType = 50;
constexpr double kSlotSize = 50;
// Tablet slot i uses column i % 6 and row i / 6, so columns are 95.2 apart and rows 106 apart;
// slot 7 sits at (234.8, 152).
constexpr std::array<double, 6> kPadColumns = {139.6, 234.8, 330.0, 425.2, 520.4, 615.6};
constexpr std::array<double, 2> kPadRows = {46, 152};
// All four margins are flexible and the size is not, so a resize moves phone slots in proportion
// without scaling them.
constexpr unsigned kFloating = UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                               UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin;
// sourceName and buttonPushed both compare the slot caption with this text to send that one
// vocoder button to the modulation-source list, so it must match the table caption exactly.
const char* const kSibilanceMod = "SIBILANCE MOD";

bool isVocoder(int fxType) { return fxType >= kFirstVocoderType && fxType <= kLastFxType; }

}  // namespace

FxEditor::FxEditor(const CGRect& frame) : UIControl(frame) { initializeParameters(); }

// The actions were added with lambdas that capture this, so they are detached for every event
// before the editor goes away.
FxEditor::~FxEditor() {
    for (int i = 0; i < kSlotCount; ++i) {
        if (knobs_[i]) knobs_[i]->removeTarget(this, UIControlEventAllEvents);
        if (switches_[i]) switches_[i]->removeTarget(this, UIControlEventAllEvents);
        if (buttons_[i]) buttons_[i]->removeTarget(this, UIControlEventAllEvents);
    }
}

void FxEditor::initializeParameters() {
    const UIUserInterfaceIdiom idiom = UIDevice::currentDevice().userInterfaceIdiom();
    // Any non-zero value takes the tablet frames, slots and diagram, while only idiom 1 (isPad)
    // selects the tablet parameter tables.
    userIdiom_ = idiom == UIUserInterfaceIdiomUnspecified ? 0 : static_cast<int>(idiom);
    labels_ = fxModSourceButtonNames();
    vocoderLabels_ = fxVocoderSourceNames();
    compressorLabels_ = fxCompressorSourceNames();
    // One formatter per FxFormatterIndex, shared by all knobs; updateUI never hands out index 0.
    for (int i = 0; i < kFxFormatterCount; ++i) formats_[static_cast<size_t>(i)] = makeEffectFormatter(i);
    // Must come after userIdiom_ is set, because every frame and slot position built there reads
    // it.
    setupOutlets();
}

CGRect FxEditor::blurEffectViewFrame() const { return bounds(); }

CGRect FxEditor::leftViewFrame() const {
    const CGRect b = bounds();
    // For a 1008-wide tablet panel the diagram is 0.265 × 1008 = 267.12 wide; on idiom 0 the width
    // is zero.
    const double width = userIdiom_ != 0 ? kDiagramWidthShare * b.size.width : 0;
    return CGRectMake(CGRectGetMinX(b), CGRectGetMinY(b), width, b.size.height);
}

CGRect FxEditor::rightViewFrame() const {
    const CGRect b = bounds();
    const double leftEdge = CGRectGetMaxX(leftViewFrame());
    // Starts 10 points left of the diagram's edge with width maxX - leftEdge, so it also ends 10
    // short of the right bound: for a 1008-wide panel at x 0 that gives x 257.12 and width 740.88.
    return CGRectMake(leftEdge - 10, CGRectGetMinY(b), CGRectGetMaxX(b) - leftEdge, b.size.height);
}

CGRect FxEditor::blankViewFrame() const { return CGRectInset(bounds(), 8, 8); }

void FxEditor::setupOutlets() {
    setBackgroundColor(VMXUIFactory::subgroupBackgroundColor());
    blurEffectView_ =
        std::make_shared<UIVisualEffectView>(UIBlurEffect::effectWithStyle(UIBlurEffectStyleDark));
    blurEffectView_->setFrame(blurEffectViewFrame());
    addSubview(blurEffectView_);

    if (userIdiom_ != 0) {
        leftView_ = std::make_shared<FxPathBackView>(leftViewFrame());
        leftView_->setBackgroundColor(UIColor::clearColor());
        addSubview(leftView_);
    }

    rightView_ = std::make_shared<UIView>(rightViewFrame());
    blankView_ = std::make_shared<UIView>(blankViewFrame());
    rightView_->setBackgroundColor(UIColor::clearColor());
    blankView_->setBackgroundColor(UIColor::clearColor());
    addSubview(rightView_);
    addSubview(blankView_);
    auto cover =
        VMXUIFactory::generateFunctionLabelAt(blankView_->bounds(), "NO EFFECT", NSTextAlignmentCenter);
    cover->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    blankView_->addSubview(cover);

    // The path labels exist on every device, so path(i) is never null in updatePath, but only the
    // tablet diagram holds them.
    for (auto& label : paths_) {
        label = std::make_shared<UILabel>(CGRectZero);
        label->setFont(UIFont::fontWithName("Roboto-Light", 12));
        label->setTextAlignment(NSTextAlignmentCenter);
        label->setTextColor(UIColor::blackColor());
        label->setIsAccessibilityElement(false);
        if (leftView_) leftView_->addSubview(label);
    }

    // On a phone slotRects reads rightView_'s bounds, so the right view must already exist;
    // updateUI then shows type 0, which leaves the cover visible.
    lineUpKnobs(slotRects());
    updateUI();
}

std::array<CGRect, FxEditor::kSlotCount> FxEditor::slotRects() const {
    std::array<CGRect, kSlotCount> slots{};
    if (userIdiom_ != 0) {
        for (size_t i = 0; i < slots.size(); ++i)
            slots[i] = CGRectMake(kPadColumns[i % 6], kPadRows[i / 6], kSlotSize, kSlotSize);
        return slots;
    }
    // Four columns by three rows over the right view's size at this moment; after this the slots
    // only move through their autoresizing masks.
    const CGSize size = rightView_->bounds().size;
    const double w = size.width, h = size.height;
    for (size_t i = 0; i < slots.size(); ++i) {
        const double c = static_cast<double>(i % 4), r = static_cast<double>(i / 4);
        // Centres the knob in a w/4 cell and puts it 12 points below the cell's vertical centre:
        // with w 400 and h 300, slot 5 (column 1, row 1) lands at (125, 137).
        slots[i] = CGRectMake(c * w / 4 + w / 8 - 25, r * h / 3 + h / 6 - 13, kSlotSize, kSlotSize);
    }
    return slots;
}

void FxEditor::lineUpKnobs(const std::array<CGRect, kSlotCount>& slots) {
    const unsigned floating = userIdiom_ == 0 ? kFloating : UIViewAutoresizingNone;
    for (int i = 0; i < kSlotCount; ++i) {
        const CGRect s = slots[static_cast<size_t>(i)];
        const double x = s.origin.x, y = s.origin.y, w = s.size.width, h = s.size.height;

        // The same rect updateLabelFrame gives the Above state.
        auto caption = VMXUIFactory::generateFunctionLabelAt(CGRectMake(x - 18, y - 20, w + 36, 12), "",
                                                             NSTextAlignmentCenter);
        caption->setIsAccessibilityElement(true);
        caption->setAccessibilityLanguage("en-US");

        auto unitLabel =
            VMXUIFactory::generateFunctionLabelAt(CGRectMake(x, y + 48, w, 12), "", NSTextAlignmentCenter);
        unitLabel->setFont(UIFont::fontWithName("Roboto-Light", 12));

        auto knobControl = VMXUIFactory::generateVMXRotaryKnobAt(s);
        knobControl->addTarget(
            this, [this](UIControl* c) { knobValueChanged(c); }, UIControlEventValueChanged);

        auto button = VMXUIFactory::generateTitledButtonAt(s, "", 12);
        button->titleLabel()->setLineBreakMode(NSLineBreakByWordWrapping);
        button->titleLabel()->setNumberOfLines(0);
        button->titleLabel()->setTextAlignment(NSTextAlignmentCenter);
        button->addTarget(
            this, [this](UIControl* c) { buttonPushed(c); }, UIControlEventTouchUpInside);

        auto toggleControl = VMXUIFactory::generateToggleButtonAt(CGRectMake(x, y + h / 4, 20, 20), "");
        toggleControl->addTarget(
            this, [this](UIControl* c) { toggleValueChanged(c); }, UIControlEventValueChanged);

        // Tagging all five views with the slot lets the action handlers map a sender back to its
        // descriptor.
        const std::array<UIView*, 5> views = {caption.get(), unitLabel.get(), knobControl.get(),
                                              toggleControl.get(), button.get()};
        for (UIView* v : views) {
            v->setTag(i);
            v->setAutoresizingMask(floating);
        }
        rightView_->addSubview(caption);
        rightView_->addSubview(unitLabel);
        rightView_->addSubview(knobControl);
        rightView_->addSubview(toggleControl);
        rightView_->addSubview(button);
        caps_[static_cast<size_t>(i)] = caption;
        units_[static_cast<size_t>(i)] = unitLabel;
        knobs_[static_cast<size_t>(i)] = knobControl;
        switches_[static_cast<size_t>(i)] = toggleControl;
        buttons_[static_cast<size_t>(i)] = button;
    }
}

void FxEditor::setFxType(int fxType) {
    fxType_ = fxType;
    updateUI();
}

void FxEditor::setIsOn(bool on) {
    isOn_ = on;
    updatePath();
}

std::string FxEditor::sourceName(const std::string& caption, int value) const {
    // On the compressor type every button shows compressor names; on a vocoder type SIBILANCE MOD
    // shows labels_ while MODULATOR and CARRIER show vocoder names.
    if (fxType_ == kCompressorType) return fxSourceName(compressorLabels_, value);
    if (isVocoder(fxType_)) return fxSourceName(caption == kSibilanceMod ? labels_ : vocoderLabels_, value);
    return fxSourceName(labels_, value);
}

void FxEditor::updateUI() {
    if (fxType_ < 0 || fxType_ > kLastFxType) return;
    updatePath();
    for (int i = 0; i < kSlotCount; ++i) {
        const FxParamDescriptor d = descriptorOf(i);
        const int labelState = GetFxParamLabelState(fxType_, i, isPad());
        UILabel* caption = cap(i);
        VMXRotaryKnob* k = knob(i);
        VMXToggleButton* t = toggle(i);
        UIButton* b = button(i);
        const std::string captionText(d.caption);
        setKernedText(caption, captionText, 0.5);
        setKernedText(unit(i), std::string(d.unit), 0.5);
        // Without a delegate every value reads as 0; empty positions still ask for their
        // knobIndex, which is 0.
        const int value = delegate_ ? delegate_->getFxKnobValue(this, d.knobIndex) : 0;
        // An empty position has kind Knob and visible false, so it takes the Knob case and ends
        // with all three controls hidden.
        switch (d.controlKind) {
            case FxControlKind::Knob:
                k->setHidden(!d.visible);
                k->setMinValue(d.minValue);
                k->setKnobResolution(d.knobResolution);
                // Indexes 1..17 pick the shared formatter; 0 or anything out of range clears it,
                // so the knob shows its plain number.
                k->set_formatter(d.formatterIndex > 0 && d.formatterIndex < kFxFormatterCount
                                     ? format(d.formatterIndex)
                                     : nullptr);
                updateLabelFrame(caption, labelState, k->frame());
                k->setValue(value);
                k->valueLabel()->setAdjustsFontSizeToFitWidth(true);
                t->setHidden(true);
                b->setHidden(true);
                break;
            case FxControlKind::SourceButton:
                k->setHidden(true);
                t->setHidden(true);
                b->setHidden(false);
                b->setTitle(sourceName(captionText, value), UIControlStateNormal);
                updateLabelFrame(caption, labelState, b->frame());
                break;
            default:  // the footswitch and the other on/off switches show the stored value
                k->setHidden(true);
                b->setHidden(true);
                t->setHidden(false);
                t->setIsOn(value != 0);
                // The caption is placed against the full slot rect, not the smaller toggle square.
                updateLabelFrame(caption, labelState, k->frame());
                break;
        }
        caption->setAccessibilityLabel(captionText);
    }
    blankView_->setHidden(fxType_ != 0);
}

void FxEditor::updatePath() {
    if (fxType_ < 0 || fxType_ > kLastFxType) return;
    const auto& boxes = fxPathBoxesOf(fxType_);
    for (int i = 0; i < kPathLabelCount; ++i) {
        const FxPathBox& box = boxes[static_cast<size_t>(i)];
        UILabel* label = path(i);
        if (!box.visible) {
            label->setHidden(true);
            continue;
        }
        label->setHidden(false);
        // A box marked alwaysLit keeps the highlight even while the effect is off.
        label->setBackgroundColor(isOn_ || box.alwaysLit ? fxPathHighlightColor()
                                                         : VMXUIFactory::subgroupHeaderColor());
        label->setFrame(box.frame);
        label->setText(std::string(box.label));
    }
    // On idiom 0 the labels are updated but belong to no view, and there is no diagram to redraw.
    if (!leftView_) return;
    leftView_->setFxType(fxType_);
    leftView_->setModLineColor(isOn_ ? fxPathHighlightColor() : VMXUIFactory::subgroupHeaderColor());
    leftView_->updateUI();
}

void FxEditor::updateLabelFrame(UILabel* label, int labelState, const CGRect& f) {
    const double x = f.origin.x, y = f.origin.y, w = f.size.width;
    switch (static_cast<FxParamLabelState>(labelState)) {
        case FxParamLabelState::Above:
            label->setHidden(false);
            // 12 high, ending 8 points above the control and 18 points wider on each side;
            // TwoLines below doubles the height and still ends 6 above.
            label->setFrame(CGRectMake(x - 18, y - 20, w + 36, 12));
            break;
        case FxParamLabelState::TwoLines:
            label->setHidden(false);
            label->setFrame(CGRectMake(x - 18, y - 30, w + 36, 24));
            break;
        case FxParamLabelState::SpanPair:
            label->setHidden(false);
            // Starts at the control's own left edge and is 2w + 36 wide: 136 for a 50-point slot,
            // reaching into the next tablet column 95.2 further right.
            label->setFrame(CGRectMake(x, y - 20, 2 * w + 36, 12));
            break;
        case FxParamLabelState::Hidden:
            label->setHidden(true);
            break;
        default:
            break;
    }
}

void FxEditor::layoutSubviews() {
    // Only the four container frames follow the bounds; slot controls rely on their autoresizing
    // masks.
    blurEffectView_->setFrame(blurEffectViewFrame());
    if (leftView_) leftView_->setFrame(leftViewFrame());
    rightView_->setFrame(rightViewFrame());
    blankView_->setFrame(blankViewFrame());
}

void FxEditor::knobValueChanged(UIControl* sender) {
    // The tag is read against the current type's descriptor, so a slot always writes the knob it
    // shows now.
    const FxParamDescriptor d = descriptorOf(sender->tag());
    if (delegate_) delegate_->setFxKnobValue(this, d.knobIndex, static_cast<VMXRotaryKnob*>(sender)->value());
}

void FxEditor::toggleValueChanged(UIControl* sender) {
    const FxParamDescriptor d = descriptorOf(sender->tag());
    if (delegate_)
        delegate_->setFxKnobValue(this, d.knobIndex, static_cast<VMXToggleButton*>(sender)->isOn() ? 1 : 0);
}

void FxEditor::buttonPushed(UIControl* sender) {
    const FxParamDescriptor d = descriptorOf(sender->tag());
    auto* pushed = static_cast<UIButton*>(sender);
    if (!delegate_) return;
    // Vocoder types are tested first, so only SIBILANCE MOD reaches the modulation list there.
    if (isVocoder(fxType_)) {
        if (d.caption == kSibilanceMod)
            delegate_->editorModSrcButtonPushed(pushed, d.knobIndex);
        else
            delegate_->vocoderSrcButtonPushed(pushed, d.knobIndex);
    } else if (fxType_ == kCompressorType) {
        delegate_->compressorSrcButtonPushed(pushed, d.knobIndex);
    } else {
        delegate_->editorModSrcButtonPushed(pushed, d.knobIndex);
    }
}

}  // namespace vx
