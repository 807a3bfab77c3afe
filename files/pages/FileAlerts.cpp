/*
 * Shows a one-button OK alert on a presenter, either at once or later on the main queue.
 */
#include "files/pages/FileAlerts.h"

#include "platform/foundation/MainQueue.h"
#include "platform/uikit/UIAlertController.h"

namespace vx {

void presentFileAlert(UIViewController* presenter, const std::string& title, const std::string& message) {
    if (presenter == nullptr) return;
    auto alert = UIAlertController::alertControllerWithTitle(title, message, UIAlertControllerStyleAlert);
    alert->addAction(UIAlertAction::actionWithTitle("OK", UIAlertActionStyleDefault, nullptr));
    presenter->presentViewController(alert, true, nullptr);
}

void presentFileAlertLater(const std::weak_ptr<UIViewController>& presenter, const std::string& title,
                           const std::string& message) {
    // The weak pointer lets the presenter go away before the queued block runs, in which case
    // nothing is shown.
    MainQueue::main().async([presenter, title, message] {
        if (auto p = presenter.lock()) presentFileAlert(p.get(), title, message);
    });
}

}  // namespace vx
