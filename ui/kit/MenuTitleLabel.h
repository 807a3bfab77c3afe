// MenuTitleLabel: the title of a popover page's navigation bar: the menu header font, centred black text
// on clear, 44 pt high and at least 100 pt wide, widened to its text so that a long caption is not cut
// (at most 280 pt, then it ends in an ellipsis).
#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UILabel.h"

namespace vx {

std::shared_ptr<UILabel> makeMenuTitleLabel(const std::string& text);
void setMenuTitleText(UILabel* label, const std::string& text);

}  // namespace vx
