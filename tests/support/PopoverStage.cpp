/*
 * Builds a page test's stage: a dark root controller holding one titled button, shown on the
 * EnginePage, from which controllers are presented as popovers anchored to that button. Presenting
 * and dismissing each end by settling the page for a second, so the test sees the finished result.
 */
#include "tests/support/PopoverStage.h"

#include "platform/uikit/UIPopoverPresentationController.h"

namespace vx::test {

PopoverStage::PopoverStage(EnginePage& page, const CGRect& source)
    : page_(page), root_(std::make_shared<UIViewController>()), source_(std::make_shared<UIButton>(source)) {
    root_->view()->setBackgroundColor(UIColor::colorWithWhite(0.12, 1));
    source_->setTitle("Open", UIControlStateNormal);
    source_->setTitleColor(UIColor::colorWithWhite(0.85, 1), UIControlStateNormal);
    source_->setBackgroundColor(UIColor::colorWithWhite(0.22, 1));
    root_->view()->addSubview(source_);
    page_.show(root_);
}

void PopoverStage::settle() { page_.settle(1.0); }

void PopoverStage::present(const std::shared_ptr<UIViewController>& controller) {
    controller->setModalPresentationStyle(UIModalPresentationPopover);
    UIPopoverPresentationController* popover = controller->popoverPresentationController();
    // The popover is anchored to the source button's own bounds, so its arrow points at the
    // button, in whichever direction fits.
    popover->setSourceView(source_.get());
    popover->setSourceRect(source_->bounds());
    popover->setPermittedArrowDirections(UIPopoverArrowDirectionAny);
    root_->presentViewController(controller, true, nullptr);
    settle();
}

std::shared_ptr<UINavigationController> PopoverStage::presentInNavigation(
    const std::shared_ptr<UIViewController>& root) {
    auto navigation = std::make_shared<UINavigationController>(root);
    navigation->navigationBar()->setTranslucent(false);
    navigation->navigationBar()->setBarTintColor(UIColor::whiteColor());
    present(navigation);
    return navigation;
}

void PopoverStage::dismiss() {
    // The dismissal is animated, so it needs the settle that follows before anything is checked.
    root_->dismissViewControllerAnimated(true, nullptr);
    settle();
}

}  // namespace vx::test
