/*
 * Paints one picture for each card bank and registers it with the image registry under that card's
 * picture name. A bank's number picks its family. The family gives the word on the dark band and
 * the motif below it: a scope-style wave, a row of step bars, or blank staves with dots. paintCard
 * draws the layers in order: a gradient body clipped to a rounded card, the band with the family
 * word and short name, the motif, the gold contacts, and finally the unclipped edge.
 * registerCardPictures only stores the painting closures, and the registry runs them whenever it
 * needs an image.
 */
#include "ui/shared/select/CardPictures.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/graphics/ImageRegistry.h"
#include "platform/graphics/TextLayout.h"
#include "platform/graphics/UIBezierPath.h"
#include "ui/shared/select/CardTables.h"

namespace vx {

namespace {

constexpr double kPi = 3.14159265358979323846;

enum class Family { Ram, Rom, WaveCard, Zar, User };

// Banks 0 to 2 are Ram, 3 to 10 Rom, 11 to 16 WaveCard and 17 Zar; every bank above 17 is User,
// and negative numbers also fall into Ram.
Family familyOf(int bank) {
    if (bank <= 2) return Family::Ram;
    if (bank <= 10) return Family::Rom;
    if (bank <= 16) return Family::WaveCard;
    if (bank == 17) return Family::Zar;
    return Family::User;
}

// The family's word on the band above the short name.
const char* familyWord(Family f) {
    switch (f) {
        case Family::Ram:
            return "INTERNAL";
        case Family::Rom:
            return "PRESET";
        case Family::WaveCard:
            return "WAVE CARD";
        case Family::Zar:
            return "SEQUENCE";
        case Family::User:
            return "USER";
    }
    // Reached only by a value outside the five enumerators.
    return "";
}

// One cycle of the wave a card shows, at phase 0..1, in -1..1: a sine for the internal banks, a mix of
// harmonics for the preset banks (more with every bank), and a shape of its own for each wave card.
double motifWave(int bank, double phase) {
    const double x = 2 * kPi * phase;
    switch (familyOf(bank)) {
        case Family::Ram:
            // Bank 0 draws one sine cycle across the card and bank 2 draws three.
            return std::sin(x * (bank + 1));
        case Family::Rom: {
            // Bank 3 gets two partials (sin x plus sin 2x / 2) and bank 10 gets nine. Dividing by
            // the sum of 1/k keeps the peak within 1 before the 1.6 gain, which can push it past
            // 1; strokeWave clamps that.
            const int partials = bank - 1;
            double v = 0, norm = 0;
            for (int k = 1; k <= partials; ++k) {
                v += std::sin(k * x) / k;
                norm += 1.0 / k;
            }
            return 1.6 * v / norm;
        }
        case Family::WaveCard:
            // Bank 11 is the saw and bank 15 the FM shape; bank 16 takes the default formant mix.
            switch (bank - 11) {
                case 0:
                    // Phase 0.25 gives 0.5 and phase 0.75 gives 2 × (0.75 − 1) = −0.5, with the
                    // jump at phase 0.5.
                    return 2 * (phase - std::floor(phase + 0.5));  // saw
                case 1:
                    return phase < 0.5 ? 0.8 : -0.8;  // square
                case 2:
                    // Phase 0 gives 1 and phase 0.5 gives 1 − 4 × 0.5 = −1.
                    return 1 - 4 * std::fabs(phase - std::floor(phase + 0.5));  // triangle
                case 3:
                    return std::sin(x) * std::exp(-3 * phase) * 1.3;  // a struck decay
                case 4:
                    return std::sin(x + 2.5 * std::sin(3 * x)) * 0.9;  // a bright FM shape
                default:
                    return (std::sin(x) + 0.5 * std::sin(5 * x) + 0.3 * std::sin(11 * x)) * 0.6;  // formants
            }
        default:
            return 0;
    }
}

void strokeWave(CGContextRef c, int bank, const CGRect& r, const UIColor& colour, double width) {
    // 96 segments make 97 points from phase 0 to 1 inclusive. Each value is clamped to −1..1, so
    // an over-scaled wave such as Rom or the struck decay flattens at the rect's top or bottom. Y
    // grows downward, so a positive value is drawn above the middle.
    const int steps = 96;
    CGContextBeginPath(c);
    for (int i = 0; i <= steps; ++i) {
        const double phase = double(i) / steps;
        const double v = std::fmax(-1.0, std::fmin(1.0, motifWave(bank, phase)));
        const CGPoint p{r.origin.x + phase * r.size.width, CGRectGetMidY(r) - v * r.size.height / 2};
        if (i == 0)
            CGContextMoveToPoint(c, p.x, p.y);
        else
            CGContextAddLineToPoint(c, p.x, p.y);
    }
    CGContextSetStrokeColorWithColor(c, colour);
    CGContextSetLineWidth(c, width);
    CGContextSetLineJoin(c, kCGLineJoinRound);
    CGContextStrokePath(c);
}

// The motif of the card's family inside r.
void drawMotif(CGContextRef c, int bank, const CGRect& r, const UIColor& ink) {
    switch (familyOf(bank)) {
        case Family::Ram:
        case Family::Rom:
        case Family::WaveCard:
            // A faint grid behind the wave, as on a scope.
            CGContextSetStrokeColorWithColor(c, ink.colorWithAlphaComponent(0.18));
            CGContextSetLineWidth(c, 1);
            // Three vertical lines at the quarters, then a horizontal line through the middle.
            for (int k = 1; k < 4; ++k) {
                const double x = r.origin.x + r.size.width * k / 4;
                CGContextBeginPath(c);
                CGContextMoveToPoint(c, x, r.origin.y);
                CGContextAddLineToPoint(c, x, CGRectGetMaxY(r));
                CGContextStrokePath(c);
            }
            CGContextBeginPath(c);
            CGContextMoveToPoint(c, r.origin.x, CGRectGetMidY(r));
            CGContextAddLineToPoint(c, CGRectGetMaxX(r), CGRectGetMidY(r));
            CGContextStrokePath(c);
            // The wave is inset 2 points left and right and 4 points top and bottom, so the
            // 2.5-point stroke stays off the frame.
            strokeWave(c, bank, CGRectInset(r, 2, 4), ink, 2.5);
            break;
        case Family::Zar: {
            // Steps of a wave sequence: bars of changing height.
            const int bars = 8;
            const double w = r.size.width / bars;
            for (int k = 0; k < bars; ++k) {
                // Heights range from 0.3 to 0.9 of the rect, in a fixed pattern set by the 1.7
                // step.
                const double h = r.size.height * (0.3 + 0.6 * (0.5 + 0.5 * std::sin(k * 1.7 + 0.4)));
                // Alpha rises from 0.35 for the first bar to 0.91 for the eighth.
                CGContextSetFillColorWithColor(c, ink.colorWithAlphaComponent(0.35 + 0.08 * k));
                CGContextFillRect(c, CGRectMake(r.origin.x + k * w + 1.5, CGRectGetMaxY(r) - h, w - 3, h));
            }
            break;
        }
        case Family::User: {
            // Blank staves waiting for the user's sounds, with the bank's number of dots.
            CGContextSetStrokeColorWithColor(c, ink.colorWithAlphaComponent(0.45));
            CGContextSetLineWidth(c, 1.5);
            for (int k = 0; k < 4; ++k) {
                const double y = r.origin.y + r.size.height * (k + 0.5) / 4;
                CGContextBeginPath(c);
                CGContextMoveToPoint(c, r.origin.x + 4, y);
                CGContextAddLineToPoint(c, CGRectGetMaxX(r) - 4, y);
                CGContextStrokePath(c);
            }
            CGContextSetFillColorWithColor(c, ink);
            // The dot count is bank − 17: bank 18 gets one dot and bank 19 two, spaced 16 points
            // apart.
            for (int k = 0; k <= bank - 18; ++k)
                CGContextFillEllipseInRect(
                    c, CGRectMake(r.origin.x + 10 + k * 16, CGRectGetMidY(r) - 5, 10, 10));
            break;
        }
    }
}

void paintCard(CGContextRef c, CGSize size, int bank) {
    // Inset by half a point so the 1-point edge stroke lies fully inside the image.
    const CGRect card = CGRectMake(0.5, 0.5, size.width - 1, size.height - 1);
    const UIColor base = cardColor(bank);
    const UIColor dark = UIColor::colorWithWhite(0.08, 1);
    // Banks 17 and above get ink lightened 75% toward white; all other banks use the near-black.
    const bool darkCard = bank >= 17;  // the ZAR and user cards are dark already
    const UIColor ink = darkCard ? base.interpolate(UIColor::whiteColor(), 0.75) : dark;

    // Body: the card's colour, darker towards the bottom.
    CGContextSaveGState(c);
    // The clip keeps the gradient, band, motif and contacts inside the rounded corners; the
    // restore before the edge lifts it, so the edge is stroked in full.
    CGContextAddPath(c, UIBezierPath::bezierPathWithRoundedRect(card, 7));
    CGContextClip(c);
    CGContextDrawLinearGradient(c, CGGradientCreateWithColors({base, base.interpolate(dark, 0.35)}, {0, 1}),
                                {0, 0}, {0, size.height}, 0);

    // Band with the family and the short name.
    const CGRect band = CGRectMake(0, 10, size.width, 34);
    CGContextSetFillColorWithColor(c, dark.colorWithAlphaComponent(0.82));
    CGContextFillRect(c, band);
    TextStyle small{UIFont::fontWithName("Roboto-Regular", 8), 0.6, NSTextAlignmentCenter};
    drawText(c, familyWord(familyOf(bank)), small, CGRectMake(0, band.origin.y + 3, size.width, 10),
             base.interpolate(UIColor::whiteColor(), 0.4));
    TextStyle name{UIFont::fontWithName("Roboto-Bold", 15), 0.5, NSTextAlignmentCenter};
    drawText(c, cardShortName(bank), name, CGRectMake(0, band.origin.y + 13, size.width, 20),
             UIColor::whiteColor());

    drawMotif(c, bank, CGRectMake(8, 54, size.width - 16, 44), ink);

    // Contacts along the bottom edge.
    const int pins = 9;
    // Ten points of margin on each side, split into nine slots. A width of 190 gives 20-point
    // slots with 18-point pins and a 1-point gap on each side.
    const double pinWidth = (size.width - 20) / pins;
    for (int k = 0; k < pins; ++k) {
        CGContextSetFillColorWithColor(c, UIColor::colorWithRed(0.83, 0.69, 0.33, 1));
        CGContextFillRect(c, CGRectMake(10 + k * pinWidth + 1, size.height - 24, pinWidth - 2, 16));
    }
    CGContextRestoreGState(c);

    // Edge.
    CGContextAddPath(c, UIBezierPath::bezierPathWithRoundedRect(card, 7));
    CGContextSetStrokeColorWithColor(c, UIColor::colorWithWhite(0, 0.5));
    CGContextSetLineWidth(c, 1);
    CGContextStrokePath(c);
}

}  // namespace

void registerCardPictures() {
    // A static local is initialized once, so repeated calls register each bank only once. Each
    // closure captures its bank by value.
    static const bool registered = [] {
        for (int bank = 0; bank < kCardCount; ++bank)
            ImageRegistry::sharedInstance().registerImage(
                cardPictureName(bank), kCardPictureSize,
                [bank](CGContextRef c, CGSize size) { paintCard(c, size, bank); });
        return true;
    }();
    (void)registered;
}

}  // namespace vx
