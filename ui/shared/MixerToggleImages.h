// The 13 x 13 pt images of a part strip's power, mute and solo toggles, drawn by code and registered in
// the image registry so that UIImage::imageNamed finds them:
//
//   "mix-power-on", "mix-power-off"   a power sign, lit in the theme's colour when the part is on
//   "mix-mute-on", "mix-mute-off"     an "M" in a box, filled amber while the part is muted
//   "mix-solo-on", "mix-solo-off"     an "S" in a box, filled in the theme's colour while soloed
//
// registerMixerToggleImages() registers them once; the strip calls it before asking.
#pragma once

namespace vx {

inline constexpr double kMixerToggleImageSide = 13;

void registerMixerToggleImages();

}  // namespace vx
