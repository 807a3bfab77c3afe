// UIViewController: owns a view made on first use (loadView, then viewDidLoad), hears when that view
// appears and disappears and when it lays out, holds child controllers, and presents other controllers
// (popovers, alerts, sheets) over the window:
//
//   addChildViewController(child);              // the parent owns the child
//   view()->addSubview(child->viewRef());
//   child->didMoveToParentViewController(this);
//   ...
//   child->willMoveToParentViewController(nullptr);
//   child->view()->removeFromSuperview();
//   child->removeFromParentViewController();
//
//   menu->setModalPresentationStyle(UIModalPresentationPopover);
//   menu->popoverPresentationController()->setSourceView(button);
//   presentViewController(menu, true, nullptr);    // the window holds it until it is dismissed
//
// Appearance: viewWillAppear/DidAppear and viewWillDisappear/DidDisappear come once per appearance, in
// that order, parent before children. They follow the view onto and off a window (containment, a root
// view); containers and presentations that animate bracket the change with beginAppearanceTransition and
// endAppearanceTransition (forwarded to the children whose views lie in the view), so "did" comes when
// the animation ends. Controllers are held by std::shared_ptr; UIWindow::setRootViewController shows one
// filling the window.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIView.h"

class UINavigationController;
class UIPopoverPresentationController;
class PresentationStack;

enum UIModalPresentationStyle {
    UIModalPresentationFullScreen = 0,
    UIModalPresentationPageSheet = 1,
    UIModalPresentationFormSheet = 2,
    UIModalPresentationCurrentContext = 3,
    UIModalPresentationCustom = 4,
    UIModalPresentationOverFullScreen = 5,
    UIModalPresentationOverCurrentContext = 6,
    UIModalPresentationPopover = 7,
    UIModalPresentationNone = -1,
};

enum UIRectEdge : unsigned {
    UIRectEdgeNone = 0,
    UIRectEdgeTop = 1u << 0,
    UIRectEdgeLeft = 1u << 1,
    UIRectEdgeBottom = 1u << 2,
    UIRectEdgeRight = 1u << 3,
    UIRectEdgeAll = 15u,
};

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
    void setTitle(const std::string& t);  // also the navigation item's title

    virtual void loadView();  // default: a plain view of the main screen's size
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { (void)animated; }
    virtual void viewDidAppear(bool animated) { (void)animated; }
    virtual void viewWillDisappear(bool animated) { (void)animated; }
    virtual void viewDidDisappear(bool animated) { (void)animated; }
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    // What the page asks of the system around it; kept as answers (a desktop window has neither a status
    // bar nor system edge gestures).
    virtual bool prefersStatusBarHidden() const { return false; }
    virtual unsigned preferredScreenEdgesDeferringSystemGestures() const { return UIRectEdgeNone; }

    // Containment.
    void addChildViewController(const std::shared_ptr<UIViewController>& child);  // calls willMove(this)
    void removeFromParentViewController();                                        // calls didMove(nullptr)
    virtual void willMoveToParentViewController(UIViewController* parent) { (void)parent; }
    virtual void didMoveToParentViewController(UIViewController* parent) { (void)parent; }
    const std::vector<std::shared_ptr<UIViewController>>& childViewControllers() const { return children_; }
    UIViewController* parentViewController() const { return parent_; }

    // Appearance driven by a container: will... now, did... at endAppearanceTransition. A transition to the
    // state the controller is in or going to already does nothing.
    void beginAppearanceTransition(bool isAppearing, bool animated);
    void endAppearanceTransition();
    // Between viewWillAppear and viewDidDisappear (the view is on screen or coming).
    bool isAppearing() const {
        return appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared;
    }

    // Size wanted when shown in a popover or a navigation controller there (zero: no wish).
    virtual CGSize preferredContentSize() const { return preferredContentSize_; }
    void setPreferredContentSize(CGSize size);
    // A child's preferred size changed (containers pass it on; popovers resize).
    virtual void preferredContentSizeDidChangeForChildContentContainer(UIViewController* child);

    // Navigation.
    UINavigationItem* navigationItem();
    UINavigationController* navigationController() const;  // the nearest navigation controller above

    // Presentation.
    UIModalPresentationStyle modalPresentationStyle() const { return modalPresentationStyle_; }
    void setModalPresentationStyle(UIModalPresentationStyle style) { modalPresentationStyle_ = style; }
    // The popover settings while the style is the popover style (made on first use), else nullptr.
    UIPopoverPresentationController* popoverPresentationController();
    // Presents over the window. When this controller already presents one, the new one goes on top of the
    // topmost; an alert asked for while another alert shows waits until that one is dismissed.
    void presentViewController(const std::shared_ptr<UIViewController>& controller, bool animated,
                               std::function<void()> completion);
    // Dismisses what this controller presents (and anything above it); on a controller that presents
    // nothing, the presentation it belongs to. The completion runs once the dismissal has finished.
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion);
    UIViewController* presentedViewController() const { return presented_; }
    UIViewController* presentingViewController() const;  // of this controller or its presented ancestor
    bool isBeingPresented() const { return beingPresented_; }
    bool isBeingDismissed() const { return beingDismissed_; }

    // Called by the controller's view.
    void viewWindowWillChange(bool appearing);
    void viewWindowDidChange(bool appearing);
    void viewWillLayout() { viewWillLayoutSubviews(); }
    void viewDidLayout() { viewDidLayoutSubviews(); }

  protected:
    // Tells the parent and the presentation that preferredContentSize() answers something new.
    void preferredContentSizeChanged();

  private:
    friend class PresentationStack;
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    void beginAppearance(bool appearing, bool animated, bool driven);
    void endAppearance(bool driven);

    std::shared_ptr<UIView> view_;
    std::vector<std::shared_ptr<UIViewController>> children_;
    UIViewController* parent_ = nullptr;
    std::string title_;
    bool loading_ = false;
    Appearance appearance_ = Appearance::Disappeared;
    bool drivenTransition_ = false;  // a container's begin/endAppearanceTransition is under way
    bool transitionAnimated_ = false;
    CGSize preferredContentSize_{};
    std::unique_ptr<UINavigationItem> navigationItem_;
    UIModalPresentationStyle modalPresentationStyle_ = UIModalPresentationFullScreen;
    std::shared_ptr<UIPopoverPresentationController> popover_;
    UIViewController* presented_ = nullptr;   // owned by the window's presentation stack
    UIViewController* presenting_ = nullptr;  // set while this controller is presented
    bool beingPresented_ = false, beingDismissed_ = false;
};
