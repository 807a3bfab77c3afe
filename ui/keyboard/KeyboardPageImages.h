// The named images of the full keyboard page, drawn by code and registered in the image registry so that
// UIImage::imageNamed finds them like bundle images:
//
//   "KeyboardBackground"   the keyboard mode's backdrop (stretched over the page)
//   "VortaPadBackground"   the XY mode's backdrop (stretched over the page)
//   "VortaBase"            the frame around the XY pad, 375 x 320 pt
//   "VectorBase"           the round gate under the vector joystick, 164 x 164 pt
//   "VP00" ... "VP80"      a tile of the XY pad, 33 x 28 pt, from dark ("VP00") to full glow ("VP80");
//                          "VP20", "VP40" and "VP60" are the steps of its fade
//
// The flat buttons ("Button_off", "Button_on") and the key images are the kit's.
// registerKeyboardPageImages() registers them once; the page and its views call it before asking.
#pragma once

namespace vx {

inline constexpr double kVortaTileWidth = 33;
inline constexpr double kVortaTileHeight = 28;

void registerKeyboardPageImages();

}  // namespace vx
