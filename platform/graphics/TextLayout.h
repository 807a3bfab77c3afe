// Text measurement and drawing on pango: one TextStyle (font, kerning, alignment, line count, wrap or clip)
// gives the size a text needs, its line count, the font size that makes it fit a width (shrink-to-fit), and
// draws it into a drawing context. Kerning adds `kern` points between characters (not after the last one),
// so a kerned line is about kern x (n - 1) wider.
#pragma once

#include <string>

#include "platform/graphics/Geometry.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIFont.h"

class CGContext;

enum NSTextAlignment {
    NSTextAlignmentLeft = 0,
    NSTextAlignmentCenter = 1,
    NSTextAlignmentRight = 2,
    NSTextAlignmentJustified = 3,
    NSTextAlignmentNatural = 4
};

enum NSLineBreakMode {
    NSLineBreakByWordWrapping = 0,
    NSLineBreakByCharWrapping = 1,
    NSLineBreakByClipping = 2,
    NSLineBreakByTruncatingHead = 3,
    NSLineBreakByTruncatingTail = 4,
    NSLineBreakByTruncatingMiddle = 5
};

struct TextStyle {
    UIFont font;
    double kern = 0;
    NSTextAlignment alignment = NSTextAlignmentLeft;
    NSLineBreakMode lineBreakMode = NSLineBreakByTruncatingTail;
    int numberOfLines = 1;  // 0: as many as needed
};

// The size the text takes when laid out no wider than maxWidth (0 or less: no limit). Whole lines only.
CGSize measureText(const std::string& text, const TextStyle& style, CGFloat maxWidth = 0);
// Lines the text takes at that width (after the numberOfLines limit).
int lineCount(const std::string& text, const TextStyle& style, CGFloat maxWidth);
// The largest point size, down to minimumScaleFactor x the font's size, at which one line fits `width`.
double fittingFontSize(const std::string& text, const TextStyle& style, CGFloat width,
                       double minimumScaleFactor);
// Draws the text laid out in `rect` (top-aligned; the style's alignment inside the rect's width), clipped
// to the rect when the style clips.
void drawText(CGContext* context, const std::string& text, const TextStyle& style, const CGRect& rect,
              const UIColor& color);
