// UINavigationBar: the bar at the top of a navigation controller: the top item's title (bold, centred) or
// title view, a back button ("<" and the previous item's title, or "Back" when that is long) unless the
// item hides it or has a left item, and the item's right button. barTintColor colours the bar (a
// translucent bar lets a little of what lies behind show), tintColor the buttons. Defaults for new bars
// come from UINavigationBar::appearance() (the app tints every bar at launch).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/graphics/UIFont.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationItem.h"

inline constexpr double kNavigationBarHeight = 44;

class UINavigationBar : public UIView {
  public:
    struct Appearance {
        UIColor tintColor;
        UIColor barTintColor;
        NSTextAttributes titleTextAttributes;
        void setTintColor(const UIColor& c) { tintColor = c; }
        void setBarTintColor(const UIColor& c) { barTintColor = c; }
        void setTitleTextAttributes(const NSTextAttributes& a) { titleTextAttributes = a; }
    };
    static Appearance& appearance();

    UINavigationBar();
    explicit UINavigationBar(const CGRect& frame);

    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool t);
    UIColor barTintColor() const { return barTintColor_; }
    void setBarTintColor(const UIColor& c);
    // The title's font and colour.
    NSTextAttributes titleTextAttributes() const { return {titleFont_, titleColor_, 0}; }
    void setTitleTextAttributes(const NSTextAttributes& attributes);

    // The items from the bottom of the stack to the top (set by the navigation controller).
    void setItems(std::vector<UINavigationItem*> items);
    UINavigationItem* topItem() const { return items_.empty() ? nullptr : items_.back(); }
    UINavigationItem* backItem() const { return items_.size() < 2 ? nullptr : items_[items_.size() - 2]; }
    void setBackAction(std::function<void()> action) { back_ = std::move(action); }

    UIButton* backButton() const { return backButton_.get(); }
    UIButton* rightButton() const { return rightButton_.get(); }
    UIButton* leftButton() const { return leftButton_.get(); }
    UILabel* titleLabel() const { return titleLabel_.get(); }

    void layoutSubviews() override;
    void tintColorDidChange() override;
    void drawRect(const CGRect& rect) override;
    bool drawsInOwnBacking() const override { return false; }
    CGSize sizeThatFits(CGSize size) const override { return {size.width, kNavigationBarHeight}; }

  private:
    void itemsChanged();
    void placeItemButton(UIButton* button, const std::shared_ptr<UIBarButtonItem>& item, bool left,
                         double& edge);
    std::vector<UINavigationItem*> items_;
    std::function<void()> back_;
    bool translucent_ = true;
    UIColor barTintColor_;
    UIFont titleFont_;
    UIColor titleColor_ = UIColor::blackColor();
    std::shared_ptr<UIButton> backButton_, leftButton_, rightButton_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UIView> shownTitleView_, shownLeftView_, shownRightView_;
};
