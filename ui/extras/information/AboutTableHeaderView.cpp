/*
 * Builds the header's two layers once, in the constructor: the band image underneath and the title
 * label over it. Both fill the header's own coordinate space and resize with it, and
 * setHeaderLabel only changes the title's text.
 */
#include "ui/extras/information/AboutTableHeaderView.h"

#include "platform/graphics/UIFont.h"
#include "ui/extras/information/InformationImages.h"

namespace vx {

AboutTableHeaderView::AboutTableHeaderView(const CGRect& frame) : UIView(frame) {
    // The band image is drawn in code, so its painters are registered before the name is looked
    // up; without the image the back view stays empty.
    registerInformationImages();
    setBackgroundColor(UIColor::whiteColor());
    const CGRect fill = CGRectMake(0, 0, frame.size.width, frame.size.height);
    const unsigned follow = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;

    backView_ = std::make_shared<UIImageView>(fill);
    if (auto band = UIImage::imageNamed("MenuHeaderBackground"))
        backView_->setImage(band->resizableImageWithCapInsets({10, 10, 0, 0}));
    backView_->setAlpha(0.9);
    backView_->setAutoresizingMask(follow);
    addSubview(backView_);

    title_ = std::make_shared<UILabel>(fill);
    title_->setBackgroundColor(UIColor::colorWithWhite(0, 0.15));
    title_->setFont(UIFont::fontWithName("HelveticaNeue-Light", 18));
    title_->setTextAlignment(NSTextAlignmentCenter);
    title_->setAutoresizingMask(follow);
    addSubview(title_);
}

void AboutTableHeaderView::setHeaderLabel(const std::string& text) { title_->setText(text); }

}  // namespace vx
