// FileAlerts: the file pages' alerts: a title, a message and one "OK" button, in the alert style.
// presentLater shows it from the main queue once the current work (such as a popover closing) is done,
// on the controller when it still lives, after what it shows has finished closing.
#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UIViewController.h"

namespace vx {

void presentFileAlert(UIViewController* presenter, const std::string& title, const std::string& message);
void presentFileAlertLater(const std::weak_ptr<UIViewController>& presenter, const std::string& title,
                           const std::string& message);

}  // namespace vx
