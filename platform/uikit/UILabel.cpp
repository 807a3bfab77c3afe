/*
 * Implements the label. Each setter stores its value and, only when that value changed, marks the
 * cached layout stale and asks for a redraw. Drawing asks textRectForBounds for a vertically
 * centred rect. That call lays the text out at the bounds width through textStyle and its
 * one-entry cache. drawTextInRect then draws an optional shadow copy followed by the text.
 * sizeThatFits measures with the unshrunk font, so shrink-to-fit never changes the size the label
 * reports.
 */
#include "platform/uikit/UILabel.h"

#include <cmath>

#include "platform/graphics/ImageContext.h"

UILabel::UILabel() : UILabel(CGRectZero) {}

UILabel::UILabel(const CGRect& frame) : UIView(frame), font_(UIFont::systemFontOfSize(17)) {
    setUserInteractionEnabled(false);
    setOpaque(false);
}

void UILabel::setText(const std::string& text) {
    // The early return needs both the same string and no kerning, so text that came from
    // attributedText with kerning still goes through and has its kerning cleared.
    if (text == text_ && kern_ == 0) return;
    text_ = text;
    kern_ = 0;  // plain text carries no attributes
    textChanged();
}

NSAttributedString UILabel::attributedText() const {
    NSAttributedString s(text_, kern_);
    s.font = font_;
    s.foregroundColor = textColor_;
    return s;
}

void UILabel::setAttributedText(const NSAttributedString& text) {
    // An attributed string without a font or colour keeps the label's current one instead of
    // clearing it.
    const UIFont font = text.font ? text.font : font_;
    const UIColor color = text.foregroundColor ? text.foregroundColor : textColor_;
    if (text.string == text_ && text.kern == kern_ && font == font_ && color == textColor_) return;
    text_ = text.string;
    kern_ = text.kern;
    font_ = font;
    textColor_ = color;
    textChanged();
}

// A null font falls back to the 17-point system font and a null text colour to black, so drawing
// always has both.
void UILabel::setFont(const UIFont& font) { change(font_, font ? font : UIFont::systemFontOfSize(17)); }
void UILabel::setTextColor(const UIColor& c) { change(textColor_, c ? c : UIColor::blackColor()); }
void UILabel::setHighlightedTextColor(const UIColor& c) { change(highlightedTextColor_, c); }
void UILabel::setHighlighted(bool h) { change(highlighted_, h); }
void UILabel::setEnabled(bool e) { change(enabled_, e); }
void UILabel::setTextAlignment(NSTextAlignment a) { change(alignment_, a); }
// A negative count is stored as 0, the "as many lines as fit" value.
void UILabel::setNumberOfLines(int n) { change(numberOfLines_, n < 0 ? 0 : n); }
void UILabel::setLineBreakMode(NSLineBreakMode m) { change(lineBreakMode_, m); }
void UILabel::setAdjustsFontSizeToFitWidth(bool a) { change(adjustsFontSizeToFitWidth_, a); }
void UILabel::setMinimumScaleFactor(double f) { change(minimumScaleFactor_, f); }
void UILabel::setShadowColor(const UIColor& c) { change(shadowColor_, c); }
void UILabel::setShadowOffset(CGSize o) { change(shadowOffset_, o); }

void UILabel::textChanged() {
    // -1 is the Cached struct's stale marker, so the next textStyle call lays the text out again.
    cache_.width = -1;
    setNeedsDisplay();
}

TextStyle UILabel::textStyle(double width) const {
    // Every setter that changes the text's look resets the cached width through textChanged, so a
    // hit means the same text, style and width as last time.
    if (cache_.width == width) return cache_.style;
    TextStyle s;
    s.font = font_;
    s.kern = kern_;
    // Natural alignment is drawn as left.
    s.alignment = alignment_ == NSTextAlignmentNatural ? NSTextAlignmentLeft : alignment_;
    s.lineBreakMode = lineBreakMode_;
    s.numberOfLines = numberOfLines_;
    // Shrinking applies only to one-line labels laid out at a positive width.
    if (adjustsFontSizeToFitWidth_ && numberOfLines_ == 1 && width > 0)
        s.font = font_.fontWithSize(fittingFontSize(text_, s, width, minimumScaleFactor_));
    // Laid out once per text, style and width: a frame redraws many labels that have not changed.
    cache_.style = s;
    cache_.size = measureText(text_, s, width);
    cache_.width = width;
    return s;
}

CGSize UILabel::sizeThatFits(CGSize size) const {
    TextStyle s = textStyle();
    // Puts back the unshrunk font, so the fitting size is the text's natural size even while the
    // drawn style is shrunk.
    s.font = font_;
    // A one-line label is measured at width 0 rather than the width offered, so its answer does
    // not depend on that width.
    const CGSize m = measureText(text_, s, numberOfLines_ == 1 ? 0 : size.width);
    // Rounded up so a frame of this size does not clip a fraction: a measured 52.3 × 20.4 becomes
    // 53 × 21.
    return {std::ceil(m.width), std::ceil(m.height)};
}

CGSize UILabel::intrinsicContentSize() const { return sizeThatFits({0, 0}); }

CGRect UILabel::textRectForBounds(const CGRect& b) const {
    // Called for its side effect: it fills cache_.size for this width, which the next line reads.
    textStyle(b.size.width);  // laid out at this width
    const CGSize m = cache_.size;
    // Text taller than the bounds takes the full height from the top. Shorter text is centred:
    // bounds 44 high and text 20 high give an offset of 12.
    const double h = std::min(m.height, b.size.height);
    return CGRectMake(b.origin.x, b.origin.y + (b.size.height - h) / 2, b.size.width, h);
}

void UILabel::drawTextInRect(const CGRect& rect) {
    CGContextRef c = UIGraphicsGetCurrentContext();
    // Nothing is drawn without a current context or with empty text.
    if (!c || text_.empty()) return;
    const TextStyle s = textStyle(rect.size.width);
    UIColor color = highlighted_ && highlightedTextColor_ ? highlightedTextColor_ : textColor_;
    // Disabled text keeps its hue at 44% of its alpha, so opaque black becomes alpha 0.44.
    if (!enabled_) color = color.colorWithAlphaComponent(color.alpha() * 0.44);
    // The shadow is drawn first so the text lies over it. A null or fully transparent shadow
    // colour is skipped.
    if (shadowColor_ && shadowColor_.alpha() > 0)
        drawText(c, text_, s, CGRectOffset(rect, shadowOffset_.width, shadowOffset_.height), shadowColor_);
    drawText(c, text_, s, rect, color);
}

// The dirty rect is ignored and the whole text is redrawn.
void UILabel::drawRect(const CGRect&) { drawTextInRect(textRectForBounds(bounds())); }
