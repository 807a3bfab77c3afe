/*
 * Paints the shadow colour over the whole view, then uses the clear blend mode to punch out the
 * content frame, optionally with rounded corners. The setters go through changeAndRedraw, so only
 * a real change of radius, colour or frame asks for a new drawing.
 */
#include "ui/kit/ComplementShadowView.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/ImageContext.h"
#include "ui/kit/ChangeMarksView.h"

namespace vx {

ComplementShadowView::ComplementShadowView(const CGRect& frame) : UIControl(frame) {
    setBackgroundColor(UIColor::clearColor());
    setOpaque(false);
}

void ComplementShadowView::setCornerRadius(double r) { changeAndRedraw(*this, cornerRadius_, r); }

void ComplementShadowView::setShadowColor(const UIColor& c) { changeAndRedraw(*this, shadowColor_, c); }

void ComplementShadowView::setContentFrame(const CGRect& r) { changeAndRedraw(*this, contentFrame_, r); }

double ComplementShadowView::drawnCornerRadius() const {
    // fabs lets a frame with a negative width or height be measured like its standardized form,
    // which drawRect uses.
    const double half =
        std::min(std::fabs(contentFrame_.size.width), std::fabs(contentFrame_.size.height)) / 2;
    const double r = std::min(cornerRadius_, half);
    // For example, a 100 x 40 frame with radius 30 draws 20, while radius 0.2 draws 0, a plain
    // rectangle.
    return r >= kArcInset ? r : 0;
}

void ComplementShadowView::drawRect(const CGRect& rect) {
    CGContextRef c = UIGraphicsGetCurrentContext();
    if (!c) return;
    CGContextSaveGState(c);
    CGContextClearRect(c, rect);
    CGContextSetFillColorWithColor(c, shadowColor_);
    CGContextFillRect(c, bounds());
    // From here on, filling erases what lies beneath, leaving the content frame transparent.
    CGContextSetBlendMode(c, kCGBlendModeClear);
    const CGRect f = CGRectStandardize(contentFrame_);
    const double x = f.origin.x, y = f.origin.y, w = f.size.width, h = f.size.height;
    const double r = drawnCornerRadius();
    if (r == 0) {
        CGContextAddRect(c, f);
    } else {
        // Each arc's radius is 0.25 pt less than r about the same centre. The straight lines
        // bridge the gap between each arc's ends and the frame's edges.
        const double a = r - kArcInset;
        const double up = static_cast<float>(3 * M_PI / 2), left = static_cast<float>(M_PI),
                     down = static_cast<float>(M_PI / 2);
        CGContextMoveToPoint(c, x + r, y);
        CGContextAddArc(c, x + r, y + r, a, up, left, 1);
        CGContextAddLineToPoint(c, x, y + r);
        CGContextAddLineToPoint(c, x, y + h - r);
        CGContextAddArc(c, x + r, y + h - r, a, left, down, 1);
        CGContextAddLineToPoint(c, x + r, y + h);
        CGContextAddLineToPoint(c, x + w - r, y + h);
        CGContextAddArc(c, x + w - r, y + h - r, a, down, 0, 1);
        CGContextAddLineToPoint(c, x + w, y + h - r);
        CGContextAddLineToPoint(c, x + w, y + r);
        CGContextAddArc(c, x + w - r, y + r, a, 0, up, 1);
        CGContextAddLineToPoint(c, x + w - r, y);
    }
    CGContextFillPath(c);
    CGContextRestoreGState(c);
}

}  // namespace vx
