/*
 * Shows one-button alerts either at once or from a later main-queue turn. The delayed path checks
 * again every 0.05 s while the presenter's current presented controller is still closing. The
 * presenter is held weakly between tries, so a page that has gone gets no alert.
 */
#include "ui/files/FileAlerts.h"

#include "platform/foundation/MainQueue.h"
#include "ui/kit/OkAlert.h"

namespace vx {

void presentFileAlert(UIViewController* presenter, const std::string& title, const std::string& message) {
    // A null presenter shows nothing.
    if (presenter != nullptr) presenter->presentViewController(okAlert(title, message), true, nullptr);
}

namespace {

constexpr double kRetryInterval = 0.05;
// 40 tries × 0.05 s = 2 s.
constexpr int kRetries = 40;  // two seconds: far longer than a popover takes to close

void presentWhenFree(const std::weak_ptr<UIViewController>& presenter, const std::string& title,
                     const std::string& message, int retriesLeft) {
    auto p = presenter.lock();
    if (!p) return;
    UIViewController* shown = p->presentedViewController();
    // Once the retries run out, the alert is presented even if the close has not finished.
    if (shown != nullptr && shown->isBeingDismissed() && retriesLeft > 0) {
        MainQueue::main().after(kRetryInterval, [presenter, title, message, retriesLeft] {
            presentWhenFree(presenter, title, message, retriesLeft - 1);
        });
        return;
    }
    presentFileAlert(p.get(), title, message);
}

}  // namespace

void presentFileAlertLater(const std::weak_ptr<UIViewController>& presenter, const std::string& title,
                           const std::string& message) {
    // Queued even when called on the main thread, so the caller's current work finishes before the
    // first check.
    MainQueue::main().async(
        [presenter, title, message] { presentWhenFree(presenter, title, message, kRetries); });
}

}  // namespace vx
