// The kit's named images that are drawn by code and registered in the image registry, so that
// UIImage::imageNamed finds them like any bundle image:
//
//   "Wheel"                                  a vertical strip of 128 frames of a keyboard wheel, 24 x 72 pt
//                                            each: frame 0 turned fully up, frame 127 fully down
//   "mainkey37_White_Off_C" ... "_B"         the seven white keys of an octave, unlit, and
//   "mainkey37_White_On_C" ... "_B"          lit (in the theme's active colour); the C keys carry a dot
//   "mainkey37_Black_Off", "mainkey37_Black_On"  the black key, unlit and lit
//   "mainkey37_White_C2", "mainkey37_White_On_C2"  the lone white key at the top of the keyboard (no
//                                            black key beside it, no octave dot), unlit and lit
//   "Button_off", "Button_on"                the plain flat buttons of the header and the keyboard pages,
//                                            unlit and lit (kFlatButtonImageSize, stretched where used)
//   "rO5_GlobalKey_White", "rO5_GlobalKey_Black" the plain keys of the user-scale page's octave (no
//                                            octave dot), stretched there to the page's key size
//
// registerKitDrawnImages() registers them once; the controls that use them call it before asking.
#pragma once

#include <string>

#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIColor.h"

namespace vx {

inline constexpr int kWheelFrameCount = 128;
inline constexpr double kWheelFrameWidth = 24;
inline constexpr double kWheelFrameHeight = 72;

inline constexpr CGSize kFlatButtonImageSize{32, 16};

void registerKitDrawnImages();

// A flat button of `size`: a dark rounded body with a rim; lit, a bar of `light` across its top half.
void paintFlatButton(CGContextRef c, CGSize size, const UIColor& rim, const UIColor* light);

// "mainkey37_White_Off_C" and the rest: the name of a white key of a letter, or of the black key.
std::string whiteKeyImageName(char letter, bool lit);
std::string blackKeyImageName(bool lit);

}  // namespace vx
