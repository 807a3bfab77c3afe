#include "ui/shared/select/VMXWaveCardTables.h"

#include <algorithm>
#include <string>

#include "platform/graphics/CGContext.h"
#include "platform/graphics/ImageRegistry.h"
#include "platform/graphics/TextLayout.h"
#include "platform/graphics/UIBezierPath.h"
#include "ui/shared/select/CardTables.h"

namespace vx {

namespace {

// Banks 11..16, the wave cards, carry pictures of their own; the others share the sound browsers' names.
constexpr int kFirstWaveCard = 11, kWaveCardCount = 6;

struct Rgb255 {
    int r, g, b;
};

// In 255ths. Entry 34's red was given above full scale; it is clamped.
constexpr Rgb255 kColours[kCardColourCount] = {
    {230, 230, 230}, {230, 230, 230}, {162, 118, 215}, {255, 196, 74},  {119, 192, 200}, {102, 158, 115},
    {229, 100, 105}, {163, 152, 129}, {161, 138, 186}, {111, 158, 196}, {255, 172, 130}, {197, 169, 113},
    {238, 183, 131}, {149, 126, 114}, {107, 143, 141}, {216, 63, 38},   {40, 165, 152},  {153, 178, 83},
    {216, 33, 63},   {0, 105, 0},     {235, 165, 18},  {38, 83, 77},    {51, 53, 119},   {51, 53, 119},
    {51, 53, 119},   {51, 53, 119},   {255, 255, 255}, {212, 157, 64},  {91, 132, 205},  {158, 0, 181},
    {0, 145, 190},   {175, 168, 207}, {128, 120, 133}, {195, 0, 122},   {255, 66, 51},   {133, 137, 43},
    {70, 0, 176},    {51, 53, 119},   {51, 53, 119},   {189, 235, 54},
};

// The big mark on a card: the bank's number within its kind ("4", "C3", "Z", "U2").
std::string cardMark(int bank) {
    if (bank <= 10) return std::to_string(bank + 1);
    if (bank <= 16) return "C" + std::to_string(bank - 10);
    if (bank == 17) return "Z";
    return "U" + std::to_string(bank - 17);
}

// A memory card seen from the front: a rounded body in the card's colour with a lighter upper half, a
// row of contacts along the top, a label panel with the card's mark, and its kind under the panel.
void paintWaveCard(CGContextRef c, CGSize s, int bank) {
    const UIColor body = stepCardColour(bank);
    const CGRect outline = CGRectInset(CGRectMake(0, 0, s.width, s.height), 1, 1);
    const UIBezierPath shape = UIBezierPath::bezierPathWithRoundedRect(outline, 4);
    CGContextSetFillColorWithColor(c, body);
    CGContextAddPath(c, shape);
    CGContextFillPath(c);
    CGContextSetFillColorWithColor(c, UIColor::colorWithWhite(1, 0.18));
    CGContextAddPath(
        c, UIBezierPath::bezierPathWithRoundedRect(
               CGRectMake(outline.origin.x, outline.origin.y, outline.size.width, outline.size.height * 0.45),
               4));
    CGContextFillPath(c);
    CGContextSetStrokeColorWithColor(c, UIColor::colorWithWhite(0, 0.45));
    CGContextSetLineWidth(c, 1);
    CGContextAddPath(c, shape);
    CGContextStrokePath(c);

    // Contacts.
    CGContextSetFillColorWithColor(c, UIColor::colorWithRed(0.85, 0.72, 0.35, 1));
    const double contactWidth = 3, gap = 2;
    const int contacts = int((s.width - 10) / (contactWidth + gap));
    const double startX = (s.width - (contacts * (contactWidth + gap) - gap)) / 2;
    for (int i = 0; i < contacts; ++i) {
        CGContextAddPath(c, UIBezierPath::bezierPathWithRect(
                                CGRectMake(startX + i * (contactWidth + gap), 4, contactWidth, 6)));
        CGContextFillPath(c);
    }

    // Label panel and mark.
    const CGRect panel = CGRectMake(5, s.height * 0.28, s.width - 10, s.height * 0.42);
    CGContextSetFillColorWithColor(c, UIColor::colorWithWhite(0.1, 0.82));
    CGContextAddPath(c, UIBezierPath::bezierPathWithRoundedRect(panel, 2));
    CGContextFillPath(c);
    TextStyle mark;
    mark.font = UIFont::fontWithName("Roboto-Bold", std::min(18.0, s.width * 0.4));
    mark.alignment = NSTextAlignmentCenter;
    const double markHeight = mark.font.lineHeight();
    drawText(c, cardMark(bank), mark,
             CGRectMake(panel.origin.x, panel.origin.y + (panel.size.height - markHeight) / 2,
                        panel.size.width, markHeight),
             UIColor::colorWithWhite(0.95, 1));
    TextStyle kind;
    kind.font = UIFont::fontWithName("Roboto-Bold", 7);
    kind.alignment = NSTextAlignmentCenter;
    const char* kindText = bank <= 2    ? "RAM"
                           : bank <= 10 ? "ROM"
                           : bank <= 16 ? "CARD"
                           : bank == 17 ? "ZAR"
                                        : "USER";
    drawText(c, kindText, kind,
             CGRectMake(0, panel.origin.y + panel.size.height + 3, s.width, kind.font.lineHeight()),
             UIColor::colorWithWhite(0, 0.7));
}

}  // namespace

std::string stepCardPictureName(int bank) {
    if (bank >= kFirstWaveCard && bank < kFirstWaveCard + kWaveCardCount)
        return "C-CARD-" + std::to_string(bank - kFirstWaveCard + 1);
    return cardPictureName(bank);
}

UIColor stepCardColour(int card) {
    if (card < 0 || card >= kCardColourCount) return UIColor::clearColor();
    const Rgb255& rgb = kColours[card];
    return UIColor::colorWithRed(rgb.r / 255.0, rgb.g / 255.0, rgb.b / 255.0, 1);
}

void registerWaveCardImages() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ImageRegistry& registry = ImageRegistry::sharedInstance();
    for (int bank = 0; bank < kCardCount; ++bank) {
        const std::string name = stepCardPictureName(bank);
        // A name the sound browsers share that already has a picture keeps it: drawing over it would
        // change the sound browser's cards once this browser had opened.
        if (name != cardPictureName(bank) || !registry.hasImage(name))
            registry.registerImage(name, CGSizeMake(kCardPictureWidth, kCardPictureHeight),
                                   [bank](CGContextRef c, CGSize s) { paintWaveCard(c, s, bank); });
    }
}

}  // namespace vx
