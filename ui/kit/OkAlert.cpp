/*
 * Builds an alert-style controller with a single default "OK" action that has no handler.
 */
#include "ui/kit/OkAlert.h"

namespace vx {

std::shared_ptr<UIAlertController> okAlert(const std::string& title, const std::string& message) {
    auto alert = UIAlertController::alertControllerWithTitle(title, message, UIAlertControllerStyleAlert);
    alert->addAction(UIAlertAction::actionWithTitle("OK", UIAlertActionStyleDefault, nullptr));
    return alert;
}

}  // namespace vx
