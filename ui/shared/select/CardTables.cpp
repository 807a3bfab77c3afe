/*
 * Holds three tables indexed by bank number 0..20: the short name, the picture name and the
 * colour. Each lookup checks isCard before it indexes, so any other number gets an empty string or
 * a clear colour instead of a read past the table.
 */
#include "ui/shared/select/CardTables.h"

#include <array>

namespace vx {

namespace {

// Entry n is bank n's name; the array length is kCardCount, so listing more names than that does
// not compile.
constexpr std::array<const char*, kCardCount> kShortNames = {
    "RAM 1",  "RAM 2",  "RAM 3",  "ROM 4",  "ROM 5",  "ROM 6",  "ROM 7",
    "ROM 8",  "ROM 9",  "ROM 10", "ROM 11", "CARD 1", "CARD 2", "CARD 3",
    "CARD 4", "CARD 5", "CARD 6", "ZAR",    "USER 1", "USER 2", "USER 3",
};

// Entry n names bank n's picture, in the same order as the short names.
constexpr std::array<const char*, kCardCount> kPictureNames = {
    "C-Bank1", "C-Bank2", "C-Bank3",  "C-Bank4",  "C-Bank5",  "C-Bank6",  "C-Bank7",
    "C-Bank8", "C-Bank9", "C-Bank10", "C-Bank11", "C-Card1",  "C-Card2",  "C-Card3",
    "C-Card4", "C-Card5", "C-Card6",  "C-ZAR-1",  "C-USER-1", "C-USER-2", "C-USER-3",
};

struct Rgb {
    double r, g, b;
};
// Turns 0..255 channels into 0..1 fractions: 174 becomes 174 / 255 = 0.682.
constexpr Rgb from255(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

// Entry n is bank n's colour; some are given through from255 and some as fractions, and the last
// three banks share one grey.
constexpr std::array<Rgb, kCardCount> kColors = {{
    from255(255, 255, 255),   from255(174, 205, 217),   from255(224, 175, 199),   from255(168, 222, 185),
    from255(219, 200, 179),   from255(163, 227, 215),   {0.7020, 0.6627, 0.8745}, {0.8314, 0.8863, 0.6745},
    {0.7412, 0.7412, 0.7412}, {0.8784, 0.8039, 0.8510}, {0.9529, 0.6157, 0.6863}, {0.9647, 0.4392, 0.5686},
    {0.0784, 0.7804, 0.8314}, {0.9608, 0.7569, 0.3216}, {0.7137, 0.3569, 0.7961}, {0, 0.8431, 0.7608},
    {1, 0.6392, 0},           {0.2824, 0.0941, 0.6510}, {0.3294, 0.3294, 0.3294}, {0.3294, 0.3294, 0.3294},
    {0.3294, 0.3294, 0.3294},
}};

}  // namespace

std::string cardShortName(int bank) { return isCard(bank) ? kShortNames[size_t(bank)] : ""; }

std::string cardPictureName(int bank) { return isCard(bank) ? kPictureNames[size_t(bank)] : ""; }

UIColor cardColor(int bank) {
    // The clear colour has alpha 0, which R5SoundCell::selectedTextColor checks.
    if (!isCard(bank)) return UIColor::clearColor();
    const Rgb& c = kColors[size_t(bank)];
    return UIColor::colorWithRed(c.r, c.g, c.b, 1);
}

}  // namespace vx
