// vx_uidemo --page sound-browser | bank-browser: the sound browser as the main screen opens it (its
// backdrop's buttons request the performance, patch and wave browsers; the performance browser opens
// first), and the performance list, on the real engine.
#include "platform/foundation/MainQueue.h"
#include "tools/vx_uidemo/DemoPages.h"
#include "tools/vx_uidemo/browser/BrowserStageController.h"
#include "ui/main/browser/VMXPerformanceBrowserViewController.h"
#include "ui/shared/NavigationRequests.h"

VX_DEMO_PAGE("sound-browser", [](DemoContext& context) {
    context.environment();
    auto stage = std::make_shared<vx::BrowserStageController>();
    // Once the stage is on screen, as a header bar's browse button would.
    vx::MainQueue::main().async([] { vx::requestBrowser(vx::BrowserTypePerformance); });
    return std::static_pointer_cast<UIViewController>(stage);
});

VX_DEMO_PAGE("bank-browser", [](DemoContext& context) {
    context.environment();
    return std::static_pointer_cast<UIViewController>(
        std::make_shared<vx::VMXPerformanceBrowserViewController>());
});
