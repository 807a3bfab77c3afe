/*
 * Draws section titles as equal rows down a strip and reports each new row under a finger through
 * jump_. Drawing and hit testing both go through lineHeight and rectForTitle, so a touch always
 * maps to the row drawn under it. A touch lifecycle sets tracking_, resets last_ and swaps the
 * background colour for its duration.
 */
#include "platform/uikit/TableIndexStrip.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/ImageContext.h"
#include "platform/graphics/TextLayout.h"

namespace {
// kLine caps the row height; kEnds is kept free at the top and at the bottom.
constexpr double kLine = 14;
constexpr double kEnds = 4;
}  // namespace

TableIndexStrip::TableIndexStrip() {
    setOpaque(false);
    setMultipleTouchEnabled(false);
}

void TableIndexStrip::setTitles(std::vector<std::string> titles) {
    titles_ = std::move(titles);
    setNeedsDisplay();
}

double TableIndexStrip::stripWidth() const {
    TextStyle style;
    style.font = UIFont::boldSystemFontOfSize(11);
    double widest = 0;
    for (const std::string& title : titles_) widest = std::max(widest, measureText(title, style).width);
    // Widest title in the bold 11-point font plus 4 points, never narrower than kWidth.
    return std::max(kWidth, std::ceil(widest) + 4);
}

void TableIndexStrip::setTitleColor(const UIColor& c) {
    titleColor_ = c;
    setNeedsDisplay();
}

// No redraw is requested here, as this colour is only applied when the next touch begins.
void TableIndexStrip::setTrackingBackgroundColor(const UIColor& c) { trackingBackground_ = c; }

double TableIndexStrip::lineHeight() const {
    if (titles_.empty()) return kLine;
    // Rows shrink to fit: 20 titles in a 200 pt strip get (200 - 8) / 20 = 9.6 pt each, capped at
    // 14.
    return std::min(kLine,
                    std::max(1.0, bounds().size.height - 2 * kEnds) / static_cast<double>(titles_.size()));
}

CGRect TableIndexStrip::rectForTitle(int index) const {
    const CGRect b = bounds();
    const double h = lineHeight();
    // The block of rows is centred vertically: 20 rows of 9.6 pt in 200 pt start at y 4.
    const double top = b.origin.y + (b.size.height - h * static_cast<double>(titles_.size())) / 2;
    return CGRectMake(b.origin.x, top + h * index, b.size.width, h);
}

int TableIndexStrip::indexAt(CGPoint p) const {
    if (titles_.empty()) return -1;
    const double top = rectForTitle(0).origin.y;
    const int i = static_cast<int>(std::floor((p.y - top) / lineHeight()));
    // Clamping makes a finger above or below the strip pick the first or last title; -1 comes only
    // with no titles.
    return std::clamp(i, 0, static_cast<int>(titles_.size()) - 1);
}

void TableIndexStrip::track(UITouch* touch) {
    if (!touch) return;
    const int i = indexAt(touch->locationInView(this));
    // last_ keeps a finger moving within one row from reporting it again.
    if (i < 0 || i == last_) return;
    last_ = i;
    if (jump_) jump_(titles_[static_cast<size_t>(i)], i);
}

void TableIndexStrip::touchesBegan(const UITouchSet& touches, UIEvent*) {
    tracking_ = true;
    // Resetting last_ makes the first row touched always report, even if it matches the previous
    // gesture's last row.
    last_ = -1;
    if (trackingBackground_) {
        // The resting background is saved so touchesEnded can restore it.
        restingBackground_ = backgroundColor();
        setBackgroundColor(trackingBackground_);
    }
    track(touches.anyObject());
}

void TableIndexStrip::touchesMoved(const UITouchSet& touches, UIEvent*) { track(touches.anyObject()); }

void TableIndexStrip::touchesEnded(const UITouchSet&, UIEvent*) {
    tracking_ = false;
    if (trackingBackground_) setBackgroundColor(restingBackground_);
}

void TableIndexStrip::touchesCancelled(const UITouchSet& touches, UIEvent* event) {
    touchesEnded(touches, event);
}

void TableIndexStrip::drawRect(const CGRect&) {
    CGContextRef c = UIGraphicsGetCurrentContext();
    if (!c || titles_.empty()) return;
    TextStyle style;
    // The font shrinks with the rows so each title stays within its row.
    style.font = UIFont::boldSystemFontOfSize(std::min(11.0, lineHeight() - 1));
    style.alignment = NSTextAlignmentCenter;
    style.lineBreakMode = NSLineBreakByClipping;
    // With no title colour set, the view's tint colour is used.
    const UIColor color = titleColor_ ? titleColor_ : tintColor();
    for (size_t i = 0; i < titles_.size(); ++i) {
        const CGRect r = rectForTitle(static_cast<int>(i));
        const double h = std::ceil(style.font.lineHeight());
        drawText(c, titles_[i], style,
                 CGRectMake(r.origin.x, r.origin.y + (r.size.height - h) / 2, r.size.width, h), color);
    }
}
