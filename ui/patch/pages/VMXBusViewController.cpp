#include "ui/patch/pages/VMXBusViewController.h"

#include <algorithm>

#include "app/host/HostNotifications.h"
#include "engine/host/ParamIds.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/patch/pages/BusSwitches.h"
#include "ui/patch/shared/OscParamControls.h"
#include "ui/patch/shared/OutletArrangement.h"
#include "ui/shared/EngineAccess.h"

namespace vx {

namespace bus_page {

namespace O = OscParamId;

constexpr const char* kBusCaptions[VMXBusViewController::kBusCount] = {"BUS A", "BUS B", "BUS C", "BUS D"};
constexpr const char* kOnText = "ON";

// One arrangement per profile.
struct Metrics {
    double margin;    // around the two groups, and between them
    double inset;     // inside a group
    double titleH;    // a group's title
    double captionH;  // a caption over a control
    double toggleH;   // a bus switch
    double knob;      // the largest knob
};
constexpr Metrics kTablet{8, 14, 26, 20, 32, 84};
constexpr Metrics kPhone{4, 8, 20, 16, 26, 64};

std::shared_ptr<UILabel> makeLabel(const char* text) {
    auto label = std::make_shared<UILabel>(CGRectMake(0, 0, 100, 18));
    label->setText(text);
    label->setTextAlignment(NSTextAlignmentCenter);
    return label;
}

}  // namespace bus_page

VMXBusViewController::VMXBusViewController() = default;

VMXBusViewController::~VMXBusViewController() { observers_.clear(); }

// ---- the views (what the interface file holds) ----

void VMXBusViewController::loadView() {
    setView(std::make_shared<UIView>(CGRectMake(0, 0, 800, 400)));
    UIView* root = view();
    busFrame_ = VMXUIFactory::generateGroupFrameAt(CGRectMake(0, 0, 400, 200));
    panFrame_ = VMXUIFactory::generateGroupFrameAt(CGRectMake(0, 0, 400, 200));
    root->addSubview(busFrame_);
    root->addSubview(panFrame_);
    for (const char* text : {"BUS ROUTING", "PAN MODULATION"}) {
        titleLabels_.push_back(bus_page::makeLabel(text));
        root->addSubview(titleLabels_.back());
    }
    for (const char* text : bus_page::kBusCaptions) labels_.push_back(bus_page::makeLabel(text));
    for (const char* text : {"VELOCITY", "KEYBOARD"}) labels_.push_back(bus_page::makeLabel(text));
    for (const auto& label : labels_) root->addSubview(label);
    for (auto& toggle : busButtons_) {
        toggle = std::make_shared<VMXToggleButton>(CGRectMake(0, 0, 60, 30));
        root->addSubview(toggle);
    }
    veloAmtKnob_ = std::make_shared<VMXRotaryKnob>(CGRectMake(0, 0, 80, 80));
    kbdAmtKnob_ = std::make_shared<VMXRotaryKnob>(CGRectMake(0, 0, 80, 80));
    root->addSubview(veloAmtKnob_);
    root->addSubview(kbdAmtKnob_);
}

void VMXBusViewController::viewDidLoad() {
    VMXWaveViewController::viewDidLoad();  // background, corners, the curtain over the views above
    for (const auto& label : titleLabels_) {
        label->setFont(VMXUIFactory::h1Font());
        label->setTextColor(VMXUIFactory::titleLabelColor());
    }
    for (const auto& label : labels_) {
        label->setFont(VMXUIFactory::parameterLabelFontNormal());
        label->setTextColor(VMXUIFactory::parameterLabelColor());
    }
    for (const auto& toggle : busButtons_) {
        VMXUIFactory::decorateToggleButton(toggle.get(), CGSizeMake(16, 16), bus_page::kOnText,
                                           NSTextAlignmentRight);
        toggle->setTag(bus_page::O::BusMask);
        toggle->addTarget(
            this, [this](UIControl* c) { toggleButtonValueChanged(c); }, UIControlEventValueChanged);
    }
    // Their values come with the first refresh.
    bindOscKnob(veloAmtKnob_.get(), bus_page::O::PanVelocity, this,
                [this](UIControl* c) { knobValueChanged(c); });
    bindOscKnob(kbdAmtKnob_.get(), bus_page::O::PanKeyboard, this,
                [this](UIControl* c) { knobValueChanged(c); });
}

// ---- life cycle ----

void VMXBusViewController::viewWillAppear(bool animated) {
    VMXWaveViewController::viewWillAppear(animated);
    auto& center = NotificationCenter::defaultCenter();
    observers_.clear();
    // A program loaded into the current part changes every value the page shows.
    for (const char* name : {VMXPartOscParameterDidChange, VMXHostCurrentPartDidChanged,
                             VMXHostEventPerformanceDidChange, VMXHostEventPatchDidChange})
        observers_.push_back(center.addObserver(name, nullptr, [this](const Notification&) { updateUI(); }));
    observers_.push_back(center.addObserver(VMXHostCurrentOscDidChanged, nullptr,
                                            [this](const Notification&) { currentOscDidChange(); }));
    updateUI();
}

void VMXBusViewController::viewDidDisappear(bool animated) {
    VMXWaveViewController::viewDidDisappear(animated);
    observers_.clear();
}

// ---- refresh ----

void VMXBusViewController::updateUI() {
    if (!host() || !isViewLoaded()) return;
    const int osc = oscIndex();
    veloAmtKnob_->setValue(readOscParam(osc, veloAmtKnob_->tag()));
    kbdAmtKnob_->setValue(readOscParam(osc, kbdAmtKnob_->tag()));
    updateBusRouting(static_cast<int8_t>(readOscParam(osc, bus_page::O::BusMask)));
}

void VMXBusViewController::updateBusRouting(int8_t mask) {
    for (int bus = 0; bus < kBusCount; ++bus) busButtons_[size_t(bus)]->setIsOn(busIsOn(mask, bus), false);
}

void VMXBusViewController::currentOscDidChange() {
    followCurrentOsc();
    updateMyView();  // another oscillator may lie outside the program's structure
    updateUI();
}

// ---- actions ----

void VMXBusViewController::knobValueChanged(UIControl* sender) {
    if (auto* knob = dynamic_cast<VMXRotaryKnob*>(sender))
        writeOscParam(oscIndex(), knob->tag(), knob->value());
}

void VMXBusViewController::toggleButtonValueChanged(UIControl* sender) {
    if (!sender) return;
    std::array<bool, kBusCount> on{};
    for (int bus = 0; bus < kBusCount; ++bus) on[size_t(bus)] = busButtons_[size_t(bus)]->isOn();
    writeOscParam(oscIndex(), sender->tag(), busMaskOf(on));
}

// ---- layout ----

void VMXBusViewController::viewDidLayoutSubviews() {
    layoutPage(!isTabletProfile());
    // The switches place their mark and text by their size: style them again at the laid-out one.
    for (const auto& toggle : busButtons_)
        VMXUIFactory::decorateToggleButton(toggle.get(), CGSizeMake(16, 16), bus_page::kOnText,
                                           NSTextAlignmentRight);
}

// Two groups: BUS ROUTING with a column per bus (caption over its switch), PAN MODULATION with the two
// knobs under their captions. Side by side and centred in the page's height where the page is wider than
// tall; one over the other in a column taller than wide (an oscillator's column of the A-D page), where
// side by side their captions would not fit.
void VMXBusViewController::layoutPage(bool phone) {
    const bus_page::Metrics& m = phone ? bus_page::kPhone : bus_page::kTablet;
    const CGRect b = view()->bounds();
    const bool stacked = b.size.height > b.size.width;
    const double groupW =
        std::max(40.0, stacked ? b.size.width - 2 * m.margin : (b.size.width - 3 * m.margin) / 2);
    const double roomH = stacked ? (b.size.height - 3 * m.margin) / 2 : b.size.height - 2 * m.margin;
    // A knob's ring reaches past its square: two side by side keep a fifth of their column between them.
    const double knob =
        std::clamp(std::min(roomH - m.titleH - m.captionH - 3.5 * m.inset, 0.8 * (groupW - 3 * m.inset) / 2),
                   24.0, m.knob);
    const double groupH = m.titleH + m.captionH + knob + 3.5 * m.inset;
    const double allH = stacked ? 2 * groupH + m.margin : groupH;
    const double y0 = std::max(m.margin, (b.size.height - allH) / 2);
    const CGRect busArea = CGRectMake(m.margin, y0, groupW, groupH);
    const CGRect panArea = stacked ? CGRectMake(m.margin, y0 + groupH + m.margin, groupW, groupH)
                                   : CGRectMake(2 * m.margin + groupW, y0, groupW, groupH);
    busFrame_->setFrame(busArea);
    panFrame_->setFrame(panArea);
    titleLabels_[0]->setFrame(CGRectMake(busArea.origin.x, busArea.origin.y + m.inset / 2, groupW, m.titleH));
    titleLabels_[1]->setFrame(CGRectMake(panArea.origin.x, panArea.origin.y + m.inset / 2, groupW, m.titleH));

    // A group's caption row and the middle of its controls, from the group's top.
    const double rowDy = m.titleH + m.inset;
    const double controlDy = rowDy + m.captionH + m.inset + knob / 2;  // the ring reaches past its square
    const double colW = (groupW - 2 * m.inset) / kBusCount;
    for (int bus = 0; bus < kBusCount; ++bus) {
        const double x = busArea.origin.x + m.inset + bus * colW;
        labels_[size_t(bus)]->setFrame(CGRectMake(x, busArea.origin.y + rowDy, colW, m.captionH));
        // The switch's mark and its text, centred in the column.
        const double toggleW = std::min(colW - 4, 56.0);
        busButtons_[size_t(bus)]->setFrame(CGRectMake(
            x + (colW - toggleW) / 2, busArea.origin.y + controlDy - m.toggleH / 2, toggleW, m.toggleH));
    }
    VMXRotaryKnob* knobs[] = {veloAmtKnob_.get(), kbdAmtKnob_.get()};
    const double knobColW = (groupW - 2 * m.inset) / 2;
    for (int i = 0; i < 2; ++i) {
        const double x = panArea.origin.x + m.inset + i * knobColW;
        labels_[size_t(kBusCount + i)]->setFrame(
            CGRectMake(x, panArea.origin.y + rowDy, knobColW, m.captionH));
        placeCaptionedKnob(nullptr, knobs[i],
                           CGRectMake(x, panArea.origin.y + controlDy - knob / 2, knobColW, knob), 0);
    }
}

}  // namespace vx
