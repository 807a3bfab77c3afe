// The look shared by the settings lists (the settings menu and its "More" page): section headers with
// the title centred on the theme's accent colour, and rows of the popover lists with the text on the left
// and the value on the right.
#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UITableViewCell.h"

namespace vx {

inline constexpr double kSettingsRowHeight = 38;

std::shared_ptr<UIView> makeSettingsSectionHeader(const std::string& title);
// A value-1 cell styled for a popover list.
std::shared_ptr<UITableViewCell> makeSettingsCell(const std::string& reuseIdentifier);

}  // namespace vx
