#include "platform/uikit/UIViewController.h"

#include <algorithm>

#include "platform/uikit/DeviceProfile.h"

UIViewController::UIViewController() = default;

UIViewController::~UIViewController() {
    if (view_) view_->setViewController(nullptr);
    for (auto& c : children_) c->parent_ = nullptr;
}

UIView* UIViewController::view() { return viewRef().get(); }

const std::shared_ptr<UIView>& UIViewController::viewRef() {
    if (!view_ && !loading_) {
        loading_ = true;
        loadView();
        if (!view_) setView(std::make_shared<UIView>(UIScreen::mainScreen().bounds()));
        loading_ = false;
        viewDidLoad();
    }
    return view_;
}

void UIViewController::setView(const std::shared_ptr<UIView>& view) {
    if (view_) view_->setViewController(nullptr);
    view_ = view;
    if (view_) view_->setViewController(this);
}

void UIViewController::loadView() { setView(std::make_shared<UIView>(UIScreen::mainScreen().bounds())); }

void UIViewController::addChildViewController(const std::shared_ptr<UIViewController>& child) {
    if (!child || child.get() == this || child->parent_ == this) return;
    if (child->parent_) child->removeFromParentViewController();
    child->willMoveToParentViewController(this);
    children_.push_back(child);
    child->parent_ = this;
}

void UIViewController::removeFromParentViewController() {
    UIViewController* parent = parent_;
    if (!parent) return;
    const auto self = shared_from_this();
    auto& list = parent->children_;
    list.erase(std::remove(list.begin(), list.end(), self), list.end());
    parent_ = nullptr;
    didMoveToParentViewController(nullptr);
}

void UIViewController::viewWindowWillChange(bool appearing) {
    if (appearing)
        viewWillAppear(false);
    else
        viewWillDisappear(false);
}

void UIViewController::viewWindowDidChange(bool appearing) {
    if (appearing)
        viewDidAppear(false);
    else
        viewDidDisappear(false);
}
