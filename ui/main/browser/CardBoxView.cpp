#include "ui/main/browser/CardBoxView.h"

#include <algorithm>

#include "platform/graphics/ImageContext.h"
#include "ui/kit/ChangeMarksView.h"
#include "ui/main/browser/CardBoxProjection.h"

namespace vx {

namespace {

// The picture goes on in vertical strips, each mapped by an affine transform: the box turns only about
// its vertical axis, so a strip's sides stay vertical and the strips follow the perspective closely.
constexpr int kPictureStrips = 32;

void addQuad(CGContextRef c, const std::array<CGPoint, 4>& q) {
    CGContextBeginPath(c);
    CGContextMoveToPoint(c, q[0].x, q[0].y);
    for (size_t k = 1; k < 4; ++k) CGContextAddLineToPoint(c, q[k].x, q[k].y);
    CGContextClosePath(c);
}

CardBoxPoint mix(const CardBoxPoint& a, const CardBoxPoint& b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

void drawPictureFace(CGContextRef c, const CardBoxFace& face, const UIImage& picture, CGSize view) {
    const CGSize image = picture.size();
    const auto& q = face.corners3D;  // top-left, top-right, bottom-right, bottom-left
    for (int k = 0; k < kPictureStrips; ++k) {
        const double u0 = double(k) / kPictureStrips, u1 = double(k + 1) / kPictureStrips;
        const CGPoint a = projectCardBoxPoint(mix(q[0], q[1], u0), view);  // top, left side of the strip
        const CGPoint b = projectCardBoxPoint(mix(q[0], q[1], u1), view);  // top, right side
        const CGPoint d = projectCardBoxPoint(mix(q[3], q[2], u0), view);  // bottom, left side
        const CGPoint e = projectCardBoxPoint(mix(q[3], q[2], u1), view);  // bottom, right side
        CGContextSaveGState(c);
        // A hair wider than the strip, so neighbouring strips leave no seam.
        const double grow = b.x >= a.x ? 0.35 : -0.35;
        addQuad(c, {CGPoint{a.x - grow, a.y}, CGPoint{b.x + grow, b.y}, CGPoint{e.x + grow, e.y},
                    CGPoint{d.x - grow, d.y}});
        CGContextClip(c);
        // Image point (x, y) -> a + (b - a) (x / w - u0) / (u1 - u0) + (d - a) y / h.
        const double su = 1.0 / ((u1 - u0) * image.width), sv = 1.0 / image.height;
        CGAffineTransform t;
        t.a = (b.x - a.x) * su;
        t.b = (b.y - a.y) * su;
        t.c = (d.x - a.x) * sv;
        t.d = (d.y - a.y) * sv;
        t.tx = a.x - t.a * u0 * image.width;
        t.ty = a.y - t.b * u0 * image.width;
        CGContextConcatCTM(c, t);
        picture.draw(c, CGRectMake(0, 0, image.width, image.height));
        CGContextRestoreGState(c);
    }
    // The ambient light is a little below white.
    addQuad(c, face.corners);
    CGContextSetFillColorWithColor(c, UIColor::colorWithWhite(0, 1 - CardBoxView::kAmbientLight));
    CGContextFillPath(c);
}

}  // namespace

CardBoxView::CardBoxView(const CGRect& frame) : UIView(frame) {
    setBackgroundColor(UIColor::clearColor());
    setOpaque(false);
}

void CardBoxView::setBoxSize(const BrowserCardSize& size) { changeAndRedraw(*this, boxSize_, size); }

void CardBoxView::setPicture(UIImageRef picture) { changeAndRedraw(*this, picture_, std::move(picture)); }

void CardBoxView::setAngle(double radians) { changeAndRedraw(*this, angle_, radians); }

void CardBoxView::drawRect(const CGRect&) {
    CGContextRef c = UIGraphicsGetCurrentContext();
    if (!c) return;
    const CGSize view = bounds().size;
    const UIColor white = UIColor::colorWithWhite(kAmbientLight, 1);
    const UIColor black = UIColor::colorWithWhite(0, 1);
    for (const CardBoxFace& face : projectCardBox(boxSize_, angle_, view)) {
        const bool pictured = face.side == CardBoxSide::Front || face.side == CardBoxSide::Back;
        if (picture_ && pictured) {
            drawPictureFace(c, face, *picture_, view);
        } else {
            addQuad(c, face.corners);
            CGContextSetFillColorWithColor(c, picture_ ? black : white);
            CGContextFillPath(c);
        }
        // A faint edge, so the black sides read against the dark panel.
        addQuad(c, face.corners);
        CGContextSetStrokeColorWithColor(c, UIColor::colorWithWhite(1, 0.12));
        CGContextSetLineWidth(c, 0.5);
        CGContextStrokePath(c);
    }
}

void CardBoxView::touchesBegan(const UITouchSet& touches, UIEvent*) {
    if (UITouch* t = touches.anyObject()) {
        dragging_ = true;
        lastX_ = t->locationInView(this).x;
    }
}

void CardBoxView::touchesMoved(const UITouchSet& touches, UIEvent*) {
    UITouch* t = touches.anyObject();
    if (!dragging_ || !t) return;
    const double x = t->locationInView(this).x;
    const double width = std::max(1.0, bounds().size.width);
    if (dragHandler_) dragHandler_((x - lastX_) / width * kDragTurnPerWidth);
    lastX_ = x;
}

void CardBoxView::touchesEnded(const UITouchSet&, UIEvent*) { dragging_ = false; }

void CardBoxView::touchesCancelled(const UITouchSet&, UIEvent*) { dragging_ = false; }

}  // namespace vx
