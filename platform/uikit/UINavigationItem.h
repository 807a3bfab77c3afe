// UINavigationItem: what a navigation bar shows for one controller: a title or a title view, the items on
// the left and right, and whether the back button shows. Each controller has one (navigationItem()).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/uikit/UIBarButtonItem.h"

class UIView;

class UINavigationItem {
  public:
    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    const std::shared_ptr<UIView>& titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<UIView> view);
    const std::shared_ptr<UIBarButtonItem>& rightBarButtonItem() const { return right_; }
    void setRightBarButtonItem(std::shared_ptr<UIBarButtonItem> item);
    void setRightBarButtonItemAnimated(std::shared_ptr<UIBarButtonItem> item, bool animated);
    const std::shared_ptr<UIBarButtonItem>& leftBarButtonItem() const { return left_; }
    void setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item);
    // The back button shown on the next controller's bar (its title; nil: this item's title).
    const std::shared_ptr<UIBarButtonItem>& backBarButtonItem() const { return back_; }
    void setBackBarButtonItem(std::shared_ptr<UIBarButtonItem> item);
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides);

    // The bar showing the item is told of changes (set by the bar).
    void setChangeHandler(std::function<void()> handler);

  private:
    void changed();
    std::string title_;
    std::shared_ptr<UIView> titleView_;
    std::shared_ptr<UIBarButtonItem> right_, left_, back_;
    bool hidesBackButton_ = false;
    std::function<void()> changed_;
};
