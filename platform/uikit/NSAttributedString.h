// NSAttributedString, as far as labels and buttons use it: a text with one font, one colour and one
// kerning (points added between characters) over its whole length. Nil font/colour: the label's own.
#pragma once

#include <string>

#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIFont.h"

struct NSAttributedString {
    std::string string;
    double kern = 0;          // NSKernAttributeName
    UIFont font;              // NSFontAttributeName
    UIColor foregroundColor;  // NSForegroundColorAttributeName

    NSAttributedString() = default;
    explicit NSAttributedString(std::string text, double kerning = 0)
        : string(std::move(text)), kern(kerning) {}
    size_t length() const { return string.size(); }
    bool operator==(const NSAttributedString&) const = default;
};

// A text-attributes dictionary (segmented control titles, navigation bar titles) as typed fields:
// NSFontAttributeName, NSForegroundColorAttributeName and NSKernAttributeName; nil: not given.
struct NSTextAttributes {
    UIFont font;
    UIColor foregroundColor;
    double kern = 0;
    bool operator==(const NSTextAttributes&) const = default;
};
