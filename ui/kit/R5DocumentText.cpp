/*
 * Keeps the caption and text in fields and pushes them into the labels once the labels exist.
 * setupOutlets, run from viewDidLoad, builds both labels from the stored fields, so values set
 * before loading are shown then.
 */
#include "ui/kit/R5DocumentText.h"

#include "ui/kit/MenuTitleLabel.h"

namespace vx {

void R5DocumentText::setCaption(const std::string& caption) {
    caption_ = caption;
    setMenuTitleText(titleLabel_.get(), caption_);
}

void R5DocumentText::setText(const std::string& text) {
    text_ = text;
    // Before the view loads, only the field changes; setupOutlets later reads it.
    if (textLabel_) textLabel_->setText(text_);
}

void R5DocumentText::viewDidLoad() {
    UIViewController::viewDidLoad();
    setupOutlets();
}

void R5DocumentText::setupOutlets() {
    view()->setBackgroundColor(UIColor::whiteColor());
    titleLabel_ = makeMenuTitleLabel(caption_);
    navigationItem()->setTitleView(titleLabel_);
    textLabel_ = std::make_shared<UILabel>(view()->bounds());
    textLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    textLabel_->setFont(UIFont::fontWithName("HelveticaNeue", 14));
    // Zero lines lets the text wrap onto as many lines as it needs.
    textLabel_->setNumberOfLines(0);
    textLabel_->setText(text_);
    textLabel_->setTextAlignment(NSTextAlignmentCenter);
    textLabel_->setTextColor(UIColor::blackColor());
    view()->addSubview(textLabel_);
}

}  // namespace vx
