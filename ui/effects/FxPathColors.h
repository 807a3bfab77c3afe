// The colour the effect diagram lights its boxes and modulation connector with while the editor is on.
#pragma once

#include "platform/graphics/UIColor.h"

namespace vx {

inline UIColor fxPathHighlightColor() { return UIColor::colorWithRed(191.0 / 255.0, 1.0, 0.0, 1.0); }

}  // namespace vx
