/*
 * Makes a 36 pt button whose picture is drawn once, offscreen, by drawAddButton through
 * createAddButtonImage. A touch-up on it runs footerButtonPushed, which hands the button to the
 * delegate. layoutSubviews keeps the button at the view's centre.
 */
#include "ui/waveseq/editor/waveseqCollectionFooterView.h"

#include "platform/graphics/ImageContext.h"

namespace vx {

waveseqCollectionFooterView::waveseqCollectionFooterView(const CGRect& frame)
    : UICollectionReusableView(frame) {
    footerButton_ = std::make_shared<UIButton>(CGRectMake(0, 0, kButtonSide, kButtonSide));
    footerButton_->setBackgroundColor(UIColor::clearColor());
    footerButton_->setImage(createAddButtonImage({kButtonSide, kButtonSide}, false, true),
                            UIControlStateNormal);
    footerButton_->setAccessibilityLabel("+");
    // The action captures this, which is why the destructor removes the target before the view
    // goes away.
    footerButton_->addTarget(
        this, [this](UIControl* c) { footerButtonPushed(c); }, UIControlEventTouchUpInside);
    addSubview(footerButton_);
    setBackgroundColor(UIColor::clearColor());
    setOpaque(false);
    // Centres the button at once, before any layout pass has run.
    layoutSubviews();
}

waveseqCollectionFooterView::~waveseqCollectionFooterView() {
    footerButton_->removeTarget(this, UIControlEventAllEvents);
}

void waveseqCollectionFooterView::layoutSubviews() {
    const CGRect b = bounds();
    footerButton_->setCenter({CGRectGetMidX(b), CGRectGetMidY(b)});
}

void waveseqCollectionFooterView::footerButtonPushed(UIControl*) {
    if (delegate_) delegate_->addButtonPushed(footerButton_.get());
}

UIImageRef waveseqCollectionFooterView::createAddButtonImage(CGSize size, bool isOn, bool enabled) {
    // A non-opaque context keeps the area around the circle transparent, and scale 0 renders at
    // the screen's scale.
    UIGraphicsBeginImageContextWithOptions(size, false, 0);
    drawAddButton(UIGraphicsGetCurrentContext(), CGRectMake(0, 0, size.width, size.height), isOn, enabled);
    UIImageRef image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

void waveseqCollectionFooterView::drawAddButton(CGContextRef context, const CGRect& bounds, bool isOn,
                                                bool enabled) {
    // A null context draws nothing.
    if (!context) return;
    // b darkens every channel when on. For example, red 143/255 ≈ 0.56 becomes ≈ 0.34. a fades the
    // whole drawing to 0.2 when disabled.
    const double b = isOn ? 0.6 : 1;
    const double a = enabled ? 1 : 0.2;
    // Save and restore keep the line width, cap and colours from leaking into the caller's
    // context.
    CGContextSaveGState(context);
    CGContextSetLineWidth(context, 1);
    CGContextSetLineCap(context, kCGLineCapRound);
    CGContextSetRGBStrokeColor(context, b * 143 / 255, b * 216 / 255, b * 234 / 255, a);
    // In a 36 pt square the circle spans 10..26 and is 16 pt wide. Its fill is black at 5 % of a,
    // under the stroke.
    const CGRect circle = CGRectInset(bounds, 10, 10);
    CGContextSetRGBFillColor(context, 0, 0, 0, a * 0.05);
    CGContextFillEllipseInRect(context, circle);
    CGContextStrokeEllipseInRect(context, circle);
    // The plus sits 5 pt inside the circle, so its arms run from 15 to 21: 6 pt across, crossing
    // at the centre.
    const CGRect plus = CGRectInset(circle, 5, 5);
    CGContextBeginPath(context);
    CGContextMoveToPoint(context, CGRectGetMinX(plus), CGRectGetMidY(plus));
    CGContextAddLineToPoint(context, CGRectGetMaxX(plus), CGRectGetMidY(plus));
    CGContextMoveToPoint(context, CGRectGetMidX(plus), CGRectGetMinY(plus));
    CGContextAddLineToPoint(context, CGRectGetMidX(plus), CGRectGetMaxY(plus));
    CGContextStrokePath(context);
    CGContextRestoreGState(context);
}

}  // namespace vx
