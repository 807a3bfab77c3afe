// OkAlert: a notice in the alert style: a title, a message and one "OK" button that only closes it.
//
//   presenter->presentViewController(vx::okAlert("iVELMORANTIX", text), true, nullptr);
#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UIAlertController.h"

namespace vx {

std::shared_ptr<UIAlertController> okAlert(const std::string& title, const std::string& message);

}  // namespace vx
