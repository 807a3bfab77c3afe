// DeviceType: the layout class of the device, fixed when the theme is first asked for. Values below
// DeviceTypePhoneLarge are the tablet layouts; pages use tighter spacings on the two smallest phones.
#pragma once

#include <cstdint>

#include "platform/uikit/DeviceProfile.h"

namespace vx {

using DeviceType = int64_t;

inline constexpr DeviceType DeviceTypePad = 0;            // tablet up to 1024 pt wide; other idioms
inline constexpr DeviceType DeviceTypePadLarge = 1;       // tablet wider than 1024 pt
inline constexpr DeviceType DeviceTypePhoneLarge = 2;     // phone wider than 667 pt
inline constexpr DeviceType DeviceTypePhoneMedium = 3;    // phone wider than 568 pt
inline constexpr DeviceType DeviceTypePhoneSmall = 4;     // phone wider than 480 pt
inline constexpr DeviceType DeviceTypePhoneSmallest = 5;  // phone up to 480 pt wide

// The class for an interface idiom and a screen width in points (all comparisons strictly greater).
DeviceType deviceTypeFor(UIUserInterfaceIdiom idiom, double screenWidth);

}  // namespace vx
