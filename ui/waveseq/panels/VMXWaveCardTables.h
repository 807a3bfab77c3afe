// The card tables of the wave selectors, one entry per bank (BankId 0..20): the short name under a card
// ("RAM 1" .. "ROM 11", "CARD 1" .. "CARD 6", "ZAR", "USER 1" .. "USER 3") and the name of its picture
// (drawn by registerWaveCardImages). Each card also has a colour (40 entries, indexed by card), the tint
// of its waves' emblems. A card outside the tables names nothing ("") and has no colour (clear).
//
//   vx::stepCardShortName(11);           // "CARD 1"
//   vx::stepCardPictureName(11);         // "C-CARD-1"
//   UIImage::imageNamed(vx::stepCardPictureName(3));   // after vx::registerWaveCardImages()
#pragma once

#include <string>

#include "platform/graphics/UIColor.h"

namespace vx {

inline constexpr int kCardTableSize = 21;    // banks 0..20
inline constexpr int kCardColourCount = 40;  // card colours 0..39
inline constexpr double kCardPictureWidth = 46, kCardPictureHeight = 70;

std::string stepCardShortName(int bank);
std::string stepCardPictureName(int bank);
UIColor cardColour(int card);
// Draws the 21 card pictures (46 x 70 pt) into the image registry; once.
void registerWaveCardImages();

}  // namespace vx
