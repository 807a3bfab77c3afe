// The scale an X11 desktop asks of a window's drawing, as a high-density screen asks it of an app's: device
// pixels per point. GDK_SCALE (the desktop's whole-number setting) when it holds one, else the X resource
// Xft.dpi over 96 rounded to a half step; never below 1, never above kMaxDesktopScale (a bad value cannot
// ask for a window of a million pixels a side).
//
//   const double scale = desktopScale();   // GDK_SCALE=2: 2; Xft.dpi: 144 -> 1.5; neither: 1
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr double kMaxDesktopScale = 4;

// From the environment, else the X server's resource database.
double desktopScale();

// The choice itself: `gdkScale` is GDK_SCALE's value (null: unset); `xResources` the text of the X resource
// database (the root window's RESOURCE_MANAGER property: "name:\tvalue" lines).
double desktopScaleFrom(const char* gdkScale, std::string_view xResources);

// The X server's resource database as xrdb left it (empty without an X display or without a database), at
// most kMaxXResourceBytes of it.
inline constexpr size_t kMaxXResourceBytes = 1 << 20;
std::string readXResources();
