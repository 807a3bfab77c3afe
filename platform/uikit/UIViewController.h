// UIViewController: owns a view made on first use (loadView, then viewDidLoad), hears when that view
// comes on and goes off a window (viewWillAppear/DidAppear, viewWillDisappear/DidDisappear) and when it
// lays out (viewWillLayoutSubviews/DidLayoutSubviews), and holds child controllers:
//
//   addChildViewController(child);              // the parent owns the child
//   view()->addSubview(child->viewRef());
//   child->didMoveToParentViewController(this);
//   ...
//   child->willMoveToParentViewController(nullptr);
//   child->view()->removeFromSuperview();
//   child->removeFromParentViewController();
//
// Controllers are held by std::shared_ptr; UIWindow::setRootViewController shows one filling the window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UIView.h"

class UIViewController : public std::enable_shared_from_this<UIViewController> {
  public:
    UIViewController();
    virtual ~UIViewController();
    UIViewController(const UIViewController&) = delete;
    UIViewController& operator=(const UIViewController&) = delete;

    UIView* view();                            // loads the view when needed
    const std::shared_ptr<UIView>& viewRef();  // the same, as the owning pointer
    bool isViewLoaded() const { return view_ != nullptr; }
    void setView(const std::shared_ptr<UIView>& view);
    const std::string& title() const { return title_; }
    void setTitle(const std::string& t) { title_ = t; }

    virtual void loadView();  // default: a plain view of the main screen's size
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { (void)animated; }
    virtual void viewDidAppear(bool animated) { (void)animated; }
    virtual void viewWillDisappear(bool animated) { (void)animated; }
    virtual void viewDidDisappear(bool animated) { (void)animated; }
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}

    void addChildViewController(const std::shared_ptr<UIViewController>& child);  // calls willMove(this)
    void removeFromParentViewController();                                        // calls didMove(nullptr)
    virtual void willMoveToParentViewController(UIViewController* parent) { (void)parent; }
    virtual void didMoveToParentViewController(UIViewController* parent) { (void)parent; }
    const std::vector<std::shared_ptr<UIViewController>>& childViewControllers() const { return children_; }
    UIViewController* parentViewController() const { return parent_; }

    // Called by the controller's view.
    void viewWindowWillChange(bool appearing);
    void viewWindowDidChange(bool appearing);
    void viewWillLayout() { viewWillLayoutSubviews(); }
    void viewDidLayout() { viewDidLayoutSubviews(); }

  private:
    std::shared_ptr<UIView> view_;
    std::vector<std::shared_ptr<UIViewController>> children_;
    UIViewController* parent_ = nullptr;
    std::string title_;
    bool loading_ = false;
};
