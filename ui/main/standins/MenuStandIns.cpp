#include "ui/main/standins/MenuStandIns.h"

#include "ui/kit/VMXUIFactory.h"
#include "ui/main/shared/ScreenPage.h"

namespace vx {

void VMXSubmenuViewController::viewDidLoad() {
    view()->setBackgroundColor(UIColor::colorWithWhite(0.1, 1));
    pageLabel_ = VMXUIFactory::generateFunctionLabelAt(CGRectZero, "", NSTextAlignmentLeft);
    view()->addSubview(pageLabel_);
    setCurrentPage(currentPage_);
}

void VMXSubmenuViewController::setCurrentPage(int page) {
    currentPage_ = page;
    if (pageLabel_) pageLabel_->setText(screenPageTitle(page));
}

void VMXSubmenuViewController::viewWillLayoutSubviews() {
    const CGRect b = view()->bounds();
    pageLabel_->setFrame(CGRectMake(b.origin.x + 80, b.origin.y, b.size.width - 96, b.size.height));
}

}  // namespace vx
