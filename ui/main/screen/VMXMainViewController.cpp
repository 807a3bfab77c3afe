/*
 * Builds the app's main screen and hosts one content page at a time. The constructor fixes the
 * idiom and device type, and viewDidLoad stacks the fixed layers in z-order before the first page.
 * Pages, the sound browser and the game are then inserted from the notification handlers that
 * viewWillAppear registers and viewDidDisappear drops. Pages and the browser go just below the
 * glass layer, and the game goes above everything. currentPageViewController_, perfBrowser_,
 * keyboardViewIsOn_ and pong_ are the state these handlers share. Every frame is computed from the
 * current bounds through MainScreenFrames, and every child view except the game gets the same
 * uniform scale.
 */
#include "ui/main/screen/VMXMainViewController.h"

#include "app/R5EditBuffer.h"
#include "platform/graphics/UIImage.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIApplicationNotifications.h"
#include "platform/uikit/UIImageView.h"
#include "ui/keyboard/R5KeyboardViewController.h"
#include "ui/keyboard/R5MiniKeyboardViewController.h"
#include "ui/keyboard/chooser/R5ScaleChooserViewController.h"
#include "ui/main/browser/R5ProgramBrowserViewController.h"
#include "ui/main/performance/VMXPartSelectViewController.h"
#include "ui/main/screen/MainScreenImages.h"
#include "ui/main/screen/VMXContentViewControllerFactory.h"
#include "ui/main/screen/VMXHeaderViewController.h"
#include "ui/patch/container/VMXSubmenuViewController.h"
#include "ui/shared/NavigationRequests.h"
#include "ui/waveseq/step/VMXMainStepSeqViewController.h"

namespace vx {

VMXMainViewController::VMXMainViewController() {
    const UIUserInterfaceIdiom idiom = UIDevice::currentDevice().userInterfaceIdiom();
    // An unspecified idiom is folded into 0, so later code only ever tests for 0 and 1; other
    // platform values pass through as their int.
    userInterfaceIdiom_ = idiom == UIUserInterfaceIdiomUnspecified ? 0 : int(idiom);
    // The device type is decided once, from the idiom and the main screen's width at creation, and
    // every frame and the page scale depend on it.
    device_ = deviceTypeFor(idiom, UIScreen::mainScreen().bounds().size.width);
    // Registers the images before any setup step looks one up by name.
    registerMainScreenImages();
}

VMXMainViewController::~VMXMainViewController() {
    // Dropping the tokens ends observation, the same way viewDidDisappear does.
    observers_.clear();
    // Detaches from a running game so it cannot call dismissPongViewController on this object
    // after destruction.
    if (pong_) pong_->setDelegate(nullptr);
}

// ---------------------------------------------------------------------------------------------------------
// Frames

double VMXMainViewController::editorViewFrameScale() const {
    return MainScreenFrames::editorViewFrameScale(device_);
}
double VMXMainViewController::verticalInset() const { return MainScreenFrames::verticalInset(device_); }

// A fresh MainScreenFrames is built on every call, so each frame getter below reflects the bounds
// at that moment; the flag is true only for idiom 1.
MainScreenFrames VMXMainViewController::frames() {
    return MainScreenFrames(view()->bounds(), device_, userInterfaceIdiom_ == 1);
}

CGRect VMXMainViewController::mainmenuViewFrame() { return frames().mainmenuViewFrame(); }
CGRect VMXMainViewController::submenuViewFrame() { return frames().submenuViewFrame(); }
CGRect VMXMainViewController::calcLcdFrame() { return frames().calcLcdFrame(); }
CGRect VMXMainViewController::partSelectViewFrame() { return frames().partSelectViewFrame(); }
CGRect VMXMainViewController::calcEditorFrame() { return frames().calcEditorFrame(); }
CGRect VMXMainViewController::calcBrowserViewFrame(bool) { return frames().calcBrowserViewFrame(); }
CGRect VMXMainViewController::miniKeyboardViewFrame() { return frames().miniKeyboardViewFrame(); }

CGSize VMXMainViewController::keyboardViewSize() {
    const CGRect b = view()->bounds();
    const double s = editorViewFrameScale();
    // Idiom 0 fills the height minus 44 scaled points and both insets; idiom 1 uses a fixed 337
    // scaled points; any other idiom falls back to 10. Example with idiom 0, height 375, scale 1
    // and inset 0: 375 - 44 - 0 = 331.
    double height = 10;
    if (userInterfaceIdiom_ == 0)
        height = b.size.height - 44 * s - 2 * verticalInset();
    else if (userInterfaceIdiom_ == 1)
        height = 337 * s;
    return {b.size.width, height};
}

CGRect VMXMainViewController::keyboardViewFrame() {
    const CGRect b = view()->bounds();
    const CGSize size = keyboardViewSize();
    // When on, the keyboard's bottom sits one inset above the bounds' bottom; when off, its top is
    // at the bounds' bottom, just out of sight. Example: maxY 768, height 337, inset 20 gives y =
    // 411 on and 768 off.
    const double y =
        keyboardViewIsOn_ ? CGRectGetMaxY(b) - (size.height + verticalInset()) : CGRectGetMaxY(b);
    return CGRectMake(CGRectGetMinX(b), y, size.width, size.height);
}

void VMXMainViewController::scaleView(UIView* v) const {
    const double s = editorViewFrameScale();
    // A transform rather than a frame change, so a child keeps its own layout coordinates while
    // being drawn at the device's page scale.
    v->setTransform(CGAffineTransformMakeScale(s, s));
}

// ---------------------------------------------------------------------------------------------------------
// Building

void VMXMainViewController::viewDidLoad() {
    setUpOutlets();
    // The factory gets no current page here; if it returns nothing, the screen starts with no
    // page. On first load disposeCurrentPages has nothing to remove.
    if (auto first = VMXContentViewControllerFactory::createViewController(kFirstScreenPage, nullptr)) {
        disposeCurrentPages();
        setupCurrentPage(first, kFirstScreenPage, ScreenTransitionImmediate);
    }
}

// Each step adds subviews in turn, so this order is the z-order: backdrop, part selector, glass,
// then mini keyboard, header and submenu above the glass.
void VMXMainViewController::setUpOutlets() {
    setupBackground();
    setupPartSelector();
    setupForeground();
    setupMiniKeyboard();
    setupHeaderBar();
    setupSubmenuBar();
}

void VMXMainViewController::setupBackground() {
    backgroundColorLayer_ = std::make_shared<UIImageView>(UIImage::imageNamed("Screen-Background"));
    // The backdrop and the glass are inset by verticalInset at top and bottom;
    // viewWillLayoutSubviews reapplies the same rect.
    backgroundColorLayer_->setFrame(CGRectInset(view()->bounds(), 0, verticalInset()));
    view()->addSubview(backgroundColorLayer_);
}

void VMXMainViewController::setupPartSelector() {
    partSelectViewController_ = std::make_shared<VMXPartSelectViewController>();
    addChild(partSelectViewController_);
}

void VMXMainViewController::setupForeground() {
    foregroundColorLayer_ = std::make_shared<UIImageView>(UIImage::imageNamed("Screen-GlassGloss"));
    foregroundColorLayer_->setFrame(CGRectInset(view()->bounds(), 0, verticalInset()));
    view()->addSubview(foregroundColorLayer_);
}

void VMXMainViewController::setupMiniKeyboard() {
    miniKbdViewController_ = std::make_shared<R5MiniKeyboardViewController>();
    // The session's play scale, which outlives this screen and the popovers that hold it.
    miniKbdViewController_->setScale(R5EditBuffer::sharedInstance().scaleHost());
    miniKbdViewController_->view()->setFrame(miniKeyboardViewFrame());
    addChild(miniKbdViewController_);
    // The lambdas capture this without ownership; they only run while the mini keyboard, which
    // this object holds, is on screen.
    if (UIButton* keyboard = miniKbdViewController_->keyboardButton())  // tablets only
        keyboard->addTarget(
            this, [this](UIControl*) { keyboardButtonPushed(); }, UIControlEventTouchUpInside);
    miniKbdViewController_->vortaPadButton()->addTarget(
        this, [this](UIControl*) { vortaPadButtonPushed(); }, UIControlEventTouchUpInside);
    miniKbdViewController_->scaleButton()->addTarget(
        this, [this](UIControl* c) { scaleButtonPushed(c); }, UIControlEventTouchUpInside);
    // The scale is applied after the frame is set, as for the other fixed bars.
    scaleView(miniKbdViewController_->view());
}

void VMXMainViewController::setupHeaderBar() {
    headerViewController_ = std::make_shared<VMXHeaderViewController>();
    addChild(headerViewController_);
    scaleView(headerViewController_->view());
}

void VMXMainViewController::setupSubmenuBar() {
    // Only idiom 1 gets a submenu bar; elsewhere submenuViewController_ stays null, and every
    // later use checks for it.
    if (userInterfaceIdiom_ != 1) return;
    submenuViewController_ = std::make_shared<VMXSubmenuViewController>();
    addChild(submenuViewController_);
    scaleView(submenuViewController_->view());
}

void VMXMainViewController::addChild(const std::shared_ptr<UIViewController>& child) {
    // The usual containment order: register the child, add its view, then tell it the move is
    // done. The removal paths mirror it in reverse.
    addChildViewController(child);
    view()->addSubview(child->viewRef());
    child->didMoveToParentViewController(this);
}

// Reapplies every frame from the current bounds. The full keyboard's frame depends on
// keyboardViewIsOn_, so a bounds change keeps it shown or hidden. The page's own frame is not
// reset here.
void VMXMainViewController::viewWillLayoutSubviews() {
    headerViewController_->view()->setFrame(mainmenuViewFrame());
    if (keyboardViewController_) keyboardViewController_->view()->setFrame(keyboardViewFrame());
    miniKbdViewController_->view()->setFrame(miniKeyboardViewFrame());
    if (submenuViewController_) submenuViewController_->view()->setFrame(submenuViewFrame());
    partSelectViewController_->view()->setFrame(partSelectViewFrame());
    const CGRect layers = CGRectInset(view()->bounds(), 0, verticalInset());
    backgroundColorLayer_->setFrame(layers);
    foregroundColorLayer_->setFrame(layers);
}

// ---------------------------------------------------------------------------------------------------------
// Appearance and the application's life cycle

void VMXMainViewController::viewWillAppear(bool) {
    auto& center = NotificationCenter::defaultCenter();
    // Clearing first keeps repeated appearances from registering every handler twice.
    observers_.clear();
    // The helper captures center and observers_ by reference and is only used within this call;
    // each handler is a member pointer invoked on this.
    auto observe = [&](const char* name, void (VMXMainViewController::*handler)(const Notification&)) {
        observers_.push_back(center.addObserver(
            name, nullptr, [this, handler](const Notification& n) { (this->*handler)(n); }));
    };
    observe(VMXHostBrowserButtonPushed, &VMXMainViewController::browserButtonPushed);
    observe(VMXHostScreenTransitionDidRequested, &VMXMainViewController::screenTransitionRequested);
    observe(VMXHostBrowserDidClosed, &VMXMainViewController::browserDidClosed);
    // The game request is wired separately because startPong takes no notification.
    observers_.push_back(
        center.addObserver(VMXPongButtonPushed, nullptr, [this](const Notification&) { startPong(); }));
    observe(UIApplicationWillEnterForegroundNotification, &VMXMainViewController::appWillEnterForeground);
    observe(UIApplicationWillResignActiveNotification, &VMXMainViewController::appWillResignActive);
    observe(UIApplicationDidEnterBackgroundNotification, &VMXMainViewController::appDidEnterBackground);
    observe(UIApplicationWillTerminateNotification, &VMXMainViewController::appWillTerminate);
}

void VMXMainViewController::viewDidDisappear(bool) { observers_.clear(); }

void VMXMainViewController::appWillEnterForeground(const Notification&) {
    // While the browser is open the scope stays off, since opening it may have turned it off;
    // browserDidClosed turns it back on instead.
    if (!perfBrowser_) activateGL(true);
}
void VMXMainViewController::appDidEnterBackground(const Notification&) { activateGL(false); }
void VMXMainViewController::appWillTerminate(const Notification&) { activateGL(false); }

void VMXMainViewController::activateGL(bool active) {
    // Only the step screen draws with GL; for any other page, or none, the cast yields null and
    // nothing happens.
    if (auto* steps = dynamic_cast<VMXMainStepSeqViewController*>(currentPageViewController_.get()))
        steps->activateGL(active);
}

// ---------------------------------------------------------------------------------------------------------
// Pages

void VMXMainViewController::screenTransitionRequested(const Notification& notification) {
    // Any open browser is told to stop before the page changes.
    if (perfBrowser_) perfBrowser_->stopBrowse();
    const ScreenPageRequest request = screenPageRequestFrom(notification.userInfo);
    std::shared_ptr<UIViewController> page =
        VMXContentViewControllerFactory::createViewController(request.page, currentPageViewController_.get());
    // If the factory makes nothing, the current page stays as it is.
    if (!page) return;
    if (page != currentPageViewController_) disposeCurrentPages();
    setupCurrentPage(page, request.page, request.transition);
}

void VMXMainViewController::disposeCurrentPages() {
    if (!currentPageViewController_) return;
    currentPageViewController_->willMoveToParentViewController(nullptr);
    currentPageViewController_->view()->removeFromSuperview();
    currentPageViewController_->removeFromParentViewController();
    currentPageViewController_.reset();
}

void VMXMainViewController::setupCurrentPage(const std::shared_ptr<UIViewController>& c, int page,
                                             int animationType) {
    // Only a new controller is attached. It goes below the glass so the gloss and the bars above
    // it stay on top.
    if (c != currentPageViewController_) {
        addChildViewController(c);
        scaleView(c->view());
        view()->insertSubviewBelowSubview(c->viewRef(), foregroundColorLayer_.get());
        c->didMoveToParentViewController(this);
        currentPageViewController_ = c;
    }
    UIView* selector = partSelectViewController_->view();
    CGRect target = CGRectZero;
    // Editor pages get the editor frame and show the part selector; wide pages take the browser
    // frame and hide it; None leaves the target as the zero rect and the selector untouched.
    switch (screenPageKind(page)) {
        case ScreenPageKind::Editor:
            target = calcEditorFrame();
            selector->setHidden(false);
            break;
        case ScreenPageKind::Wide:
            target = calcBrowserViewFrame(false);
            selector->setHidden(true);
            break;
        case ScreenPageKind::None:
            break;
    }
    UIView* pageView = c->view();
    switch (animationType) {
        case ScreenTransitionImmediate:
            pageView->setFrame(target);
            break;
        case ScreenTransitionSwitch:
            // Every page takes its frame, also a step screen just made (it then switches its mode in place).
            pageView->setFrame(target);
            // A step screen reused across WAVESEQ and MIXER animates its mode (0 or 1) in place;
            // any other page fades in from transparent.
            if (auto* steps = dynamic_cast<VMXMainStepSeqViewController*>(c.get())) {
                if (page == ScreenPageWaveSeq) steps->setModeAnimated(0, true);
                if (page == ScreenPageMixer) steps->setModeAnimated(1, true);
            } else {
                pageView->setAlpha(0);
                UIView::animateWithDurationAnimations(kTransitionSeconds,
                                                      [pageView] { pageView->setAlpha(1); });
            }
            break;
        case ScreenTransitionSlideIn: {
            // The selector's frame is read before it is moved, so the animation can restore it.
            const CGRect selectorFrame = selector->frame();
            // The page starts a quarter of its width to the right and transparent, while the
            // selector is pushed one full width left. Example: target width 800 starts 200 points
            // right.
            pageView->setFrame(CGRectOffset(target, target.size.width / 4, 0));
            pageView->setAlpha(0);
            selector->setFrame(CGRectOffset(selectorFrame, -selectorFrame.size.width, 0));
            UIView::animateWithDurationDelayOptionsAnimationsCompletion(
                kTransitionSeconds, 0, 0,
                [pageView, selector, target, selectorFrame] {
                    pageView->setFrame(target);
                    pageView->setAlpha(1);
                    selector->setFrame(selectorFrame);
                },
                nullptr);
            break;
        }
        // Any other transition type sets no frame; the page keeps the one it has.
        default:
            break;
    }
    // The bars learn the page last, after its frame and animation are set.
    if (submenuViewController_) submenuViewController_->setCurrentPage(page);
    headerViewController_->setCurrentPage(page);
}

// ---------------------------------------------------------------------------------------------------------
// The sound browser

void VMXMainViewController::browserButtonPushed(const Notification& notification) {
    // The same button closes an open browser. Removal and resuming the scope happen in
    // browserDidClosed, since perfBrowser_ is only reset there.
    if (perfBrowser_) {
        perfBrowser_->stopBrowse();
        return;
    }
    const BrowserRequest request = browserRequestFrom(notification.userInfo);
    // The scope is paused only for performance and patch browsing; wave browsing leaves it
    // running.
    if (request.type == BrowserTypePerformance || request.type == BrowserTypePatch) activateGL(false);
    auto browser = std::make_shared<R5ProgramBrowserViewController>();
    scaleView(browser->view());
    browser->view()->setFrame(calcBrowserViewFrame(true));
    addChildViewController(browser);
    view()->insertSubviewBelowSubview(browser->viewRef(), foregroundColorLayer_.get());
    // The glass is hidden while the browser shows; browserDidClosed fades it back.
    foregroundColorLayer_->setAlpha(0);
    browser->didMoveToParentViewController(this);
    switch (request.type) {
        case BrowserTypePerformance:
            browser->setBrowserType(BrowserTypePerformance);
            break;
        case BrowserTypePatch:
            browser->setBrowserType(BrowserTypePatch);
            browser->setPartIndex(request.part);
            break;
        case BrowserTypeWave:
        case BrowserTypeWaveSeqStep:
            browser->setBrowserType(request.type);
            browser->setPartIndex(request.part);
            browser->setWaveIndex(request.osc);
            break;
        // An unknown type starts the browser with whatever type it defaults to.
        default:
            break;
    }
    browser->startBrowse();
    // Set last, since perfBrowser_ is the flag the other handlers test for an open browser.
    perfBrowser_ = browser;
}

void VMXMainViewController::browserDidClosed(const Notification&) {
    UIView* glass = foregroundColorLayer_.get();
    // The glass fades back even when no browser is recorded, and the scope is resumed either way.
    UIView::animateWithDurationAnimations(kTransitionSeconds, [glass] { glass->setAlpha(1); });
    if (perfBrowser_) {
        perfBrowser_->willMoveToParentViewController(nullptr);
        perfBrowser_->view()->removeFromSuperview();
        perfBrowser_->removeFromParentViewController();
        perfBrowser_.reset();
    }
    activateGL(true);
}

// ---------------------------------------------------------------------------------------------------------
// The full keyboard and the XY pad

void VMXMainViewController::keyboardButtonPushed() { toggleFullKeyboard(KeyboardControlModeKeyboard); }
void VMXMainViewController::vortaPadButtonPushed() { toggleFullKeyboard(KeyboardControlModeXYPad); }

void VMXMainViewController::toggleFullKeyboard(int controlMode) {
    // The flag flips first because keyboardViewFrame reads it. Both buttons toggle, so pressing
    // the XY pad button while the keyboard shows closes it rather than switching mode.
    keyboardViewIsOn_ = !keyboardViewIsOn_;
    if (keyboardViewIsOn_) {
        if (!keyboardViewController_) setupFullKeyboard();
        keyboardViewController_->setControlMode(controlMode);
        keyboardViewController_->updateMode();
    }
    // Turning off when no keyboard exists does nothing more.
    if (!keyboardViewController_) return;
    UIView* page = keyboardViewController_->view();
    const CGRect target = keyboardViewFrame();
    // weak_from_this is empty unless a shared_ptr owns this controller; in that case the
    // completion never disposes the keyboard.
    std::weak_ptr<UIViewController> alive = weak_from_this();
    UIView::animateWithDurationDelayOptionsAnimationsCompletion(
        kTransitionSeconds, 0, 0, [page, target] { page->setFrame(target); },
        [this, alive](bool) {
            // Disposes only if the keyboard is still off when the slide ends, so turning it back
            // on mid-animation keeps it.
            if (alive.lock() && !keyboardViewIsOn_) disposeFullKeyboard();
        });
}

void VMXMainViewController::setupFullKeyboard() {
    keyboardViewController_ = std::make_shared<R5KeyboardViewController>();
    // Same session scale as the mini keyboard and the chooser.
    keyboardViewController_->setScale(R5EditBuffer::sharedInstance().scaleHost());
    addChild(keyboardViewController_);
    scaleView(keyboardViewController_->view());
    // Placed at keyboardViewFrame for the flag as it stands; toggleFullKeyboard has already set it
    // to on when it calls this.
    keyboardViewController_->view()->setFrame(keyboardViewFrame());
    // The close button runs the same toggle as the keyboard button, which turns the keyboard off.
    keyboardViewController_->closeButton()->addTarget(
        this, [this](UIControl*) { keyboardButtonPushed(); }, UIControlEventTouchUpInside);
}

void VMXMainViewController::disposeFullKeyboard() {
    if (!keyboardViewController_) return;
    keyboardViewController_->willMoveToParentViewController(nullptr);
    keyboardViewController_->view()->removeFromSuperview();
    keyboardViewController_->removeFromParentViewController();
    keyboardViewController_.reset();
}

void VMXMainViewController::scaleButtonPushed(UIControl* sender) {
    // A new chooser is made on each press; nothing keeps it afterwards.
    auto chooser = std::make_shared<R5ScaleChooserViewController>();
    chooser->setScale(R5EditBuffer::sharedInstance().scaleHost());
    chooser->setModalPresentationStyle(UIModalPresentationPopover);
    UIPopoverPresentationController* popover = chooser->popoverPresentationController();
    // With this object as delegate, adaptivePresentationStyleForPresentationController returns
    // None, so the chooser stays a popover on compact screens instead of going full screen.
    popover->setDelegate(this);
    popover->setPermittedArrowDirections(UIPopoverArrowDirectionAny);
    popover->setSourceView(sender);
    popover->setSourceRect(sender->bounds());
    // The mini keyboard stays playable while the popover is open.
    popover->setPassthroughViews({miniKbdViewController_->miniKeyboardView()});
    presentViewController(chooser, true, nullptr);
}

// ---------------------------------------------------------------------------------------------------------
// The ball game

void VMXMainViewController::startPong() {
    // A game already running is detached before it is replaced.
    if (pong_) pong_->setDelegate(nullptr);
    pong_ = std::make_shared<PongViewController>();
    pong_->setDelegate(this);
    addChildViewController(pong_);
    view()->addSubview(pong_->viewRef());
    // Brought to the front so the game covers the glass and the bars.
    view()->bringSubviewToFront(pong_->view());
    pong_->didMoveToParentViewController(this);
}

void VMXMainViewController::dismissPongViewController(PongViewController* sender) {
    // The sender's view is removed even when it is not the game held in pong_; pong_ is cleared
    // only when it matches.
    sender->view()->removeFromSuperview();
    sender->removeFromParentViewController();
    if (pong_.get() == sender) {
        pong_->setDelegate(nullptr);
        pong_.reset();
    }
    view()->setNeedsDisplay();
    // Redraws the screen and asks the page to lay out again once the game is gone.
    if (currentPageViewController_) currentPageViewController_->view()->setNeedsLayout();
}

UIModalPresentationStyle VMXMainViewController::adaptivePresentationStyleForPresentationController(
    UIPresentationController*) {
    return UIModalPresentationNone;
}

}  // namespace vx
