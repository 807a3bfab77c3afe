/*
 * Shows, for the current part, four oscillator toggle buttons over the four wave panels and the
 * mix editor, and keeps the buttons in step with the engine. The buttons are built once in
 * viewDidLoad, the panels are rebuilt in viewWillAppear and the mix editor in viewDidAppear. All
 * of them, together with the notification observers, are torn down in viewDidDisappear. Every
 * frame is computed from view()->bounds(), so viewWillLayoutSubviews only has to reapply them
 * after a size change. On a tablet the buttons only display the part's structure; on a phone they
 * pick the engine's current oscillator and scroll the strip to its panel.
 */
#include "ui/main/morph/VMXPartMorphViewController.h"

#include <string>

#include "app/host/HostNotifications.h"
#include "engine/host/ParamIds.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/shared/EngineAccess.h"
#include "ui/shared/LayoutIdiom.h"

namespace vx {

namespace {
// This count sizes the loops over oscButtons_ and kLetters, which both hold four entries.
constexpr int kOscillators = 4;
}

VMXPartMorphViewController::VMXPartMorphViewController() = default;

VMXPartMorphViewController::~VMXPartMorphViewController() {
    observers_.clear();
    // Each button's target is removed, so a button that outlives this controller no longer calls
    // back into it.
    for (auto& button : oscButtons_)
        if (button) button->removeTarget(this, UIControlEventAllEvents);
}

// ---------------------------------------------------------------------------------------------------------
// Geometry: buttons in a row at the top; on a tablet the panels under them and the mix editor under the
// panels; on a phone the strip under the buttons (its panels inside it) and the mix editor under the strip.

CGRect VMXPartMorphViewController::buttonFrame(int k) {
    const CGRect b = view()->bounds();
    // Quarter widths: for a width of 320 the buttons are 80 wide, at x 0, 80, 160 and 240.
    return CGRectMake(b.origin.x + k * b.size.width / 4, b.origin.y, b.size.width / 4, kButtonHeight);
}

CGSize VMXPartMorphViewController::panelSize() {
    const CGRect b = view()->bounds();
    // Tablet panels are a quarter width less 5, so four panels and five 4-pt gaps fill the width:
    // at 1024, 4×251 + 5×4 = 1024. A phone panel is the width less 8, leaving a gap on each side.
    return tablet_ ? CGSize{b.size.width / 4 - 5, kTabletPanelHeight}
                   : CGSize{b.size.width - 8, kPhonePanelHeight};
}

CGRect VMXPartMorphViewController::panelFrame(int k) {
    const CGRect b = view()->bounds();
    const CGSize s = panelSize();
    // On a phone the panels sit inside the strip, so their top is 0 in its coordinates; on a
    // tablet they sit in the main view below the buttons.
    const double top = tablet_ ? CGRectGetMaxY(buttonFrame(0)) : 0;
    // On a phone of width 320, panel 1 sits at 312 + 8 = 320, exactly one page to the right; each
    // panel k therefore starts 4 pt into page k.
    return CGRectMake(b.origin.x + k * s.width + (k + 1) * kGap, b.origin.y + top, s.width, s.height);
}

CGRect VMXPartMorphViewController::morphEditorFrame() {
    const CGRect b = view()->bounds();
    // Under the panels on a tablet, under the strip that holds them on a phone.
    const double bottom = CGRectGetMaxY(buttonFrame(0)) + (tablet_ ? panelSize().height : kStripHeight);
    return CGRectMake(b.origin.x + kGap, bottom + kGap, b.size.width - 2 * kGap,
                      b.size.height - bottom - 2 * kGap);
}

CGRect VMXPartMorphViewController::stripFrame() {
    const CGRect b = view()->bounds();
    return CGRectMake(b.origin.x, CGRectGetMaxY(buttonFrame(0)), b.size.width, kStripHeight);
}

// This is the same x that panelFrame gives panel k, so scrolling to it puts the panel at the
// strip's left edge. For example, on a 320-pt phone, k = 1 gives 320.
double VMXPartMorphViewController::panelOffset(int k) { return panelSize().width * k + (k + 1) * kGap; }

// ---------------------------------------------------------------------------------------------------------
// Life cycle

void VMXPartMorphViewController::viewDidLoad() {
    // The idiom is read once; every later frame and branch uses this stored value.
    tablet_ = isTabletIdiom();
    static const char* const kLetters[] = {"A", "B", "C", "D"};
    for (int k = 0; k < kOscillators; ++k) {
        auto button = VMXUIFactory::generateToggleButtonAt(buttonFrame(k), std::string(kLetters[k]));
        UILabel* label = button->label();
        label->setFont(UIFont::fontWithName("Roboto-Light", 12));
        // With both images cleared and a clear background, each button draws only its letter.
        button->setOnImage(nullptr);
        button->setOffImage(nullptr);
        label->setHighlightedTextColor(VMXUIFactory::toggleButtonHighlightedTextColor());
        label->setTextAlignment(NSTextAlignmentCenter);
        label->setTextColor(VMXUIFactory::toggleButtonTextColor());
        button->setBackgroundColor(UIColor::clearColor());
        // oscButtonPushed reads this tag back as the oscillator index.
        button->setTag(k);
        view()->addSubview(button);
        oscButtons_[size_t(k)] = button;
    }
    if (tablet_) {
        // Tablet buttons only indicate which oscillators are in use, so they get no target.
        for (auto& button : oscButtons_) button->setUserInteractionEnabled(false);
    } else {
        scrollView_ = std::make_shared<UIScrollView>(stripFrame());
        // Scrolling is off, so only showOsc moves the strip.
        scrollView_->setScrollEnabled(false);
        view()->addSubview(scrollView_);
        for (auto& button : oscButtons_)
            button->addTarget(
                this, [this](UIControl* c) { oscButtonPushed(c); }, UIControlEventTouchUpInside);
    }
}

void VMXPartMorphViewController::viewWillAppear(bool) {
    // The panels: side by side on a tablet, in the strip on a phone.
    for (auto& panel : viewControllers_) removeChild(panel);
    viewControllers_.clear();
    UIView* holder = tablet_ ? view() : scrollView_.get();
    for (int k = 0; k < kOscillators; ++k) {
        auto panel = std::make_shared<VMXMorphWaveViewController>();
        panel->setOscIndex(k);
        addChildViewController(panel);
        panel->view()->setFrame(panelFrame(k));
        holder->addSubview(panel->viewRef());
        panel->didMoveToParentViewController(this);
        viewControllers_.push_back(panel);
    }
    auto& center = NotificationCenter::defaultCenter();
    observers_.clear();
    // Any of the three reports reruns updateUI; the list is cleared first so repeated appearances
    // do not register observers twice.
    for (const char* name :
         {VMXHostEventPerformanceDidChange, VMXHostCurrentPartDidChanged, VMXHostEventPatchDidChange})
        observers_.push_back(center.addObserver(name, nullptr, [this](const Notification&) { updateUI(); }));
}

void VMXPartMorphViewController::viewDidAppear(bool) {
    if (morphViewController_) removeChild(morphViewController_);
    morphViewController_ = std::make_shared<VMXMorphEditViewController>();
    addChildViewController(morphViewController_);
    morphViewController_->view()->setFrame(morphEditorFrame());
    view()->addSubview(morphViewController_->viewRef());
    morphViewController_->didMoveToParentViewController(this);
}

void VMXPartMorphViewController::viewWillLayoutSubviews() {
    if (scrollView_) {
        scrollView_->setFrame(stripFrame());
        // The content is four view widths, one page per panel, which keeps panelOffset valid for
        // all four panels.
        scrollView_->setContentSize({4 * view()->bounds().size.width, kStripHeight});
    }
    for (size_t k = 0; k < viewControllers_.size(); ++k)
        viewControllers_[k]->view()->setFrame(panelFrame(int(k)));
    for (int k = 0; k < kOscillators; ++k) oscButtons_[size_t(k)]->setFrame(buttonFrame(k));
    if (morphViewController_) morphViewController_->view()->setFrame(morphEditorFrame());
}

void VMXPartMorphViewController::viewDidLayoutSubviews() {
    // After each layout the strip jumps without animation to the engine's current oscillator, so a
    // resize keeps that panel in view; on a tablet showOsc returns at once.
    if (PageEngine* host = engineHost()) showOsc(host->GetCurrentOsc(), false);
    updateUI();
}

void VMXPartMorphViewController::viewDidDisappear(bool) {
    for (auto& panel : viewControllers_) removeChild(panel);
    viewControllers_.clear();
    if (morphViewController_) removeChild(morphViewController_);
    morphViewController_.reset();
    observers_.clear();
}

void VMXPartMorphViewController::removeChild(const std::shared_ptr<UIViewController>& child) {
    // This is the usual child-removal order: announce the move, detach the view, then detach the
    // controller.
    child->willMoveToParentViewController(nullptr);
    child->view()->removeFromSuperview();
    child->removeFromParentViewController();
}

// ---------------------------------------------------------------------------------------------------------
// Buttons

void VMXPartMorphViewController::showOsc(int osc, bool animated) {
    if (!scrollView_ || osc < 0 || osc >= kOscillators) return;
    scrollView_->setContentOffsetAnimated(CGPointMake(panelOffset(osc), 0), animated);
}

void VMXPartMorphViewController::updateUI() {
    PageEngine* host = engineHost();
    if (host == nullptr) return;
    if (tablet_) {
        const int part = host->GetCurrentPart();
        // Structure 0 lights A; structure 1 lights A and C; any other value lights all four. An
        // unused part lights none.
        int lit = 0;  // how many buttons from A are lit: A; A and C; all four
        bool dual = false;
        if (host->IsPartUsed(part)) {
            const int structure = host->GetProgramParam(part, ProgramParamId::Structure);
            lit = structure == 0 ? 1 : 4;
            dual = structure == 1;
        }
        for (int k = 0; k < kOscillators; ++k) {
            const bool on = dual ? (k == 0 || k == 2) : k < lit;
            oscButtons_[size_t(k)]->setIsOn(on);
        }
    } else {
        const int current = host->GetCurrentOsc();
        // On a phone only the button of the current oscillator is lit.
        for (int k = 0; k < kOscillators; ++k) oscButtons_[size_t(k)]->setIsOn(k == current);
    }
}

void VMXPartMorphViewController::oscButtonPushed(UIControl* button) {
    const int k = button->tag();
    showOsc(k, true);
    if (PageEngine* host = engineHost()) host->SetCurrentOsc(k);
    // The buttons are refreshed here directly because none of the observed reports is a change of
    // oscillator.
    updateUI();
}

}  // namespace vx
