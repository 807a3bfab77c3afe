/*
 * Hosts one patch content page, chosen by type_ through makePatchContentPage, and wraps it in
 * controls that depend on the device. On a tablet it adds four VMXMorphWaveViewController panels
 * in a row above the page; on a phone it adds a top bar with the patch name button, Write and an
 * A..D oscillator selector. viewWillAppear builds the panels and the page and subscribes to four
 * host notifications that call updateUI; viewDidDisappear settles any slide, tears everything down
 * and drops the observers. setTypeAnimated swaps the page either at once or with a fade-and-slide
 * whose completion is checked against switchGeneration_, and completeRunningSwitch settles a slide
 * early so a cut-off slide never leaves its old page behind.
 */
#include "ui/patch/container/VMXWaveCompositViewController.h"

#include "app/host/HostNotifications.h"
#include "platform/uikit/DeviceProfile.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/patch/container/PatchWriteDialog.h"
#include "ui/patch/shared/PatchNameText.h"
#include "ui/shared/EngineAccess.h"
#include "ui/shared/NavigationRequests.h"

namespace vx {

VMXWaveCompositViewController::VMXWaveCompositViewController(int type) : type_(type) {}

VMXWaveCompositViewController::~VMXWaveCompositViewController() { observers_.clear(); }

bool VMXWaveCompositViewController::isTablet() {
    // Read from the device idiom on every call; setup, layout, viewSize and updateUI all branch on
    // it.
    return UIDevice::currentDevice().userInterfaceIdiom() == UIUserInterfaceIdiomPad;
}

// ---- life cycle ----

void VMXWaveCompositViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    setupOutlets();
}

void VMXWaveCompositViewController::setupOutlets() {
    // No bar controls exist on a tablet, so the phone accessors stay null and updateUI stops at
    // its null check.
    if (isTablet()) return;
    UIView* root = view();
    patchButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
    VMXUIFactory::decorateButton(patchButton_.get(), 14);
    patchButton_->addTarget(
        this, [this](UIControl* c) { patchButtonPushed(c); }, UIControlEventTouchUpInside);
    root->addSubview(patchButton_);

    // Shared style for the two caption labels; their frames stay zero until viewWillLayoutSubviews
    // places them.
    auto label = [](const char* text) {
        auto l = std::make_shared<UILabel>(CGRectZero);
        l->setFont(VMXUIFactory::parameterLabelFontNormal());
        l->setTextColor(VMXUIFactory::titleLabelColor());
        l->setText(text);
        l->setTextAlignment(NSTextAlignmentLeft);
        return l;
    };
    patchLabel_ = label("Patch");
    root->addSubview(patchLabel_);

    writeButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
    VMXUIFactory::decorateTextButton(writeButton_.get(), 14, false);
    writeButton_->addTarget(
        this, [this](UIControl* c) { writeButtonPushed(c); }, UIControlEventTouchUpInside);
    writeButton_->setTitle("Write", UIControlStateNormal);
    // Write gets the same title colour in the normal, highlighted and selected states.
    for (unsigned state : {unsigned(UIControlStateNormal), unsigned(UIControlStateHighlighted),
                           unsigned(UIControlStateSelected)})
        writeButton_->setTitleColor(VMXUIFactory::activeColor(), state);
    writeButton_->layer()->setBorderWidth(1);
    writeButton_->layer()->setBorderColor(VMXUIFactory::activeColor());
    writeButton_->layer()->setCornerRadius(3);
    root->addSubview(writeButton_);

    oscLabel_ = label("Osc");
    root->addSubview(oscLabel_);

    // Segment index i is oscillator i: a change writes selectedSegmentIndex straight to
    // SetCurrentOsc, and updateUI enables each segment from IsOscActive(part, i).
    oscSegmentedControl_ = std::make_shared<UISegmentedControl>(std::vector<std::string>{"A", "B", "C", "D"});
    oscSegmentedControl_->setTintColor(VMXUIFactory::activeColor());
    NSTextAttributes titles;
    titles.font = UIFont::fontWithName("Roboto-Regular", 14);
    oscSegmentedControl_->setTitleTextAttributes(titles, UIControlStateNormal);
    oscSegmentedControl_->addTarget(
        this, [this](UIControl* c) { oscSegmentedControlValueChanged(c); }, UIControlEventValueChanged);
    root->addSubview(oscSegmentedControl_);
}

void VMXWaveCompositViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    // The panels are added before the content page, so the page's view comes after them in the
    // subview list.
    if (isTablet()) addAllChildren();
    mainViewController_ = setupMainContentViewController();
    addObservers();
}

void VMXWaveCompositViewController::addObservers() {
    auto& center = NotificationCenter::defaultCenter();
    // Clearing first means the list holds only this appearance's four tokens, even if
    // viewWillAppear runs twice without a disappearance.
    observers_.clear();
    // The patch change too, so the phone's patch name follows a patch chosen through its own button.
    for (const char* name : {VMXHostEventPerformanceDidChange, VMXHostCurrentPartDidChanged,
                             VMXHostCurrentOscDidChanged, VMXHostEventPatchDidChange})
        observers_.push_back(center.addObserver(name, nullptr, [this](const Notification&) { updateUI(); }));
}

void VMXWaveCompositViewController::viewDidDisappear(bool animated) {
    UIViewController::viewDidDisappear(animated);
    // Settling a slide first leaves incoming_ empty, so mainViewController_ is the only page the
    // teardown has to remove.
    completeRunningSwitch();
    if (isTablet()) removeAllChildren();
    tearDownMainContentViewController();
    observers_.clear();
}

// ---- content page ----

std::shared_ptr<UIViewController> VMXWaveCompositViewController::setupMainContentViewController() {
    // A type with no page gives null; the page already shown is then returned unchanged, which
    // setTypeAnimated detects by pointer equality.
    std::shared_ptr<UIViewController> page = makePatchContentPage(type_);
    if (!page) return mainViewController_;
    if (patchContentFollowsOsc(type_))
        if (auto* oscPage = dynamic_cast<OscEditingPage*>(page.get()))
            oscPage->setOscIndex(VMXWaveViewController::currentOsc());
    addChild(page);
    return page;
}

void VMXWaveCompositViewController::tearDownMainContentViewController() {
    if (mainViewController_) removeChild(mainViewController_);
    mainViewController_ = nullptr;
}

void VMXWaveCompositViewController::setTypeAnimated(int type, bool animated) {
    // Asking for the current type does nothing, even while a slide to it is running.
    if (type == type_) return;
    type_ = type;
    if (!isAppearing()) return;  // the next appearance makes the page
    // An earlier slide is finished first, so mainViewController_ is settled and its frame is the
    // final content frame used below.
    completeRunningSwitch();
    // Without animation, or with no page to slide away from, the page is swapped in place and the
    // next layout pass gives it the content frame.
    if (!animated || !mainViewController_) {
        tearDownMainContentViewController();
        mainViewController_ = setupMainContentViewController();
        view()->setNeedsLayout();
        return;
    }
    // The old page's frame is the new page's destination; with frame.x 4 the new view starts at x
    // 34 with alpha 0 and moves to 4 while the old view fades to 0.
    const CGRect frame = mainViewController_->view()->frame();
    std::shared_ptr<UIViewController> incoming = setupMainContentViewController();
    if (incoming == mainViewController_) return;  // no page for this type: keep the shown one
    incoming_ = incoming;
    UIView* newView = incoming->view();
    UIView* oldView = mainViewController_->view();
    newView->setAlpha(0);
    newView->setFrame(CGRectOffset(frame, kSwitchOffset, 0));
    // Each slide takes a new generation, and completeRunningSwitch bumps it too, so a completion
    // from an outdated slide sees a mismatch and does nothing.
    const unsigned generation = ++switchGeneration_;
    // The completion holds only a weak reference, so it does not keep the controller alive; if the
    // controller is gone, lock yields null and the completion returns.
    std::weak_ptr<UIViewController> weakSelf = weak_from_this();
    UIView::animateWithDurationAnimationsCompletion(
        kSwitchDuration,
        [oldView, newView, frame] {
            oldView->setAlpha(0);
            newView->setAlpha(1);
            newView->setFrame(frame);
        },
        [weakSelf, generation](bool) {
            auto self = std::static_pointer_cast<VMXWaveCompositViewController>(weakSelf.lock());
            // An empty incoming_ means completeRunningSwitch already finished this slide.
            if (!self || generation != self->switchGeneration_ || !self->incoming_) return;
            // The old page stays a child through the whole fade and is removed only here.
            self->removeChild(self->mainViewController_);
            self->mainViewController_ = std::move(self->incoming_);
            self->view()->setNeedsLayout();
        });
}

// Ends a running slide at once: the new page at its place, the old one gone.
void VMXWaveCompositViewController::completeRunningSwitch() {
    if (!incoming_) return;
    // Bumping the generation makes the cut-off slide's pending completion return instead of
    // removing the page that just became current.
    ++switchGeneration_;
    UIView* newView = incoming_->view();
    // With the animations removed, the end state is set again explicitly: full alpha and the old
    // page's frame.
    newView->layer()->removeAllAnimations();
    newView->setAlpha(1);
    if (mainViewController_) {
        newView->setFrame(mainViewController_->view()->frame());
        mainViewController_->view()->layer()->removeAllAnimations();
        removeChild(mainViewController_);
    }
    mainViewController_ = std::move(incoming_);
}

// ---- panels and children ----

void VMXWaveCompositViewController::addAllChildren() {
    panels_.clear();
    // One panel per oscillator, 0 to 3; both callers run this only on a tablet, so the select
    // buttons stay visible.
    for (int osc = 0; osc < 4; ++osc) {
        auto panel = std::make_shared<VMXMorphWaveViewController>();
        panel->setOscIndex(osc);
        addChild(panel);
        panel->setOscSelectButtonHidden(!isTablet());
        panels_.push_back(panel);
    }
}

void VMXWaveCompositViewController::removeAllChildren() {
    for (auto& panel : panels_) removeChild(panel);
    // An empty list makes viewControllers() report no panels while off screen.
    panels_.clear();
}

void VMXWaveCompositViewController::addChild(const std::shared_ptr<UIViewController>& child) {
    // The standard containment order: the controller is added, then its view, then didMove;
    // removeChild reverses it with willMove first.
    addChildViewController(child);
    view()->addSubview(child->viewRef());
    child->didMoveToParentViewController(this);
}

void VMXWaveCompositViewController::removeChild(const std::shared_ptr<UIViewController>& child) {
    // Null is allowed, for example when no content page exists.
    if (!child) return;
    child->willMoveToParentViewController(nullptr);
    child->view()->removeFromSuperview();
    child->removeFromParentViewController();
}

// ---- layout ----

void VMXWaveCompositViewController::viewWillLayoutSubviews() {
    const CGRect b = view()->bounds();
    const double W = b.size.width, H = b.size.height;
    CGRect content;
    if (isTablet()) {
        // Panel width is W/4 − 5; with W 1024 that gives w 251 at x 4, 259, 514 and 769, and the
        // last one ends at 1020, leaving the 4 pt margin.
        const double w = viewSize().width;
        for (size_t i = 0; i < panels_.size(); ++i)
            panels_[i]->view()->setFrame(
                CGRectMake(kMargin * double(i + 1) + double(i) * w, kMargin, w, kPanelHeight));
        // Here top is 4 + 120 + 4 = 128.
        const double top = kMargin + kPanelHeight + kMargin;
        content = CGRectMake(kMargin, top, W - 2 * kMargin, H - top - kMargin);
    } else {
        patchLabel_->setFrame(CGRectMake(12, 4, 60, kTopBarHeight));
        // With W 375 the patch button spans 72 to 165.75, Write starts 12 pt later at 177.75, and
        // the selector sits at W − 164 = 211, ending 4 pt from the right edge.
        const CGRect patch = CGRectMake(72, 8, W * 0.25, kTopBarHeight - 8);
        patchButton_->setFrame(patch);
        writeButton_->setFrame(CGRectMake(CGRectGetMaxX(patch) + 12, patch.origin.y, 60, patch.size.height));
        const CGRect osc = CGRectMake(W - 164, 8, 160, kTopBarHeight - 8);
        oscSegmentedControl_->setFrame(osc);
        oscLabel_->setFrame(CGRectMake(osc.origin.x - 40, 4, 40, kTopBarHeight));
        // Here top is 4 + 32 = 36.
        const double top = kMargin + kTopBarHeight;
        content = CGRectMake(kMargin, top, W - 2 * kMargin, H - top - kMargin);
    }
    // A page still sliding in (incoming_) is not placed here; the animation sets its frame.
    if (mainViewController_) mainViewController_->view()->setFrame(content);
}

void VMXWaveCompositViewController::viewDidLayoutSubviews() {
    // Layout runs after each appearance and each size change, so the phone bar also refreshes
    // here, not only on notifications.
    showOsc(VMXWaveViewController::currentOsc(), false);
    updateUI();
}

CGSize VMXWaveCompositViewController::viewSize() {
    const double W = view()->bounds().size.width;
    // The tablet gives the panel size; the phone gives the full width less 8 by 42.
    return isTablet() ? CGSizeMake(W * 0.25 - 5, kPanelHeight) : CGSizeMake(W - 8, 42);
}

CGRect VMXWaveCompositViewController::oscButtonRect(int i) {
    const CGRect b = view()->bounds();
    // Four 40-pt slots against the right edge: i 0 starts 160 pt from it and i 3 starts 40 pt from
    // it.
    return CGRectMake(CGRectGetMaxX(b) - (4 - i) * 40.0, CGRectGetMinY(b), 40, kTopBarHeight);
}

// ---- refresh and actions ----

void VMXWaveCompositViewController::updateUI() {
    // Nothing to refresh on a tablet or before setupOutlets has built the bar; without an engine
    // the bar keeps what it shows.
    if (isTablet() || !oscSegmentedControl_) return;
    PageEngine* host = engineHost();
    if (host == nullptr) return;
    const int part = VMXWaveViewController::currentPart();
    for (int i = 0; i < oscSegmentedControl_->numberOfSegments(); ++i)
        oscSegmentedControl_->setEnabledForSegmentAtIndex(host->IsOscActive(part, i), i);
    oscSegmentedControl_->setSelectedSegmentIndex(host->GetCurrentOsc());
    patchButton_->setTitle(patchNameText(host, part), UIControlStateNormal);
}

void VMXWaveCompositViewController::patchButtonPushed(UIControl*) {
    // The browser is only requested for the current part; this controller does not present it.
    requestBrowser(BrowserTypePatch, VMXWaveViewController::currentPart());
}

void VMXWaveCompositViewController::writeButtonPushed(UIControl* sender) {
    presentPatchWriteDialog(this, sender, this);
}

void VMXWaveCompositViewController::oscSegmentedControlValueChanged(UIControl* control) {
    // Only the segmented control is wired to this action in setupOutlets.
    auto* segments = static_cast<UISegmentedControl*>(control);
    if (PageEngine* host = engineHost()) host->SetCurrentOsc(segments->selectedSegmentIndex());
}

void VMXWaveCompositViewController::oscButtonPushed(UIControl* sender) {
    // A sender's tag is taken as the oscillator index.
    if (PageEngine* host = engineHost()) host->SetCurrentOsc(sender->tag());
}

UIModalPresentationStyle VMXWaveCompositViewController::adaptivePresentationStyleForPresentationController(
    UIPresentationController*) {
    // Returning none keeps a popover as a popover in compact width, instead of adapting it to a
    // full-screen presentation.
    return UIModalPresentationNone;
}

}  // namespace vx
