// UINavigationController: a stack of controllers, the top one shown under a navigation bar. A push
// slides the new page in from the right over 0.35 s (a pop slides it back out); the pages are child
// controllers and get their appearance calls when the slide begins and ends. The bar shows the top
// page's navigation item; its back button pops. In a popover it asks for its top page's preferred
// content size plus the bar.
//
//   auto nav = std::make_shared<UINavigationController>(menu);    // initWithRootViewController:
//   nav->navigationBar()->setTranslucent(false);
//   menu->navigationController()->pushViewController(list, true);
#pragma once

#include <memory>
#include <vector>

#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UIViewController.h"

class UINavigationController;
class ScrollingContentHost;

class UINavigationControllerDelegate {
  public:
    virtual ~UINavigationControllerDelegate() = default;
    virtual void navigationControllerWillShowViewControllerAnimated(
        UINavigationController* navigationController, UIViewController* viewController, bool animated) {
        (void)navigationController;
        (void)viewController;
        (void)animated;
    }
    virtual void navigationControllerDidShowViewControllerAnimated(
        UINavigationController* navigationController, UIViewController* viewController, bool animated) {
        (void)navigationController;
        (void)viewController;
        (void)animated;
    }
};

inline constexpr double kNavigationTransitionDuration = 0.35;

class UINavigationController : public UIViewController {
  public:
    UINavigationController();
    explicit UINavigationController(const std::shared_ptr<UIViewController>& rootViewController);
    ~UINavigationController() override;

    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return stack_; }
    void setViewControllers(const std::vector<std::shared_ptr<UIViewController>>& controllers);
    void setViewControllersAnimated(const std::vector<std::shared_ptr<UIViewController>>& controllers,
                                    bool animated);
    UIViewController* topViewController() const { return stack_.empty() ? nullptr : stack_.back().get(); }
    UIViewController* visibleViewController() const;  // the top page, or what it presents

    void pushViewController(const std::shared_ptr<UIViewController>& controller, bool animated);
    std::shared_ptr<UIViewController> popViewControllerAnimated(bool animated);
    std::vector<std::shared_ptr<UIViewController>> popToRootViewControllerAnimated(bool animated);
    std::vector<std::shared_ptr<UIViewController>> popToViewController(UIViewController* controller,
                                                                       bool animated);

    UINavigationBar* navigationBar();
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden);
    void setNavigationBarHiddenAnimated(bool hidden, bool animated);
    UINavigationControllerDelegate* delegate() const { return delegate_; }
    void setDelegate(UINavigationControllerDelegate* d) { delegate_ = d; }  // not owned
    bool isTransitioning() const { return transition_ != nullptr; }

    // Its own size when set, else the top page's plus the bar.
    CGSize preferredContentSize() const override;
    void preferredContentSizeDidChangeForChildContentContainer(UIViewController* child) override;

    void loadView() override;
    void viewWillLayoutSubviews() override;

  private:
    struct Transition;
    void show(std::vector<std::shared_ptr<UIViewController>> stack, bool animated, bool forward);
    void finishTransition();
    CGRect contentFrame();
    void placePage(UIViewController* page, const CGRect& frame);
    void updateBar();

    std::vector<std::shared_ptr<UIViewController>> stack_;
    std::shared_ptr<UINavigationBar> bar_;
    std::shared_ptr<UIView> content_;
    std::shared_ptr<ScrollingContentHost> host_;  // holds a cramped top page
    bool barHidden_ = false;
    UINavigationControllerDelegate* delegate_ = nullptr;
    std::unique_ptr<Transition> transition_;
};
