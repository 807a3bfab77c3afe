/*
 * Draws one card of a card strip as a resized picture above a centred short name, highlighting the
 * card the browser currently lists. initialize builds the image view and title once on partsHost()
 * and registers the pictures. setCardIndex stores a new card and redraws. updateUI lays the parts
 * out from the bounds, redraws the picture at the image view's size and reads the weak browser
 * protocol for the highlight. Subclasses choose the host, the picture names and the no-card look
 * through the virtual hooks.
 */
#include "ui/shared/select/VMXWaveCardCell.h"

#include "platform/graphics/ImageContext.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/shared/select/CardTables.h"
#include "ui/shared/select/VMXWaveCardTables.h"

namespace vx {

namespace {
// The picture's width per point of height: the 46 : 70 of a card.
constexpr double kHalfWidthPerHeight = 0.3285714387893677;
// Twice kHalfWidthPerHeight: the picture is this times its height t wide, and its left edge sits
// half that width left of the cell's mid-x.
constexpr double kWidthPerHeight = 0.6571428775787354;
constexpr double kTitleHeight = 17;
}  // namespace

VMXWaveCardCell::VMXWaveCardCell(const CGRect& frame) : UICollectionViewCell(frame) {}

void VMXWaveCardCell::initialize() {
    if (isInitialized_) return;
    isInitialized_ = true;
    // Runs through the virtual hook before anything is drawn, so the pictures the subclass names
    // exist when updateUI looks them up.
    registerPictures();
    cardIndex_ = -1;
    highlightedTextColor_ = VMXUIFactory::toggleButtonHighlightedTextColor();
    textColor_ = UIColor::colorWithWhite(0.9, 1);
    const CGRect b = bounds();
    cardImage_ = std::make_shared<UIImageView>(CGRectMake(CGRectGetMidX(b) - 33, 5, 46, 70));
    partsHost()->addSubview(cardImage_);
    titleLabel_ = std::make_shared<UILabel>(
        CGRectMake(b.origin.x + 2, b.origin.y + 62, b.size.width - 4, b.size.height - 62));
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setFont(UIFont::fontWithName("Roboto-Regular", 9.5));  // the family's regular face
    titleLabel_->setTextAlignment(NSTextAlignmentCenter);
    titleLabel_->setIsAccessibilityElement(true);
    titleLabel_->setAccessibilityLanguage("en-US");
    titleLabel_->setTextColor(textColor_);
    partsHost()->addSubview(titleLabel_);
    layer()->setCornerRadius(6);
}

void VMXWaveCardCell::setCardIndex(int card) {
    // Setting the same card again does not redraw; call updateUI directly for that.
    if (card == cardIndex_) return;
    cardIndex_ = card;
    updateUI();
}

void VMXWaveCardCell::showNoCard() { setAlpha(0); }

std::string VMXWaveCardCell::pictureName(int card) const { return stepCardPictureName(card); }

void VMXWaveCardCell::registerPictures() const { registerWaveCardImages(); }

void VMXWaveCardCell::updateUI() {
    if (!isInitialized_) return;
    if (cardIndex_ < 0) {
        showNoCard();
        return;
    }
    const CGRect b = bounds();
    const double x = b.origin.x, y = b.origin.y, w = b.size.width, h = b.size.height;
    // For bounds 0, 0, 80 x 110, the title starts at y 80 - 17 = 63 with height 47. So t = 58, and
    // the picture is about 38.1 x 58 at x about 20.9, 5 pt from the top.
    titleLabel_->setFrame(CGRectMake(x + 2, y + w - kTitleHeight, w - 4, h - (w - kTitleHeight)));
    const double t = titleLabel_->frame().origin.y - 5;
    cardImage_->setFrame(CGRectMake(x + w / 2 - kHalfWidthPerHeight * t, 5, kWidthPerHeight * t, t));
    const CGSize shown = cardImage_->bounds().size;
    cardImage_->setImage(
        resizeImage(UIImage::imageNamed(pictureName(cardIndex_)), shown.width, shown.height));

    const std::string name = cardShortName(cardIndex_);
    titleLabel_->setText(name);
    titleLabel_->setAccessibilityLabel(name);

    R5ProgramBrowserProtocol* browser = protocol_.get();
    // Without a browser, no card counts as listed.
    const bool listed = browser != nullptr && browser->currentCardIndex() == cardIndex_;
    setBackgroundColor(listed ? VMXUIFactory::transparentBackgroundColor() : UIColor::clearColor());
    titleLabel_->setTextColor(listed ? highlightedTextColor_ : textColor_);
}

UIImageRef VMXWaveCardCell::resizeImage(const UIImageRef& image, double width, double height) {
    // A missing picture or an empty size gives a null image, which leaves the image view empty.
    if (!image || width <= 0 || height <= 0) return nullptr;
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(width, height), false, 0);
    image->drawInRect(CGRectMake(0, 0, width, height));
    UIImageRef drawn = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return drawn;
}

}  // namespace vx
