// The section header of the popover lists (the list pickers, the settings lists): a plain view holding a
// label that fills it and follows its size, the title centred in "Roboto-Regular" 11 in the dark title
// colour on the accent colour.
#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UIView.h"

namespace vx {

std::shared_ptr<UIView> makePopoverSectionHeader(const CGRect& frame, const std::string& title);

}  // namespace vx
