// The card pictures, drawn by code and registered in the image registry under the names of
// cardPictureName ("C-Bank1" .. "C-Bank11", "C-Card1" .. "C-Card6", "C-ZAR-1", "C-USER-1" .. "C-USER-3"),
// so UIImage::imageNamed finds them like bundle images. Each is a sound card seen from the front,
// 92 x 140 points (the 46 : 70 proportions the strips show): the card's colour, its short name on a
// dark band, a motif of its family (RAM, ROM, wave card, ZAR, user) and the contacts at the bottom.
//
//   vx::registerCardPictures();           // once; later calls do nothing
#pragma once

#include "platform/graphics/Geometry.h"

namespace vx {

inline constexpr CGSize kCardPictureSize{92, 140};

void registerCardPictures();

}  // namespace vx
