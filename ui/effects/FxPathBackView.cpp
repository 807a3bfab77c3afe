/*
 * Draws the lines and arrows of one effect type's signal-path diagram, then clears a margin around
 * that type's boxes so the labels sit in gaps. Each setter goes through change(), which raises
 * renderRequest_. updateUI turns that flag into setNeedsDisplay, and drawRect lowers it again, so
 * calling updateUI again with no change in between does not redraw. drawRect fills the type's
 * modulation, lower and upper routes from FxPathRoutes, each in its own colour, then clears the
 * box margins from FxPathBoxes. The static arrow helpers hold no state and only forward to
 * fillFxPathStroke.
 */
#include "ui/effects/FxPathBackView.h"

#include "platform/graphics/ImageContext.h"
#include "ui/effects/FxPathBoxes.h"
#include "ui/effects/FxPathColors.h"
#include "ui/effects/FxPathRoutes.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {

// Only the mark and the tip are set; width and height stay 0, and fillFxPathStroke does not read
// them for arrows.
void drawArrow(CGContextRef c, FxPathMark mark, CGPoint at) { fillFxPathStroke(c, {mark, at.x, at.y}); }

// Sets the fill colour once and fills every stroke of the route in it; an empty route, as for an
// unknown type, draws nothing.
void drawRoute(CGContextRef c, int fxType, FxPathChannel channel, const UIColor& color) {
    CGContextSetFillColorWithColor(c, color);
    for (const FxPathStroke& s : fxPathRoute(fxType, channel)) fillFxPathStroke(c, s);
}

}  // namespace

FxPathBackView::FxPathBackView(const CGRect& frame)
    : UIView(frame),
      leftLineColor_(UIColor::colorWithWhite(229.0 / 255.0, 1)),
      rightLineColor_(VMXUIFactory::activeColor()),
      modLineColor_(fxPathHighlightColor()) {}

void FxPathBackView::setFxType(int fxType) { change(fxType_, fxType); }
void FxPathBackView::setLeftLineColor(const UIColor& c) { change(leftLineColor_, c); }
void FxPathBackView::setRightLineColor(const UIColor& c) { change(rightLineColor_, c); }
void FxPathBackView::setModLineColor(const UIColor& c) { change(modLineColor_, c); }

void FxPathBackView::updateUI() {
    if (renderRequest_) setNeedsDisplay();
}

void FxPathBackView::drawRect(const CGRect& rect) {
    // Lowered before the early return, so a type-0 view also stops redrawing on updateUI until
    // something changes.
    renderRequest_ = false;
    if (fxType_ == 0) return;
    CGContextRef c = UIGraphicsGetCurrentContext();
    if (!c) return;
    CGContextClearRect(c, rect);
    CGContextSaveGState(c);
    CGContextSetLineWidth(c, 1);
    // With this order the upper route is painted last, so it covers the modulation and lower lines
    // wherever they overlap.
    drawRoute(c, fxType_, FxPathChannel::Modulation, modLineColor_);
    drawRoute(c, fxType_, FxPathChannel::Lower, rightLineColor_);
    drawRoute(c, fxType_, FxPathChannel::Upper, leftLineColor_);

    // Knock-out: the lines stop 2 points short of every box.
    CGContextSetBlendMode(c, kCGBlendModeClear);
    CGContextSetFillColorWithColor(c, VMXUIFactory::subgroupBackgroundColor());
    CGContextBeginPath(c);
    // Each visible box grows by 2 on every side, and all the rectangles go into one path that is
    // filled once. For example, the upper dry/wet box at 186,26 (50 x 24) becomes 184,24 (54 x
    // 28).
    for (const FxPathBox& box : fxPathBoxesOf(fxType_))
        if (box.visible) CGContextAddRect(c, CGRectInset(box.frame, -2, -2));
    CGContextFillPath(c);
    CGContextSetBlendMode(c, kCGBlendModeNormal);
    // Restores the line width and blend mode that were set while drawing.
    CGContextRestoreGState(c);
}

void FxPathBackView::drawLeftArrow(CGContextRef context, CGPoint at) {
    drawArrow(context, FxPathMark::LeftArrow, at);
}
void FxPathBackView::drawRightArrow(CGContextRef context, CGPoint at) {
    drawArrow(context, FxPathMark::RightArrow, at);
}
void FxPathBackView::drawUpArrow(CGContextRef context, CGPoint at) {
    drawArrow(context, FxPathMark::UpArrow, at);
}
void FxPathBackView::drawDownArrow(CGContextRef context, CGPoint at) {
    drawArrow(context, FxPathMark::DownArrow, at);
}

}  // namespace vx
