/*
 * Holds what a navigation bar shows for one controller and reports every change through a single
 * handler. The bar installs that handler with setChangeHandler, and the left and right bar button
 * items are given the same handler, so edits made on those items also reach the bar.
 */
#include "platform/uikit/UINavigationItem.h"

void UINavigationItem::setTitle(const std::string& title) {
    // An unchanged title returns early so the bar is not told; the other setters always notify.
    if (title == title_) return;
    title_ = title;
    changed();
}

void UINavigationItem::setTitleView(std::shared_ptr<UIView> view) {
    titleView_ = std::move(view);
    changed();
}

void UINavigationItem::setRightBarButtonItem(std::shared_ptr<UIBarButtonItem> item) {
    // Detach the outgoing item first so it stops notifying this bar once it is replaced.
    if (right_) right_->setChangeHandler(nullptr);
    right_ = std::move(item);
    if (right_) right_->setChangeHandler(changed_);
    changed();
}

// The animated flag is ignored; the change is immediate.
void UINavigationItem::setRightBarButtonItemAnimated(std::shared_ptr<UIBarButtonItem> item, bool) {
    setRightBarButtonItem(std::move(item));
}

void UINavigationItem::setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item) {
    if (left_) left_->setChangeHandler(nullptr);
    left_ = std::move(item);
    if (left_) left_->setChangeHandler(changed_);
    changed();
}

void UINavigationItem::setBackBarButtonItem(std::shared_ptr<UIBarButtonItem> item) {
    back_ = std::move(item);
    changed();
}

void UINavigationItem::setHidesBackButton(bool hides) {
    hidesBackButton_ = hides;
    changed();
}

void UINavigationItem::setChangeHandler(std::function<void()> handler) {
    changed_ = std::move(handler);
    // Re-wire the current items so a handler installed after them still hears their changes.
    if (right_) right_->setChangeHandler(changed_);
    if (left_) left_->setChangeHandler(changed_);
}

void UINavigationItem::changed() {
    if (changed_) changed_();
}
