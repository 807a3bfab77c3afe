// What the browser tests share: the browser as the main screen opens it (the browser's stage, without the
// rest of the main screen, on the real engine), requests as the pages post them, and the close reports
// counted.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "engine/shell/CVXCore.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/PageFixture.h"
#include "tools/vx_uidemo/browser/BrowserStageController.h"
#include "ui/main/browser/R5ProgramBrowserViewController.h"
#include "ui/shared/NavigationRequests.h"

namespace vx::test {

// Settling goes past every fade.
struct BrowserPage : PageFixture {
    explicit BrowserPage(const DeviceProfile& profile = DeviceProfile::tablet())
        : PageFixture(profile, R5ProgramBrowserViewController::kFadeSeconds + 0.05) {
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

    std::shared_ptr<BrowserStageController> stage;
    ObserverToken closes;
    int closed = 0;
};

}  // namespace vx::test
