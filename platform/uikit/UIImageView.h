// UIImageView: shows its image (or its highlighted image while highlighted, when it has one), placed
// by contentMode (default scale to fill). Takes no touches by default.
#pragma once

#include "platform/graphics/UIImage.h"
#include "platform/uikit/UIView.h"

class UIImageView : public UIView {
  public:
    UIImageView();
    explicit UIImageView(const CGRect& frame);
    explicit UIImageView(UIImageRef image);  // initWithImage: frame = the image's size
    UIImageView(UIImageRef image, UIImageRef highlightedImage);

    const UIImageRef& image() const { return image_; }
    void setImage(UIImageRef image);
    const UIImageRef& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(UIImageRef image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool h);
    // The image shown now.
    UIImageRef displayedImage() const;
    // Where contentMode puts an image of that size in the bounds.
    CGRect imageRectForSize(CGSize imageSize) const;
    CGSize sizeThatFits(CGSize size) const override;
    CGSize intrinsicContentSize() const override;
    void drawRect(const CGRect& rect) override;

  private:
    UIImageRef image_, highlightedImage_;
    bool highlighted_ = false;
};
