#include "ui/patch/pages/VMXEnvViewController.h"

#include <algorithm>
#include <cmath>

#include "app/host/HostNotifications.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/patch/pages/ModulationParams.h"
#include "ui/patch/shared/EnvelopePoints.h"
#include "ui/patch/shared/OscParamControls.h"
#include "ui/patch/shared/OutletArrangement.h"

namespace vx {

namespace env_page {

constexpr const char* kKnobCaptions[] = {"VELOCITY", "ATTACK VELO", "KBD DECAY"};
constexpr const char* kSelectorTexts[] = {"START", "ATTACK", "DECAY", "SUSTAIN", "RELEASE"};
constexpr int kLevelMin = 0, kLevelMax = 99;
constexpr int kFirstPoint = 1;  // ATTACK is selected when the page loads

struct Metrics {
    double margin, knob, captionH, selectorH, knobColumnW;
};
constexpr Metrics kTablet{12, 64, 18, 26, 140};
constexpr Metrics kPhone{6, 52, 16, 22, 104};
constexpr Metrics kColumn{6, 64, 18, 24, 0};  // the tablet's knobs
// Below this width the page is a column of the oscillator tab page: everything stacks.
constexpr double kColumnWidth = 420;
// A selector narrower than this takes a second row.
constexpr double kSelectorMinWidth = 56;

}  // namespace env_page

VMXEnvViewController::VMXEnvViewController() = default;

VMXEnvViewController::~VMXEnvViewController() {
    if (firstRefresh_) firstRefresh_->invalidate();
    observers_.clear();
    if (envelopeView_) envelopeView_->setDelegate(nullptr);
}

VMXToggleButton* VMXEnvViewController::envToggle(int point) const {
    return point >= 0 && point < kSelectorCount ? toggles_[size_t(point)].get() : nullptr;
}

// ---- the views (what the interface file holds) ----

void VMXEnvViewController::loadView() {
    setView(std::make_shared<UIView>(CGRectMake(0, 0, 600, 300)));
    UIView* root = view();
    envelopeView_ = std::make_shared<VMXEnvelopeEditView>(CGRectMake(0, 0, 400, 200));
    root->addSubview(envelopeView_);
    for (auto& toggle : toggles_) {
        toggle = std::make_shared<VMXToggleButton>(CGRectMake(0, 0, 64, 24));
        root->addSubview(toggle);
    }
    // A knob draws its arc and places its value for the size it is made with: make it at its final one.
    const double side = forProfile(env_page::kTablet, env_page::kPhone).knob;
    for (size_t i = 0; i < knobs_.size(); ++i) {
        knobs_[i] = std::make_shared<VMXRotaryKnob>(CGRectMake(0, 0, side, side));
        root->addSubview(knobs_[i]);
        auto label = std::make_shared<UILabel>(CGRectMake(0, 0, 100, 18));
        label->setText(env_page::kKnobCaptions[i]);
        labels_.push_back(label);
        root->addSubview(label);
    }
}

void VMXEnvViewController::viewDidLoad() {
    VMXWaveViewController::viewDidLoad();  // the pane look, and the curtain over the views above
    for (const auto& label : labels_) {
        label->setFont(VMXUIFactory::parameterLabelFontNormal());
        label->setTextColor(VMXUIFactory::parameterLabelColor());
    }
    // Envelope 1's own amounts; the values come with the first refresh.
    for (size_t i = 0; i < knobs_.size(); ++i)
        bindOscKnob(knobs_[i].get(), kEnvelope1AmountParams[i], this,
                    [this](UIControl* c) { knobValueChanged(c); });
    for (int p = 0; p < kSelectorCount; ++p)
        bindEnvelopeSelector(toggles_[size_t(p)].get(), env_page::kSelectorTexts[p], p, this,
                             [this](UIControl* c) { envButtonPushed(c); });
    VMXEnvelopeEditView* env = envelopeView_.get();
    env->setDelegate(this);
    env->setMode(4);  // five points, each with a level
    env->setIsDrawZeroLine(true);
    env->setMinLevel(env_page::kLevelMin);
    env->setMaxLevel(env_page::kLevelMax);
    for (int p = 0; p < VMXEnvelopeEditView::kPointCount; ++p) {
        env->setEnvelopeMinLevel(p, env_page::kLevelMin);
        env->setEnvelopeMaxLevel(p, env_page::kLevelMax);
    }
    env->setPoint(env_page::kFirstPoint);
}

// ---- life cycle ----

void VMXEnvViewController::viewWillAppear(bool animated) {
    VMXWaveViewController::viewWillAppear(animated);
    auto& center = NotificationCenter::defaultCenter();
    observers_.clear();
    // Any oscillator's parameter, of any part: envelope 1 of this oscillator may be among them.
    for (const char* name :
         {VMXPartOscParameterDidChange, VMXHostCurrentPartDidChanged, VMXHostEventPerformanceDidChange})
        observers_.push_back(center.addObserver(name, nullptr, [this](const Notification&) { updateUI(); }));
    // A program loaded into the current part: the envelope sweeps to its shape.
    observers_.push_back(center.addObserver(VMXHostEventPatchDidChange, nullptr,
                                            [this](const Notification&) { updateUIAnimated(true); }));
    observers_.push_back(center.addObserver(VMXHostCurrentOscDidChanged, nullptr,
                                            [this](const Notification&) { currentOscDidChange(); }));
}

void VMXEnvViewController::viewDidAppear(bool animated) {
    VMXWaveViewController::viewDidAppear(animated);
    if (firstRefresh_) firstRefresh_->invalidate();
    firstRefresh_ = MainQueue::main().afterCancellable(OscPageObservers::kFirstRefreshDelay,
                                                       [this] { updateUIAnimated(true); });
}

void VMXEnvViewController::viewDidDisappear(bool animated) {
    VMXWaveViewController::viewDidDisappear(animated);
    observers_.clear();
    if (firstRefresh_) firstRefresh_->invalidate();
    firstRefresh_.reset();
}

void VMXEnvViewController::currentOscDidChange() {
    if (!followCurrentOsc()) return;
    updateMyView();  // the curtain of the oscillator now shown
    updateUIAnimated(true);
}

// ---- refresh ----

void VMXEnvViewController::updateUIAnimated(bool animated) {
    if (!isViewLoaded()) return;
    showOscKnobs(oscIndex(), knobs_, false);  // the knobs jump; the envelope sweeps
    updateEnvToggles();
    updateEnvelopeAnimated(animated);
}

void VMXEnvViewController::updateEnvelopeAnimated(bool animated) {
    showEnvelope(envelopeView_.get(), kEnvelope1Params, oscIndex(), animated);
}

void VMXEnvViewController::updateEnvToggles() { showSelectedPoint(toggles_, envelopeView_->point()); }

// ---- edits ----

void VMXEnvViewController::knobValueChanged(UIControl* sender) {
    if (auto* knob = dynamic_cast<VMXRotaryKnob*>(sender))
        writeOscParam(oscIndex(), knob->tag(), knob->value());
}

void VMXEnvViewController::envButtonPushed(UIControl* sender) {
    // The view answers with pointChanged, which lights the selector again (a tap on the lit one).
    if (sender) envelopeView_->setPoint(sender->tag());
}

void VMXEnvViewController::pointChanged(VMXEnvelopeEditView*) { updateEnvToggles(); }

// Each drag step is written, then the envelope is redrawn from the engine: a refused write snaps back.
void VMXEnvViewController::timeChanged(VMXEnvelopeEditView* view, int point) {
    if (writeEnvelopeTime(view, kEnvelope1Params, oscIndex(), point)) updateEnvelopeAnimated(false);
}

void VMXEnvViewController::levelChanged(VMXEnvelopeEditView* view, int point) {
    if (writeEnvelopeLevel(view, kEnvelope1Params, oscIndex(), point)) updateEnvelopeAnimated(false);
}

// ---- layout ----

void VMXEnvViewController::viewDidLayoutSubviews() {
    const CGSize size = view()->bounds().size;
    if (size.width < env_page::kColumnWidth)
        layoutColumn();
    else
        layoutWide(!isTabletProfile());
}

// The envelope on the left over its row of selectors; the three knobs in a column on the right, each
// under its caption.
void VMXEnvViewController::layoutWide(bool phone) {
    const env_page::Metrics& m = phone ? env_page::kPhone : env_page::kTablet;
    const CGRect b = view()->bounds();
    const double envW = b.size.width - m.knobColumnW - 3 * m.margin;
    const double envH = b.size.height - 3 * m.margin - m.selectorH;
    envelopeView_->setFrame(CGRectMake(m.margin, m.margin, envW, envH));
    const double slot = envW / kSelectorCount, selectorY = 2 * m.margin + envH;
    for (int p = 0; p < kSelectorCount; ++p)
        toggles_[size_t(p)]->setFrame(
            CGRectMake(std::floor(m.margin + p * slot), selectorY, std::floor(slot - 4), m.selectorH));

    const double x = b.size.width - m.margin - m.knobColumnW;
    const double block = (b.size.height - 2 * m.margin) / double(knobs_.size());
    const double blockH = m.captionH + m.knob;
    for (size_t i = 0; i < knobs_.size(); ++i) {
        const double y = std::floor(m.margin + i * block + std::max(0.0, (block - blockH) / 2));
        labels_[i]->setFrame(CGRectMake(x, y, m.knobColumnW, m.captionH));
        labels_[i]->setTextAlignment(NSTextAlignmentCenter);
        knobs_[i]->setFrame(CGRectMake(x + (m.knobColumnW - m.knob) / 2, y + m.captionH, m.knob, m.knob));
    }
}

// A column of the oscillator tab page: the envelope on top, the selectors under it (in two rows when the
// column is too narrow for five), then one row per knob with its caption on the left.
void VMXEnvViewController::layoutColumn() {
    const env_page::Metrics& m = env_page::kColumn;
    const CGRect b = view()->bounds();
    const double w = b.size.width - 2 * m.margin;
    const double knobRowH = m.knob + 4;
    const double fiveAcross = w / kSelectorCount;
    const int perRow = fiveAcross >= env_page::kSelectorMinWidth ? kSelectorCount : 3;
    const int rows = (kSelectorCount + perRow - 1) / perRow;
    const double selectorsH = rows * (m.selectorH + 4);
    const double knobsH = knobs_.size() * knobRowH;
    const double envH = std::max(60.0, b.size.height - 4 * m.margin - selectorsH - knobsH);
    envelopeView_->setFrame(CGRectMake(m.margin, m.margin, w, envH));

    double y = 2 * m.margin + envH;
    const double slot = w / perRow;
    for (int p = 0; p < kSelectorCount; ++p) {
        const int row = p / perRow, col = p % perRow;
        toggles_[size_t(p)]->setFrame(CGRectMake(std::floor(m.margin + col * slot),
                                                 y + row * (m.selectorH + 4), std::floor(slot - 4),
                                                 m.selectorH));
    }
    y += selectorsH + m.margin;
    for (size_t i = 0; i < knobs_.size(); ++i) {
        const double rowY = y + i * knobRowH;
        labels_[i]->setFrame(
            CGRectMake(m.margin, rowY + (m.knob - m.captionH) / 2, w - m.knob - 8, m.captionH));
        labels_[i]->setTextAlignment(NSTextAlignmentLeft);
        knobs_[i]->setFrame(CGRectMake(m.margin + w - m.knob, rowY, m.knob, m.knob));
    }
}

}  // namespace vx
