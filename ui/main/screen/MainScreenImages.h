// The main screen's named images, drawn by code and registered in the image registry so that
// UIImage::imageNamed finds them like bundle images:
//
//   "Screen-Background"                      the backdrop behind the pages (stretched to the screen)
//   "Screen-GlassGloss"                      the glass over the pages: a faint sheen, clear elsewhere
//   "HeaderBackground"                       the header bar's band, kHeaderImageHeight high
//   "Button_off", "Button_on"                the header's plain buttons, unlit and lit
//   "ColoredButton_off", "ColoredButton_on"  the RANDOM button, in the theme's colour
//
// registerMainScreenImages() registers them once; the main screen and the header bar call it.
#pragma once

namespace vx {

inline constexpr double kHeaderImageHeight = 50;

void registerMainScreenImages();

}  // namespace vx
