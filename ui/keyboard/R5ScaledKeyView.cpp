/*
 * Draws one key of a scaled pad from named images and shows the highlighted image while the key is
 * down. It adds or removes a small dot subview whose colour follows the key's.
 */
#include "ui/keyboard/R5ScaledKeyView.h"

#include <string>

#include "ui/keyboard/KeyMarkView.h"
#include "ui/keyboard/MiniKeyboardImages.h"

namespace vx {

namespace {

// Cap insets are top, left, bottom, right, so only the middle of each image stretches to the key's
// size.
constexpr UIEdgeInsets kKeyCaps{40, 18, 40, 18};
// A 6-point dot, its top 22 points above the key's bottom.
constexpr double kDotSize = 6, kDotAboveBottom = 22;

UIImageRef keyImage(const char* colour, const char* state) {
    UIImageRef image = UIImage::imageNamed(std::string("rO5_Key_") + colour + "_" + state);
    // A missing image stays null.
    return image ? image->resizableImageWithCapInsets(kKeyCaps) : image;
}

}  // namespace

R5ScaledKeyView::R5ScaledKeyView(const CGRect& frame) : UIImageView(frame) {
    registerMiniKeyboardImages();
    // Takes no touches, so fingers reach the pad beneath.
    setUserInteractionEnabled(false);
    setBackgroundColor(UIColor::clearColor());
    updateImages();
}

R5ScaledKeyView::~R5ScaledKeyView() = default;

void R5ScaledKeyView::updateImages() {
    const char* colour = black_ ? "Black" : "White";
    setImage(keyImage(colour, "Off"));
    setHighlightedImage(keyImage(colour, "On"));
}

void R5ScaledKeyView::setKeyDown(bool down) {
    if (down == keyDown_) return;
    keyDown_ = down;
    // While down, the key shows the highlighted image set in updateImages.
    setHighlighted(down);
}

void R5ScaledKeyView::setBlack(bool black) {
    if (black == black_) return;
    black_ = black;
    if (keyView_) keyView_->setBlack(black);
    updateImages();
}

void R5ScaledKeyView::setIsKey(bool isKey) {
    if (isKey == isKey_) return;
    isKey_ = isKey;
    if (isKey) {
        if (keyView_) return;
        const CGRect b = bounds();
        keyView_ = std::make_shared<KeyMarkView>(CGRectMake(
            CGRectGetMidX(b) - kDotSize / 2, CGRectGetMaxY(b) - kDotAboveBottom, kDotSize, kDotSize));
        // Flexible side and top margins keep the dot centred and at its distance from the bottom
        // when the key is resized.
        keyView_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin |
                                      UIViewAutoresizingFlexibleRightMargin |
                                      UIViewAutoresizingFlexibleTopMargin);
        keyView_->setBlack(black_);
        addSubview(keyView_);
    } else if (keyView_) {
        keyView_->removeFromSuperview();
        keyView_.reset();
    }
}

}  // namespace vx
