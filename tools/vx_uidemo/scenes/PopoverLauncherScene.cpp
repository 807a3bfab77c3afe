/*
 * Presents a page made by the factory as a popover anchored to the scene's button. This happens
 * once automatically on the first appearance and again on each button tap. Each open builds a
 * fresh controller and, when asked, wraps it in an opaque white-barred navigation controller.
 */
#include "tools/vx_uidemo/scenes/PopoverLauncherScene.h"

#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIPopoverPresentationController.h"

PopoverLauncherScene::PopoverLauncherScene(std::string buttonTitle, Factory make, bool inNavigation)
    : buttonTitle_(std::move(buttonTitle)), make_(std::move(make)), inNavigation_(inNavigation) {}

void PopoverLauncherScene::viewDidLoad() {
    view()->setBackgroundColor(UIColor::colorWithWhite(0.12, 1));
    button_ = std::make_shared<UIButton>(CGRectMake(24, 24, 96, 36));
    button_->setTitle(buttonTitle_, UIControlStateNormal);
    button_->setTitleColor(UIColor::colorWithWhite(0.9, 1), UIControlStateNormal);
    button_->setBackgroundColor(UIColor::colorWithWhite(0.24, 1));
    button_->layer()->setCornerRadius(6);
    button_->addTarget(
        this, [this](UIControl*) { open(); }, UIControlEventTouchUpInside);
    view()->addSubview(button_);
}

void PopoverLauncherScene::viewDidAppear(bool) {
    // The flag keeps later appearances of this scene from opening the page again by themselves.
    if (openedOnce_) return;
    openedOnce_ = true;
    open();
}

void PopoverLauncherScene::open() {
    // While anything is presented, taps do nothing, so popovers never stack.
    if (presentedViewController()) return;
    std::shared_ptr<UIViewController> shown = make_();
    if (inNavigation_) {
        auto navigation = std::make_shared<UINavigationController>(shown);
        navigation->navigationBar()->setTranslucent(false);
        navigation->navigationBar()->setBarTintColor(UIColor::whiteColor());
        shown = navigation;
    }
    shown->setModalPresentationStyle(UIModalPresentationPopover);
    UIPopoverPresentationController* popover = shown->popoverPresentationController();
    // The popover points at the button made in viewDidLoad, so open needs the view loaded first.
    popover->setSourceView(button_.get());
    popover->setSourceRect(button_->bounds());
    popover->setPermittedArrowDirections(UIPopoverArrowDirectionAny);
    presentViewController(shown, true, nullptr);
}
