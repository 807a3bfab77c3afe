// What the browser tests share: the browser as the main screen opens it (the stand-in stage on the real
// engine), requests as the pages post them, and the close reports counted.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "engine/shell/CVXCore.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/EnginePage.h"
#include "ui/main/browser/R5ProgramBrowserViewController.h"
#include "ui/main/browser/gallery/BrowserStageController.h"
#include "ui/main/shared/NavigationRequests.h"

namespace vx::test {

inline CGPoint centreInWindow(UIView* view) {
    const CGRect b = view->bounds();
    return view->convertPointToView(CGPointMake(CGRectGetMidX(b), CGRectGetMidY(b)), nullptr);
}

struct BrowserPage {
    explicit BrowserPage(const DeviceProfile& profile = DeviceProfile::tablet()) : page(profile) {
        stage = std::make_shared<BrowserStageController>();
        page.show(stage);
        closes = NotificationCenter::defaultCenter().addObserver(VMXHostBrowserDidClosed, nullptr,
                                                                 [this](const Notification&) { ++closed; });
    }
    // A request as a page posts it; the browser fades in.
    R5ProgramBrowserViewController* request(int type, int part = 0, int osc = 0) {
        requestBrowser(type, part, osc);
        settle();
        return stage->browser();
    }
    // Past every fade, with the main queue run.
    void settle() {
        page.host.window()->layoutIfNeeded();
        page.host.advance(R5ProgramBrowserViewController::kFadeSeconds + 0.05);
        page.host.runPending();
        page.host.window()->layoutIfNeeded();
    }
    void tap(UIView* view) {
        page.host.window()->layoutIfNeeded();
        page.host.tap(centreInWindow(view));
        page.host.runPending();
    }

    EnginePage page;
    std::shared_ptr<BrowserStageController> stage;
    ObserverToken closes;
    int closed = 0;
};

}  // namespace vx::test
