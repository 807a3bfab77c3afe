// The cards (banks 0..20) as the sound browsers show them: the short name under a card, the name of its
// picture (drawn by CardPictures), and its colour, which the sound grid's emblems wear. A number outside
// 0..20 is no card: "" and a clear colour, never a table read.
//
//   label->setText(vx::cardShortName(bank));              // "RAM 1" .. "ROM 11", "CARD 1", "ZAR", "USER 3"
//   imageView->setImage(UIImage::imageNamed(vx::cardPictureName(bank)));   // after registerCardPictures()
#pragma once

#include <string>

#include "platform/graphics/UIColor.h"

namespace vx {

inline constexpr int kCardCount = 21;

inline bool isCard(int bank) { return bank >= 0 && bank < kCardCount; }

std::string cardShortName(int bank);
std::string cardPictureName(int bank);
UIColor cardColor(int bank);

}  // namespace vx
