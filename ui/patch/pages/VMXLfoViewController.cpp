#include "ui/patch/pages/VMXLfoViewController.h"

#include <algorithm>
#include <cmath>

#include "ui/kit/VMXUIFactory.h"
#include "ui/patch/shared/OscParamControls.h"
#include "ui/patch/shared/OutletArrangement.h"
#include "ui/shared/PopoverMenus.h"

namespace vx {

namespace lfo_page {

constexpr const char* kTabTexts[] = {"LFO 1", "LFO 2"};
constexpr const char* kShapeTexts[] = {"TRI", "SQU", "SAW", "RAMP", "RAND"};
constexpr int kKnobPositions[] = {LfoControlRate,   LfoControlDelay,          LfoControlAmount,
                                  LfoControlFadeIn, LfoControlDepthModAmount, LfoControlRateModAmount};
constexpr int kSourcePositions[] = {LfoControlDepthModSource, LfoControlRateModSource};

// The captions, in the order of labels().
enum Caption {
    CaptionRate,
    CaptionDelay,
    CaptionAmount,
    CaptionFadeIn,
    CaptionShape,
    CaptionSync,
    CaptionDepthMod,
    CaptionRateMod,
    CaptionCount
};
constexpr const char* kCaptions[CaptionCount] = {"RATE",  "DELAY", "AMOUNT",    "FADE IN",
                                                 "SHAPE", "SYNC",  "DEPTH MOD", "RATE MOD"};
// The four knobs of the LFO itself with their captions, left to right.
constexpr int kMainKnobs[] = {LfoControlRate, LfoControlDelay, LfoControlAmount, LfoControlFadeIn};

struct Metrics {
    double margin, tabW, tabH, knob, captionH, toggleH, buttonH, tabFont;
};
constexpr Metrics kTablet{12, 150, 36, 64, 18, 24, 34, 14};
constexpr Metrics kPhone{6, 110, 28, 52, 16, 20, 28, 14};
constexpr Metrics kColumn{6, 0, 32, 64, 18, 22, 30, 14};  // the tablet's knobs
// Below this width the page is a column of the oscillator tab page: everything stacks.
constexpr double kColumnWidth = 420;

const char* syncText(bool on) { return on ? "ENABLED" : "DISABLED"; }

}  // namespace lfo_page

VMXLfoViewController::VMXLfoViewController() {
    // No delayed first refresh: the values are put in place before the page is seen.
    followEngine([this](bool animated) { refreshFromEngine(animated); }, FirstRefresh::None);
}

VMXLfoViewController::~VMXLfoViewController() = default;

VMXRotaryKnob* VMXLfoViewController::knob(int position) const {
    return position >= 0 && position < kLfoControlPositionCount ? knobs_[size_t(position)].get() : nullptr;
}

VMXToggleButton* VMXLfoViewController::shapeButton(int shape) const {
    return shape >= 0 && shape < kShapeCount ? shapeButtons_[size_t(shape)].get() : nullptr;
}

// ---- the views (what the interface file holds) ----

void VMXLfoViewController::loadView() {
    setView(std::make_shared<UIView>(CGRectMake(0, 0, 600, 300)));
    UIView* root = view();
    for (auto& tab : tabs_) {
        tab = std::make_shared<VMXToggleButton>(CGRectMake(0, 0, 120, 32));
        root->addSubview(tab);
    }
    // A knob draws its arc and places its value for the size it is made with: make it at its final one.
    const double side = forProfile(lfo_page::kTablet, lfo_page::kPhone).knob;
    for (int position : lfo_page::kKnobPositions) {
        knobs_[size_t(position)] = std::make_shared<VMXRotaryKnob>(CGRectMake(0, 0, side, side));
        root->addSubview(knobs_[size_t(position)]);
    }
    for (auto& button : sourceButtons_) {
        button = std::make_shared<UIButton>(CGRectMake(0, 0, 160, 32));
        root->addSubview(button);
    }
    for (auto& toggle : shapeButtons_) {
        toggle = std::make_shared<VMXToggleButton>(CGRectMake(0, 0, 70, 24));
        root->addSubview(toggle);
    }
    syncButton_ = std::make_shared<VMXToggleButton>(CGRectMake(0, 0, 100, 24));
    root->addSubview(syncButton_);
    for (const char* text : lfo_page::kCaptions) {
        auto label = std::make_shared<UILabel>(CGRectMake(0, 0, 100, 18));
        label->setText(text);
        labels_.push_back(label);
        root->addSubview(label);
    }
}

void VMXLfoViewController::viewDidLoad() {
    VMXWaveViewController::viewDidLoad();  // the pane look, and the curtain over the views above
    whichLfo_ = 0;
    for (size_t i = 0; i < sourceButtons_.size(); ++i) {
        UIButton* button = sourceButtons_[i].get();
        bindModSourceButton(button, lfo_page::kSourcePositions[i], this,
                            [this](UIControl* c) { modSourceButtonPushed(c); });
        button->titleLabel()->setAdjustsFontSizeToFitWidth(true);  // "LINEAR KEYBOARD" in a narrow column
    }
    for (int i = 0; i < kLfoCount; ++i) {
        VMXToggleButton* tab = tabs_[size_t(i)].get();
        VMXUIFactory::decorateTabButton(tab, VMXTabButtonStyleUnderline, lfo_page::kTabTexts[i], 14);
        tab->setTag(i);
        tab->addTarget(
            this, [this](UIControl* c) { lfoSelectButtonPushed(c); }, UIControlEventValueChanged);
    }
    for (const auto& label : labels_) {
        label->setFont(VMXUIFactory::parameterLabelFontNormal());
        label->setTextColor(VMXUIFactory::parameterLabelColor());
    }
    // Tagged with its position, ranged by LFO 1's parameter there (LFO 2's has the same range).
    for (int position : lfo_page::kKnobPositions)
        bindOscKnob(
            knobs_[size_t(position)].get(), position, this, [this](UIControl* c) { lfoKnobValueChanged(c); },
            true, lfoParam(0, position));
    for (int shape = 0; shape < kShapeCount; ++shape) {
        shapeButtons_[size_t(shape)]->setTag(shape);
        shapeButtons_[size_t(shape)]->addTarget(
            this, [this](UIControl* c) { toggleButtonValueChanged(c); }, UIControlEventValueChanged);
    }
    syncButton_->setTag(kSyncTag);
    syncButton_->addTarget(
        this, [this](UIControl* c) { toggleButtonValueChanged(c); }, UIControlEventValueChanged);
    styleSizedToggles();
}

// The toggles place their mark and text by their size: styled at load and again at each laid-out size.
void VMXLfoViewController::styleSizedToggles() {
    for (int shape = 0; shape < kShapeCount; ++shape)
        VMXUIFactory::decorateToggleButton(shapeButtons_[size_t(shape)].get(), CGSizeMake(16, 16),
                                           lfo_page::kShapeTexts[shape], NSTextAlignmentRight);
    VMXUIFactory::decorateToggleButton(syncButton_.get(), CGSizeMake(16, 16),
                                       lfo_page::syncText(syncButton_->isOn()), NSTextAlignmentRight);
}

// ---- life cycle ----

void VMXLfoViewController::viewWillAppear(bool animated) {
    VMXWaveViewController::viewWillAppear(animated);  // observing from here on
    updateUI();                                       // the values are in place before the page is seen
}

void VMXLfoViewController::refreshFromEngine(bool animated) {
    updateMyView();  // the oscillator may be another one now
    updateUIAnimated(animated);
}

// ---- refresh ----

void VMXLfoViewController::updateUIAnimated(bool animated) {
    if (!isViewLoaded()) return;
    const int osc = oscIndex();
    for (const auto& button : sourceButtons_)
        button->setTitle(modSourceString(readOscParam(osc, param(button->tag()))), UIControlStateNormal);
    tabs_[0]->setIsOn(whichLfo_ == 0);
    tabs_[1]->setIsOn(whichLfo_ != 0);
    for (int position : lfo_page::kKnobPositions)
        knobs_[size_t(position)]->setValue(readOscParam(osc, param(position)), animated);
    updateLfoShape(readOscParam(osc, param(LfoControlShape)) & 0xFF, animated);
}

void VMXLfoViewController::updateLfoShape(int shapeByte, bool animated) {
    const int lit = lfoShapeOf(shapeByte);
    for (int shape = 0; shape < kShapeCount; ++shape)
        shapeButtons_[size_t(shape)]->setIsOn(shape == lit, animated);
    const bool sync = lfoSyncOf(shapeByte);
    syncButton_->setIsOn(sync, animated);
    syncButton_->label()->setText(lfo_page::syncText(sync));
}

// ---- edits ----

void VMXLfoViewController::setProgramValueParameter(int index, int value) {
    writeOscParam(oscIndex(), index, value);
}

void VMXLfoViewController::lfoKnobValueChanged(UIControl* sender) {
    if (auto* k = dynamic_cast<VMXRotaryKnob*>(sender); k && param(k->tag()) >= 0)
        setProgramValueParameter(param(k->tag()), k->value());
}

void VMXLfoViewController::lfoSelectButtonPushed(UIControl* sender) {
    auto* tab = dynamic_cast<VMXToggleButton*>(sender);
    if (!tab) return;
    if (!tab->isOn()) {  // the tab already shown: it stays lit
        tab->setIsOn(true);
        return;
    }
    if (tab->tag() == whichLfo_) return;
    whichLfo_ = tab->tag() == 1 ? 1 : 0;
    updateUIAnimated(true);  // also darkens the other tab
}

void VMXLfoViewController::toggleButtonValueChanged(UIControl* sender) {
    if (!sender) return;
    const bool sync = syncButton_->isOn();
    int byte;
    if (sender->tag() >= kSyncTag) {
        // The switch's text follows with the refresh the engine's notification brings.
        byte = lfoSyncByte(readOscParam(oscIndex(), param(LfoControlShape)), sync);
    } else {
        byte = lfoShapeByte(sender->tag(), sync);
        updateLfoShape(byte, false);  // exactly the touched shape lit, also a touch on the lit one
    }
    setProgramValueParameter(param(LfoControlShape), byte);
}

void VMXLfoViewController::modSourceButtonPushed(UIControl* button) {
    if (!button || param(button->tag()) < 0) return;
    presentModSourceList(button, param(button->tag()), this);
}

void VMXLfoViewController::vmxTableViewControllerValueSelected(VMXTableViewController* list) {
    if (!list) return;
    setProgramValueParameter(list->tag(), list->value());
    updateUI();
}

// ---- layout ----

void VMXLfoViewController::viewDidLayoutSubviews() {
    const CGSize size = view()->bounds().size;
    const bool column = size.width < lfo_page::kColumnWidth;
    if (column)
        layoutColumn();
    else
        layoutWide(!isTabletProfile());
    const lfo_page::Metrics& m = column ? lfo_page::kColumn : forProfile(lfo_page::kTablet, lfo_page::kPhone);
    // Restyling a tab redraws its underline at its width: keep the lit one lit.
    for (int i = 0; i < 2; ++i) {
        VMXUIFactory::decorateTabButton(tabs_[size_t(i)].get(), VMXTabButtonStyleUnderline,
                                        lfo_page::kTabTexts[i], m.tabFont);
        tabs_[size_t(i)]->setIsOn(i == whichLfo_, false);
    }
    styleSizedToggles();
}

// Three bands from top to bottom, spread evenly: the tabs; the four knobs of the LFO beside the depth
// routing; the shapes and the sync switch beside the rate routing. A routing is a caption over its source
// button with the amount knob on its right.
void VMXLfoViewController::layoutWide(bool phone) {
    const lfo_page::Metrics& m = phone ? lfo_page::kPhone : lfo_page::kTablet;
    const CGRect b = view()->bounds();
    const double W = b.size.width, H = b.size.height;
    const double leftW = std::floor((W - 3 * m.margin) * 0.6), rightX = 2 * m.margin + leftW;
    const double rightW = W - rightX - m.margin;
    const double knobBandH = m.captionH + 2 + m.knob, shapeBandH = m.captionH + 2 + m.toggleH;
    const double gap = std::max(6.0, std::floor((H - 2 * m.margin - m.tabH - knobBandH - shapeBandH) / 3));

    for (int i = 0; i < 2; ++i)
        tabs_[size_t(i)]->setFrame(CGRectMake(m.margin + i * (m.tabW + 4), m.margin, m.tabW, m.tabH));

    const double knobTop = m.margin + m.tabH + gap;
    const double slot = leftW / 4;
    for (int i = 0; i < 4; ++i) {
        const int position = lfo_page::kMainKnobs[i];
        const double x = m.margin + i * slot;
        labels_[size_t(i)]->setFrame(CGRectMake(x, knobTop, slot, m.captionH));
        labels_[size_t(i)]->setTextAlignment(NSTextAlignmentCenter);
        knobs_[size_t(position)]->setFrame(
            CGRectMake(std::floor(x + (slot - m.knob) / 2), knobTop + m.captionH + 2, m.knob, m.knob));
    }

    const double shapeTop = knobTop + knobBandH + gap;
    const double shapeW = std::floor(leftW * 0.72 / kShapeCount);
    const double toggleY = shapeTop + m.captionH + 2;
    labels_[lfo_page::CaptionShape]->setFrame(CGRectMake(m.margin, shapeTop, leftW * 0.7, m.captionH));
    labels_[lfo_page::CaptionShape]->setTextAlignment(NSTextAlignmentLeft);
    for (int shape = 0; shape < kShapeCount; ++shape)
        shapeButtons_[size_t(shape)]->setFrame(
            CGRectMake(m.margin + shape * shapeW, toggleY, shapeW - 4, m.toggleH));
    const double syncX = m.margin + kShapeCount * shapeW + 8, syncW = leftW - (syncX - m.margin);
    labels_[lfo_page::CaptionSync]->setFrame(CGRectMake(syncX, shapeTop, syncW, m.captionH));
    labels_[lfo_page::CaptionSync]->setTextAlignment(NSTextAlignmentLeft);
    syncButton_->setFrame(CGRectMake(syncX, toggleY, syncW, m.toggleH));

    // The depth routing level with the knobs, the rate routing ending level with the shapes.
    const double routingH = m.captionH + 4 + m.knob;
    const double tops[] = {knobTop, std::max(knobTop + routingH + 4, shapeTop + shapeBandH - routingH)};
    for (int i = 0; i < 2; ++i) {
        UILabel* caption = labels_[size_t(lfo_page::CaptionDepthMod + i)].get();
        caption->setFrame(CGRectMake(rightX, tops[i], rightW, m.captionH));
        caption->setTextAlignment(NSTextAlignmentLeft);
        const double knobY = tops[i] + m.captionH + 4;
        sourceButtons_[size_t(i)]->setFrame(CGRectMake(rightX, std::floor(knobY + (m.knob - m.buttonH) / 2),
                                                       rightW - m.knob - 12, m.buttonH));
        knobs_[size_t(i == 0 ? LfoControlDepthModAmount : LfoControlRateModAmount)]->setFrame(
            CGRectMake(rightX + rightW - m.knob, knobY, m.knob, m.knob));
    }
}

// A column of the oscillator tab page: the tabs, the four knobs two by two, the shapes in two rows and
// the sync switch, then the two routings.
void VMXLfoViewController::layoutColumn() {
    const lfo_page::Metrics& m = lfo_page::kColumn;
    const CGRect b = view()->bounds();
    const double w = b.size.width - 2 * m.margin;
    double y = m.margin;
    for (int i = 0; i < 2; ++i)
        tabs_[size_t(i)]->setFrame(CGRectMake(m.margin + i * (w / 2), y, w / 2 - 2, m.tabH));
    y += m.tabH + 8;

    const double half = w / 2;
    for (int i = 0; i < 4; ++i) {
        const int position = lfo_page::kMainKnobs[i];
        const double x = m.margin + (i % 2) * half, top = y + (i / 2) * (m.captionH + m.knob + 6);
        labels_[size_t(i)]->setFrame(CGRectMake(x, top, half, m.captionH));
        labels_[size_t(i)]->setTextAlignment(NSTextAlignmentCenter);
        knobs_[size_t(position)]->setFrame(
            CGRectMake(std::floor(x + (half - m.knob) / 2), top + m.captionH + 2, m.knob, m.knob));
    }
    y += 2 * (m.captionH + m.knob + 6) + 4;

    labels_[lfo_page::CaptionShape]->setFrame(CGRectMake(m.margin, y, w, m.captionH));
    labels_[lfo_page::CaptionShape]->setTextAlignment(NSTextAlignmentLeft);
    y += m.captionH + 2;
    const double third = w / 3;
    for (int shape = 0; shape < kShapeCount; ++shape)
        shapeButtons_[size_t(shape)]->setFrame(CGRectMake(std::floor(m.margin + (shape % 3) * third),
                                                          y + (shape / 3) * (m.toggleH + 4), third - 4,
                                                          m.toggleH));
    // The sync switch takes the free third of the second row, under its caption's name.
    labels_[lfo_page::CaptionSync]->setFrame(CGRectMake(m.margin, y + 2 * (m.toggleH + 4), w / 3, m.toggleH));
    labels_[lfo_page::CaptionSync]->setTextAlignment(NSTextAlignmentLeft);
    syncButton_->setFrame(CGRectMake(m.margin + w / 3, y + 2 * (m.toggleH + 4), 2 * w / 3, m.toggleH));
    y += 3 * (m.toggleH + 4) + 6;

    const double blockH = m.captionH + 4 + m.knob;
    const double gap = std::max(4.0, (b.size.height - m.margin - y - 2 * blockH) / 2);
    for (int i = 0; i < 2; ++i) {
        const double top = y + i * (blockH + gap);
        UILabel* caption = labels_[size_t(lfo_page::CaptionDepthMod + i)].get();
        caption->setFrame(CGRectMake(m.margin, top, w, m.captionH));
        caption->setTextAlignment(NSTextAlignmentLeft);
        const double knobY = top + m.captionH + 4;
        sourceButtons_[size_t(i)]->setFrame(
            CGRectMake(m.margin, std::floor(knobY + (m.knob - m.buttonH) / 2), w - m.knob - 8, m.buttonH));
        knobs_[size_t(i == 0 ? LfoControlDepthModAmount : LfoControlRateModAmount)]->setFrame(
            CGRectMake(m.margin + w - m.knob, knobY, m.knob, m.knob));
    }
}

}  // namespace vx
