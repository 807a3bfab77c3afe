// The plain push buttons' named images, drawn by code and registered in the image registry, shared by the
// header bar, the mini keyboard and the keyboard page:
//
//   "Button_off", "Button_on"                a flat dark key, unlit and lit in the theme's active colour
//   "ColoredButton_off", "ColoredButton_on"  the same in the theme's colour (the header's RANDOM button)
//
//   registerButtonImages();
//   button->setBackgroundImage(UIImage::imageNamed("Button_off"), UIControlStateNormal);
//
// registerButtonImages() registers them once; every page that uses them calls it before asking.
#pragma once

namespace vx {

void registerButtonImages();

}  // namespace vx
