/*
 * Hosts four oscillator pages of one kind under tabs A to D. setupOutlets, run from viewDidLoad,
 * makes the tabs. On a tablet they are display-only and no scroll view is made; on a phone a
 * non-scrolling scroll view holds the pages and the tabs move it. Pages are built by
 * makeOscillatorPage(type_ + 3, osc) in addAllChildren at each viewWillAppear and released at
 * viewDidDisappear. Whether scrollView_ exists is what addChild, viewWillLayoutSubviews and
 * showOsc use to choose the phone layout. updateUI sets the tabs from the engine's structure, part
 * use and current oscillator.
 */
#include "ui/patch/container/VMXPartViewController.h"

#include "app/host/HostNotifications.h"
#include "engine/host/ParamIds.h"
#include "platform/uikit/DeviceProfile.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/patch/container/PatchContentPages.h"
#include "ui/patch/shared/VMXWaveViewController.h"
#include "ui/shared/EngineAccess.h"

namespace vx {

namespace {

// Tab captions by index; the index is also each tab's tag and its oscillator.
constexpr const char* kTabTexts[] = {"A", "B", "C", "D"};

// The oscillators a structure sounds: 0 A only, 1 A and C, any other value all four.
}  // namespace

VMXPartViewController::VMXPartViewController(int type) : type_(type) {}

VMXPartViewController::~VMXPartViewController() { observers_.clear(); }

bool VMXPartViewController::isTablet() {
    return UIDevice::currentDevice().userInterfaceIdiom() == UIUserInterfaceIdiomPad;
}

// ---- life cycle ----

void VMXPartViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    setupOutlets();
}

void VMXPartViewController::setupOutlets() {
    UIView* root = view();
    for (int i = 0; i < 4; ++i) {
        auto tab = VMXUIFactory::generateToggleButtonAt(oscButtonRect(i), kTabTexts[i]);
        // Text-only tabs: the lit one shows in the highlighted text colour, over the whole tab.
        tab->setOnImage(nullptr);
        tab->setOffImage(nullptr);
        tab->setTextEdgeInsets(UIEdgeInsetsZero);
        UILabel* label = tab->label();
        label->setFont(UIFont::fontWithName("Roboto-Light", 12));
        label->setHighlightedTextColor(VMXUIFactory::toggleButtonHighlightedTextColor());
        label->setTextAlignment(NSTextAlignmentCenter);
        label->setTextColor(VMXUIFactory::toggleButtonTextColor());
        tab->setBackgroundColor(UIColor::clearColor());
        // oscButtonPushed reads this tag as the oscillator to show and make current.
        tab->setTag(i);
        tabs_[size_t(i)] = tab;
        root->addSubview(tab);
    }
    if (isTablet()) {
        // Tablet tabs take no touches and get no action, so they only display state.
        for (const auto& tab : tabs_) tab->setUserInteractionEnabled(false);
        return;
    }
    scrollView_ = std::make_shared<UIScrollView>(CGRectZero);
    // Scrolling is disabled so only showOsc moves the row, never a swipe.
    scrollView_->setScrollEnabled(false);
    root->addSubview(scrollView_);
    for (const auto& tab : tabs_)
        tab->addTarget(
            this, [this](UIControl* c) { oscButtonPushed(c); }, UIControlEventTouchUpInside);
}

void VMXPartViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    // The pages are built before the observers are added, so the first refresh already has its
    // pages.
    addAllChildren();
    auto& center = NotificationCenter::defaultCenter();
    observers_.clear();
    // The structure, a program loaded into the part and a current oscillator chosen elsewhere show on the
    // tabs at once.
    for (const char* name :
         {VMXHostEventPerformanceDidChange, VMXHostCurrentPartDidChanged, VMXHostEventPatchDidChange,
          VMXPartPatchParameterDidChange, VMXHostCurrentOscDidChanged})
        observers_.push_back(center.addObserver(name, nullptr, [this](const Notification&) { updateUI(); }));
}

void VMXPartViewController::viewDidDisappear(bool animated) {
    UIViewController::viewDidDisappear(animated);
    removeAllChildren();
    observers_.clear();
}

// ---- the pages ----

void VMXPartViewController::addAllChildren() {
    // Clearing first keeps a second viewWillAppear from stacking a duplicate set of pages.
    removeAllChildren();
    for (int osc = 0; osc < 4; ++osc) {
        auto page = makeOscillatorPage(type_ + 3, osc);
        if (!page) break;  // a kind outside 2..7: the tabs alone
        addChild(page);
        pages_.push_back(page);
    }
    // New pages have no frames yet; the layout pass places them and then calls showOsc and
    // updateUI.
    view()->setNeedsLayout();
}

void VMXPartViewController::removeAllChildren() {
    for (const auto& page : pages_) removeChild(page);
    pages_.clear();
}

void VMXPartViewController::addChild(const std::shared_ptr<UIViewController>& page) {
    addChildViewController(page);
    // On a phone pages go into the scroll view; on a tablet straight into the root view.
    UIView* holder = scrollView_ ? static_cast<UIView*>(scrollView_.get()) : view();
    holder->addSubview(page->viewRef());
    page->didMoveToParentViewController(this);
}

void VMXPartViewController::removeChild(const std::shared_ptr<UIViewController>& page) {
    if (!page) return;
    page->willMoveToParentViewController(nullptr);
    page->view()->removeFromSuperview();
    page->removeFromParentViewController();
}

// ---- layout ----

CGSize VMXPartViewController::viewSize() {
    const CGRect b = view()->bounds();
    // Tablet: one column per oscillator, W / 4 - 5 wide under the 40 pt tabs (W = 800 gives 195).
    // Phone: one page W - 8 wide under the 26 pt tabs.
    return isTablet() ? CGSizeMake(b.size.width / 4 - 5, b.size.height - kTabletTabHeight)
                      : CGSizeMake(b.size.width - 8, b.size.height - kPhoneTabHeight);
}

CGRect VMXPartViewController::oscButtonRect(int i) {
    const double W = view()->bounds().size.width;
    return CGRectMake(i * W / 4, 0, W / 4, isTablet() ? kTabletTabHeight : kPhoneTabHeight);
}

void VMXPartViewController::viewWillLayoutSubviews() {
    const CGRect b = view()->bounds();
    const double W = b.size.width, H = b.size.height;
    for (int i = 0; i < 4; ++i) tabs_[size_t(i)]->setFrame(oscButtonRect(i));
    const CGSize page = viewSize();
    const double top = isTablet() ? kTabletTabHeight : 0;
    if (scrollView_) {
        // The scroll view sits under the tab row and its content is four view widths wide, one per
        // page.
        scrollView_->setFrame(CGRectMake(0, kPhoneTabHeight, W, H - kPhoneTabHeight));
        scrollView_->setContentSize(CGSizeMake(4 * W, H - kPhoneTabHeight));
    }
    // Page i starts at kGap * (i + 1) + i * width. Phone with W = 400 puts pages at 4, 400, 796
    // and 1192, each 392 wide; a tablet with W = 800 puts columns at 4, 203, 402 and 601.
    for (size_t i = 0; i < pages_.size(); ++i)
        pages_[i]->view()->setFrame(
            CGRectMake(kGap * double(i + 1) + double(i) * page.width, top, page.width, page.height));
}

void VMXPartViewController::viewDidLayoutSubviews() {
    // Each layout pass jumps without animation to the engine's current oscillator and refreshes
    // the tabs, so a resize or rebuilt pages stay aligned.
    showOsc(VMXWaveViewController::currentOsc(), false);
    updateUI();
}

// ---- tabs ----

void VMXPartViewController::showOsc(int osc, bool animated) {
    if (!scrollView_) return;
    // Page osc's left edge minus nothing: for W = 400, osc 1 gives 392 + 8 = 400, exactly where
    // layout put that page.
    const double x = viewSize().width * osc + kGap * (osc + 1);
    scrollView_->setContentOffsetAnimated(CGPointMake(x, 0), animated);
}

void VMXPartViewController::oscButtonPushed(UIControl* tab) {
    const int osc = tab->tag();
    showOsc(osc, true);
    // Without a host the row still scrolls, but the engine's current oscillator is not changed.
    if (PageEngine* host = engineHost()) host->SetCurrentOsc(osc);
    updateUI();
}

void VMXPartViewController::updateUI() {
    PageEngine* host = engineHost();
    if (host == nullptr || !isViewLoaded()) return;
    const int part = VMXWaveViewController::currentPart();
    const int structure = host->GetProgramParam(part, ProgramParamId::Structure);
    if (isTablet()) {
        const bool used = host->IsPartUsed(part);
        for (int i = 0; i < 4; ++i)
            tabs_[size_t(i)]->setIsOn(used && VMXWaveViewController::oscInStructure(structure, i));
        return;
    }
    const int current = host->GetCurrentOsc();
    for (int i = 0; i < 4; ++i) {
        // Phone: the structure decides which tabs are enabled and the engine's current oscillator
        // which one is lit, whether or not the part is used.
        tabs_[size_t(i)]->setEnabled(VMXWaveViewController::oscInStructure(structure, i));
        tabs_[size_t(i)]->setIsOn(i == current);
    }
}

}  // namespace vx
