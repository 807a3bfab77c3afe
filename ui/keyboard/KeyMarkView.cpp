/*
 * Draws a grey filled ellipse across its bounds on a clear background and lets touches pass
 * through to the key beneath; drawRect ignores the black flag.
 */
#include "ui/keyboard/KeyMarkView.h"

#include "platform/graphics/ImageContext.h"
#include "ui/kit/ChangeMarksView.h"

namespace vx {

KeyMarkView::KeyMarkView(const CGRect& frame) : UIView(frame) {
    setUserInteractionEnabled(false);
    setBackgroundColor(UIColor::clearColor());
}

void KeyMarkView::setBlack(bool black) { changeAndRedraw(*this, black_, black); }

void KeyMarkView::drawRect(const CGRect& rect) {
    CGContextRef c = UIGraphicsGetCurrentContext();
    CGContextClearRect(c, rect);
    CGContextSetFillColorWithColor(c, UIColor::colorWithRed(179 / 255.0, 176 / 255.0, 173 / 255.0, 1));
    CGContextFillEllipseInRect(c, bounds());
}

}  // namespace vx
