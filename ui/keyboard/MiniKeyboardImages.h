// The mini keyboard's named images, drawn by code and registered in the image registry so that
// UIImage::imageNamed finds them like bundle images:
//
//   "rO5_Key_White_Off", "rO5_Key_White_On"  a white key of the scaled pads, unlit and lit (theme colour);
//   "rO5_Key_Black_Off", "rO5_Key_Black_On"  a black key, unlit and lit; drawn 40 x 100 pt with caps of
//                                            40 pt above and below and 18 pt at the sides, stretched to a key
//   "FooterBackground"                       the band behind the whole strip, stretched to it
//
// registerMiniKeyboardImages() registers them once; the key view and the mini keyboard call it.
#pragma once

namespace vx {

void registerMiniKeyboardImages();

}  // namespace vx
