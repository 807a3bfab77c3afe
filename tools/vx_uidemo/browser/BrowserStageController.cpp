/*
 * Runs the browser stage. viewDidLoad lays out the three request buttons and subscribes to the
 * open and closed notifications. open builds one browser and attaches it as a child controller,
 * and remove detaches it once the browser reports it is no longer active. browser_ is the state
 * they share: open sets it and remove clears it, so while it is set a further open request stops
 * the current browser instead of making a second one.
 */
#include "tools/vx_uidemo/browser/BrowserStageController.h"

#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIButton.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/main/browser/R5ProgramBrowserViewController.h"
#include "ui/shared/MainScreenFrames.h"
#include "ui/shared/NavigationRequests.h"

namespace vx {

namespace {

struct RequestButton {
    const char* title;
    int type, part, osc;
};
// The part and oscillator given here are not always used: open forces part -1 for a performance
// request and keeps the oscillator only for wave types and above.
constexpr RequestButton kRequests[] = {
    {"PERFORMANCE", BrowserTypePerformance, 0, 0},
    {"PATCH", BrowserTypePatch, -1, 0},
    {"WAVE", BrowserTypeWave, 0, 0},
};

}  // namespace

BrowserStageController::BrowserStageController() = default;

BrowserStageController::~BrowserStageController() {
    // Observers are dropped first so that no notification reaches open or remove, which capture
    // this, while the controller is being destroyed; the buttons' targets are removed for the same
    // reason.
    observers_.clear();
    for (auto& button : buttons_) button->removeTarget(this, UIControlEventAllEvents);
}

void BrowserStageController::viewDidLoad() {
    view()->setBackgroundColor(UIColor::colorWithRed(0.06, 0.075, 0.09, 1));
    double x = 12;
    for (const RequestButton& r : kRequests) {
        auto button = VMXUIFactory::generateTitledButtonAt(CGRectMake(x, 6, 110, 28), r.title, 12);
        // The handler captures its own copy of the request, so it does not refer to the loop
        // variable.
        const RequestButton request = r;
        button->addTarget(
            this,
            [request](UIControl*) {
                // The wave request names the current part, as an oscillator box of the part's page does.
                requestBrowser(request.type, request.part, request.osc);
            },
            UIControlEventTouchUpInside);
        view()->addSubview(button);
        buttons_.push_back(button);
        x += 122;
    }
    NotificationCenter& center = NotificationCenter::defaultCenter();
    observers_.push_back(
        center.addObserver(VMXHostBrowserButtonPushed, nullptr, [this](const Notification& n) { open(n); }));
    observers_.push_back(center.addObserver(VMXHostBrowserDidClosed, nullptr, [this](const Notification&) {
        if (browser_ && !browser_->isActive()) remove();
    }));
}

void BrowserStageController::open(const Notification& request) {
    if (browser_) {
        browser_->stopBrowse();
        return;
    }
    const BrowserRequest r = browserRequestFrom(request.userInfo);
    browser_ = std::make_shared<R5ProgramBrowserViewController>();
    ++browsersMade_;
    browser_->setBrowserType(r.type);
    // Only types at or above BrowserTypeWave keep the request's oscillator; every other type gets
    // wave index -1.
    browser_->setPartIndex(r.type == BrowserTypePerformance ? -1 : r.part);
    browser_->setWaveIndex(r.type >= BrowserTypeWave ? r.osc : -1);
    addChildViewController(browser_);
    view()->addSubview(browser_->viewRef());
    browser_->didMoveToParentViewController(this);
    // The browser is attached after the last layout pass, so it is laid out here directly, and
    // before startBrowse so that it starts in its final frame.
    viewWillLayoutSubviews();
    browser_->startBrowse();
}

void BrowserStageController::remove() {
    // Moving out of browser_ clears it before the detach steps run, so a request arriving
    // meanwhile sees no browser; the local keeps the controller alive until all three steps are
    // done.
    auto browser = std::move(browser_);
    browser->willMoveToParentViewController(nullptr);
    browser->view()->removeFromSuperview();
    browser->removeFromParentViewController();
}

void BrowserStageController::viewWillLayoutSubviews() {
    if (!browser_) return;
    const MainScreenFrames frames = MainScreenFrames::forCurrentDevice(view()->bounds());
    // The page-scale transform is applied before the frame is set, so the frame places the already
    // scaled view within the browser's area.
    browser_->view()->setTransform(CGAffineTransformMakeScale(frames.scale(), frames.scale()));
    browser_->view()->setFrame(frames.calcBrowserViewFrame());
}

}  // namespace vx
