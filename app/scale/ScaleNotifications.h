#pragma once

namespace vx {

// Posted synchronously by ScaleHostEventListener, with no object and no user info.
inline constexpr const char* ScaleScaleChangedNotification = "ScaleScaleChangedNotification";
inline constexpr const char* ScaleKeyChangedNotification = "ScaleKeyChangedNotification";
inline constexpr const char* ScaleOctPositionChangedNotification = "ScaleOctPositionChangedNotification";
inline constexpr const char* ScaleOctRangeChangedNotification = "ScaleOctRangeChangedNotification";
inline constexpr const char* ScaleScaleStepChangedNotification = "ScaleScaleStepChangedNotification";
inline constexpr const char* ScaleChordModeChangedNotification = "ScaleChordModeChangedNotification";

}  // namespace vx
