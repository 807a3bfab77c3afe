// The card tables of the step wave browser, one entry per bank (BankId 0..20): the name of a card's picture
// (drawn by registerWaveCardImages): the sound browsers' `cardPictureName`, but "C-CARD-1".."C-CARD-6" for
// the wave cards 11..16; the short name under a card is the sound browsers' `cardShortName`.
// Each card also has a colour (40 entries, indexed by card), the tint of its waves' emblems. A card outside
// the tables names nothing ("") and has no colour (clear).
//
//   vx::stepCardPictureName(11);         // "C-CARD-1"
//   UIImage::imageNamed(vx::stepCardPictureName(3));   // after vx::registerWaveCardImages()
#pragma once

#include <string>

#include "platform/graphics/UIColor.h"

namespace vx {

inline constexpr int kCardColourCount = 40;  // card colours 0..39
inline constexpr double kCardPictureWidth = 46, kCardPictureHeight = 70;

std::string stepCardPictureName(int bank);
UIColor stepCardColour(int card);
// Draws the 21 card pictures (46 x 70 pt) into the image registry, once; a shared name that already has a
// picture (the sound browsers' cards, registered first) keeps it.
void registerWaveCardImages();

}  // namespace vx
