/*
 * Keeps a page's name and purpose strings and, once the view loads, shows them in two centred
 * labels placed just above and below the view's middle.
 */
#include "ui/main/standins/StandInPage.h"

#include "ui/kit/VMXUIFactory.h"

namespace vx {

StandInPage::StandInPage(std::string name, std::string purpose)
    : name_(std::move(name)), purpose_(std::move(purpose)) {}

// Before viewDidLoad only the string is kept; viewDidLoad then shows it.
void StandInPage::setName(const std::string& name) {
    name_ = name;
    if (nameLabel_) nameLabel_->setText(name);
}

void StandInPage::viewDidLoad() {
    view()->setBackgroundColor(VMXUIFactory::paneBackgroundColor());
    view()->setClipsToBounds(true);
    nameLabel_ = std::make_shared<UILabel>();
    nameLabel_->setFont(UIFont::fontWithName("Roboto-Light", 28));
    nameLabel_->setTextColor(VMXUIFactory::activeColor());
    nameLabel_->setTextAlignment(NSTextAlignmentCenter);
    nameLabel_->setText(name_);
    view()->addSubview(nameLabel_);
    purposeLabel_ = std::make_shared<UILabel>();
    purposeLabel_->setFont(UIFont::fontWithName("Roboto-Regular", 12));
    purposeLabel_->setTextColor(VMXUIFactory::titleLabelColor());
    purposeLabel_->setTextAlignment(NSTextAlignmentCenter);
    purposeLabel_->setNumberOfLines(2);
    purposeLabel_->setText(purpose_);
    view()->addSubview(purposeLabel_);
}

// Uses the labels made in viewDidLoad, which must have run first.
void StandInPage::viewWillLayoutSubviews() {
    const CGRect b = view()->bounds();
    const double mid = CGRectGetMidY(b);
    // For bounds 200 high, mid is 100: the name spans y 60 to 96 and the purpose 100 to 134, both
    // inset 8 on each side.
    nameLabel_->setFrame(CGRectMake(b.origin.x + 8, mid - 40, b.size.width - 16, 36));
    purposeLabel_->setFrame(CGRectMake(b.origin.x + 8, mid, b.size.width - 16, 34));
}

}  // namespace vx
