// Geometry shared by the horizontal controls with round handles (value slider, range traveler): their
// stored slider insets hold half a handle width more on the left and right, so a handle's centre stays
// inside the value range, and the track spans the insets as the caller gave them.
#pragma once

#include "platform/graphics/Geometry.h"

namespace vx {

inline UIEdgeInsets sliderInsetsWithHandle(UIEdgeInsets given, double handleWidth) {
    given.left += handleWidth / 2;
    given.right += handleWidth / 2;
    return given;
}

// The value range widened by half a handle on either side.
inline CGRect trackAroundValueRange(CGRect valueRange, double handleWidth) {
    valueRange.origin.x -= handleWidth / 2;
    valueRange.size.width += handleWidth;
    return valueRange;
}

}  // namespace vx
