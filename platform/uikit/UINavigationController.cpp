/*
 * Keeps a stack of child controllers and shows the top one's view in a clipping content view under
 * the navigation bar, with the bar's items kept in stack order. Every push, pop and set goes
 * through show. show compares the old stack with the new one, makes the containment calls and
 * begins appearance transitions when on screen. It then places the new page and either finishes at
 * once or slides the pages and finishes from the animation's completion. finishTransition ends the
 * pending Transition: it removes the outgoing view, ends appearance, detaches removed children and
 * tells added ones they moved. A page wanting more room than it gets is wrapped in a
 * ScrollingContentHost.
 */
#include "platform/uikit/UINavigationController.h"

#include <algorithm>

#include "platform/uikit/ScrollingContentHost.h"
#include "platform/uikit/UIWindow.h"

// What one stack change needs in order to finish later: the old and new top, the children that
// joined or left, and whether it animates.
struct UINavigationController::Transition {
    std::shared_ptr<UIViewController> from, to;
    std::vector<std::shared_ptr<UIViewController>> added, removed;
    bool animated = false;
    bool appearance = false;  // the pages got begin/endAppearanceTransition
};

namespace {
// Compares by pointer identity.
bool contains(const std::vector<std::shared_ptr<UIViewController>>& list, const UIViewController* c) {
    return std::any_of(list.begin(), list.end(), [&](const auto& x) { return x.get() == c; });
}
}  // namespace

// The bar exists from construction, so navigationBar() works before the view loads.
UINavigationController::UINavigationController() : bar_(std::make_shared<UINavigationBar>()) {}

UINavigationController::UINavigationController(const std::shared_ptr<UIViewController>& rootViewController)
    : UINavigationController() {
    // A null root leaves the stack empty.
    if (rootViewController) {
        addChildViewController(rootViewController);
        stack_.push_back(rootViewController);
        // The root is added directly, without a Transition, since no view exists yet to animate.
        rootViewController->didMoveToParentViewController(this);
        updateBar();
    }
}

// Gives the bar an empty item list, so the top item's change handler is cleared.
UINavigationController::~UINavigationController() { bar_->setItems({}); }

UINavigationBar* UINavigationController::navigationBar() { return bar_.get(); }

UIViewController* UINavigationController::visibleViewController() const {
    UIViewController* top = topViewController();
    // A controller presented by the top page counts as the visible one.
    return top && top->presentedViewController() ? top->presentedViewController() : top;
}

void UINavigationController::loadView() {
    auto root = std::make_shared<UIView>(CGRectMake(0, 0, 320, 480));
    root->setBackgroundColor(UIColor::whiteColor());
    root->setClipsToBounds(true);
    content_ = std::make_shared<UIView>(root->bounds());
    content_->setClipsToBounds(true);
    root->addSubview(content_);
    // Added after content_, so the bar lies above the pages.
    root->addSubview(bar_);
    // Weak because the controller owns the bar through bar_; a strong capture in the bar's action
    // would form a cycle.
    std::weak_ptr<UIViewController> weak = weak_from_this();
    bar_->setBackAction([weak] {
        if (auto self = weak.lock())
            static_cast<UINavigationController*>(self.get())->popViewControllerAnimated(true);
    });
    setView(root);
    if (UIViewController* top = topViewController()) placePage(top, contentFrame());
}

CGRect UINavigationController::contentFrame() {
    const CGRect b = view()->bounds();
    const double bar = barHidden_ ? 0 : kNavigationBarHeight;
    // Pages sit below the bar: a 320 × 480 view with the bar shown gives (0, 44, 320, 436). The
    // height never goes below 0.
    return CGRectMake(0, bar, b.size.width, std::max(0.0, b.size.height - bar));
}

void UINavigationController::viewWillLayoutSubviews() {
    const CGRect b = view()->bounds();
    // A hidden bar is moved up by its own height, so hiding it with animation slides it off the
    // top.
    bar_->setFrame(CGRectMake(0, barHidden_ ? -kNavigationBarHeight : 0, b.size.width, kNavigationBarHeight));
    bar_->setHidden(barHidden_);
    // content_ covers the whole view; pages are inset by contentFrame instead.
    content_->setFrame(b);
    // During a transition the pages are positioned by show and its animation, so layout leaves
    // them alone.
    if (!transition_)
        if (UIViewController* top = topViewController()) placePage(top, contentFrame());
}

void UINavigationController::placePage(UIViewController* page, const CGRect& frame) {
    UIView* v = page->view();
    const CGSize want = page->preferredContentSize();
    // Cramped means the preferred size exceeds the frame by more than half a point in either
    // direction; a zero preferred size never is.
    const bool cramped = want.width > frame.size.width + 0.5 || want.height > frame.size.height + 0.5;
    // The page is placed directly when it fits, is itself a scroll view, or a transition is
    // pending; otherwise it goes into the host.
    if (!cramped || dynamic_cast<UIScrollView*>(v) || transition_) {
        if (v->superview() != content_.get()) content_->addSubview(page->viewRef());
        v->setFrame(frame);
        // This drops a host left from an earlier cramped page once a page is placed directly.
        if (host_ && host_->subviews().size() <= 2) {  // only its scroll bars left
            host_->removeFromSuperview();
            host_.reset();
        }
        return;
    }
    if (!host_) {
        host_ = std::make_shared<ScrollingContentHost>();
        content_->addSubview(host_);
    }
    host_->setFrame(frame);
    // The content size is at least the frame in each direction: a page wanting 400 × 300 in 320 ×
    // 436 gets 400 × 436.
    host_->hold(page->viewRef(),
                {std::max(want.width, frame.size.width), std::max(want.height, frame.size.height)});
}

void UINavigationController::updateBar() {
    std::vector<UINavigationItem*> items;
    // Bottom to top, matching the bar's topItem and backItem.
    for (const auto& c : stack_) items.push_back(c->navigationItem());
    bar_->setItems(std::move(items));
}

CGSize UINavigationController::preferredContentSize() const {
    const CGSize own = UIViewController::preferredContentSize();
    // The controller's own size wins only when both sides are positive. Otherwise the top page's
    // size is used plus the bar: 300 × 200 with the bar shown gives 300 × 244.
    if (own.width > 0 && own.height > 0) return own;
    const UIViewController* top = topViewController();
    if (!top) return own;
    const CGSize s = top->preferredContentSize();
    if (s.width <= 0 || s.height <= 0) return own;
    return {s.width, s.height + (barHidden_ ? 0 : kNavigationBarHeight)};
}

void UINavigationController::preferredContentSizeDidChangeForChildContentContainer(UIViewController* child) {
    // Only the top page's size feeds this controller's size.
    if (child == topViewController()) preferredContentSizeChanged();
}

void UINavigationController::setNavigationBarHidden(bool hidden) {
    setNavigationBarHiddenAnimated(hidden, false);
}

void UINavigationController::setNavigationBarHiddenAnimated(bool hidden, bool animated) {
    // Nothing happens when the state is unchanged.
    if (hidden == barHidden_) return;
    barHidden_ = hidden;
    preferredContentSizeChanged();
    if (!isViewLoaded()) return;
    view()->setNeedsLayout();
    if (hidden) bar_->setHidden(false);  // stays visible while it slides away
    // Without animation, layout runs now and viewWillLayoutSubviews sets the bar's final hidden
    // state.
    if (!animated) return view()->layoutIfNeeded();
    std::weak_ptr<UIViewController> weak = weak_from_this();
    UIView::animateWithDurationAnimationsCompletion(
        0.2, [this] { view()->layoutIfNeeded(); },
        [weak](bool) {
            if (auto self = weak.lock()) {
                auto* nav = static_cast<UINavigationController*>(self.get());
                nav->bar_->setHidden(nav->barHidden_);
            }
        });
    // The bar stays shown during the slide either way. The completion then applies barHidden_ as
    // it stands, so a later toggle wins.
    bar_->setHidden(false);
}

// ---- stack changes ----

void UINavigationController::pushViewController(const std::shared_ptr<UIViewController>& controller,
                                                bool animated) {
    // Ignores a null controller, one already in the stack, or one that has a parent.
    if (!controller || contains(stack_, controller.get()) || controller->parentViewController()) return;
    auto next = stack_;
    next.push_back(controller);
    show(std::move(next), animated, true);
}

std::shared_ptr<UIViewController> UINavigationController::popViewControllerAnimated(bool animated) {
    // The root is never popped; the result is null then.
    if (stack_.size() < 2) return nullptr;
    auto popped = stack_.back();
    auto next = stack_;
    next.pop_back();
    show(std::move(next), animated, false);
    return popped;
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToViewController(
    UIViewController* controller, bool animated) {
    auto it =
        std::find_if(stack_.begin(), stack_.end(), [&](const auto& c) { return c.get() == controller; });
    // Nothing is popped when the controller is not in the stack or is already on top.
    if (it == stack_.end() || it + 1 == stack_.end()) return {};
    std::vector<std::shared_ptr<UIViewController>> popped(it + 1, stack_.end());
    // The new stack runs up to and including the controller.
    show(std::vector<std::shared_ptr<UIViewController>>(stack_.begin(), it + 1), animated, false);
    return popped;
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToRootViewControllerAnimated(
    bool animated) {
    if (stack_.empty()) return {};
    return popToViewController(stack_.front().get(), animated);
}

void UINavigationController::setViewControllers(
    const std::vector<std::shared_ptr<UIViewController>>& controllers) {
    setViewControllersAnimated(controllers, false);
}

void UINavigationController::setViewControllersAnimated(
    const std::vector<std::shared_ptr<UIViewController>>& controllers, bool animated) {
    // Forward when the new top was not already in the stack. Going from A, B, C to A, B is
    // backward; going from A to A, B is forward; an empty list counts as forward.
    const bool forward = controllers.empty() || !contains(stack_, controllers.back().get());
    show(controllers, animated, forward);
}

void UINavigationController::show(std::vector<std::shared_ptr<UIViewController>> next, bool animated,
                                  bool forward) {
    if (transition_) finishTransition();  // a change during a slide completes the slide first
    auto t = std::make_unique<Transition>();
    t->from = stack_.empty() ? nullptr : stack_.back();
    t->to = next.empty() ? nullptr : next.back();
    for (const auto& c : stack_)
        if (!contains(next, c.get())) t->removed.push_back(c);
    for (const auto& c : next)
        if (!contains(stack_, c.get())) t->added.push_back(c);
    // willMove and addChild happen now; removeFromParent and didMove wait for finishTransition.
    for (const auto& c : t->removed) c->willMoveToParentViewController(nullptr);
    for (const auto& c : t->added) addChildViewController(c);
    stack_ = std::move(next);
    updateBar();
    // A strong reference for the rest of the call, so the callbacks below cannot destroy the
    // controller mid-change.
    const auto keep = shared_from_this();
    // It finishes at once with appearance false, so no appearance calls and no delegate messages
    // are sent.
    if (t->from == t->to) {  // the top stays: only pages below changed
        transition_ = std::move(t);
        finishTransition();
        preferredContentSizeChanged();
        return;
    }
    const bool onScreen = isViewLoaded() && view()->window() && isAppearing();
    // Animation needs both an old and a new top, and the view on screen.
    animated = animated && onScreen && t->from && t->to;
    t->animated = animated;
    t->appearance = onScreen;
    if (delegate_ && t->to)
        delegate_->navigationControllerWillShowViewControllerAnimated(this, t->to.get(), animated);
    if (onScreen) {
        if (t->from) t->from->beginAppearanceTransition(false, animated);
        if (t->to) t->to->beginAppearanceTransition(true, animated);
    }
    UIViewController* from = t->from.get();
    UIViewController* to = t->to.get();
    transition_ = std::move(t);
    preferredContentSizeChanged();
    // With no view there is nothing to place, so the change finishes now.
    if (!isViewLoaded()) return finishTransition();
    const CGRect frame = contentFrame();
    if (to) {
        placePage(to, frame);
        // On a pop the outgoing page is brought to the front, so it slides off over the incoming
        // one.
        if (!forward && from && from->isViewLoaded() && from->view()->superview() == content_.get())
            content_->bringSubviewToFront(from->view());
    }
    if (!animated) return finishTransition();
    const double w = frame.size.width;
    UIView::performWithoutAnimation(
        [&] { to->view()->setFrame(CGRectOffset(frame, forward ? w : -w * 0.3, 0)); });
    std::weak_ptr<UIViewController> weak = weak_from_this();
    // The completion finishes only if this transition is still pending; a newer show will already
    // have finished it.
    const Transition* token = transition_.get();
    UIView::animateWithDurationDelayOptionsAnimationsCompletion(
        kNavigationTransitionDuration, 0, UIViewAnimationOptionCurveEaseInOut,
        [&] {
            to->view()->setFrame(frame);
            // The outgoing page moves 30% left on a push and fully off to the right on a pop.
            if (from->isViewLoaded()) from->view()->setFrame(CGRectOffset(frame, forward ? -w * 0.3 : w, 0));
        },
        [weak, token](bool) {
            auto self = weak.lock();
            if (!self) return;
            auto* nav = static_cast<UINavigationController*>(self.get());
            if (nav->transition_.get() == token) nav->finishTransition();
        });
}

void UINavigationController::finishTransition() {
    // Moved out first, so a nested call finds no transition and returns.
    std::unique_ptr<Transition> t = std::move(transition_);
    if (!t) return;
    const auto keep = shared_from_this();
    // The outgoing view has its animations stopped and is removed, unless the top did not change.
    if (t->from && t->from != t->to && t->from->isViewLoaded()) {
        t->from->view()->layer()->removeAllAnimations();
        t->from->view()->removeFromSuperview();
    }
    if (t->to && t->to->isViewLoaded()) t->to->view()->layer()->removeAllAnimations();
    // Pairs with the begin calls show made while on screen.
    if (t->appearance) {
        if (t->from && t->from != t->to) t->from->endAppearanceTransition();
        if (t->to && t->from != t->to) t->to->endAppearanceTransition();
    }
    for (const auto& c : t->removed) {
        // A removed page's view is taken out only if it is still a direct subview of content_.
        if (c->isViewLoaded() && c->view()->superview() == content_.get()) c->view()->removeFromSuperview();
        c->removeFromParentViewController();
    }
    for (const auto& c : t->added) c->didMoveToParentViewController(this);
    // Now that no transition is pending, layout gives the top page its final frame.
    if (isViewLoaded()) view()->setNeedsLayout();
    if (delegate_ && t->to && t->from != t->to)
        delegate_->navigationControllerDidShowViewControllerAnimated(this, t->to.get(), t->animated);
}
