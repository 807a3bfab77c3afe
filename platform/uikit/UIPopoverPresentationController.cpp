/*
 * Keeps a popover's placement settings and asks an on-screen popover to lay out again after any of
 * them changes. Source and pass-through views are held weakly, so a view that is gone simply drops
 * out. sourceRectInWindow prefers the view showing the bar button item, falls back to the source
 * view, and otherwise returns the last rectangle it computed.
 */
#include "platform/uikit/UIPopoverPresentationController.h"

#include <algorithm>

#include "platform/uikit/UIView.h"

void UIPopoverPresentationController::setSourceView(UIView* view) {
    sourceView_ = view ? view->weak_from_this() : std::weak_ptr<UIView>();
    changed();
}

void UIPopoverPresentationController::setBarButtonItem(std::shared_ptr<UIBarButtonItem> item) {
    barButtonItem_ = std::move(item);
    changed();
}

void UIPopoverPresentationController::setSourceRect(const CGRect& rect) {
    sourceRect_ = rect;
    changed();
}

void UIPopoverPresentationController::setPermittedArrowDirections(unsigned directions) {
    permitted_ = directions;
    changed();
}

void UIPopoverPresentationController::setBackgroundColor(const UIColor& color) {
    backgroundColor_ = color;
    changed();
}

void UIPopoverPresentationController::setPopoverLayoutMargins(const UIEdgeInsets& margins) {
    margins_ = margins;
    changed();
}

std::vector<std::shared_ptr<UIView>> UIPopoverPresentationController::passthroughViews() const {
    // Pass-through views that no longer exist are left out of the result.
    std::vector<std::shared_ptr<UIView>> out;
    for (const auto& w : passthrough_)
        if (auto v = w.lock()) out.push_back(v);
    return out;
}

void UIPopoverPresentationController::setPassthroughViews(const std::vector<std::shared_ptr<UIView>>& views) {
    passthrough_.assign(views.begin(), views.end());
}

bool UIPopoverPresentationController::isPassthrough(const UIView* view) const {
    // A view is pass-through when it lies inside any pass-through view that still exists; null
    // never is.
    return view && std::any_of(passthrough_.begin(), passthrough_.end(), [&](const std::weak_ptr<UIView>& w) {
               const auto v = w.lock();
               return v && view->isDescendantOfView(v.get());
           });
}

CGRect UIPopoverPresentationController::sourceRectInWindow() {
    // The bar item is used only while its view is in a window; otherwise the source view is tried.
    if (UIView* item = barButtonItem_ ? barButtonItem_->shownView() : nullptr; item && item->window()) {
        lastSourceInWindow_ = item->convertRectToView(item->bounds(), nullptr);
    } else if (const auto v = sourceView_.lock(); v && v->window()) {
        // A null source rect means the whole source view, so a 44 by 30 button points at its full
        // bounds.
        const CGRect r = CGRectIsNull(sourceRect_) ? v->bounds() : sourceRect_;
        lastSourceInWindow_ = v->convertRectToView(r, nullptr);
    }
    return lastSourceInWindow_;
}

void UIPopoverPresentationController::changed() {
    // A popover on screen follows its settings at its next layout (its container is the window's child).
    UIViewController* c = presentedViewController();
    // Nothing to relayout until the presented controller's view exists.
    if (!c || !c->isViewLoaded()) return;
    UIView* v = c->view();
    while (v->superview() && v->superview()->superview()) v = v->superview();
    // A view not yet in any hierarchy is left alone.
    if (v->superview()) v->setNeedsLayout();
}
