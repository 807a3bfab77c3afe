/*
 * Shows one image, or the highlighted image while highlighted when one is set, placed inside the
 * bounds according to contentMode. The image setters ask for a redraw only when the stored value
 * changed, and setHighlighted only when the flag changed. drawRect picks the image through
 * displayedImage and its rect through imageRectForSize.
 */
#include "platform/uikit/UIImageView.h"

#include <algorithm>

#include "platform/graphics/ImageContext.h"
#include "platform/uikit/StoreChanged.h"

UIImageView::UIImageView() : UIImageView(CGRectZero) {}

UIImageView::UIImageView(const CGRect& frame) : UIView(frame) {
    // By default it takes no touches and is not opaque.
    setUserInteractionEnabled(false);
    setOpaque(false);
}

UIImageView::UIImageView(UIImageRef image) : UIImageView(std::move(image), nullptr) {}

// The frame is the image's size at the origin; a null image gives the zero rect.
UIImageView::UIImageView(UIImageRef image, UIImageRef highlightedImage)
    : UIImageView(image ? CGRectMake(0, 0, image->size().width, image->size().height) : CGRectZero) {
    image_ = std::move(image);
    highlightedImage_ = std::move(highlightedImage);
}

void UIImageView::setImage(UIImageRef image) {
    if (storeChanged(image_, image)) setNeedsDisplay();
}

void UIImageView::setHighlightedImage(UIImageRef image) {
    if (storeChanged(highlightedImage_, image)) setNeedsDisplay();
}

void UIImageView::setHighlighted(bool h) {
    if (h == highlighted_) return;
    highlighted_ = h;
    setNeedsDisplay();
}

UIImageRef UIImageView::displayedImage() const {
    // Highlighted with no highlighted image falls back to the normal image.
    return highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
}

CGRect UIImageView::imageRectForSize(CGSize s) const {
    const CGRect b = bounds();
    // A zero or negative size uses the whole bounds.
    if (s.width <= 0 || s.height <= 0) return b;
    auto at = [&](double x, double y) { return CGRectMake(x, y, s.width, s.height); };
    switch (contentMode()) {
        case UIViewContentModeScaleAspectFit:
        case UIViewContentModeScaleAspectFill: {
            // Fit takes the smaller factor, fill the larger, centered. Bounds 100x50 with a
            // 200x200 image: fit gives 50x50 at x 25; fill gives 100x100 at y -25.
            const double fx = b.size.width / s.width, fy = b.size.height / s.height;
            const double f =
                contentMode() == UIViewContentModeScaleAspectFit ? std::min(fx, fy) : std::max(fx, fy);
            const double w = s.width * f, h = s.height * f;
            return CGRectMake(b.origin.x + (b.size.width - w) / 2, b.origin.y + (b.size.height - h) / 2, w,
                              h);
        }
        case UIViewContentModeCenter:
            return at(CGRectGetMidX(b) - s.width / 2, CGRectGetMidY(b) - s.height / 2);
        case UIViewContentModeTop:
            return at(CGRectGetMidX(b) - s.width / 2, b.origin.y);
        case UIViewContentModeBottom:
            return at(CGRectGetMidX(b) - s.width / 2, CGRectGetMaxY(b) - s.height);
        case UIViewContentModeLeft:
            return at(b.origin.x, CGRectGetMidY(b) - s.height / 2);
        case UIViewContentModeRight:
            return at(CGRectGetMaxX(b) - s.width, CGRectGetMidY(b) - s.height / 2);
        // The remaining modes stretch the image to the bounds.
        default:
            return b;
    }
}

CGSize UIImageView::sizeThatFits(CGSize) const { return image_ ? image_->size() : CGSizeZero; }
CGSize UIImageView::intrinsicContentSize() const { return image_ ? image_->size() : CGSize{-1, -1}; }

void UIImageView::drawRect(const CGRect&) {
    const UIImageRef img = displayedImage();
    if (!img) return;
    CGContextRef c = UIGraphicsGetCurrentContext();
    // Only aspect fill is clipped to the bounds; saving and restoring the state keeps the clip out
    // of later drawing.
    const bool clip = contentMode() == UIViewContentModeScaleAspectFill;
    if (clip) {
        CGContextSaveGState(c);
        CGContextClipToRect(c, bounds());
    }
    img->draw(c, imageRectForSize(img->size()));
    if (clip) CGContextRestoreGState(c);
}
