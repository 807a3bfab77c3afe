/*
 * Manages a controller's lazily made view, its child controllers, its appearance callbacks and its
 * presentations. The view is loaded on the first view() or viewRef() call. Appearance runs as a
 * four-state machine: beginAppearance sends the "will" callback and endAppearance sends the "did"
 * one. Each transition is tagged as driven by a container (begin/endAppearanceTransition) or by
 * the view's window changes, and only an end of the same kind completes it. Presenting and
 * dismissing go through the PresentationStack of a UIWindow, and the controller keeps only raw
 * pointers to its presentation partners.
 */
#include "platform/uikit/UIViewController.h"

#include <algorithm>
#include <cstdio>

#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/LiveControllers.h"
#include "platform/uikit/PresentationStack.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "platform/uikit/UIWindow.h"

UIViewController::UIViewController() { LiveControllers::born(this); }

UIViewController::~UIViewController() {
    // The LiveControllers registration taken in the constructor is undone first.
    LiveControllers::died(this);
    // What this controller presents goes with it, without calling back into it.
    if (presented_)
        for (UIWindow* w : UIWindow::allWindows()) w->presentations().presenterDied(this);
    // The view is shared and may outlive this controller, so its back pointer is cleared.
    if (view_) view_->setViewController(nullptr);
    // Children hold a raw parent pointer that would dangle once this controller is gone.
    for (auto& c : children_) c->parent_ = nullptr;
}

UIView* UIViewController::view() { return viewRef().get(); }

const std::shared_ptr<UIView>& UIViewController::viewRef() {
    // loading_ stops re-entry: a view() call made inside loadView returns the still-empty view_
    // instead of loading again.
    if (!view_ && !loading_) {
        loading_ = true;
        loadView();
        // A loadView override that sets no view still leaves a main-screen-sized plain view.
        if (!view_) setView(std::make_shared<UIView>(UIScreen::mainScreen().bounds()));
        loading_ = false;
        // viewDidLoad runs after loading_ is cleared, so view() there returns the loaded view.
        viewDidLoad();
    }
    return view_;
}

void UIViewController::setView(const std::shared_ptr<UIView>& view) {
    if (view_) view_->setViewController(nullptr);
    view_ = view;
    if (view_) view_->setViewController(this);
}

void UIViewController::setTitle(const std::string& t) {
    title_ = t;
    navigationItem()->setTitle(t);
}

void UIViewController::loadView() { setView(std::make_shared<UIView>(UIScreen::mainScreen().bounds())); }

void UIViewController::addChildViewController(const std::shared_ptr<UIViewController>& child) {
    // Null, self and an existing child are ignored. A child of another parent is first removed
    // there, which sends that parent's didMove(nullptr).
    if (!child || child.get() == this || child->parent_ == this) return;
    if (child->parent_) child->removeFromParentViewController();
    child->willMoveToParentViewController(this);
    children_.push_back(child);
    child->parent_ = this;
}

void UIViewController::removeFromParentViewController() {
    UIViewController* parent = parent_;
    if (!parent) return;
    // Keeps this controller alive while it is erased from the parent's owning list, so didMove
    // runs on a live object.
    const auto self = shared_from_this();
    auto& list = parent->children_;
    list.erase(std::remove(list.begin(), list.end(), self), list.end());
    parent_ = nullptr;
    didMoveToParentViewController(nullptr);
}

// ---- appearance ----

void UIViewController::beginAppearance(bool appearing, bool animated, bool driven) {
    const Appearance going = appearing ? Appearance::Appearing : Appearance::Disappearing;
    const Appearance done = appearing ? Appearance::Appeared : Appearance::Disappeared;
    // Example: Appeared plus an appearing request does nothing. Appearing plus a driven appearing
    // request only marks it as container-driven, so the window's end no longer completes it.
    if (appearance_ == done) return;
    if (appearance_ == going) {
        if (driven) drivenTransition_ = true;  // a container takes over a transition already begun
        return;
    }
    appearance_ = going;
    drivenTransition_ = driven;
    transitionAnimated_ = animated;
    // Can be null when no shared_ptr owns this controller.
    const auto keep = weak_from_this().lock();  // a callback may drop the last owner
    if (appearing)
        viewWillAppear(animated);
    else
        viewWillDisappear(animated);
    if (!driven || !view_) return;
    // A container's transition reaches the children shown inside the view.
    const auto children = children_;
    for (const auto& c : children)
        if (c->view_ && c->view_->isDescendantOfView(view_.get()))
            c->beginAppearance(appearing, animated, true);
}

void UIViewController::endAppearance(bool driven) {
    // Example: a window's end (driven false) during a container transition is ignored.
    if (driven != drivenTransition_) return;  // the other kind of transition is under way
    drivenTransition_ = false;
    const auto keep = weak_from_this().lock();
    if (appearance_ == Appearance::Appearing) {
        appearance_ = Appearance::Appeared;
        viewDidAppear(transitionAnimated_);
    } else if (appearance_ == Appearance::Disappearing) {
        appearance_ = Appearance::Disappeared;
        viewDidDisappear(transitionAnimated_);
    } else {
        return;
    }
    // Only container transitions finish the children they were forwarded to.
    if (!driven) return;
    const auto children = children_;
    for (const auto& c : children)
        if (c->drivenTransition_) c->endAppearance(true);
}

void UIViewController::beginAppearanceTransition(bool isAppearing, bool animated) {
    beginAppearance(isAppearing, animated, true);
}

void UIViewController::endAppearanceTransition() { endAppearance(true); }

void UIViewController::viewWindowWillChange(bool appearing) {
    if (drivenTransition_) {
        const bool goingIn = appearance_ == Appearance::Appearing;
        // Example: the container is already bringing the view in and the window adds it too, so
        // there is nothing to do.
        if (goingIn == appearing) return;  // the container's transition will finish it
        drivenTransition_ = false;         // the window takes over: the container's end is dropped
    }
    beginAppearance(appearing, false, false);
}

void UIViewController::viewWindowDidChange(bool) {
    // While a container drives the transition, its endAppearanceTransition sends the "did"
    // callback instead.
    if (!drivenTransition_) endAppearance(false);
}

// ---- sizes and navigation ----

void UIViewController::setPreferredContentSize(CGSize size) {
    // An unchanged size notifies no one.
    if (size == preferredContentSize_) return;
    preferredContentSize_ = size;
    preferredContentSizeChanged();
}

void UIViewController::preferredContentSizeChanged() {
    if (parent_) parent_->preferredContentSizeDidChangeForChildContentContainer(this);
    // presenting_ is set only while this controller is presented, so only then is each window's
    // stack told.
    if (presenting_)
        for (UIWindow* w : UIWindow::allWindows()) w->presentations().preferredSizeChanged(this);
}

void UIViewController::preferredContentSizeDidChangeForChildContentContainer(UIViewController*) {}

UINavigationItem* UIViewController::navigationItem() {
    if (!navigationItem_) {
        navigationItem_ = std::make_unique<UINavigationItem>();
        // The item is made on first use and takes the title set so far. setTitle keeps it current
        // afterwards.
        navigationItem_->setTitle(title_);
    }
    return navigationItem_.get();
}

UINavigationController* UIViewController::navigationController() const {
    for (UIViewController* p = parent_; p; p = p->parent_)
        if (auto* nav = dynamic_cast<UINavigationController*>(p)) return nav;
    return nullptr;
}

// ---- presentation ----

UIPopoverPresentationController* UIViewController::popoverPresentationController() {
    // The popover made earlier is kept even after the style changes, though it is not returned
    // then.
    if (modalPresentationStyle_ != UIModalPresentationPopover) return nullptr;
    if (!popover_) popover_ = std::make_shared<UIPopoverPresentationController>(this);
    return popover_.get();
}

UIViewController* UIViewController::presentingViewController() const {
    for (const UIViewController* c = this; c; c = c->parent_)
        if (c->presenting_) return c->presenting_;
    return nullptr;
}

namespace {
UIWindow* windowFor(UIViewController* controller) {
    for (UIViewController* c = controller; c; c = c->parentViewController())
        if (c->isViewLoaded())
            if (UIWindow* w = c->view()->window()) return w;
    return UIWindow::keyWindow();
}
}  // namespace

void UIViewController::presentViewController(const std::shared_ptr<UIViewController>& controller,
                                             bool animated, std::function<void()> completion) {
    UIWindow* w = windowFor(this);
    if (!w) {
        // The completion is not called in this case.
        std::fprintf(stderr, "uikit: a controller presented without a window is not shown\n");
        return;
    }
    w->presentations().present(this, controller, animated, std::move(completion));
}

void UIViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion) {
    // Stops at the first window whose stack accepts the dismissal.
    for (UIWindow* w : UIWindow::allWindows())
        if (w->presentations().dismiss(this, animated, completion)) return;
}
