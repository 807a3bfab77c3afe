// UILabel: a text in a view, drawn vertically centred in its bounds with a font, colour (highlighted
// colour while highlighted), alignment, line count (0 = as many as fit), wrap/truncate/clip mode,
// kerning (from attributedText, kept when font, colour or alignment change later; a plain setText drops
// it), and shrink-to-fit (adjustsFontSizeToFitWidth down to minimumScaleFactor). Takes no touches.
#pragma once

#include <string>

#include "platform/graphics/TextLayout.h"
#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/StoreChanged.h"
#include "platform/uikit/UIView.h"

// Where shrunk text sits: kept as data, since the label always centres its text vertically (which is what
// AlignCenters asks for).
enum UIBaselineAdjustment {
    UIBaselineAdjustmentAlignBaselines = 0,
    UIBaselineAdjustmentAlignCenters = 1,
    UIBaselineAdjustmentNone = 2,
};

class UILabel : public UIView {
  public:
    UILabel();
    explicit UILabel(const CGRect& frame);

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    NSAttributedString attributedText() const;
    void setAttributedText(const NSAttributedString& text);
    const UIFont& font() const { return font_; }
    void setFont(const UIFont& font);
    const UIColor& textColor() const { return textColor_; }
    void setTextColor(const UIColor& c);
    const UIColor& highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(const UIColor& c);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool h);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e);
    NSTextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(NSTextAlignment a);
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int n);
    NSLineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(NSLineBreakMode m);
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSizeToFitWidth_; }
    void setAdjustsFontSizeToFitWidth(bool a);
    double minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(double f);
    UIBaselineAdjustment baselineAdjustment() const { return baselineAdjustment_; }
    void setBaselineAdjustment(UIBaselineAdjustment a) { baselineAdjustment_ = a; }
    double kern() const { return kern_; }
    const UIColor& shadowColor() const { return shadowColor_; }
    void setShadowColor(const UIColor& c);
    CGSize shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(CGSize o);

    // The style as drawn now (font shrunk to fit the bounds when asked).
    TextStyle textStyle() const { return textStyle(bounds().size.width); }
    // The style of the text drawn `width` wide: a subclass that draws in less than its bounds (insets)
    // shrinks the font to what it draws in.
    TextStyle textStyle(double width) const;
    CGSize sizeThatFits(CGSize size) const override;
    CGSize intrinsicContentSize() const override;
    // Where the text is drawn inside the bounds (vertically centred).
    CGRect textRectForBounds(const CGRect& bounds) const;
    virtual void drawTextInRect(const CGRect& rect);
    void drawRect(const CGRect& rect) override;
    bool drawsInOwnBacking() const override { return false; }

  private:
    // Stores a new value of what the text shows and draws it again (the value it has changes nothing).
    template <class T>
    void change(T& field, const T& value) {
        if (storeChanged(field, value)) textChanged();
    }
    void textChanged();
    struct Cached {
        double width = -1;  // the width the style and size were made for; -1: stale
        TextStyle style;
        CGSize size;
    };
    mutable Cached cache_;
    std::string text_;
    UIFont font_;
    UIColor textColor_ = UIColor::blackColor();
    UIColor highlightedTextColor_;
    bool highlighted_ = false;
    bool enabled_ = true;
    NSTextAlignment alignment_ = NSTextAlignmentNatural;
    int numberOfLines_ = 1;
    NSLineBreakMode lineBreakMode_ = NSLineBreakByTruncatingTail;
    bool adjustsFontSizeToFitWidth_ = false;
    double minimumScaleFactor_ = 0;
    UIBaselineAdjustment baselineAdjustment_ = UIBaselineAdjustmentAlignBaselines;
    double kern_ = 0;
    UIColor shadowColor_;
    CGSize shadowOffset_{0, -1};
};
