/*
 * Builds the main screen: a header with the app name, the performance name and, once an inter-app
 * host is connected, a transport bar, over a content area that holds the part list in a page
 * stage. viewDidLoad creates the views and subscribes to performance and inter-app changes, and
 * viewWillLayoutSubviews places them by device idiom. movedToForeground adds the transport bar at
 * most once. It is called from load, from those notifications and just after the view appears.
 */
#include "ivelmorantix/MainScreenStandIn.h"

#include <cstring>

#include "app/audio/IPhoneAudioIO.h"
#include "app/audio/VMXAudioSession.h"
#include "app/host/AppEnvironment.h"
#include "app/host/HostNotifications.h"
#include "engine/host/CVxHost.h"
#include "ivelmorantix/MainViewControllerFactory.h"
#include "platform/foundation/MainQueue.h"
#include "platform/uikit/DeviceProfile.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/main/VMXPartListViewController.h"
#include "ui/main/gallery/PageStageController.h"
#include "ui/main/shared/VMXIAATransportView.h"

std::shared_ptr<UIViewController> makeMainViewController() { return std::make_shared<MainScreenStandIn>(); }

namespace {

bool phoneLayout() { return DeviceProfile::current().idiom == UIUserInterfaceIdiomPhone; }
double headerHeight() { return phoneLayout() ? 44 : 50; }

}  // namespace

MainScreenStandIn::MainScreenStandIn() = default;
MainScreenStandIn::~MainScreenStandIn() { *alive_ = false; }

void MainScreenStandIn::viewDidAppear(bool animated) {
    UIViewController::viewDidAppear(animated);
    // The queued block holds a raw this, so it checks this shared flag instead. Once the
    // destructor has run, the flag reads false or no longer locks, and the call is skipped.
    std::weak_ptr<bool> alive = alive_;
    vx::MainQueue::main().async([this, alive] {
        if (auto a = alive.lock(); a && *a) movedToForeground();
    });
}

void MainScreenStandIn::viewDidLoad() {
    view()->setBackgroundColor(UIColor::blackColor());
    header_ = std::make_shared<UIView>(CGRectZero);
    header_->setBackgroundColor(UIColor::colorWithWhite(0.12, 1));
    view()->addSubview(header_);

    appLabel_ = std::make_shared<UILabel>(CGRectZero);
    appLabel_->setText("iVELMORANTIX");
    appLabel_->setFont(UIFont::fontWithName("Roboto-Bold", 18));
    appLabel_->setTextColor(vx::VMXUIFactory::activeColor());
    header_->addSubview(appLabel_);

    performanceLabel_ = std::make_shared<UILabel>(CGRectZero);
    performanceLabel_->setFont(UIFont::fontWithName("Roboto-Regular", 16));
    performanceLabel_->setTextColor(UIColor::whiteColor());
    header_->addSubview(performanceLabel_);

    content_ = std::make_shared<vx::PageStageController>(
        std::make_shared<vx::VMXPartListViewController>(vx::PartListContentTypeParameter),
        vx::PageStageController::Place::WidePage);
    addChildViewController(content_);
    view()->addSubview(content_->viewRef());
    content_->didMoveToParentViewController(this);

    performanceObserver_ = vx::NotificationCenter::defaultCenter().addObserver(
        VMXHostEventPerformanceDidChange, nullptr, [this](const vx::Notification&) { refreshTitle(); });
    connectionObserver_ = vx::NotificationCenter::defaultCenter().addObserver(
        kInterAppAudioChangedNotification, nullptr, [this](const vx::Notification&) { movedToForeground(); });
    refreshTitle();
    movedToForeground();
}

void MainScreenStandIn::viewWillLayoutSubviews() {
    const CGRect b = view()->bounds();
    const double h = headerHeight();
    header_->setFrame(CGRectMake(0, 0, b.size.width, h));
    appLabel_->setFrame(CGRectMake(12, 0, 160, h));
    // The label runs from x 180 to 240 points short of the right edge; on a 1024-wide view it is
    // 604 points wide.
    performanceLabel_->setFrame(CGRectMake(180, 0, b.size.width - 180 - 240, h));
    if (transportBar_) {
        // On a phone the bar is 160 by (h - 4), inset 4 from the right and 2 from the top;
        // otherwise it is 220 by 50, inset 10 from the right.
        const CGRect bar = phoneLayout() ? CGRectMake(b.size.width - 4 - 160, 2, 160, h - 4)
                                         : CGRectMake(b.size.width - 10 - 220, 0, 220, 50);
        transportBar_->setFrame(bar);
    }
    content_->view()->setFrame(CGRectMake(0, h, b.size.width, b.size.height - h));
}

void MainScreenStandIn::movedToForeground() {
    IPhoneAudioIO* io = IPhoneAudioIO::existingInstance();
    // Returning early while a bar exists makes repeated calls harmless; with no audio I/O or no
    // inter-app support, nothing is made.
    if (transportBar_ || !io || !io->interAppAudioAvailable()) return;
    transportBar_ = std::make_shared<VMXIAATransportView>(CGRectMake(0, 0, 220, 50), io);
    header_->addSubview(transportBar_);
    // The bar starts at a placeholder frame, and the layout pass requested here moves it into the
    // header.
    view()->setNeedsLayout();
}

std::string MainScreenStandIn::performanceTitle() const {
    AppEnvironment* env = AppEnvironment::sharedInstance();
    char name[16] = {};
    if (!env || !env->host() || !env->host()->GetEditPerformanceName(name)) return "";
    // The 16-byte field need not be terminated, so strnlen caps the length. Trailing spaces are
    // then cut: "Pad   " becomes "Pad", and an all-space name gives npos + 1 = 0, which erases
    // everything.
    std::string title(name, strnlen(name, sizeof name));
    title.erase(title.find_last_not_of(' ') + 1);
    return title;
}

void MainScreenStandIn::refreshTitle() { performanceLabel_->setText(performanceTitle()); }
